/*
 * Calls the reset of one process-wide object after another, grouped as skeletons, actors, battle,
 * progression, services and screens. It keeps no state of its own and loads nothing: the tables
 * are filled again by the load steps of the next start-up.
 */
#include "game/app/ResetList.h"

#include "engine/skeleton/SkeletonLoader.h"
#include "game/actors/BloodTextPool.h"
#include "game/actors/enemies/Enemy.h"
#include "game/actors/player/PlayerContent.h"
#include "game/battle/BattleScreens.h"
#include "game/battle/StageManager.h"
#include "game/common/StatsManager.h"
#include "game/progression/CostumeManager.h"
#include "game/progression/DailyRewardManager.h"
#include "game/progression/PowerUpManager.h"
#include "game/progression/QuestManager.h"
#include "game/progression/SaveManager.h"
#include "game/progression/ShopManager.h"
#include "game/progression/SkillManager.h"
#include "game/screens/InfoManager.h"
#include "game/screens/LoadingResources.h"
#include "game/screens/MenuScreens.h"
#include "game/services/AppUtils.h"
#include "game/services/SkeletonManager.h"
#include "game/services/SoundUtils.h"
#include "game/ui/LanguageManager.h"
#include "game/ui/LayerManager.h"
#include "game/ui/UIManager.h"

namespace vellmoor {

void resetGameState()
{
    // Skeletons: the game's parameters and the engine's parsed files.
    SkeletonManager::getInstance().reset();
    // Cleared along with the game's parameters above: parsed skeletons left here could be handed
    // out again after the content folder has changed.
    engine::SkeletonCache::shared().clear();
    // Actors.
    Enemy::resetSharedTables();
    BloodTextPool::shared().clear();
    // A bare global with no reset function of its own, so its value for a fresh run is written
    // here by hand.
    g_canDynamicBorn = true;
    PlayerContent::reset();
    // Battle.
    StageManager::getInstance().clear();
    StatsManager::reset();
    BattleScreens::reset();
    // Progression.
    SaveManager::reset();
    CostumeManager::reset();
    SkillManager::reset();
    ShopManager::reset();
    QuestManager::reset();
    PowerUpManager::reset();
    DailyRewardManager::reset();
    // Services and the screens' framework.
    SoundUtils::reset();
    LayerManager::reset();
    UIManager::reset();
    LanguageManager::reset();
    AppUtils::reset();
    // The screens.
    LoadingResources::reset();
    MenuScreens::reset();
    InfoManager::reset();
}

}  // namespace vellmoor
