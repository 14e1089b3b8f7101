/*
 * Decides how an enemy answers a hit and how it starts an attack. onAttacked passes five hook
 * functions to the shared reactToHit: they tell which hits are ignored, whether the enemy evades,
 * blocks or counters, how far armour lowers the damage, which state death leads to and what
 * follows a blow. The hooks act by changing the enemy's state, and startAttack prepares the shared
 * attack state before entering it.
 */
#include "game/actors/enemies/EnemyState.h"

#include "game/actors/HitReaction.h"
#include "game/actors/enemies/Enemy.h"
#include "game/actors/enemies/EnemyStates.h"
#include "game/services/Utils.h"

namespace vellmoor {

void EnemyState::exit(Character* owner)
{
    // The timers belong to the state, so they are stopped on leaving; otherwise one could still
    // fire during the next state.
    for (const char* timer : getStateTimers()) owner->unschedule(timer);
    CharacterKindState<Enemy>::exit(owner);
}

namespace {

constexpr float _reactionHpMark = 0.4f;
constexpr float _wormUpperMark = 0.6f;
constexpr float _wormLowerMark = 0.3f;
constexpr float _beetleArmourFactor = 0.5f;
constexpr int _berserkerEvadeRate = 20;

using Current = HitHooks<Enemy>::Current;

bool ignoresHit(const Enemy& enemy, Current current)
{
    // States are shared single objects, so comparing pointers is enough. A counter is recognised
    // by its attack id, because every attack runs in the same EnemyAttack state.
    return current == EnemyFall::getInstance() || current == EnemyDie::getInstance() ||
           current == EnemyBlock::getInstance() || current == EnemyAttacked::getInstance() ||
           current == EnemyAppear::getInstance() || current == EnemyEvade::getInstance() ||
           current == WormDisappear::getInstance() ||
           enemy.getCurrentAttack() == static_cast<int>(EnemyAttackType::Counter);
}

// The berserker dodges while it is healthy; a blockable hit may be blocked,
// countered, or both (the block shows).
bool answersHit(Enemy& enemy, Character& attacker, Current /*current*/)
{
    if (enemy.isType(EnemyType::Berserker) && enemy.getHpPercent() > _reactionHpMark &&
        Utils::isPercentRate(_berserkerEvadeRate, 100)) {
        turnToAttacker(enemy, attacker, EnemyEvade::getInstance());
        return true;
    }
    const bool blockable = attacker.isBlockableAttacking();
    bool block = false;
    if (enemy.getBlockRate() > 0 && blockable) block = Utils::isPercentRate(enemy.getBlockRate(), 100);
    // Drawn even when the block has already succeeded, and the block then wins. With a block rate
    // of 30 and a counter rate of 20, 30 % of blockable hits are blocked and 14 % countered (20 %
    // of the other 70 %).
    if (enemy.getCounterAttackRate() > 0 && blockable && Utils::isPercentRate(enemy.getCounterAttackRate(), 100)) {
        if (block) {
            turnToAttacker(enemy, attacker, EnemyBlock::getInstance());
        } else {
            // Clearing comes first, as it would wipe the attack that startAttack sets. The turn is
            // made here because startAttack does not turn for a counter.
            enemy.clearAttack();
            enemy.faceTo(&attacker);
            startAttack(&enemy, EnemyAttackType::Counter);
        }
        return true;
    }
    if (block) {
        turnToAttacker(enemy, attacker, EnemyBlock::getInstance());
        return true;
    }
    return false;
}

// The beetle's shell halves the damage once it is hurt.
float armourOf(const Enemy& enemy, float before)
{
    // The fraction before the blow counts: a hit from 0.45 to 0.35 does full damage, and the next
    // one is halved.
    return enemy.isType(EnemyType::Beetle) && before < _reactionHpMark ? _beetleArmourFactor : 1.0f;
}

State<Character>* dyingState() { return EnemyDie::getInstance(); }

// The worm goes under or raises a sand storm (it never turns).
void wormAfterBlow(Enemy& enemy, float before, float after)
{
    // The 0.4 mark is tested first, so one blow from 0.65 to 0.35, which passes two marks, raises
    // only the sand storm.
    if (crossedDown(before, after, _reactionHpMark)) {
        enemy.clearAttack();
        enemy.changeState(WormSandStorm::getInstance());
    } else if (crossedDown(before, after, _wormUpperMark) || crossedDown(before, after, _wormLowerMark)) {
        enemy.clearAttack();
        enemy.changeState(WormDisappear::getInstance());
    }
}

// The worm's own answer; else a roar at 40 %, a knock-down (the beetle blocks
// instead) or the hurt reaction of the light kinds (not during their charge).
void afterBlow(Enemy& enemy, Character& attacker, Current /*current*/, float before, float after)
{
    if (enemy.isType(EnemyType::Worm)) {
        wormAfterBlow(enemy, before, after);
    } else if (enemy.canRoar() && crossedDown(before, after, _reactionHpMark)) {
        // The roar outranks the knock-down: a falling blow that takes the enemy past 0.4 makes it
        // roar instead of fall.
        turnToAttacker(enemy, attacker, EnemyRoar::getInstance());
    } else if (attacker.isFallAttacking()) {
        turnToAttacker(enemy, attacker,
                       enemy.isType(EnemyType::Beetle) ? static_cast<State<Character>*>(EnemyBlock::getInstance())
                                                       : EnemyFall::getInstance());
    } else if (enemy.canBeAttacked() && enemy.getCurrentAttack() != static_cast<int>(EnemyAttackType::Charge)) {
        const bool hurt = attacker.isHurtAttacking();
        // Animation and sound are static members of the state, so they are set before the state is
        // entered.
        EnemyAttacked::_animName = hurt ? "attacked1" : "attacked";
        EnemyAttacked::_sfx = hurt ? EnemySfx::Attacked1 : EnemySfx::Attacked;
        turnToAttacker(enemy, attacker, EnemyAttacked::getInstance());
    }
}

constexpr HitHooks<Enemy> _hitHooks{ignoresHit, answersHit, armourOf, dyingState, afterBlow};

}  // namespace

void EnemyState::onEnd(Enemy* enemy) { enemy->changeState(EnemyIdle::getInstance()); }

bool EnemyState::onAttacked(Enemy* enemy, Character* attacker, int attack, int hit)
{
    return reactToHit(_hitHooks, *enemy, attacker, attack, hit);
}

void startAttack(Enemy* enemy, EnemyAttackType attack)
{
    const EnemyAttackInfo* info = getEnemyAttackInfo(static_cast<int>(attack));
    // An unknown attack id leaves the enemy in its present state with its current attack
    // unchanged.
    if (enemy == nullptr || info == nullptr) return;
    EnemyAttack::_animName = info->anim;
    EnemyAttack::_sfx = info->sfx;
    if (attack != EnemyAttackType::Counter) enemy->faceTo(enemy->getCurrentTarget());
    enemy->setCurrentAttack(static_cast<int>(attack), true);
    enemy->changeState(EnemyAttack::getInstance());
}

}  // namespace vellmoor
