#pragma once

#include "game/actors/bosses/BossState.h"

namespace vellmoor {

class Fenrir;

// The base of Fenrir's states: a state whose animation plays once goes back
// to FenrirIdle when it ends unless it says otherwise; every state shares
// the same reaction to a hit.
class FenrirState : public BossState<Fenrir> {
public:
    using BossState<Fenrir>::onAttacked;
    using BossState<Fenrir>::onEnd;

    // To FenrirIdle.
    void onEnd(Fenrir* boss) override;
    // Ignored while dying, charging or raising spikes; in idle a fifth of the
    // hits are dodged into a leap, a spin or the ice; otherwise the damage,
    // then death or, at each quarter of hp, the knock-down.
    bool onAttacked(Fenrir* boss, Character* attacker, int attack, int hit) final;

protected:
    FenrirState() = default;
};

}  // namespace vellmoor
