#pragma once

#include <string>
#include <vector>

#include "engine/base/PropertyValue.h"
#include "game/actors/BattleField.h"
#include "game/battle/Stage.h"
#include "game/battle/Zone.h"

namespace vellmoor {

// The campaign (zones of stages of fight points of waves), the try and
// tutorial stages, the player's choice of zone, stage and difficulty, and the
// stepping through fight points and waves while a battle runs.
class StageManager : public BattleField {
public:
    static constexpr const char* _zonesFile = "configs/zones/zones.plist";
    static constexpr const char* _stageFileFormat = "configs/zones/%s/stage-%d.plist";
    static constexpr const char* _tryStageFile = "configs/zones/try-stage.plist";
    static constexpr const char* _tutorialFile = "configs/zones/tutorial.plist";
    static constexpr float _fightPointLength = 1600.0f;
    // The save data keeps ten stages a zone per difficulty (stars at
    // difficulty x 10 + stage): a zone of more could never be played or kept.
    static constexpr int _maxStagesPerZone = 10;

    static StageManager& getInstance();

    // Reads every file once; nothing happens when the zones are loaded. A
    // missing required key or file throws engine::ContentError (nothing is
    // kept then). A zone's stage file that is missing or empty gives the
    // default stage.
    void load();
    bool isLoaded() const { return !_zones.empty(); }
    // Drops everything and returns to the initial state (tests, tools).
    void clear();

    // Fills stage from a stage dictionary ("type" and "fightPoints" required).
    static void getStage(Stage& stage, const engine::PropertyMap& map, const std::string& file = "");
    // Normal, no rewards, one fight point of one wave (5 alive, 10 points, ten
    // entries of kind 3 variant 0).
    static void getDefaultStage(Stage& stage);
    // A zone dictionary of "zones.plist", its stage files read through the
    // search paths.
    static Zone readZone(const engine::PropertyMap& map, const std::string& file);

    // ---- selection: false (and no change) when the index is out of range
    bool setCurrentZoneIndex(int index);
    bool setCurrentStageIndex(int index);
    bool setCurrentDiffIndex(int index);
    bool setNextZone();
    bool setNextStage();
    int getCurrentZoneIndex() const override { return _zoneIndex; }
    int getCurrentStageIndex() const { return _stageIndex; }
    int getCurrentDiffIndex() const override { return _diffIndex; }

    void setTryMode(bool on) { _tryMode = on; }
    void setTutorialMode(bool on) { _tutorialMode = on; }
    bool isTryMode() const { return _tryMode; }
    bool isTutorialMode() const { return _tutorialMode; }

    // Throws engine::ContentError when the zone index has no zone.
    const Zone& getCurrentZone() const;
    // The try stage in try mode, else the tutorial stage in tutorial mode,
    // else the selected stage of the selected zone.
    const Stage& getCurrentStage() const;
    // The current stage's defence tower hit points.
    int getCurrentDefenseHp() const override;
    const std::vector<Zone>& getZones() const { return _zones; }
    int getZoneCount() const { return static_cast<int>(_zones.size()); }
    const Stage& getTryStage() const { return _tryStage; }
    const Stage& getTutorialStage() const { return _tutorialStage; }

    // ---- battle stepping
    // Fight point and wave -1, fight area 0 to 1600.
    void reset();
    // The next fight point (wave index back to -1); false on the last one.
    bool setNextFightPoint();
    // The next wave of the current fight point; nullptr before the first
    // fight point or after its last wave.
    const Wave* getNextWave();
    bool isLastWaveOfFp() const;
    bool isLastWave() const;
    // The notice of the current wave ("" without one).
    const std::string& getCurrentNotice() const;
    int getFightPointIndex() const { return _fightPointIndex; }
    int getWaveIndex() const { return _waveIndex; }

    float getFightAreaLeft() const override { return _fightAreaLeft; }
    float getFightAreaRight() const override { return _fightAreaRight; }
    void setFightAreaLeft(float x) { _fightAreaLeft = x; }
    void setFightAreaRight(float x) { _fightAreaRight = x; }
    void setFightArea(float left, float right)
    {
        _fightAreaLeft = left;
        _fightAreaRight = right;
    }

    // Test and tool hook: replaces the campaign (indices are kept).
    void setZones(std::vector<Zone> zones) { _zones = std::move(zones); }
    void setTryStage(Stage stage) { _tryStage = std::move(stage); }
    void setTutorialStage(Stage stage) { _tutorialStage = std::move(stage); }

private:
    StageManager() = default;

    std::vector<Zone> _zones;
    Stage _tryStage;
    Stage _tutorialStage;
    int _zoneIndex = 0;
    int _stageIndex = 0;
    int _diffIndex = 0;
    int _fightPointIndex = -1;
    int _waveIndex = -1;
    bool _tryMode = false;
    bool _tutorialMode = false;
    float _fightAreaLeft = 0.0f;
    float _fightAreaRight = _fightPointLength;
};

}  // namespace vellmoor
