#pragma once

#include "game/actors/bosses/BossState.h"

namespace vellmoor {

class SpiderQueen;

// The base of the Spider Queen's states: a state whose animation plays once
// goes back to SpiderQueenIdle when it ends unless it says otherwise; every
// state shares the same reaction to a hit.
class SpiderQueenState : public BossState<SpiderQueen> {
public:
    using BossState<SpiderQueen>::onAttacked;
    using BossState<SpiderQueen>::onEnd;

    // To SpiderQueenIdle.
    void onEnd(SpiderQueen* boss) override;
    // Ignored while appearing, staggering or dying; otherwise one hit in
    // seven or so makes her stagger (and counter) instead of taking it; the
    // rest do damage, and the last one kills.
    bool onAttacked(SpiderQueen* boss, Character* attacker, int attack, int hit) final;

protected:
    SpiderQueenState() = default;
};

}  // namespace vellmoor
