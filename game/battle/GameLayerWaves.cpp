// The battle's waves, the actors' frame, hits and kills.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/director/Director.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/text/Label.h"
#include "game/actors/bosses/BossQuarters.h"
#include "game/battle/BannerCaption.h"
#include "game/battle/BattleActors.h"
#include "game/battle/BattleScreens.h"
#include "game/battle/BossEntrance.h"
#include "game/battle/GameLayer.h"
#include "game/battle/StageManager.h"
#include "game/common/Commons.h"
#include "game/common/GameEvents.h"
#include "game/progression/QuestManager.h"
#include "game/services/SkeletonManager.h"
#include "game/services/SoundUtils.h"
#include "game/services/Utils.h"

namespace vellmoor {

namespace {

engine::Size winSize() { return engine::Director::getInstance().getWinSize(); }

bool isBossStage() { return StageManager::getInstance().getCurrentStage().getType() == StageType::Boss; }

}  // namespace

// Takes the battle one step on and has three outcomes: it opens the way to the next fight point,
// brings in the boss and calls itself again later, or hands the next wave to the spawner.
// updateCharacters calls it when the field is cleared, and a boss losing enough health calls it
// too.
void GameLayer::newWave()
{
    StageManager& stages = StageManager::getInstance();
    const Stage& stage = stages.getCurrentStage();
    const StageType type = stage.getType();

    if (stages.isLastWaveOfFp()) {
        if (type == StageType::Defense) {
            stages.setNextFightPoint();
        } else if (_leftPortal != nullptr && _leftPortal->isVisible()) {
            // The fight point is over: open the way to the next one.
            showPortal(_leftPortal.get(), false);
            showPortal(_rightPortal.get(), false);
            if (_goSign) _goSign->setVisible(true);
            const float halfWidth = winSize().width / 2;
            // Worked out from the old right edge, so it must come before the area is widened. With
            // an edge of 2000, a margin of 100 and a screen 1200 wide, viewRight is 1500; a hero
            // at 1700 gets the offset -200, which leaves the camera target at 1500 instead of
            // jumping to him.
            const float viewRight = stages.getFightAreaRight() + _controlsMargin - halfWidth;
            if (_hero->getPositionX() > viewRight) {
                _cameraOffset = -(_hero->getPositionX() - viewRight);
                _cameraTarget->setPositionX(_hero->getPositionX() + _cameraOffset);
            }
            stages.setFightAreaRight(stages.getFightAreaRight() + StageManager::_fightPointLength);
            newFollowAction(stages.getFightAreaLeft(), stages.getFightAreaRight() - stages.getFightAreaLeft());
            return;
        }
    }

    // The boss enters before the first wave of this fight point, while the wave index is still -1.
    // The delayed call then finds him in the layer, fails the empty-layer test and goes on to the
    // wave. If he could not be made, the layer stays empty and that call tries again.
    if (type == StageType::Boss && !_bossKilled && stages.getFightPointIndex() == 1 &&
        _enemyLayer->getChildrenCount() == 0 && stages.getWaveIndex() == -1) {
        if (engine::RefPtr<Enemy> boss = spawnEnemy(stage.bossIndex, 0, 0, true)) {
            boss->spawnSide = -1;
            boss->setPositionX(stages.getFightAreaRight() - 500.0f);
            addEnemy(boss.get(), true);
        }
        scheduleOnce([this](float) { newWave(); }, _bossWaveDelay, "newWave");
        return;
    }

    const Wave* wave = stages.getNextWave();

    // Asked after getNextWave, so the answer reflects the stage manager's state after that call;
    // keep the two in this order.
    if (type == StageType::MiniBoss && stages.isLastWave()) {
        if (engine::RefPtr<Enemy> boss = spawnEnemy(stage.bossIndex, 1, stage.bossStatsIndex, true)) {
            boss->appearDelay = 5.0f;
            boss->spawnSide = 1;
            boss->setScale(stage.bossScale);
            addEnemy(boss.get(), true);
        }
        if (engine::RefPtr<engine::SkeletonNode> warning = SkeletonManager::getInstance().newSkeleton("warning", 0)) {
            warning->setPosition(winSize().width / 2, winSize().height - 100.0f);
            _uiLayer->addChild(warning.get());
            if (engine::TrackEntry* entry = warning->setAnimation(0, "boss-coming", false)) {
                BannerCaption::attach(warning.get());
                engine::Node* node = warning.get();
                // The listener holds a plain pointer because the UI layer owns the node until this
                // removal. A counted reference kept in the node's own animation would make the
                // node keep itself alive.
                entry->setCompleteListener([node](engine::TrackEntry*) { node->removeFromParent(); });
            }
        }
        SoundUtils::playSound("boss-coming.mp3");
    }

    // A mini-boss added above still stays. Without a wave, neither the count of started waves nor
    // the tutorial phase moves.
    if (wave == nullptr) return;
    ++_wavesStarted;
    if (stages.getWaveIndex() == 0) SoundUtils::playSound("start-fp.mp3");

    Spawner::Wave plan;
    plan.maxEnemy = wave->getMaxEnemy();
    plan.totalPoint = wave->getTotalPoint();
    // The pool is copied into the plan, so the spawner does not depend on the wave pointer after
    // this call.
    for (const EnemyParam& p : wave->enemies) plan.pool.push_back({static_cast<int>(p.type), p.statsIndex});
    // The spawner calls this on its later turns, so the difficulty is read anew for each enemy,
    // and an index of -1 becomes skin 0. An empty result makes the turn count neither an enemy nor
    // points.
    _spawner.start(this, std::move(plan), [this](const Spawner::Entry& entry) -> std::optional<int> {
        const int skin = std::max(0, StageManager::getInstance().getCurrentDiffIndex());
        engine::RefPtr<Enemy> enemy = spawnEnemy(entry.kind, skin, entry.statsVariant, false);
        if (!enemy) return std::nullopt;
        addEnemy(enemy.get(), false);
        return enemy->point;
    });

    // Each wave started moves the tutorial on by one lesson; updateTutorial also moves phase 0 to
    // 1 by itself once an enemy is present.
    if (stages.isTutorialMode()) setTutorialPhase(_tutorialPhase + 1);
}

// Makes an enemy without placing it, so the caller can set position, side or scale before
// addEnemy. The range test comes before the cast because kind arrives as a plain int; a kind
// outside the range gives nullptr.
engine::RefPtr<Enemy> GameLayer::spawnEnemy(int kind, int skin, int statsIndex, bool boss)
{
    if (kind < 0 || kind >= EnemyTypeCount) return nullptr;
    engine::RefPtr<Enemy> enemy = Enemy::create(static_cast<EnemyType>(kind), skin, statsIndex, boss);
    if (enemy) enemy->setBattleContext(this);
    return enemy;
}

// Puts the enemy in the layer and fills its targets in the order tower, hero, tanker. bossTargets
// leaves the tower out and makes the hero the main target, while the entrance announcement goes by
// the enemy's own isBoss.
void GameLayer::addEnemy(Enemy* enemy, bool bossTargets)
{
    _enemyLayer->addChild(enemy, 1);
    enemy->targets.clear();
    if (_tower != nullptr && !bossTargets) enemy->targets.push_back(_tower);
    enemy->targets.push_back(_hero);
    // The tanker draws enemies onto itself: they hit it when it is nearer.
    if (_ally != nullptr && _ally->getType() == AllyType::Tanker) enemy->targets.push_back(_ally);
    // The cast gives both branches of the conditional a common type, which the tower and hero
    // pointers do not have by themselves.
    enemy->mainTarget = (_tower != nullptr && !bossTargets) ? static_cast<BaseGameObject*>(_tower) : _hero;
    if (enemy->isBoss) BossEntrance::announce(this, _uiLayer.get(), enemy);
}

void GameLayer::updateAlly(float dt)
{
    if (_ally == nullptr) return;
    _ally->update(dt);
    checkPos(_ally);
    if (!_ally->dead) return;
    // Its death animation is over: it leaves the battle, which goes on without it.
    if (_ally->getType() == AllyType::Tanker) {
        for (const engine::RefPtr<engine::Node>& node : _enemyLayer->getChildren()) {
            if (auto* enemy = dynamic_cast<Enemy*>(node.get())) enemy->removeTarget(_ally);
        }
    }
    _hero->removeAttacker(_ally);
    _ally->removeFromParentAndCleanup(true);
    _ally = nullptr;
    _allyRef.reset();
}

void GameLayer::fightAlly(Enemy* enemy)
{
    // The hero strikes first in updateCharacters, so an enemy he has just brought to 0 is left
    // alone here and its death is not counted a second time.
    if (_ally == nullptr || enemy->hp <= 0 || !enemy->isVisible()) return;
    _ally->fileTarget(enemy);
    // Taken after the hero's blows, so each side tests only its own step. If the hero takes a boss
    // from 0.80 to 0.70 and the ally takes it on to 0.65, this test sees 0.70 to 0.65 and one
    // crossing does not start two waves.
    const float fractionBefore = enemy->getHpPercent();
    const int hpBefore = enemy->hp;
    _ally->checkTargetHit(enemy);
    enemy->checkTargetHit(_ally);
    if (enemy->hp == hpBefore) return;
    if (isBossStage() && enemy->isBoss && crossesBossQuarter(fractionBefore, enemy->getHpPercent())) newWave();
    if (enemy->hp >= 1) return;
    // The ally's kill earns nothing but counts towards the wave.
    if (!enemy->isSummoned) _spawner.enemyDied();
    if (enemy->isBoss) _bossKilled = true;
    ++_allyKills;
    _lastAllyKill = Kill{static_cast<int>(enemy->type), enemy->getLastHitTaken(), true};
    _kills.push_back(_lastAllyKill);
}

// Runs one frame in a fixed order: hero, ally and tower move, then each enemy moves and trades
// blows, then finished enemies are removed, and last the result is judged. Removal waits until
// after the loop, so pointers to a finished enemy stay valid while others still act.
void GameLayer::updateCharacters(float dt)
{
    StageManager& stages = StageManager::getInstance();
    _hero->update(dt);
    checkPos(_hero);
    enterFightPoint();
    updateAlly(dt);

    if (_tower != nullptr) _tower->update(dt);

    int summoned = 0;
    bool removedAny = false;
    // The enemies as the frame began (an update may add or remove some),
    // in lists kept between frames.
    std::vector<engine::RefPtr<Enemy>>& finished = _finishedScratch;
    std::vector<engine::RefPtr<engine::Node>>& enemies = _enemiesScratch;
    finished.clear();
    // The copies are counted references, so an enemy removed by another's update stays alive until
    // the list is cleared; the parent test below then skips it. An enemy added during the loop
    // waits for the next frame.
    enemies.assign(_enemyLayer->getChildren().begin(), _enemyLayer->getChildren().end());
    for (const engine::RefPtr<engine::Node>& node : enemies) {
        auto* enemy = dynamic_cast<Enemy*>(node.get());
        if (enemy == nullptr || enemy->getParent() != _enemyLayer.get()) continue;
        enemy->update(dt);
        checkPos(enemy);
        if (enemy->dead) {
            finished.emplace_back(enemy);
            continue;
        }
        // Once the boss is dead the others no longer fight and are made to die. The flag can be
        // set partway through this loop, and enemies later in the list then fall in the same
        // frame.
        if (_bossKilled) {
            if (enemy->hp > 0) {
                enemy->die();
                if (!enemy->isSummoned) _spawner.enemyDied();
            }
            continue;
        }
        if (enemy->isSummoned) ++summoned;

        // Health is noted before the blows because a hit is recognised only by the change in hp.
        const float fractionBefore = enemy->getHpPercent();
        const int enemyHpBefore = enemy->hp;
        const int heroHpBefore = _hero->hp;
        _hero->checkTargetHit(enemy);
        enemy->checkTargetHit(_hero);
        // The charge grows per enemy and frame in which the hero was hurt, whatever the damage.
        // onEnemyHurt adds the same for a hit he lands, so trading blows with a boss gives 2 + 2 =
        // 4.
        if (_hero->hp != heroHpBefore) _specialCharge += enemy->isBoss ? 2 : 1;
        if (enemy->hp != enemyHpBefore) onEnemyHurt(enemy, fractionBefore);
        fightAlly(enemy);
        // Also an enemy at 0 hp: a dying enemy may still hit (the boom
        // skeleton's death is a blast).
        if (_tower != nullptr) _tower->checkAttacker(enemy);
    }
    // Two summoned enemies still allow another, three do not. Finished ones are not counted.
    g_canDynamicBorn = summoned < 3;
    enemies.clear();

    for (const engine::RefPtr<Enemy>& enemy : finished) {
        // The hero and the ally keep lists of attackers, so the enemy is taken out of both before
        // the layer lets go of it.
        _hero->removeAttacker(enemy.get());
        if (_ally != nullptr) _ally->removeAttacker(enemy.get());
        _enemyLayer->removeChild(enemy.get(), true);
        removedAny = true;
    }
    finished.clear();

    // removedAny limits this to the frame in which the last enemy left. Without it, the empty
    // field before the spawner's first turn would start wave after wave. The test looks at the
    // layer and not at the points spawned, so clearing the field early also moves the battle on.
    if (removedAny && _enemyLayer->getChildrenCount() == 0) {
        if (stages.isLastWave()) {
            _remainingWaves = 0;
            winGame();
        } else {
            _remainingWaves = std::max(0, _remainingWaves - 1);
            newWave();
        }
    } else if (_hero->hp < 1 || (_tower != nullptr && _tower->hp < 1)) {
        failGame();
    }
}

void GameLayer::onEnemyHurt(Enemy* enemy, float fractionBefore)
{
    SoundUtils::playSound(_hitSound);
    _specialCharge += enemy->isBoss ? 2 : 1;
    showHitCount();
    if (isBossStage() && enemy->isBoss && crossesBossQuarter(fractionBefore, enemy->getHpPercent())) newWave();
    if (enemy->hp < 1) payHeroKill(enemy);
}

void GameLayer::payHeroKill(Enemy* enemy)
{
    StageManager& stages = StageManager::getInstance();
    _expEarned += enemy->exp;
    _goldEarned += enemy->gold;
    // The spawner did not count summoned enemies when they appeared, so subtracting them would let
    // more of the wave onto the field than its maximum.
    if (!enemy->isSummoned) _spawner.enemyDied();
    ++_killCount;
    _lastKill = Kill{static_cast<int>(enemy->type), enemy->getLastHitTaken(), false};
    _kills.push_back(_lastKill);
    if (enemy->isBoss) {
        _bossKilled = true;
        if (!stages.isTryMode() && !stages.isTutorialMode()) {
            QuestManager::getInstance().updateQuest(QuestItemType::BossesKilled, 1);
        }
        // A boss pays experience and gold but leaves before the coin, the collectible and the kill
        // streak.
        return;
    }
    addCoin(enemy);
    if (Utils::isPercentRate(Commons::CollectibleDropRate, 100)) dropCollectible(enemy->getPosition());
    playStreak(_streak.addKill());
}

// Builds a sentence from whatever is known. A kind out of range becomes "an enemy", and an attack
// without a known animation keeps just its number: an unknown kind hit by the ally's attack -1
// reads "an enemy by the ally's attack -1 with its attack box".
std::string GameLayer::describeKill(const Kill& kill) const
{
    std::string text = kill.kind >= 0 && kill.kind < EnemyTypeCount ? getEnemyName(static_cast<EnemyType>(kill.kind))
                                                                    : std::string("an enemy");
    text += kill.byAlly ? " by the ally's attack " : " by the hero's attack ";
    text += std::to_string(kill.hit.attack);
    if (!kill.byAlly) {
        if (const PlayerAttackInfo* info = getPlayerAttackInfo(kill.hit.attack))
            text += std::string(" (") + info->anim + ")";
    } else if (kill.hit.attack >= 0 && kill.hit.attack < AllyAttackTypeCount) {
        text += std::string(" (") + getAllyAttackAnimation(static_cast<AllyAttackType>(kill.hit.attack)) + ")";
    }
    switch (kill.hit.source) {
        case HitSource::Box: text += " with its attack box"; break;
        case HitSource::Bullet:
            text += _hero != nullptr && _hero->getType() == PlayerType::Mage && !kill.byAlly ? " with a bolt"
                                                                                             : " with an arrow";
            break;
        case HitSource::Effect: text += " with an effect"; break;
    }
    return text;
}

// The coin plays its appearing animation, then the vanishing one, then removes itself, each step
// started by the end of the one before. The world layer owns it meanwhile, so the listeners can
// hold a plain pointer.
void GameLayer::addCoin(Enemy* enemy)
{
    engine::RefPtr<engine::SkeletonNode> coin = SkeletonManager::getInstance().newSkeleton("coin", 0);
    if (!coin) return;
    coin->setSkin(enemy->isBig ? "coins-2" : "coins-1");
    coin->setPosition(enemy->getPosition());
    _worldLayer->addChild(coin.get(), 3);
    engine::TrackEntry* appear = coin->setAnimation(0, enemy->isFlier ? "appear_up" : "appear_bot", false);
    engine::SkeletonNode* node = coin.get();
    auto vanish = [node](engine::TrackEntry*) {
        engine::TrackEntry* gone = node->setAnimation(0, "disappear", false);
        // Without this animation no completion would follow to remove the coin, so it goes at
        // once.
        if (gone == nullptr) {
            node->removeFromParent();
            return;
        }
        gone->setCompleteListener([node](engine::TrackEntry*) { node->removeFromParent(); });
    };
    if (appear == nullptr) {
        vanish(nullptr);
    } else {
        appear->setCompleteListener(vanish);
    }
}

void GameLayer::dropCollectible(const engine::Vector2& at)
{
    int kind = 1;
    // The second roll covers only the half left by the first. Read as chances out of the second
    // argument, kind 1 gets 50 in 100, kind 2 gets 35 and kind 3 the remaining 15.
    if (!Utils::isPercentRate(50, 100)) kind = Utils::isPercentRate(35, 50) ? 2 : 3;
    engine::RefPtr<CollectibleObject> item = CollectibleObject::create(static_cast<CollectibleObjectType>(kind));
    if (!item) return;
    item->setPosition(at);
    _collectibleLayer->addChild(item.get());
}

void GameLayer::updateCollectibles()
{
    if (_hero->hp <= 0) return;
    // Works on a copy of the children, so the loop stays valid if applying an item changes the
    // layer.
    std::vector<engine::RefPtr<engine::Node>> items(_collectibleLayer->getChildren().begin(),
                                                    _collectibleLayer->getChildren().end());
    for (const engine::RefPtr<engine::Node>& node : items) {
        auto* item = dynamic_cast<CollectibleObject*>(node.get());
        if (item != nullptr && item->hasBody() && _hero->hasBody() &&
            BaseGameObject::intersects(item->getBodyBox(), _hero->getBodyBox())) {
            item->apply(_hero);
        }
    }
}

// Returns the first living match in child order whose horizontal distance is below the limit,
// which need not be the closest one; height plays no part. A negative kind turns the type test
// off.
engine::Node* GameLayer::nearestEnemy(float within, int kind, bool bossOnly, bool notKind) const
{
    for (const engine::RefPtr<engine::Node>& node : _enemyLayer->getChildren()) {
        auto* enemy = dynamic_cast<Enemy*>(node.get());
        if (enemy == nullptr || enemy->hp <= 0) continue;
        if (bossOnly && !enemy->isBoss) continue;
        // With kind 2 and notKind false, type 3 compares false == false and is skipped while type
        // 2 passes; with notKind true it is the other way round.
        if (kind >= 0 && (static_cast<int>(enemy->type) == kind) == notKind) continue;
        if (std::fabs(enemy->getPositionX() - _hero->getPositionX()) < within) return enemy;
    }
    return nullptr;
}

void GameLayer::playStreak(const char* name)
{
    if (name != nullptr && _streakSkeleton) _streakSkeleton->setAnimation(0, name, false);
}

void GameLayer::showHitCount()
{
    const int count = _hits.addHit();
    if (_hitLabel != nullptr) _hitLabel->setString(std::to_string(count));
    // A count of 1 means a new run of hits, so the banner is shown again. From the third hit on
    // only the number changes.
    if (count == 1 && _hitSkeleton) {
        _hitSkeleton->setVisible(true);
        _hitSkeleton->setAnimation(0, "hit", false);
    } else if (count == 2 && _hitSkeleton) {
        // "1 HIT", then "2 HITS": the banner's plural word from the second hit on.
        _hitSkeleton->setAnimation(0, _hitPluralAnimation, false);
    }
}

}  // namespace vellmoor
