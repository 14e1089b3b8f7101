#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "game/ui/BaseLayer.h"

namespace vellmoor {

// The ally tab of the common bar: the three allies in a grid of frames, the
// chosen one's figure, level, stats and story, and the buttons to unlock it
// with gold, level it up (while equipped and below the hero's level) and
// equip or unequip it for the current hero.
class AllyLayer : public BaseLayer {
public:
    static constexpr const char* _sceneName = "Ally";
    static constexpr int _unlockPrices[] = {30000, 50000, 100000};
    static constexpr int _maxLevel = 100;
    static constexpr int _upgradePricePerLevel = 1000;

    static engine::RefPtr<AllyLayer> create();

    std::string getSceneName() const override { return _sceneName; }
    bool isPopup() const override { return false; }
    bool init() override;
    void onBackPressed() override;

    void onItemSelected(int ally);
    void showStory(bool show);
    // The buttons' actions; false when refused (dialog shown, nothing spent).
    bool upgrade();
    bool unlock();
    void equip();
    void unequip();

    int getSelectedAlly() const { return _selectedAlly; }
    // The stored level of an ally of the current hero (1 without an entry).
    static int allyLevel(int ally);
    static bool isUnlocked(int ally);

private:
    friend class BaseLayer;
    AllyLayer() = default;
    void addStatusBars();
    void addFrames();
    void addAllyNode(int ally);
    void refresh();

    int _selectedAlly = -1;
};

}  // namespace vellmoor
