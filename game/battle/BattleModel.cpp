/*
 * Builds the battle's world and then settles, frame by frame, who hit whom, who leaves and whether
 * the wave or the battle is over. buildWorld comes first and has to return true, because later
 * methods use the hero and the layers without testing them; buildCast then adds the ally, the
 * enemy layer and the tower or portals. updateCharacters updates the actors and finds hits by
 * comparing hit points before and after each exchange. Charge, earnings and kills gather in
 * fields, while hits, streaks and the outcome are told to the observers.
 */
#include "game/battle/BattleModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/director/Director.h"
#include "game/actors/bosses/BossQuarters.h"
#include "game/actors/player/PlayerIdle.h"
#include "game/battle/BattleActors.h"
#include "game/battle/StageManager.h"
#include "game/common/Commons.h"
#include "game/progression/PowerUpManager.h"
#include "game/progression/QuestManager.h"
#include "game/progression/SaveManager.h"
#include "game/services/SkeletonManager.h"
#include "game/services/SoundUtils.h"
#include "game/services/Utils.h"

namespace vellmoor {

namespace {

engine::Size winSize() { return engine::Director::getInstance().getWinSize(); }

bool isBossStage() { return StageManager::getInstance().getCurrentStage().getType() == StageType::Boss; }

}  // namespace

// The body runs before the members are destroyed, so the spawner is stopped while the model is
// still whole.
BattleModel::~BattleModel() { _spawner.stop(); }

// ---- building

bool BattleModel::buildWorld(engine::Node* screen)
{
    _screen = screen;
    // A global that updateEnemies may have left false at the end of an earlier battle, so each
    // battle sets it anew.
    g_canDynamicBorn = true;
    StageManager& stages = StageManager::getInstance();
    const Zone& zone = stages.getCurrentZone();
    const Stage& stage = stages.getCurrentStage();
    stages.reset();
    _battleMusic = zone.getSound();
    _remainingWaves = stage.getTotalWave();

    _worldLayer = engine::Node::create();
    _screen->addChild(_worldLayer.get(), 0, _worldName);
    _heroRef = Player::createWithType(SaveManager::getInstance().getCurrentPlayer());
    // The world layer is on the screen by now, but the collectible layer does not exist yet, so
    // the caller must not go on to buildCast after false.
    if (!_heroRef) return false;
    _hero = _heroRef.get();
    _hero->setPositionX(_heroStartX);
    char sound[32];
    std::snprintf(sound, sizeof sound, "hit%02d.mp3", static_cast<int>(_hero->getType()) + 1);
    _hitSound = sound;
    _collectibleLayer = engine::Node::create();
    // Drawing order within the world: scenery and portals 0, enemies 1, ally 2, and hero,
    // collectibles and coins 3. The z-order decides, so the hero may be added before the
    // background.
    _worldLayer->addChild(_hero, 3);
    const int fightPoints = stage.getFightPointCount();
    if (engine::RefPtr<engine::Node> background = zone.getBackground(fightPoints)) {
        _worldLayer->addChild(background.get(), 0);
    }
    if (engine::RefPtr<engine::Node> ambient = zone.getAnimObjectLayer(fightPoints)) {
        _worldLayer->addChild(ambient.get(), 0);
    }
    _worldLayer->addChild(_collectibleLayer.get(), 3);
    _defence = stage.getType() == StageType::Defense;
    _specialCharge = stages.isTryMode() ? 100 : 0;
    return true;
}

void BattleModel::buildCast()
{
    addAlly();
    // Has to exist before addTowerOrPortals, which on a defence stage starts the first wave at
    // once.
    _enemyLayer = engine::Node::create();
    _worldLayer->addChild(_enemyLayer.get(), 1);
    addTowerOrPortals();
}

std::vector<int> BattleModel::takePowerUps()
{
    PowerUpManager::HeroRaises raises;
    raises.defence = [hero = _hero](float p) { hero->increaseDefPercent(p); };
    raises.attack = [hero = _hero](float p) { hero->increaseAtkPercent(p); };
    raises.health = [hero = _hero](float p) { hero->increaseHpPercent(p, false); };
    return PowerUpManager::getInstance().applyBattleStart(raises);
}

void BattleModel::addAlly()
{
    const int allyType = SaveManager::getInstance().getInt(SaveKey::SelectedAlly, -1);
    // -1 stands for no ally chosen; the range test also keeps a saved number outside the ally
    // types away from the cast.
    if (allyType < 0 || allyType >= AllyTypeCount) return;
    _allyRef = Ally::createWithType(static_cast<AllyType>(allyType));
    if (!_allyRef) return;
    _ally = _allyRef.get();
    _ally->setPosition(_hero->getPositionX() - 200.0f, _hero->getPositionY());
    _ally->player = _hero;
    _worldLayer->addChild(_ally, 2);
}

void BattleModel::addTowerOrPortals()
{
    if (!_defence) {
        _leftPortal = createPortal();
        _rightPortal = createPortal();
        if (_leftPortal) {
            _leftPortal->setSkewY(180.0f);
            _worldLayer->addChild(_leftPortal.get(), 0);
        }
        if (_rightPortal) _worldLayer->addChild(_rightPortal.get(), 0);
        return;
    }
    const engine::Size win = winSize();
    if (engine::RefPtr<DefenseTower> tower = DefenseTower::create()) {
        _tower = tower.get();
        _tower->setAnchorPoint(engine::Vector2(0.5f, 0.0f));
        _tower->setPosition(win.width / 2, _hero->getPositionY());
        _worldLayer->addChild(_tower);
    }
    StageManager& stages = StageManager::getInstance();
    stages.setFightArea(0.0f, win.width);
    stages.setNextFightPoint();
    newWave();
}

// ---- what the enemies ask of the battle

float BattleModel::getFightAreaLeft() const { return _defence ? 0.0f : StageManager::getInstance().getFightAreaLeft(); }

float BattleModel::getFightAreaRight() const
{
    return _defence ? winSize().width : StageManager::getInstance().getFightAreaRight();
}

void BattleModel::addSummonedEnemy(Enemy* summoned, Enemy*)
{
    if (summoned == nullptr) return;
    // Set before the enemy joins the layer, so it is there at its first update. One summoned
    // during updateEnemies is not in that frame's list and gets its first update from a later one.
    summoned->setBattleContext(this);
    _enemyLayer->addChild(summoned, 1);
}

// ---- the frame

void BattleModel::stepWindows(float dt)
{
    _streak.step(dt);
    if (_hits.step(dt)) tell([](BattleObserver& o) { o.hitsLapsed(); });
}

void BattleModel::checkPos(Character* actor) const
{
    if (actor == nullptr) return;
    const float left = getFightAreaLeft();
    const float right = getFightAreaRight();
    const float half = actor->getBodyBox().width / 2;
    // Keeps the whole body inside: an area of 0 to 1000 and a body 80 wide allow x from 40 to 960.
    // If the area is narrower than the body, say 60, the inner max lifts the upper limit from 20
    // to 40, since std::clamp needs its limits in order.
    actor->setPositionX(std::clamp(actor->getPositionX(), left + half, std::max(left + half, right - half)));
}

void BattleModel::updateCharacters(float dt)
{
    _hero->update(dt);
    checkPos(_hero);
    enterFightPoint();
    updateAlly(dt);
    if (_tower != nullptr) _tower->update(dt);
    checkWaveOver(updateEnemies(dt));
}

void BattleModel::updateAlly(float dt)
{
    if (_ally == nullptr) return;
    _ally->update(dt);
    checkPos(_ally);
    if (!_ally->isDead()) return;
    // Its death animation is over: it leaves the battle, which goes on without it.
    if (_ally->getType() == AllyType::Tanker) {
        for (const engine::RefPtr<engine::Node>& node : _enemyLayer->getChildren()) {
            if (auto* enemy = dynamic_cast<Enemy*>(node.get())) enemy->removeTarget(_ally);
        }
    }
    // Pointers to the ally go before the object does, as the reset may free it. Once `_ally` is
    // null, the tests in the rest of this frame and in later ones pass over it.
    _hero->removeAttacker(_ally);
    _ally->removeFromParentAndCleanup(true);
    _ally = nullptr;
    _allyRef.reset();
}

bool BattleModel::updateEnemies(float dt)
{
    int summoned = 0;
    // The enemies as the frame began (an update may add or remove some),
    // in lists kept between frames.
    std::vector<engine::RefPtr<Enemy>>& finished = _finishedScratch;
    std::vector<engine::RefPtr<engine::Node>>& enemies = _enemiesScratch;
    finished.clear();
    // The copies own a reference, so an enemy taken off the layer by another's update stays valid;
    // the parent test below then skips it.
    enemies.assign(_enemyLayer->getChildren().begin(), _enemyLayer->getChildren().end());
    for (const engine::RefPtr<engine::Node>& node : enemies) {
        auto* enemy = dynamic_cast<Enemy*>(node.get());
        if (enemy == nullptr || enemy->getParent() != _enemyLayer.get()) continue;
        enemy->update(dt);
        if (!updateEnemy(enemy, summoned)) finished.emplace_back(enemy);
    }
    // With 3 summoned enemies counted in this frame the flag turns false; it turns true again in
    // the first frame that counts 2 or fewer.
    g_canDynamicBorn = summoned < 3;
    enemies.clear();

    const bool removedAny = !finished.empty();
    for (const engine::RefPtr<Enemy>& enemy : finished) {
        _hero->removeAttacker(enemy.get());
        if (_ally != nullptr) _ally->removeAttacker(enemy.get());
        _enemyLayer->removeChild(enemy.get(), true);
    }
    finished.clear();
    return removedAny;
}

bool BattleModel::updateEnemy(Enemy* enemy, int& summoned)
{
    checkPos(enemy);
    if (enemy->isDead()) return false;
    // Once the boss has fallen, the rest die without pay for the hero: no experience, gold or kill
    // entry. Those already at 0 hit points are left to finish dying.
    if (_bossKilled) {
        if (enemy->getHp() > 0) {
            enemy->die();
            if (!enemy->isSummoned()) _spawner.enemyDied();
        }
        return true;
    }
    if (enemy->isSummoned()) ++summoned;
    // The hero's exchange comes first, so a kill in it is the hero's: fightAlly turns away an
    // enemy with no hit points left.
    fightHero(enemy);
    fightAlly(enemy);
    // Also an enemy at 0 hp: a dying enemy may still hit (the boom
    // skeleton's death is a blast).
    if (_tower != nullptr) _tower->checkAttacker(enemy);
    return true;
}

void BattleModel::fightHero(Enemy* enemy)
{
    const float fractionBefore = enemy->getHpPercent();
    const int enemyHpBefore = enemy->getHp();
    const int heroHpBefore = _hero->getHp();
    _hero->checkTargetHit(enemy);
    enemy->checkTargetHit(_hero);
    // Taking hits charges the special as dealing them does: trading blows with a boss in one frame
    // adds 2 here and 2 in onEnemyHurt, 4 in all.
    if (_hero->getHp() != heroHpBefore) _specialCharge += enemy->isBoss() ? 2 : 1;
    if (enemy->getHp() != enemyHpBefore) onEnemyHurt(enemy, fractionBefore);
}

void BattleModel::fightAlly(Enemy* enemy)
{
    if (_ally == nullptr || enemy->getHp() <= 0 || !enemy->isVisible()) return;
    _ally->fileTarget(enemy);
    const float fractionBefore = enemy->getHpPercent();
    const int hpBefore = enemy->getHp();
    _ally->checkTargetHit(enemy);
    enemy->checkTargetHit(_ally);
    if (enemy->getHp() == hpBefore) return;
    if (isBossStage() && enemy->isBoss() && crossesBossQuarter(fractionBefore, enemy->getHpPercent())) newWave();
    if (enemy->getHp() >= 1) return;
    // The ally's kill earns nothing but counts towards the wave.
    if (!enemy->isSummoned()) _spawner.enemyDied();
    if (enemy->isBoss()) _bossKilled = true;
    ++_allyKills;
    _lastAllyKill = Kill{static_cast<int>(enemy->getType()), enemy->getLastHitTaken(), true};
    _kills.push_back(_lastAllyKill);
}

void BattleModel::checkWaveOver(bool removedAny)
{
    // An empty layer counts only in a frame that removed someone, so the time before the first
    // enemy is no victory. This branch is tried before the defeat below: if the last enemy of the
    // last wave leaves in the very frame in which the hero falls, the battle is won.
    if (removedAny && _enemyLayer->getChildrenCount() == 0) {
        if (StageManager::getInstance().isLastWave()) {
            _remainingWaves = 0;
            win();
        } else {
            _remainingWaves = std::max(0, _remainingWaves - 1);
            newWave();
        }
    } else if (_hero->getHp() < 1 || (_tower != nullptr && _tower->getHp() < 1)) {
        lose();
    }
}

void BattleModel::updateCollectibles()
{
    if (_hero->getHp() <= 0) return;
    // A copy with owning references, so an item that leaves the layer while it is applied neither
    // upsets the loop nor is freed during it.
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

// ---- hits and kills

void BattleModel::onEnemyHurt(Enemy* enemy, float fractionBefore)
{
    SoundUtils::playSound(_hitSound);
    _specialCharge += enemy->isBoss() ? 2 : 1;
    const int count = _hits.addHit();
    tell([count](BattleObserver& o) { o.heroHit(count); });
    tell([enemy](BattleObserver& o) { o.enemyHurt(enemy); });
    if (isBossStage() && enemy->isBoss() && crossesBossQuarter(fractionBefore, enemy->getHpPercent())) newWave();
    if (enemy->getHp() < 1) payHeroKill(enemy);
}

void BattleModel::payHeroKill(Enemy* enemy)
{
    StageManager& stages = StageManager::getInstance();
    _expEarned += enemy->getExp();
    _goldEarned += enemy->getGold();
    // A summoned enemy pays experience and gold like any other but is not reported to the spawner.
    if (!enemy->isSummoned()) _spawner.enemyDied();
    ++_killCount;
    _lastKill = Kill{static_cast<int>(enemy->getType()), enemy->getLastHitTaken(), false};
    _kills.push_back(_lastKill);
    if (enemy->isBoss()) {
        _bossKilled = true;
        if (!stages.isTryMode() && !stages.isTutorialMode()) {
            QuestManager::getInstance().updateQuest(QuestItemType::BossesKilled, 1);
        }
        // A boss leaves no coin or collectible and adds nothing to the streak.
        return;
    }
    addCoin(enemy);
    if (Utils::isPercentRate(Commons::tuning().CollectibleDropRate, 100)) dropCollectible(enemy->getPosition());
    if (const char* name = _streak.addKill()) tell([name](BattleObserver& o) { o.killStreak(name); });
}

std::string BattleModel::describeKill(const Kill& kill) const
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

void BattleModel::addCoin(Enemy* enemy)
{
    // Only a picture: the gold was added in payHeroKill. The coin appears, disappears and then
    // leaves the layer that owns it. A null track entry would bring no complete event, so the next
    // step is then taken at once; otherwise the coin would stay on the field.
    engine::RefPtr<engine::SkeletonNode> coin = SkeletonManager::getInstance().newSkeleton("coin", 0);
    if (!coin) return;
    coin->setSkin(enemy->isBig() ? "coins-2" : "coins-1");
    coin->setPosition(enemy->getPosition());
    _worldLayer->addChild(coin.get(), 3);
    engine::TrackEntry* appear = coin->setAnimation(0, enemy->isFlier() ? "appear_up" : "appear_bot", false);
    engine::SkeletonNode* node = coin.get();
    auto vanish = [node](engine::TrackEntry*) {
        engine::TrackEntry* gone = node->setAnimation(0, "disappear", false);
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

void BattleModel::dropCollectible(const engine::Vector2& at)
{
    int kind = 1;
    // Taken as chances, 50 in 100 give kind 1. Of the other half, 35 in 50 give kind 2, which is
    // 35 in 100 overall, and the remaining 15 in 100 give kind 3.
    if (!Utils::isPercentRate(50, 100)) kind = Utils::isPercentRate(35, 50) ? 2 : 3;
    engine::RefPtr<CollectibleObject> item = CollectibleObject::create(static_cast<CollectibleObjectType>(kind));
    if (!item) return;
    item->setPosition(at);
    _collectibleLayer->addChild(item.get());
}

// ---- outcome

int BattleModel::computeStars(float hpFraction)
{
    // Tested from the top, limits included: 0.8 gives 3 stars, 0.79 gives 2, and anything below
    // 0.6 still gives 1.
    if (hpFraction >= 0.8f) return 3;
    if (hpFraction >= 0.6f) return 2;
    return 1;
}

void BattleModel::win()
{
    if (_gameEnded) return;
    _gameEnded = true;
    _outcome = Outcome::Won;
    // Worked out before the observers are told, so they can read the stars in outcomeChanged.
    _stars = computeStars(_hero->getHpPercent());
    tell([](BattleObserver& o) { o.outcomeChanged(Outcome::Won); });
}

void BattleModel::lose()
{
    // checkWaveOver can call this frame after frame while the hero or the tower is down; the guard
    // lets the first call through and holds back the rest until revive clears it.
    if (_gameEnded) return;
    _gameEnded = true;
    _outcome = Outcome::Lost;
    for (const engine::RefPtr<engine::Node>& node : _enemyLayer->getChildren()) {
        if (auto* enemy = dynamic_cast<Enemy*>(node.get())) enemy->setCanAct(false);
    }
    tell([](BattleObserver& o) { o.outcomeChanged(Outcome::Lost); });
}

void BattleModel::revive(bool paidWithGems)
{
    if (paidWithGems) {
        _savedByGem = true;
    } else {
        _savedByVideo = true;
    }
    _gameEnded = false;
    _outcome = Outcome::None;
    tell([](BattleObserver& o) { o.outcomeChanged(Outcome::None); });
    // Has to lift the hit points above 0, and the tower's too, or checkWaveOver would call the
    // battle lost again. The observers were told before this, so during that call they still see
    // the old values.
    _hero->increaseHpPercent(50.0f, false);
    _hero->saveMe();
    if (_tower != nullptr) {
        _tower->increaseHpPercent(50.0f);
        _tower->saveMe();
    }
    for (const engine::RefPtr<engine::Node>& node : _enemyLayer->getChildren()) {
        if (auto* enemy = dynamic_cast<Enemy*>(node.get())) enemy->setCanAct(true);
    }
}

// ---- the tutorial

void BattleModel::setTutorialPhase(BattleTutorial::Phase phase)
{
    _tutorial.setPhase(phase);
    tell([phase](BattleObserver& o) { o.tutorialPhaseChanged(phase); });
}

void BattleModel::holdForLesson(bool alreadyHeld)
{
    _hero->clearAttack();
    if (!_tutorial.isActing()) _hero->changeState(PlayerIdle::getInstance());
    if (alreadyHeld) return;  // the hero and the enemies are held already
    // The nodes are held though they stay in the tree. Each hold must be matched by one onEnter in
    // resumeFromLesson, hence the return above when they are held already.
    _hero->onExit();
    _enemyLayer->onExit();
}

void BattleModel::resumeFromLesson()
{
    _hero->onEnter();
    _enemyLayer->onEnter();
}

// Returns the first living enemy in layer order that passes the filters and stands less than
// `within` from the hero along x; distances are not compared with each other. Null when there is
// none.
Enemy* BattleModel::nearestEnemy(float within, int kind, bool bossOnly, bool notKind) const
{
    for (const engine::RefPtr<engine::Node>& node : _enemyLayer->getChildren()) {
        auto* enemy = dynamic_cast<Enemy*>(node.get());
        if (enemy == nullptr || enemy->getHp() <= 0) continue;
        if (bossOnly && !enemy->isBoss()) continue;
        // A negative `kind` lets every type through. With kind 3, only type 3 passes; with
        // `notKind` set as well, every type but 3 does.
        if (kind >= 0 && (static_cast<int>(enemy->getType()) == kind) == notKind) continue;
        if (std::fabs(enemy->getPositionX() - _hero->getPositionX()) < within) return enemy;
    }
    return nullptr;
}

}  // namespace vellmoor
