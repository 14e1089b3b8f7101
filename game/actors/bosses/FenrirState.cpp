/*
 * Gives every Fenrir state the same reaction to a hit, by handing reactToHit one constant table of
 * callbacks. The callbacks tell states apart by comparing the current one with the shared
 * instances, so they keep no data of their own.
 */
#include "game/actors/bosses/FenrirState.h"

#include "game/actors/HitReaction.h"
#include "game/actors/bosses/BossQuarters.h"
#include "game/actors/bosses/Fenrir.h"
#include "game/actors/bosses/FenrirStates.h"
#include "game/services/Utils.h"

namespace vellmoor {

namespace {

constexpr int _dodgeRate = 20;

using Current = HitHooks<Fenrir>::Current;

// Dying, charging and raising spikes.
bool ignoresHit(const Fenrir& boss, Current current)
{
    // The attack id covers the spikes from the moment FenrirAttackSpecial sets it until the
    // finishing animation clears it to -1.
    return current == FenrirDie::getInstance() || current == FenrirSpecialCharge::getInstance() ||
           boss.getCurrentAttack() == static_cast<int>(FenrirAttackType::Special);
}

// Standing, it dodges a fifth of the ordinary hits into an attack of its own.
bool answersHit(Fenrir& boss, Character& attacker, Current current)
{
    if (current != FenrirIdle::getInstance() || attacker.isSpecialAttacking() ||
        !Utils::isPercentRate(_dodgeRate, 100)) {
        return false;
    }
    boss.clearAttack();
    boss.faceTo(&attacker);
    // Of 100 dodges about 33 become the leap, and the other 67 split evenly between spin and ice.
    // The leap enters its take-off state directly; that state starts the landing attack itself.
    if (Utils::isPercentRate(33, 100)) {
        boss.changeState(FenrirAttackFar1::getInstance());
    } else if (Utils::isPercentRate(50, 100)) {
        boss.startFenrirAttack(FenrirAttackType::Spin, true);
    } else {
        boss.startFenrirAttack(FenrirAttackType::Ice, true);
    }
    return true;
}

State<Character>* dyingState() { return FenrirDie::getInstance(); }

// A knock-down at each quarter (one per blow, none while already down).
void afterBlow(Fenrir& boss, Character& attacker, Current current, float before, float after)
{
    // A quarter crossed during the fall itself passes without a second knock-down.
    if (current != FenrirFall::getInstance() && crossesBossQuarter(before, after)) {
        turnToAttacker(boss, attacker, FenrirFall::getInstance());
    }
}

constexpr HitHooks<Fenrir> _hitHooks{ignoresHit, answersHit, nullptr, dyingState, afterBlow};

}  // namespace

void FenrirState::onEnd(Fenrir* boss) { boss->changeState(FenrirIdle::getInstance()); }

bool FenrirState::onAttacked(Fenrir* boss, Character* attacker, int attack, int hit)
{
    return reactToHit(_hitHooks, *boss, attacker, attack, hit);
}

}  // namespace vellmoor
