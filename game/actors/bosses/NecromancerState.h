#pragma once

#include "game/actors/bosses/BossState.h"

namespace vellmoor {

class Necromancer;

// The base of the Necromancer's states: a state whose animation plays once
// goes back to NecromancerIdle when it ends unless it says otherwise; every
// state shares the same reaction to a hit.
class NecromancerState : public BossState<Necromancer> {
public:
    using BossState<Necromancer>::onAttacked;
    using BossState<Necromancer>::onEnd;

    // To NecromancerIdle.
    void onEnd(Necromancer* boss) override;
    // Ignored while appearing, falling, summoning, vanishing or dying;
    // otherwise the damage, then death, a summon at 60 % and 30 %, a fall on
    // a knock-down hit, or (below half) now and then a vanishing.
    bool onAttacked(Necromancer* boss, Character* attacker, int attack, int hit) final;

protected:
    NecromancerState() = default;
};

}  // namespace vellmoor
