#pragma once

#include "game/actors/Character.h"
#include "game/actors/State.h"

namespace vellmoor {

// What one kind of actor does its own way when a hit reaches it. The steps
// are the same for every kind (reactToHit):
//   1. no attacker, or a hit the kind takes no notice of now: false;
//   2. the kind may answer the hit instead of taking it (evade, block,
//      counter, dodge, stagger): true;
//   3. the damage, times the kind's armour factor;
//   4. no hp left: the attack cleared, facing the attacker, the dying state;
//   5. otherwise the kind's reaction to what the blow did (fall, summon,
//      roar, flinch, or nothing); true.
// `current` is always the state the hit found the actor in.
template <class Kind>
struct HitHooks {
    using Current = const State<Character>*;
    // Step 1.
    bool (*ignores)(const Kind& self, Current current) = nullptr;
    // Step 2: true when the hit was answered; nullptr for a kind that always takes it.
    bool (*answers)(Kind& self, Character& attacker, Current current) = nullptr;
    // Step 3: the factor for the hp fraction before the blow; nullptr for 1.
    float (*armour)(const Kind& self, float before) = nullptr;
    // Step 4.
    State<Character>* (*dying)() = nullptr;
    // Step 5, with the hp fraction before and after the blow; nullptr for none.
    void (*afterBlow)(Kind& self, Character& attacker, Current current, float before, float after) = nullptr;
};

// The attack cleared, facing attacker, then state: how every reaction turns.
void turnToAttacker(Character& self, Character& attacker, State<Character>* state);

// True when the hp fraction went from above mark to at or below it.
inline bool crossedDown(float before, float after, float mark) { return before > mark && after <= mark; }

// The steps above for self; true when the hit was not ignored.
template <class Kind>
bool reactToHit(const HitHooks<Kind>& hooks, Kind& self, Character* attacker, int attack, int hit)
{
    if (attacker == nullptr) return false;
    const State<Character>* current = self.getStateMachine().getCurrentState();
    if (hooks.ignores(self, current)) return false;
    if (hooks.answers != nullptr && hooks.answers(self, *attacker, current)) return true;
    const float before = self.getHpPercent();
    self.attacked(attacker, attack, hit, hooks.armour != nullptr ? hooks.armour(self, before) : 1.0f);
    const float after = self.getHpPercent();
    if (self.getHp() < 1) {
        turnToAttacker(self, *attacker, hooks.dying());
    } else if (hooks.afterBlow != nullptr) {
        hooks.afterBlow(self, *attacker, current, before, after);
    }
    return true;
}

}  // namespace vellmoor
