#pragma once

#include <functional>
#include <string>

#include "game/battle/BattleSettlement.h"

namespace vellmoor {

// Where a battle can lead when it is over (each through a loading screen).
enum class BattleExit {
    CharacterSelect,  // try battles
    CommonBar,        // the tutorial
    NewBattle,        // play the same stage again
    NextStage,        // the next stage of the zone, when it is open
    NextZone,         // the first stage of the next zone, when it is open
};

// The screens and services the battle reaches but does not build: one small
// seam each, filled in by the modules that own them (the screens, the
// platform bridge). An empty seam does nothing, so the
// battle runs on its own in tests and in the simulator.
struct BattleScreens {
    // The pause pop-up over the battle; quitEnabled in try and tutorial battles.
    std::function<void(bool quitEnabled)> openPause;
    // The save-me pop-up with its two offers.
    std::function<void(bool videoEnabled, bool gemEnabled)> openSaveMe;
    // Stores a finished battle the moment its outcome is final (stars 0 for
    // a defeat): the stars, a first clear, the stage's reward, the boosts and
    // the pay, in one commit. Empty: nothing is stored.
    std::function<BattleSettlement(int exp, int gold, int stars)> storeOutcome;
    // The result screen replaces the battle and shows what was stored.
    std::function<void(const BattleSettlement& settled)> openResult;
    // A loading screen that then opens the given place.
    std::function<void(BattleExit exit)> leave;
    // A dialog with a localised text whose two buttons lead to the two places.
    std::function<void(const std::string& textKey, BattleExit first, BattleExit second)> openDialog;
    // The rating dialog, after a boss stage.
    std::function<void()> askRating;
    // The end-of-stage interstitial advertisement.
    std::function<void()> showInterstitial;
    // Analytics: an event, and the user property "current_level".
    std::function<void(const std::string& event)> logEvent;
    std::function<void(const std::string& name, const std::string& value)> setUserProperty;

    // Space wins and Enter loses the stage at once: on in tests, off for a
    // player and in the bot's battles (the desktop's --debug-keys turns them
    // on; a replay brings what it was recorded with).
    bool debugKeys = true;

    // The seams of the running game (one set per process).
    static BattleScreens& current();
    // Empties every seam (tests, tools).
    static void reset();
};

}  // namespace vellmoor
