/*
 * Gives every Harpy state the same reaction to a hit through one table of callbacks for
 * reactToHit. A hit may be ignored, answered with a counter move, or taken, and a taken one can
 * lead to the fall or to death.
 */
#include "game/actors/bosses/HarpyState.h"

#include "game/actors/HitReaction.h"
#include "game/actors/bosses/BossQuarters.h"
#include "game/actors/bosses/Harpy.h"
#include "game/actors/bosses/HarpyStates.h"
#include "game/services/Utils.h"

namespace vellmoor {

namespace {

constexpr int _counterRate = 20;

using Current = HitHooks<Harpy>::Current;

bool ignoresHit(const Harpy& boss, Current current)
{
    // One state, HarpyAttack, plays all the attacks, so the attack id has to tell those that
    // ignore hits from the rest. Flying also covers the landing, which keeps that id until it
    // ends.
    const int attack = boss.getCurrentAttack();
    return current == HarpySpellCharge::getInstance() || current == HarpyDie::getInstance() ||
           current == HarpyAppear::getInstance() || attack == static_cast<int>(HarpyAttackType::Spell) ||
           attack == static_cast<int>(HarpyAttackType::Invulnerable) ||
           attack == static_cast<int>(HarpyAttackType::Flying);
}

// Between attacks a fifth of the ordinary hits are answered instead of taken.
bool answersHit(Harpy& boss, Character& attacker, Current current)
{
    if (boss.getCurrentAttack() != -1 || attacker.isSpecialAttacking() || current == HarpyFall::getInstance() ||
        !Utils::isPercentRate(_counterRate, 100)) {
        return false;
    }
    boss.clearAttack();
    boss.faceTo(&attacker);
    // Of 100 counters 50 are Invulnerable, 35 Far (35 of the 50 left) and 15 Near. Far and Near
    // start only with the target at their distance, but the hit counts as answered either way.
    if (Utils::isPercentRate(50, 100)) {
        boss.startHarpyAttack(HarpyAttackType::Invulnerable, true);
    } else if (Utils::isPercentRate(35, 50)) {
        boss.startHarpyAttack(HarpyAttackType::Far, true);
    } else {
        boss.startHarpyAttack(HarpyAttackType::Near, true);
    }
    return true;
}

State<Character>* dyingState() { return HarpyDie::getInstance(); }

// The fall at each quarter (one per blow, none while already falling).
void afterBlow(Harpy& boss, Character& attacker, Current current, float before, float after)
{
    // A quarter crossed while she is already falling brings no second fall.
    if (current != HarpyFall::getInstance() && crossesBossQuarter(before, after)) {
        turnToAttacker(boss, attacker, HarpyFall::getInstance());
    }
}

constexpr HitHooks<Harpy> _hitHooks{ignoresHit, answersHit, nullptr, dyingState, afterBlow};

}  // namespace

void HarpyState::onEnd(Harpy* boss) { boss->changeState(HarpyIdle::getInstance()); }

bool HarpyState::onAttacked(Harpy* boss, Character* attacker, int attack, int hit)
{
    return reactToHit(_hitHooks, *boss, attacker, attack, hit);
}

}  // namespace vellmoor
