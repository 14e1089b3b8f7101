/*
 * Runs the ordinary enemies through shared state objects: each state names its animation, acts
 * when entered and on every update, and picks the state that follows. The states keep no data of a
 * single enemy, so state time, pending attack, mana and timers live on the Enemy passed in. Idle
 * is the hub: it asks the behaviour, holds an attack as pending, then starts it, and finished
 * actions mostly lead back to it. A state that sets a current attack for its own animation sets it
 * back to -1 when that animation ends.
 */
#include "game/actors/enemies/EnemyStates.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/sprites/Sprite.h"
#include "game/actors/enemies/Enemy.h"
#include "game/actors/enemies/EnemyAI.h"
#include "game/actors/player/Player.h"
#include "game/common/Commons.h"
#include "game/common/GameEvents.h"
#include "game/services/Utils.h"

namespace vellmoor {

namespace {

constexpr float _wormSurfaceTime = 4.0f;
constexpr float _backTime = 1.0f;
constexpr float _blockSlideTime = 0.3f;
constexpr int _manaPerBlockOrEvade = 5;
// With evades as the only source of mana, an enemy starting at 0 reaches this on its third one: 5,
// 10, 15.
constexpr int _counterMana = 15;
constexpr float _summonDelay = 0.5f;
constexpr float _riderDistance = 200.0f;
constexpr float _berserkerDamage = 1.5f;
constexpr int _beetleCounterBonus = 10;

// Fills storage on the first call and returns a reference to it, so the storage has to outlive the
// caller's use; the getAnim functions below pass a static.
const std::string& name(const char* text, std::string& storage)
{
    if (storage.empty()) storage = text;
    return storage;
}

}  // namespace

// The instance is a function-local static, built on first use and shared by all enemies in that
// state. A member variable added to a state would therefore be shared between them too.
#define VELLMOOR_STATE_BASICS(Name, Anim, Loop) \
    Name* Name::getInstance()                   \
    {                                           \
        static Name instance;                   \
        return &instance;                       \
    }                                           \
    const std::string& Name::getAnim() const    \
    {                                           \
        static std::string storage;             \
        return name(Anim, storage);             \
    }                                           \
    bool Name::isLoop() const { return Loop; }

// The last argument decides how a state is left. The looped ones (idle, move, back) have to change
// state from their own onUpdate, while the others are carried on by onEnd when their animation
// finishes.
VELLMOOR_STATE_BASICS(EnemyAppear, "appear", false)
VELLMOOR_STATE_BASICS(EnemyIdle, "idle", true)
VELLMOOR_STATE_BASICS(EnemyMove, "move", true)
VELLMOOR_STATE_BASICS(EnemyBack, "back", true)
VELLMOOR_STATE_BASICS(EnemyBlock, "block", false)
VELLMOOR_STATE_BASICS(EnemyFall, "fall", false)
VELLMOOR_STATE_BASICS(EnemyDie, "die", false)
VELLMOOR_STATE_BASICS(EnemyEvade, "evade", false)
VELLMOOR_STATE_BASICS(EnemyRoar, "roar", false)
VELLMOOR_STATE_BASICS(WormDisappear, "disappear", false)
VELLMOOR_STATE_BASICS(WormSandStorm, "sand_storm", false)
VELLMOOR_STATE_BASICS(HarpyMinionTransform, "transform", false)

#undef VELLMOOR_STATE_BASICS

std::string EnemyAttack::_animName = "attack";
// One value serves all enemies, so it has to be set right before the state is entered; the next
// enemy to attack overwrites it. The same holds for the animation name, which getAnim returns by
// reference.
EnemySfx EnemyAttack::_sfx = EnemySfx::Attack;
std::string EnemyAttacked::_animName = "attacked";
EnemySfx EnemyAttacked::_sfx = EnemySfx::Attacked;

// Written out by hand because the macro above fixes the animation name, while this state's name
// changes from one entry to the next.
EnemyAttack* EnemyAttack::getInstance()
{
    static EnemyAttack instance;
    return &instance;
}
const std::string& EnemyAttack::getAnim() const { return _animName; }
bool EnemyAttack::isLoop() const { return false; }

EnemyAttacked* EnemyAttacked::getInstance()
{
    static EnemyAttacked instance;
    return &instance;
}
const std::string& EnemyAttacked::getAnim() const { return _animName; }
bool EnemyAttacked::isLoop() const { return false; }

// ---- EnemyAppear

void EnemyAppear::onStart(Enemy* enemy)
{
    enemy->playSfx(EnemySfx::Appear);
    // Facing is settled before the worm is moved, because afterwards both stand at the same x and
    // neither side is nearer.
    enemy->faceTo(enemy->getMainTarget());
    if (enemy->isType(EnemyType::Worm)) {
        if (enemy->getMainTarget() != nullptr) enemy->setPositionX(enemy->getMainTarget()->getPositionX());
        enemy->setCurrentAttack(static_cast<int>(EnemyAttackType::Charge), true);
    }
}

void EnemyAppear::onEnd(Enemy* enemy)
{
    // Ends the charge set in onStart; without this the worm would go into idle with that attack
    // still current.
    if (enemy->isType(EnemyType::Worm)) enemy->setCurrentAttack(-1, true);
    EnemyState::onEnd(enemy);
}

// ---- EnemyIdle

void EnemyIdle::onStart(Enemy* enemy) { enemy->resetStateTime(); }

// Works in two phases. With nothing pending it asks the behaviour and only stores a chosen attack;
// from the next update on it counts the pause and then starts that attack, without asking the
// behaviour again.
void EnemyIdle::onUpdate(Enemy* enemy, float dt)
{
    if (!enemy->canAct()) return;
    if (enemy->getPendingAttack() == -1) {
        const EnemyAIState answer = enemy->getBehavior().onBehavior(enemy);
        const int attack = attackForAnswer(answer);
        if (attack >= 0) {
            enemy->setPendingAttack(attack);
            return;
        }
        if (answer == EnemyAIState::Back) {
            enemy->changeState(EnemyBack::getInstance());
        } else if (answer == EnemyAIState::Move) {
            if (enemy->isType(EnemyType::Worm)) {
                // A worm never walks: after a while without a target it goes under.
                enemy->advanceStateTime(dt);
                // The time adds up only over updates answered with Move and starts from 0 at each
                // entry into idle, so a worm that is drawn into another state begins its four
                // seconds anew.
                if (enemy->getStateTime() >= _wormSurfaceTime) enemy->changeState(WormDisappear::getInstance());
            } else {
                enemy->changeState(EnemyMove::getInstance());
            }
        }
        return;
    }
    // Rolled while the state time is still 0, so once per pause as long as frames have a length.
    // With a pause of 0.8 s, a passed roll sets the time to 0.8 and the attack starts in this same
    // update; otherwise the full 0.8 s is counted. A worm that has already waited here skips the
    // roll, and its waiting time counts towards the pause.
    if (enemy->getStateTime() == 0.0f && Utils::isPercentRate(50, 100))
        enemy->setStateTime(enemy->getIdleBeforeAttack());
    enemy->advanceStateTime(dt);
    if (enemy->getStateTime() < enemy->getIdleBeforeAttack()) return;
    const int attack = enemy->getPendingAttack();
    // Cleared before the state changes, so that the next idle asks the behaviour again instead of
    // repeating this attack.
    enemy->setPendingAttack(-1);
    // This attack does not go through startAttack: the transform state plays its own animation and
    // sets Near1 as the current attack itself.
    if (enemy->isType(EnemyType::HarpyMinion) && attack == static_cast<int>(EnemyAttackType::Near1)) {
        enemy->markTransformed();
        enemy->changeState(HarpyMinionTransform::getInstance());
        return;
    }
    startAttack(enemy, attack);
}

// ---- EnemyMove

void EnemyMove::onStart(Enemy* enemy) { enemy->faceTo(enemy->getMainTarget()); }

void EnemyMove::onUpdate(Enemy* enemy, float dt)
{
    enemy->move(dt);
    const EnemyAIState answer = enemy->getBehavior().onBehavior(enemy);
    // The answer is used only to stop walking. An attack answer is dropped here, and idle asks the
    // behaviour afresh before anything becomes pending. Back does not interrupt the walk either.
    if (answer != EnemyAIState::Move && answer != EnemyAIState::Back) enemy->changeState(EnemyIdle::getInstance());
}

// ---- EnemyBack

void EnemyBack::onStart(Enemy* enemy)
{
    enemy->resetStateTime();
    enemy->faceTo(enemy->getCurrentTarget());
}

void EnemyBack::onUpdate(Enemy* enemy, float dt)
{
    enemy->advanceStateTime(dt);
    // A false result from back ends the retreat at once, whatever the time, and sends the enemy
    // walking instead; the one-second limit applies only while back returns true.
    if (!enemy->back(dt)) {
        enemy->changeState(EnemyMove::getInstance());
    } else if (enemy->getStateTime() >= _backTime) {
        enemy->changeState(EnemyIdle::getInstance());
    }
}

// ---- EnemyAttack

void EnemyAttack::onStart(Enemy* enemy)
{
    enemy->setAttackSoundId(enemy->playSfx(_sfx));
    enemy->resetStateTime();
    if (enemy->isType(EnemyType::Lich) && enemy->getCurrentAttack() == static_cast<int>(EnemyAttackType::Near)) {
        // The timer runs on the lich itself and is listed in getStateTimers, so leaving the attack
        // within the half second cancels the summoning.
        enemy->scheduleOnce(
            [enemy](float) {
                if (enemy->getHp() < 1) return;  // a lich that fell meanwhile raises nobody
                // The rider comes up in front of the lich: at x 500 it appears at 300 when the
                // lich faces left and at 700 when it faces right.
                const float offset = enemy->isFacingLeft() ? -_riderDistance : _riderDistance;
                enemy->summonRider(enemy->getPositionX() + offset);
            },
            _summonDelay, Enemy::_summonTimer);
    }
}

std::span<const char* const> EnemyAttack::getStateTimers() const
{
    // Static because the returned span only points at the array, which must still exist after the
    // call.
    static constexpr const char* timers[] = {Enemy::_summonTimer};
    return timers;
}

void EnemyAttack::onUpdate(Enemy* enemy, float dt)
{
    enemy->advanceStateTime(dt);
    enemy->moveInAttackWindows(dt);
}

void EnemyAttack::onEnd(Enemy* enemy)
{
    // Mana is earned here rather than in onStart, so an attack cut short by a change of state
    // brings none.
    enemy->addMana(enemy->getManaCharge());
    enemy->setCurrentAttack(-1, true);
    enemy->changeState(EnemyIdle::getInstance());
}

// ---- EnemyAttacked

void EnemyAttacked::onStart(Enemy* enemy) { enemy->playSfx(_sfx); }

void EnemyAttacked::onUpdate(Enemy* enemy, float dt)
{
    enemy->moveBackward(static_cast<float>(Commons::tuning().AttackedMove) * dt);
}

// ---- EnemyBlock

void EnemyBlock::onStart(Enemy* enemy)
{
    enemy->playSfx(EnemySfx::Block);
    enemy->resetStateTime();
    // Credited on entry, so a block that is interrupted still counts, unlike an evade, which pays
    // at its end.
    if (enemy->isType(EnemyType::Demon)) enemy->addMana(_manaPerBlockOrEvade);
}

void EnemyBlock::onUpdate(Enemy* enemy, float dt)
{
    enemy->advanceStateTime(dt);
    // Time is advanced before the test, so the slide is cut to whole frames: with frames of 0.125
    // s the enemy slides at 0.125 and 0.25 but no longer at 0.375.
    if (enemy->getStateTime() <= _blockSlideTime)
        enemy->moveBackward(static_cast<float>(Commons::tuning().BlockMove) * dt);
}

// ---- EnemyFall

void EnemyFall::onStart(Enemy* enemy)
{
    enemy->playSfx(EnemySfx::Fall);
    enemy->resetStateTime();
}

void EnemyFall::onUpdate(Enemy* enemy, float dt)
{
    enemy->advanceStateTime(dt);
    // Both ends of the window are included, and a frame whose end falls inside it moves for its
    // whole dt, even if it began before the window.
    if (enemy->getStartFallTime() <= enemy->getStateTime() && enemy->getStateTime() <= enemy->getEndFallTime()) {
        enemy->moveBackward(dt * static_cast<float>(Commons::tuning().FallMove));
    }
}

// ---- EnemyDie

void EnemyDie::onStart(Enemy* enemy)
{
    enemy->playSfx(EnemySfx::Die);
    if (enemy->isType(EnemyType::SkeletonBoom)) {
        // the death blast hits with the near attack
        enemy->setCurrentAttack(static_cast<int>(EnemyAttackType::Near), true);
    }
}

void EnemyDie::onEnd(Enemy* enemy)
{
    // When dynamic births are switched off the horse dies like any other enemy and leaves no
    // rider.
    if (enemy->isType(EnemyType::SkeletonHorse) && g_canDynamicBorn) {
        // The rider gets up at the start of the next frame, not inside the
        // completion of the death animation; the horse stays until then.
        engine::RefPtr<Enemy> horse(enemy);
        // The captured RefPtr keeps the horse alive until the queued function runs. The rider is
        // summoned before markDead, while the horse still gives its position.
        engine::Director::getInstance().getScheduler().performFunctionInMainThread([horse] {
            horse->summonRider(horse->getPositionX());
            horse->markDead();
        });
        return;
    }
    enemy->markDead();
}

// ---- EnemyEvade

void EnemyEvade::onUpdate(Enemy* enemy, float dt)
{
    enemy->moveBackward(static_cast<float>(Commons::tuning().EvadeMove) * dt);
}

void EnemyEvade::onEnd(Enemy* enemy)
{
    // Added before the test so that this evade counts towards its own counter attack: 10 mana
    // becomes 15 and the counter starts, while 5 becomes 10 and the enemy goes idle.
    enemy->addMana(_manaPerBlockOrEvade);
    if (enemy->getMana() >= _counterMana) {
        startAttack(enemy, EnemyAttackType::Counter);
    } else {
        enemy->changeState(EnemyIdle::getInstance());
    }
}

// ---- EnemyRoar

void EnemyRoar::onStart(Enemy* enemy)
{
    switch (enemy->getType()) {
        case EnemyType::Berserker: {
            engine::RefPtr<engine::Sprite> icon = engine::Sprite::create("buff-damage.png");
            if (icon) {
                icon->setAnchorPoint({0.5f, 0.0f});
                enemy->setRoarIcon(icon.get(), true);
            }
            // Outside the check on the icon, so a picture that cannot be loaded costs the icon but
            // not the effect. The beetle's case is built the same way.
            enemy->setDamageMultiplier(_berserkerDamage);
            break;
        }
        case EnemyType::Beetle: {
            engine::RefPtr<engine::Sprite> icon = engine::Sprite::create("buff-armor.png");
            if (icon) {
                icon->setAnchorPoint({0.5f, 0.0f});
                enemy->setRoarIcon(icon.get(), false);
            }
            enemy->raiseCounterAttackRate(_beetleCounterBonus);
            break;
        }
        case EnemyType::SkeletonHorse: {
            float factor = _hasteFactor;
            // Listeners receive the address of a local variable, so they have to read the value
            // during the dispatch and must not keep the pointer.
            enemy->getEventDispatcher().dispatchCustomEvent(GameEvents::SpeedChanged, &factor);
            // The haste ends 8 s later even when the horse has fallen and left the
            // field by then: the timer lives on the horse's parent (the enemy
            // layer), under a key of this horse's own.
            engine::Node* owner = enemy->getParent() != nullptr ? enemy->getParent() : enemy;
            // The callback captures the node that owns the timer and not the horse, which may be
            // gone when it fires.
            owner->scheduleOnce(
                [owner](float) {
                    float none = 0.0f;
                    owner->getEventDispatcher().dispatchCustomEvent(GameEvents::SpeedChanged, &none);
                },
                _hasteDuration, removeEffectTimerOf(*enemy));
            break;
        }
        default: break;
    }
}

std::string EnemyRoar::removeEffectTimerOf(const Enemy& horse)
{
    // A horse with serial 7 gets "removeRoarEffect_7", which keeps the timers of several horses on
    // one parent apart.
    return std::string(_removeEffectTimer) + "_" + std::to_string(horse.getSerial());
}

// ---- WormDisappear

void WormDisappear::onEnd(Enemy* enemy) { enemy->changeState(EnemyAppear::getInstance()); }

// ---- WormSandStorm

void WormSandStorm::onStart(Enemy* enemy)
{
    enemy->faceTo(enemy->getMainTarget());
    enemy->schedule(
        [enemy](float) {
            BaseGameObject* target = enemy->getMainTarget();
            // An attack box narrower than one unit counts as no attack area at this moment, so the
            // check simply waits for a later call.
            if (target == nullptr || enemy->getAttackBox().width < 1.0f) return;
            if (!target->bodyIntersects(enemy->getAttackRange())) return;
            // Stopped at the first touch, so one storm slows the hero at most once. A target that
            // is not a Player ends the check too, without any effect.
            enemy->unschedule(_timer);
            if (auto* player = dynamic_cast<Player*>(target)) player->setBuff(PlayerBuff::Slow);
        },
        _timer);
}

void WormSandStorm::onEnd(Enemy* enemy)
{
    enemy->unschedule(_timer);
    EnemyState::onEnd(enemy);
}

// ---- HarpyMinionTransform

void HarpyMinionTransform::onStart(Enemy* enemy)
{
    enemy->setCurrentAttack(static_cast<int>(EnemyAttackType::Near1), true);
}

// The end of "transform" does not end the state, so the base onEnd, which would go to idle at
// once, is not called. The enemy stays here invincible through the delay and the "fly" animation,
// and the completion of "fly" leads to idle.
void HarpyMinionTransform::onEnd(Enemy* enemy)
{
    enemy->setCurrentAttack(-1, true);
    enemy->makeInvincible();
    enemy->scheduleOnce(
        [enemy](float) {
            if (!enemy->isInState(HarpyMinionTransform::getInstance())) return;
            enemy->setAnimation("fly", false, [enemy](engine::TrackEntry*) {
                // Leaving the state stops the timer but not an animation callback already handed
                // over, so the state is checked again before healing and going idle.
                if (!enemy->isInState(HarpyMinionTransform::getInstance())) return;
                enemy->endInvincibility();
                enemy->healFully();
                enemy->changeState(EnemyIdle::getInstance());
            });
        },
        _flyDelay, _flyTimer);
}

}  // namespace vellmoor
