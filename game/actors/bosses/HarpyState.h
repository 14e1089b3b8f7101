#pragma once

#include "game/actors/bosses/BossState.h"

namespace vellmoor {

class Harpy;

// The base of the Harpy's states: a state whose animation plays once goes
// back to HarpyIdle when it ends unless it says otherwise; every state
// shares the same reaction to a hit.
class HarpyState : public BossState<Harpy> {
public:
    using BossState<Harpy>::onAttacked;
    using BossState<Harpy>::onEnd;

    // To HarpyIdle.
    void onEnd(Harpy* boss) override;
    // Ignored while appearing, charging, dying or in the spell, the
    // invulnerable counter or the flight; between attacks a fifth of the hits
    // are answered with a counter move instead; otherwise the damage, then
    // death or, at each quarter of hp, the fall.
    bool onAttacked(Harpy* boss, Character* attacker, int attack, int hit) final;

protected:
    HarpyState() = default;
};

}  // namespace vellmoor
