#include "game/actors/bosses/FenrirState.h"

#include "game/actors/bosses/BossQuarters.h"
#include "game/actors/bosses/Fenrir.h"
#include "game/actors/bosses/FenrirStates.h"
#include "game/services/Utils.h"

namespace vellmoor {

namespace {

constexpr int _dodgeRate = 20;

}  // namespace

void FenrirState::onEnd(Fenrir* boss) { boss->changeState(FenrirIdle::getInstance()); }

bool FenrirState::onAttacked(Fenrir* boss, Character* attacker, int attack, int hit)
{
    if (attacker == nullptr) return false;
    const State<Character>* current = boss->getStateMachine().getCurrentState();
    // 1. dying, charging and raising spikes take no hits
    if (current == FenrirDie::getInstance() || current == FenrirSpecialCharge::getInstance() ||
        boss->getCurrentAttack() == static_cast<int>(FenrirAttackType::Special)) {
        return false;
    }
    // 2. standing, it dodges a fifth of the ordinary hits into an attack of its own
    if (current == FenrirIdle::getInstance() && !attacker->isSpecialAttacking() &&
        Utils::isPercentRate(_dodgeRate, 100)) {
        boss->clearAttack();
        boss->faceTo(attacker);
        if (Utils::isPercentRate(33, 100)) {
            boss->changeState(FenrirAttackFar1::getInstance());
        } else if (Utils::isPercentRate(50, 100)) {
            boss->startFenrirAttack(FenrirAttackType::Spin, true);
        } else {
            boss->startFenrirAttack(FenrirAttackType::Ice, true);
        }
        return true;
    }
    // 3. the damage
    const float before = boss->getHpPercent();
    boss->attacked(attacker, attack, hit, 1.0f);
    const float after = boss->getHpPercent();
    // 4. death
    if (boss->hp < 1) {
        boss->clearAttack();
        boss->faceTo(attacker);
        boss->changeState(FenrirDie::getInstance());
        return true;
    }
    // 5. a knock-down at each quarter (one per blow, none while already down)
    if (current != FenrirFall::getInstance() && crossesBossQuarter(before, after)) {
        boss->clearAttack();
        boss->faceTo(attacker);
        boss->changeState(FenrirFall::getInstance());
    }
    return true;
}

}  // namespace vellmoor
