#include "game/play/BattleSetup.h"

#include "engine/core/Random.h"
#include "game/battle/GameLayer.h"
#include "game/battle/StageManager.h"
#include "game/common/Commons.h"
#include "game/play/SelectionNames.h"
#include "game/progression/SaveKey.h"
#include "game/progression/SaveManager.h"
#include "game/services/SkeletonManager.h"
#include "game/ui/LayerManager.h"

namespace vellmoor {

bool prepareBattle(const BattleSelection& selection, std::string& error)
{
    StageManager& stages = StageManager::getInstance();
    stages.load();  // nothing when start-up has read the campaign already
    stages.setTryMode(false);
    stages.setTutorialMode(false);
    // Zones and stages are counted from 1 where a person chooses them.
    if (selection.zone && !stages.setCurrentZoneIndex(*selection.zone - 1)) {
        error = "there is no zone " + std::to_string(*selection.zone);
        return false;
    }
    if (selection.stage && !stages.setCurrentStageIndex(*selection.stage - 1)) {
        error = "there is no stage " + std::to_string(*selection.stage) + " in zone " +
                std::to_string(stages.getCurrentZoneIndex() + 1);
        return false;
    }
    if (selection.difficulty && !stages.setCurrentDiffIndex(*selection.difficulty)) {
        error = "the difficulty " + SelectionNames::getDifficultyName(*selection.difficulty) +
                " cannot be chosen for this stage";
        return false;
    }
    if (selection.level && (*selection.level < 1 || *selection.level > BattleSelection::_maxLevel)) {
        error = "there is no hero level " + std::to_string(*selection.level) + " (1 to " +
                std::to_string(BattleSelection::_maxLevel) + ")";
        return false;
    }
    SaveManager& save = SaveManager::getInstance();
    // The hero's stored records (level, skills, costume) are read here, as the
    // character select would: the chosen class, or the one played last.
    save.loadData(selection.hero.value_or(save.getCurrentPlayer()));
    if (selection.ally) save.setInt(SaveKey::SelectedAlly, *selection.ally);
    // A hero of that level, just arrived at it: the stats of that level's row.
    if (selection.level) {
        save.setInt(SaveKey::Level, *selection.level);
        save.setInt(SaveKey::Exp, 0);
    }
    return true;
}

engine::RefPtr<GameLayer> openBattle(const BattleSelection& selection, std::string& error)
{
    if (!prepareBattle(selection, error)) return nullptr;
    // The battle draws from the shared generator from its first moment: a
    // seed gives the same battle whatever the start-up or the screens before
    // it drew.
    if (selection.seed) engine::Random::shared().seed(*selection.seed);
    engine::RefPtr<GameLayer> battle = GameLayer::create();
    if (!battle) {
        // What fails is the hero's skeleton (its parameters, or its file and atlas).
        const std::string hero = Commons::getPlayerName(SaveManager::getInstance().getCurrentPlayer());
        const SkeletonManager::SkeletonParam* param = SkeletonManager::getInstance().findParam(hero);
        error = param == nullptr ? "configs/skel-param.plist: " + hero + ": no skeleton parameters for the hero"
                                 : "anims/" + hero + ".skel: " + hero +
                                       ": the hero's skeleton could not be read (atlas " + param->atlasName + ".atlas)";
        error = "the battle could not be made: " + error;
        return nullptr;
    }
    LayerManager::getInstance().setLayer(battle.get(), nullptr);
    return battle;
}

}  // namespace vellmoor
