/*
 * Puts the command line's battle choices into the shared stage and save managers, then creates the
 * battle layer, which takes no arguments, and makes it the current layer. Options left out keep
 * the managers' present choice. The first option that fails fills in the error and returns at
 * once, leaving the choices already applied in place.
 */
#include "frontends/desktop/BattleLauncher.h"

#include "game/app/Commons.h"
#include "game/app/GameTypes.h"
#include "game/battle/GameLayer.h"
#include "game/battle/StageManager.h"
#include "game/progression/SaveKey.h"
#include "game/progression/SaveManager.h"
#include "game/ui/LayerManager.h"

namespace desktop {

namespace {

// A class name, or its number (0 to 4).
bool findHero(const std::string& name, vellmoor::PlayerType& out)
{
    // Only a single character counts as a number: "3" gives class 3, while "12" is compared with
    // the class names.
    if (name.size() == 1 && name[0] >= '0' && name[0] < '0' + vellmoor::PlayerTypeCount) {
        out = static_cast<vellmoor::PlayerType>(name[0] - '0');
        return true;
    }
    for (int i = 0; i < vellmoor::PlayerTypeCount; ++i) {
        const auto type = static_cast<vellmoor::PlayerType>(i);
        if (vellmoor::Commons::getPlayerName(type) == name) {
            out = type;
            return true;
        }
    }
    // Nothing was written to out, so the caller's value survives a failed lookup.
    return false;
}

// -1 for "none".
bool findAlly(const std::string& name, int& out)
{
    // Tested before the names, because -1 is outside the range the loop can give.
    if (name == "none") {
        out = -1;
        return true;
    }
    for (int i = 0; i < vellmoor::AllyTypeCount; ++i) {
        if (vellmoor::Commons::getAllyName(static_cast<vellmoor::AllyType>(i)) == name) {
            out = i;
            return true;
        }
    }
    return false;
}

}  // namespace

engine::RefPtr<vellmoor::GameLayer> openBattleFromOptions(const DesktopOptions& options, std::string& error)
{
    vellmoor::StageManager& stages = vellmoor::StageManager::getInstance();
    stages.load();  // nothing when start-up has read the campaign already
    stages.setTryMode(false);
    stages.setTutorialMode(false);
    // The command line counts zones and stages from 1.
    if (options.zone && !stages.setCurrentZoneIndex(*options.zone - 1)) {
        error = "there is no zone " + std::to_string(*options.zone);
        return nullptr;
    }
    // The zone is set first because the stage is counted within it; stage 1 becomes index 0.
    if (options.stage && !stages.setCurrentStageIndex(*options.stage - 1)) {
        error = "there is no stage " + std::to_string(*options.stage) + " in that zone";
        return nullptr;
    }
    // Unlike the zone and stage, the difficulty is passed on unchanged, with no 1 taken off.
    if (options.difficulty && !stages.setCurrentDiffIndex(*options.difficulty)) {
        error = "that difficulty cannot be chosen";
        return nullptr;
    }
    vellmoor::SaveManager& save = vellmoor::SaveManager::getInstance();
    // The hero's stored records (level, skills, costume) are read here, as the
    // character-select screen would: the chosen class, or the one played last.
    vellmoor::PlayerType hero = save.getCurrentPlayer();
    // An empty option skips the lookup, so the hero stays the one played last.
    if (!options.hero.empty() && !findHero(options.hero, hero)) {
        error = "there is no hero class " + options.hero;
        return nullptr;
    }
    save.loadData(hero);
    // An empty option leaves the stored ally alone, whereas "none" overwrites it with -1.
    if (!options.ally.empty()) {
        int ally = -1;
        if (!findAlly(options.ally, ally)) {
            error = "there is no ally " + options.ally;
            return nullptr;
        }
        save.setInt(vellmoor::SaveKey::SelectedAlly, ally);
    }
    engine::RefPtr<vellmoor::GameLayer> battle = vellmoor::GameLayer::create();
    if (!battle) {
        error = "the battle could not be made";
        return nullptr;
    }
    vellmoor::LayerManager::getInstance().setLayer(battle.get(), nullptr);
    return battle;
}

}  // namespace desktop
