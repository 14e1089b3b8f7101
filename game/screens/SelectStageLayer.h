#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/ui/BaseLayer.h"

namespace engine {
class Button;
class Label;
class SkeletonNode;
class Widget;
}  // namespace engine

namespace vellmoor {

// The map of a zone, with its name: its ten stages as a zig-zag path with their best stars,
// the open stages at the chosen difficulty, three star chests paying gems,
// the zone arrows and the difficulty buttons. An open stage opens the
// pre-battle pop-up; a locked one does not react.
class SelectStageLayer : public BaseLayer {
public:
    static constexpr const char* _sceneName = "SelectStage";
    static constexpr int _maxStages = 10;
    static constexpr int _chestCount = 3;
    static constexpr int _starsPerChest = 10;
    static constexpr int _difficultyCount = 3;
    static constexpr float _openZoom = 0.1f;

    static engine::RefPtr<SelectStageLayer> create();

    static int chestReward(int chest);
    static const char* difficultyKey(int difficulty);
    // The text key of zone z's name, shown on its map ("key_zone_name_1" for zone 0).
    static std::string zoneNameKey(int zone);

    std::string getSceneName() const override { return _sceneName; }
    bool isPopup() const override { return false; }
    engine::RefPtr<BaseLayer> getBackLayer() override;
    bool init() override;

    bool setZone(int zone);
    bool setDifficulty(int difficulty);
    // What a tap on stage i and on difficulty k do.
    void onStageTapped(int stage);
    void onDifficultyTapped(int difficulty);
    // The chest's dialog; its confirmation pays and marks the chest.
    void openChest(int chest);

    int getShownDifficulty() const { return _shownDifficulty; }
    int getZoneStarTotal() const { return _starTotal; }
    // Whether stage i of the shown zone and difficulty is open.
    bool isStageOpen(int stage) const;
    engine::Node* getStageNode(int stage) const;
    engine::Node* getChestNode(int chest) const;

private:
    friend class BaseLayer;
    SelectStageLayer() = default;
    void buildChests();
    void buildStages();
    void buildDifficulties();
    void claimChest(int chest);
    // The parts of setDifficulty: the lit difficulty button, a stage's kind
    // and connectors, a locked or an open stage, the star chests.
    void lightDifficulty(int difficulty);
    void showStagePath(int stage, int stageCount);
    void showLockedStage(int stage);
    void showOpenStage(int stage, int zone, int stars);
    void showChests(const std::vector<int>& rewards, int difficulty);

    engine::Widget* _previousButton = nullptr;
    engine::Widget* _nextButton = nullptr;
    engine::SkeletonNode* _highlight = nullptr;
    int _shownDifficulty = 0;
    int _lastOpenStage = -1;
    int _starTotal = 0;
    std::vector<engine::Node*> _stages;
    std::vector<engine::Node*> _chests;
    std::vector<engine::Node*> _difficultyOn;
    std::vector<engine::Label*> _difficultyText;
};

}  // namespace vellmoor
