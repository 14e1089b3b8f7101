#include "game/actors/bosses/HarpyState.h"

#include "game/actors/bosses/BossQuarters.h"
#include "game/actors/bosses/Harpy.h"
#include "game/actors/bosses/HarpyStates.h"
#include "game/services/Utils.h"

namespace vellmoor {

namespace {

constexpr int _counterRate = 20;

bool ignoresHits(const Harpy* boss, const State<Character>* current)
{
    const int attack = boss->getCurrentAttack();
    return current == HarpySpellCharge::getInstance() || current == HarpyDie::getInstance() ||
           current == HarpyAppear::getInstance() || attack == static_cast<int>(HarpyAttackType::Spell) ||
           attack == static_cast<int>(HarpyAttackType::Invulnerable) ||
           attack == static_cast<int>(HarpyAttackType::Flying);
}

}  // namespace

void HarpyState::onEnd(Harpy* boss) { boss->changeState(HarpyIdle::getInstance()); }

bool HarpyState::onAttacked(Harpy* boss, Character* attacker, int attack, int hit)
{
    if (attacker == nullptr) return false;
    const State<Character>* current = boss->getStateMachine().getCurrentState();
    // 1. hits it takes no notice of
    if (ignoresHits(boss, current)) return false;
    const bool falling = current == HarpyFall::getInstance();
    // 2. between attacks a fifth of the ordinary hits are answered instead of taken
    if (boss->getCurrentAttack() == -1 && !attacker->isSpecialAttacking() && !falling &&
        Utils::isPercentRate(_counterRate, 100)) {
        boss->clearAttack();
        boss->faceTo(attacker);
        if (Utils::isPercentRate(50, 100)) {
            boss->startHarpyAttack(HarpyAttackType::Invulnerable, true);
        } else if (Utils::isPercentRate(35, 50)) {
            boss->startHarpyAttack(HarpyAttackType::Far, true);
        } else {
            boss->startHarpyAttack(HarpyAttackType::Near, true);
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
        boss->changeState(HarpyDie::getInstance());
        return true;
    }
    // 5. the fall at each quarter (one per blow, none while already falling)
    if (!falling && crossesBossQuarter(before, after)) {
        boss->clearAttack();
        boss->faceTo(attacker);
        boss->changeState(HarpyFall::getInstance());
    }
    return true;
}

}  // namespace vellmoor
