#pragma once

#include <string>

#include "game/actors/bosses/HarpyState.h"

namespace vellmoor {

// The Harpy's states. Each is one shared instance.

// "appear" once, facing the main target.
class HarpyAppear : public HarpyState {
    VELLMOOR_BOSS_STATE_COMMON(HarpyAppear)
    void onStart(Harpy* boss) override;
};

// "idle" looped: flies off an edge, or starts the pending attack after the
// pause, or chooses what to do by distance and chance.
class HarpyIdle : public HarpyState {
    VELLMOOR_BOSS_STATE_COMMON(HarpyIdle)
    void onStart(Harpy* boss) override;
    void onUpdate(Harpy* boss, float dt) override;

    static constexpr float _edgeWait = 0.5f;
};

// "idle_to_move" once, then HarpyMove.
class HarpyIdleToMove : public HarpyState {
    VELLMOOR_BOSS_STATE_COMMON(HarpyIdleToMove)
    void onEnd(Harpy* boss) override;
};

// "idle_to_back" once, then HarpyBack.
class HarpyIdleToBack : public HarpyState {
    VELLMOOR_BOSS_STATE_COMMON(HarpyIdleToBack)
    void onEnd(Harpy* boss) override;
};

// "move" looped: back to the point the dance left, or towards the target
// until the pending near attack can start or the target is far.
class HarpyMove : public HarpyState {
    VELLMOOR_BOSS_STATE_COMMON(HarpyMove)
    void onStart(Harpy* boss) override;
    void onUpdate(Harpy* boss, float dt) override;

    static constexpr float _arrival = 10.0f;
};

// "move_to_idle" once.
class HarpyMoveToIdle : public HarpyState {
    VELLMOOR_BOSS_STATE_COMMON(HarpyMoveToIdle)
};

// "back" looped: backs off fast for a second (not at an edge).
class HarpyBack : public HarpyState {
    VELLMOOR_BOSS_STATE_COMMON(HarpyBack)
    void onStart(Harpy* boss) override;
    void onUpdate(Harpy* boss, float dt) override;

    static constexpr float _backTime = 1.0f;
    static constexpr float _backSpeed = 350.0f;
};

// "back_to_idle" once.
class HarpyBackToIdle : public HarpyState {
    VELLMOOR_BOSS_STATE_COMMON(HarpyBackToIdle)
};

// The chosen attack's animation once, moving inside its windows; the flight
// glides to the middle of the fight area and ends in HarpyLand.
class HarpyAttack : public HarpyState {
    VELLMOOR_BOSS_STATE_COMMON(HarpyAttack)
    const std::string& animFor(const Harpy* boss) const override;
    void onStart(Harpy* boss) override;
    void onUpdate(Harpy* boss, float dt) override;
    void onEnd(Harpy* boss) override;
};

// "fall" once (still takes damage), then flies to land in the middle.
class HarpyFall : public HarpyState {
    VELLMOOR_BOSS_STATE_COMMON(HarpyFall)
    void onStart(Harpy* boss) override;
    void onEnd(Harpy* boss) override;
};

// "land" once in the middle of the fight area; after a fall, the spell.
class HarpyLand : public HarpyState {
    VELLMOOR_BOSS_STATE_COMMON(HarpyLand)
    void onStart(Harpy* boss) override;
    void onEnd(Harpy* boss) override;
};

// "spell_charge" once (takes no hits), then the spell.
class HarpySpellCharge : public HarpyState {
    VELLMOOR_BOSS_STATE_COMMON(HarpySpellCharge)
    void onStart(Harpy* boss) override;
    void onEnd(Harpy* boss) override;
};

// "die" once; then finished.
class HarpyDie : public HarpyState {
    VELLMOOR_BOSS_STATE_COMMON(HarpyDie)
    void onStart(Harpy* boss) override;
    void onEnd(Harpy* boss) override;
};

}  // namespace vellmoor
