#include "game/actors/bosses/SpiderQueenState.h"

#include "game/actors/bosses/SpiderQueen.h"
#include "game/actors/bosses/SpiderQueenStates.h"
#include "game/services/Utils.h"

namespace vellmoor {

namespace {

constexpr int _staggerRate = 15;

}  // namespace

void SpiderQueenState::onEnd(SpiderQueen* boss) { boss->changeState(SpiderQueenIdle::getInstance()); }

bool SpiderQueenState::onAttacked(SpiderQueen* boss, Character* attacker, int attack, int hit)
{
    if (attacker == nullptr) return false;
    const State<Character>* current = boss->getStateMachine().getCurrentState();
    // 1. hits she takes no notice of
    if (current == SpiderQueenAppear::getInstance() || current == SpiderQueenFall::getInstance() ||
        current == SpiderQueenDie::getInstance()) {
        return false;
    }
    // 2. she staggers (and answers with her counter) instead of taking it
    if (Utils::isPercentRate(_staggerRate, 100)) {
        boss->clearAttack();
        boss->faceTo(attacker);
        boss->changeState(SpiderQueenFall::getInstance());
        return true;
    }
    // 3. the damage, and death
    boss->attacked(attacker, attack, hit, 1.0f);
    if (boss->hp <= 0) {
        boss->clearAttack();
        boss->faceTo(attacker);
        boss->changeState(SpiderQueenDie::getInstance());
    }
    return true;
}

}  // namespace vellmoor
