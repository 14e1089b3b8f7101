/*
 * Cleans up and turns the actor first, because changeState enters the new state immediately.
 */
#include "game/actors/HitReaction.h"

namespace vellmoor {

void turnToAttacker(Character& self, Character& attacker, State<Character>* state)
{
    self.clearAttack();
    self.faceTo(&attacker);
    self.changeState(state);
}

}  // namespace vellmoor
