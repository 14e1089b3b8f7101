/*
 * Decides how the Necromancer reacts to a blow in any of its states. Damage is applied first, and
 * the hp before and after it then select at most one follow-up state, tried in order of
 * importance. Each follow-up goes through the same helper, which ends the running attack before
 * the state changes.
 */
#include "game/actors/bosses/NecromancerState.h"

#include "game/actors/bosses/Necromancer.h"
#include "game/actors/bosses/NecromancerStates.h"
#include "game/services/Utils.h"

namespace vellmoor {

namespace {

// The marks are fractions as getHpPercent gives them, whereas _vanishRate is a chance out of 100.
constexpr float _firstSummonMark = 0.6f;
constexpr float _secondSummonMark = 0.3f;
constexpr float _vanishBelow = 0.5f;
constexpr int _vanishRate = 10;

// True just for the blow that passes the mark: 0.65 to 0.6 counts, a following 0.6 to 0.55 does
// not. Nothing is remembered, so hp restored above a mark could cross it again.
bool crossedDown(float before, float after, float mark) { return before > mark && after <= mark; }

void turnTo(Necromancer* boss, Character* attacker, State<Character>* state)
{
    // Clearing comes first so that the old attack is over, its unlaunched orb void and the pending
    // choice dropped before the new state starts.
    boss->clearAttack();
    boss->faceTo(attacker);
    boss->changeState(state);
}

}  // namespace

void NecromancerState::onEnd(Necromancer* boss) { boss->changeState(NecromancerIdle::getInstance()); }

bool NecromancerState::onAttacked(Necromancer* boss, Character* attacker, int attack, int hit)
{
    if (attacker == nullptr) return false;
    // NecromancerStun is not among the ignored states, so a stunned boss takes damage as usual.
    const State<Character>* current = boss->getStateMachine().getCurrentState();
    // 1. hits it takes no notice of
    if (current == NecromancerAppearFirst::getInstance() || current == NecromancerFall::getInstance() ||
        current == NecromancerDie::getInstance() || current == NecromancerDisappear::getInstance() ||
        current == NecromancerAppear::getInstance() || current == NecromancerSummon::getInstance()) {
        return false;
    }
    // 2. the damage
    const float before = boss->getHpPercent();
    boss->attacked(attacker, attack, hit, 1.0f);
    const float after = boss->getHpPercent();
    // 3. death
    if (boss->hp <= 0) {
        // The tests form one chain, so a knock-down blow that also crosses 60 % leads to the
        // summon and not to the fall.
        turnTo(boss, attacker, NecromancerDie::getInstance());
    } else if (crossedDown(before, after, _firstSummonMark) || crossedDown(before, after, _secondSummonMark)) {
        // 4. a summon at 60 % and 30 %
        turnTo(boss, attacker, NecromancerSummon::getInstance());
    } else if (attacker->isFallAttacking()) {
        // 5. knocked down
        turnTo(boss, attacker, NecromancerFall::getInstance());
    } else if (after <= _vanishBelow && Utils::isPercentRate(_vanishRate, 100)) {
        // 6. hurt, it sometimes slips away
        turnTo(boss, attacker, NecromancerDisappear::getInstance());
    }
    // Also true when the blow merely hurt and the state went on.
    return true;
}

}  // namespace vellmoor
