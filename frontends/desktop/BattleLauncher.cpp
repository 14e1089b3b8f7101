#include "frontends/desktop/BattleLauncher.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/Commons.h"
#include "game/app/GameTypes.h"
#include "game/battle/GameLayer.h"
#include "game/battle/StageManager.h"
#include "game/progression/SaveKey.h"
#include "game/progression/SaveManager.h"

namespace desktop {

namespace {

bool findHero(const std::string& name, vellmoor::PlayerType& out)
{
    for (int i = 0; i < vellmoor::PlayerTypeCount; ++i) {
        const auto type = static_cast<vellmoor::PlayerType>(i);
        if (vellmoor::Commons::getPlayerName(type) == name) {
            out = type;
            return true;
        }
    }
    return false;
}

// -1 for "none".
bool findAlly(const std::string& name, int& out)
{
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

bool openBattleFromOptions(const DesktopOptions& options, std::string& error)
{
    vellmoor::StageManager& stages = vellmoor::StageManager::getInstance();
    stages.load();
    // The command line counts zones and stages from 1.
    if (options.zone && !stages.setCurrentZoneIndex(*options.zone - 1)) {
        error = "there is no zone " + std::to_string(*options.zone);
        return false;
    }
    if (options.stage && !stages.setCurrentStageIndex(*options.stage - 1)) {
        error = "there is no stage " + std::to_string(*options.stage) + " in that zone";
        return false;
    }
    if (options.difficulty && !stages.setCurrentDiffIndex(*options.difficulty)) {
        error = "that difficulty cannot be chosen";
        return false;
    }
    vellmoor::SaveManager& save = vellmoor::SaveManager::getInstance();
    if (!options.hero.empty()) {
        vellmoor::PlayerType hero = vellmoor::PlayerType::Swordman;
        if (!findHero(options.hero, hero)) {
            error = "there is no hero class " + options.hero;
            return false;
        }
        save.loadData(hero);
    }
    if (!options.ally.empty()) {
        int ally = -1;
        if (!findAlly(options.ally, ally)) {
            error = "there is no ally " + options.ally;
            return false;
        }
        save.setInt(vellmoor::SaveKey::SelectedAlly, ally);
    }
    engine::RefPtr<vellmoor::GameLayer> battle = vellmoor::GameLayer::create();
    if (!battle) {
        error = "the battle could not be made";
        return false;
    }
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    scene->addChild(battle.get());
    engine::Director::getInstance().replaceScene(scene.get());
    return true;
}

}  // namespace desktop
