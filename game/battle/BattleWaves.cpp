// The battle model's fight points and waves: entering a fight point, its
// waves one after another, the bosses, and opening the way on.
#include <algorithm>

#include "game/battle/BattleActors.h"
#include "game/battle/BattleModel.h"
#include "game/battle/StageManager.h"
#include "game/services/SkeletonManager.h"
#include "game/services/SoundUtils.h"

namespace vellmoor {

// Begins the walk into the next fight point once the hero is within _fightPointEntry of the fight
// area's right edge. A visible left portal means the current fight point still holds, so nothing
// happens then, nor while an entry is already under way. No wave starts here: observers are told,
// and fightPointInView calls newWave.
void BattleModel::enterFightPoint()
{
    StageManager& stages = StageManager::getInstance();
    if (_leftPortal == nullptr || _leftPortal->isVisible() || _enteringFightPoint) return;
    if (_hero->getPositionX() < stages.getFightAreaRight() - _fightPointEntry) return;
    if (!stages.setNextFightPoint()) return;
    // The index is read after setNextFightPoint succeeded, so it names the new fight point.
    // Neighbours share an edge: index 2 runs from 2 to 3 times _fightPointLength.
    const int f = stages.getFightPointIndex();
    const float left = static_cast<float>(f) * StageManager::_fightPointLength;
    const float right = static_cast<float>(f + 1) * StageManager::_fightPointLength;
    stages.setFightArea(left, right);
    _leftPortal->setPositionX(left + 50.0f);
    _rightPortal->setPositionX(right - 60.0f);
    showPortal(_leftPortal.get(), true);
    showPortal(_rightPortal.get(), true);
    // Set before the observers hear of it, because fightPointInView clears it; set afterwards, it
    // would stay on if an observer answered at once.
    _enteringFightPoint = true;
    tell([left](BattleObserver& o) { o.fightPointEntered(left); });
}

void BattleModel::fightPointInView()
{
    _enteringFightPoint = false;
    newWave();
}

// Returns true when the portals were closed and the hero has to walk on, which makes newWave stop
// there. Defence has no walk: it moves to the next fight point and returns false, so newWave
// carries straight on.
bool BattleModel::clearFightPoint()
{
    StageManager& stages = StageManager::getInstance();
    if (_defence) {
        stages.setNextFightPoint();
        return false;
    }
    if (_leftPortal == nullptr || !_leftPortal->isVisible()) return false;
    // The fight point is over: open the way to the next one.
    showPortal(_leftPortal.get(), false);
    showPortal(_rightPortal.get(), false);
    // Kept before the edge moves, as observers get the old edge. The area then grows by one
    // length, and enterFightPoint measures the hero against that new edge.
    const float cleared = stages.getFightAreaRight();
    stages.setFightAreaRight(cleared + StageManager::_fightPointLength);
    tell([cleared](BattleObserver& o) { o.fightPointCleared(cleared); });
    return true;
}

// The order matters. Closing a finished fight point comes first and may end the call; the stage
// boss needs a wave index of -1, so it is asked before getNextWave. A mini-boss joins the last
// wave rather than replacing it.
void BattleModel::newWave()
{
    StageManager& stages = StageManager::getInstance();
    if (stages.isLastWaveOfFp() && clearFightPoint()) return;
    if (spawnStageBoss()) return;
    const Wave* wave = stages.getNextWave();
    if (stages.getCurrentStage().getType() == StageType::MiniBoss && stages.isLastWave()) spawnMiniBoss();
    if (wave != nullptr) startWave(*wave);
}

// Returns true to hold the wave back while the boss arrives alone. The timer then calls newWave
// again; by then the boss is a child of the enemy layer, or _bossKilled is set, so this returns
// false and the first wave starts.
bool BattleModel::spawnStageBoss()
{
    const StageManager& stages = StageManager::getInstance();
    const Stage& stage = stages.getCurrentStage();
    if (stage.getType() != StageType::Boss || _bossKilled || stages.getFightPointIndex() != 1 ||
        _enemyLayer->getChildrenCount() != 0 || stages.getWaveIndex() != -1) {
        return false;
    }
    if (engine::RefPtr<Enemy> boss = spawnEnemy(stage.bossIndex, 0, 0, true)) {
        boss->setSpawnSide(-1);
        boss->setPositionX(stages.getFightAreaRight() - 500.0f);
        addEnemy(boss.get(), true);
    }
    _screen->scheduleOnce([this](float) { newWave(); }, _bossWaveDelay, "newWave");
    return true;
}

void BattleModel::spawnMiniBoss()
{
    const Stage& stage = StageManager::getInstance().getCurrentStage();
    if (engine::RefPtr<Enemy> boss = spawnEnemy(stage.bossIndex, 1, stage.bossStatsIndex, true)) {
        boss->setAppearDelay(5.0f);
        boss->setSpawnSide(1);
        boss->setScale(stage.bossScale);
        addEnemy(boss.get(), true);
    }
    tell([](BattleObserver& o) { o.bossComing(); });
}

void BattleModel::startWave(const Wave& wave)
{
    StageManager& stages = StageManager::getInstance();
    ++_wavesStarted;
    if (stages.getWaveIndex() == 0) SoundUtils::playSound("start-fp.mp3");

    Spawner::Wave plan;
    plan.maxEnemy = wave.getMaxEnemy();
    plan.totalPoint = wave.getTotalPoint();
    for (const EnemyParam& p : wave.enemies) plan.pool.push_back({static_cast<int>(p.type), p.statsIndex});
    // The spawner calls this for an entry of the plan and gets back the enemy's points, or nullopt
    // when no enemy could be made.
    _spawner.start(_screen, std::move(plan), [this](const Spawner::Entry& entry) -> std::optional<int> {
        // A negative index becomes skin 0, while 2 stays 2.
        const int skin = std::max(0, StageManager::getInstance().getCurrentDiffIndex());
        engine::RefPtr<Enemy> enemy = spawnEnemy(entry.kind, skin, entry.statsVariant, false);
        if (!enemy) return std::nullopt;
        addEnemy(enemy.get(), false);
        return enemy->getPoint();
    });

    if (stages.isTutorialMode()) setTutorialPhase(_tutorial.getPhase() + 1);
}

// The kind is checked before the cast, so an index outside the enum gives nullptr; callers test
// for that before using the result.
engine::RefPtr<Enemy> BattleModel::spawnEnemy(int kind, int skin, int statsIndex, bool boss)
{
    if (kind < 0 || kind >= EnemyTypeCount) return nullptr;
    engine::RefPtr<Enemy> enemy = Enemy::create(static_cast<EnemyType>(kind), skin, statsIndex, boss);
    if (enemy) enemy->setBattleContext(this);
    return enemy;
}

// With bossTargets the tower is left out, so a mini-boss in a battle with a tower goes for the
// hero while the wave's enemies make for the tower. Targets are cleared first so that just the
// ones chosen here remain.
void BattleModel::addEnemy(Enemy* enemy, bool bossTargets)
{
    _enemyLayer->addChild(enemy, 1);
    enemy->clearTargets();
    if (_tower != nullptr && !bossTargets) enemy->addTarget(_tower);
    enemy->addTarget(_hero);
    // The tanker draws enemies onto itself: they hit it when it is nearer.
    if (_ally != nullptr && _ally->getType() == AllyType::Tanker) enemy->addTarget(_ally);
    enemy->setMainTarget((_tower != nullptr && !bossTargets) ? static_cast<BaseGameObject*>(_tower) : _hero);
    if (enemy->isBoss()) tell([enemy](BattleObserver& o) { o.bossEntered(enemy); });
}

engine::RefPtr<engine::SkeletonNode> BattleModel::createPortal()
{
    engine::RefPtr<engine::SkeletonNode> portal = SkeletonManager::getInstance().newSkeleton("portal", 0);
    if (!portal) return nullptr;
    portal->setPositionY(_hero->getPositionY() + 50.0f);
    portal->setVisible(false);
    return portal;
}

// Hiding is not immediate: the portal stays visible until its closing animation completes, and for
// that long enterFightPoint keeps returning early.
void BattleModel::showPortal(engine::SkeletonNode* portal, bool show)
{
    if (portal == nullptr) return;
    if (show) {
        portal->setVisible(true);
        portal->setAnimation(0, "portal_appear", false);
        portal->addAnimation(0, "portal_idle", true);
        return;
    }
    // Without a track entry no completion would ever come, so the portal is hidden at once.
    engine::TrackEntry* entry = portal->setAnimation(0, "portal_disappear", false);
    if (entry == nullptr) {
        portal->setVisible(false);
        return;
    }
    // The entry lives inside the portal: the listener never outlives it.
    entry->setCompleteListener([portal](engine::TrackEntry*) { portal->setVisible(false); });
}

}  // namespace vellmoor
