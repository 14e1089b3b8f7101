/*
 * Decides what a blow does to the boss, whichever state it is in. onAttacked hands the blow to
 * reactToHit with one constant table of hooks, which say when a blow is ignored, which state death
 * leads to and what follows a blow that landed. The hooks keep no data of their own.
 */
#include "game/actors/bosses/NecromancerState.h"

#include "game/actors/HitReaction.h"
#include "game/actors/bosses/Necromancer.h"
#include "game/actors/bosses/NecromancerStates.h"
#include "game/services/Utils.h"

namespace vellmoor {

namespace {

constexpr float _firstSummonMark = 0.6f;
constexpr float _secondSummonMark = 0.3f;
constexpr float _vanishBelow = 0.5f;
constexpr int _vanishRate = 10;

using Current = HitHooks<Necromancer>::Current;

bool ignoresHit(const Necromancer& /*boss*/, Current current)
{
    // NecromancerStun and NecromancerAttack are not listed, so blows land during both.
    return current == NecromancerAppearFirst::getInstance() || current == NecromancerFall::getInstance() ||
           current == NecromancerDie::getInstance() || current == NecromancerDisappear::getInstance() ||
           current == NecromancerAppear::getInstance() || current == NecromancerSummon::getInstance();
}

State<Character>* dyingState() { return NecromancerDie::getInstance(); }

// A summon at 60 % and 30 %, knocked down by a knock-down hit, or (hurt) now
// and then it slips away.
void afterBlow(Necromancer& boss, Character& attacker, Current /*current*/, float before, float after)
{
    // The summon is tested first and so wins over a knock-down. A single blow from 0.65 to 0.25
    // passes both marks but enters NecromancerSummon once, and summon() then raises two berserkers
    // because hp is under 0.3.
    if (crossedDown(before, after, _firstSummonMark) || crossedDown(before, after, _secondSummonMark)) {
        turnToAttacker(boss, attacker, NecromancerSummon::getInstance());
    } else if (attacker.isFallAttacking()) {
        turnToAttacker(boss, attacker, NecromancerFall::getInstance());
    } else if (after <= _vanishBelow && Utils::isPercentRate(_vanishRate, 100)) {
        turnToAttacker(boss, attacker, NecromancerDisappear::getInstance());
    }
}

constexpr HitHooks<Necromancer> _hitHooks{ignoresHit, nullptr, nullptr, dyingState, afterBlow};

}  // namespace

void NecromancerState::onEnd(Necromancer* boss) { boss->changeState(NecromancerIdle::getInstance()); }

bool NecromancerState::onAttacked(Necromancer* boss, Character* attacker, int attack, int hit)
{
    return reactToHit(_hitHooks, *boss, attacker, attack, hit);
}

}  // namespace vellmoor
