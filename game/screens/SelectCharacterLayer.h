#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "game/ui/BaseLayer.h"

namespace vellmoor {

// The full screen on which the player chooses the hero to play: the five
// avatars, the chosen hero's figure in its worn costume, its name, story and
// level-1 statistics, and the unlock (gold or gems), try and select buttons.
class SelectCharacterLayer : public BaseLayer {
public:
    static constexpr const char* _sceneName = "SelectCharacter";
    struct Price {
        int gold;
        int gems;
    };
    // Hero 0 is owned from the start.
    static constexpr Price _prices[] = {{0, 0}, {110000, 50}, {230000, 100}, {350000, 150}, {480000, 200}};
    static constexpr const char* _rateKey = "KEY_RATE_ME";
    static constexpr const char* _rateQuitKey = "RATE_QUIT_ON";

    static engine::RefPtr<SelectCharacterLayer> create();

    std::string getSceneName() const override { return _sceneName; }
    bool isPopup() const override { return false; }
    bool init() override;
    void onBackPressed() override;

    void onItemClicked(int type);
    void showStory(bool show);
    // The purchases; false when refused (the dialog is shown, nothing changes).
    bool unlockWithGold();
    bool unlockWithGems();
    void select();
    void tryHero();

    int getSelectedType() const { return _selectedType; }
    static bool isUnlocked(int type);

private:
    friend class BaseLayer;
    SelectCharacterLayer() = default;
    void addItem(int type, const std::string& avatarImage);
    void addCharacterNode(int type);
    void showUnlocked(bool unlocked);
    // Greys a hero's portrait and puts a padlock on it while the hero is locked.
    void showLocked(engine::Node* item, bool locked);
    static constexpr engine::ColorRGB _lockedTint{110, 110, 124};
    bool unlock(bool withGems);

    int _selectedType = -1;
    std::vector<int> _wornCostumes;
};

}  // namespace vellmoor
