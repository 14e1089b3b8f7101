#pragma once

#include <string>

#include "game/actors/bosses/SpiderQueenState.h"

namespace vellmoor {

// The Spider Queen's states. Each is one shared instance.

// "appear" once, facing the main target.
class SpiderQueenAppear : public SpiderQueenState {
    VELLMOOR_BOSS_STATE_COMMON(SpiderQueenAppear)
    void onStart(SpiderQueen* boss) override;
};

// "idle" looped: chooses the next attack by distance, chance and mana and
// starts it after the pause before attacking.
class SpiderQueenIdle : public SpiderQueenState {
    VELLMOOR_BOSS_STATE_COMMON(SpiderQueenIdle)
    void onStart(SpiderQueen* boss) override;
    void onUpdate(SpiderQueen* boss, float dt) override;
};

// "move" looped: towards the main target while it is out of reach (or far
// with too little mana for a ranged attack).
class SpiderQueenMove : public SpiderQueenState {
    VELLMOOR_BOSS_STATE_COMMON(SpiderQueenMove)
    void onStart(SpiderQueen* boss) override;
    void onUpdate(SpiderQueen* boss, float dt) override;
};

// The chosen attack's animation once, moving inside its windows; its mana
// charge when it ends.
class SpiderQueenAttack : public SpiderQueenState {
    VELLMOOR_BOSS_STATE_COMMON(SpiderQueenAttack)
    const std::string& animFor(const SpiderQueen* boss) const override;
    void onStart(SpiderQueen* boss) override;
    void onUpdate(SpiderQueen* boss, float dt) override;
    void onEnd(SpiderQueen* boss) override;
};

// "fall" once, sliding back inside the fall window; then the counter strike.
class SpiderQueenFall : public SpiderQueenState {
    VELLMOOR_BOSS_STATE_COMMON(SpiderQueenFall)
    void onStart(SpiderQueen* boss) override;
    void onUpdate(SpiderQueen* boss, float dt) override;
    void onEnd(SpiderQueen* boss) override;
};

// "die" once; then finished.
class SpiderQueenDie : public SpiderQueenState {
    VELLMOOR_BOSS_STATE_COMMON(SpiderQueenDie)
    void onStart(SpiderQueen* boss) override;
    void onEnd(SpiderQueen* boss) override;
};

}  // namespace vellmoor
