#pragma once

#include <string>

#include "game/actors/bosses/FenrirState.h"

namespace vellmoor {

// Fenrir's states. Each is one shared instance.

// "appear" once, facing the main target.
class FenrirAppear : public FenrirState {
    VELLMOOR_BOSS_STATE_COMMON(FenrirAppear)
    void onStart(Fenrir* boss) override;
};

// "idle" looped: chooses the next attack by distance and chance and starts it
// after the pause before attacking.
class FenrirIdle : public FenrirState {
    VELLMOOR_BOSS_STATE_COMMON(FenrirIdle)
    void onStart(Fenrir* boss) override;
    void onUpdate(Fenrir* boss, float dt) override;
};

// "move" looped: towards the main target until it is in some box, or for
// half a second when it only repositions.
class FenrirMove : public FenrirState {
    VELLMOOR_BOSS_STATE_COMMON(FenrirMove)
    void onStart(Fenrir* boss) override;
    void onUpdate(Fenrir* boss, float dt) override;

    static constexpr float _briefWalk = 0.5f;
};

// The chosen attack's animation once, moving inside its windows.
class FenrirAttack : public FenrirState {
    VELLMOOR_BOSS_STATE_COMMON(FenrirAttack)
    const std::string& animFor(const Fenrir* boss) const override;
    void onStart(Fenrir* boss) override;
    void onUpdate(Fenrir* boss, float dt) override;
    void onEnd(Fenrir* boss) override;
};

// "attack_far1" once: the take-off of the leap, which lands behind the target.
class FenrirAttackFar1 : public FenrirState {
    VELLMOOR_BOSS_STATE_COMMON(FenrirAttackFar1)
    void onStart(Fenrir* boss) override;
    void onEnd(Fenrir* boss) override;
};

// "fall" once, pushed back; then the charge.
class FenrirFall : public FenrirState {
    VELLMOOR_BOSS_STATE_COMMON(FenrirFall)
    void onStart(Fenrir* boss) override;
    void onUpdate(Fenrir* boss, float dt) override;
    void onEnd(Fenrir* boss) override;

    static constexpr float _slideStart = 0.06f;
    static constexpr float _slideEnd = 1.2f;
    static constexpr float _slideSpeed = 100.0f;
};

// "special_charge" once (takes no hits), then the spikes.
class FenrirSpecialCharge : public FenrirState {
    VELLMOOR_BOSS_STATE_COMMON(FenrirSpecialCharge)
    void onStart(Fenrir* boss) override;
    void onEnd(Fenrir* boss) override;
};

// "attack_special" looped while three waves of spikes rise; after 2 s
// "attack_special_1" once, then idle.
class FenrirAttackSpecial : public FenrirState {
    VELLMOOR_BOSS_STATE_COMMON(FenrirAttackSpecial)
    void onStart(Fenrir* boss) override;
    void onUpdate(Fenrir* boss, float dt) override;

    static constexpr float _finishTime = 2.0f;
    static constexpr const char* _finishAnim = "attack_special_1";
    static constexpr const char* _finishSound = "bb26.mp3";
};

// "die" once; then finished.
class FenrirDie : public FenrirState {
    VELLMOOR_BOSS_STATE_COMMON(FenrirDie)
    void onStart(Fenrir* boss) override;
    void onEnd(Fenrir* boss) override;
};

}  // namespace vellmoor
