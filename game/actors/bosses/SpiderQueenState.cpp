/*
 * Gives the Spider Queen's states one shared end and one shared answer to a hit. Each hit goes to
 * reactToHit with a constant table of hooks, where a null entry supplies no function of hers. A
 * stagger leads to SpiderQueenFall, whose end starts the counter strike.
 */
#include "game/actors/bosses/SpiderQueenState.h"

#include "game/actors/HitReaction.h"
#include "game/actors/bosses/SpiderQueen.h"
#include "game/actors/bosses/SpiderQueenStates.h"
#include "game/services/Utils.h"

namespace vellmoor {

namespace {

constexpr int _staggerRate = 15;

using Current = HitHooks<SpiderQueen>::Current;

bool ignoresHit(const SpiderQueen& /*boss*/, Current current)
{
    return current == SpiderQueenAppear::getInstance() || current == SpiderQueenFall::getInstance() ||
           current == SpiderQueenDie::getInstance();
}

// She staggers (and answers with her counter) instead of taking it.
bool answersHit(SpiderQueen& boss, Character& attacker, Current /*current*/)
{
    // The roll comes first, so a failed one changes neither her facing nor her state: 15 in 100 is
    // about one hit in seven.
    if (!Utils::isPercentRate(_staggerRate, 100)) return false;
    turnToAttacker(boss, attacker, SpiderQueenFall::getInstance());
    return true;
}

State<Character>* dyingState() { return SpiderQueenDie::getInstance(); }

constexpr HitHooks<SpiderQueen> _hitHooks{ignoresHit, answersHit, nullptr, dyingState, nullptr};

}  // namespace

void SpiderQueenState::onEnd(SpiderQueen* boss) { boss->changeState(SpiderQueenIdle::getInstance()); }

bool SpiderQueenState::onAttacked(SpiderQueen* boss, Character* attacker, int attack, int hit)
{
    return reactToHit(_hitHooks, *boss, attacker, attack, hit);
}

}  // namespace vellmoor
