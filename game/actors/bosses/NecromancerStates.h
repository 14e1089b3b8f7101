#pragma once

#include <string>

#include "game/actors/bosses/NecromancerState.h"

namespace vellmoor {

// The Necromancer's states. Each is one shared instance.

// "first_appear" once, facing the main target.
class NecromancerAppearFirst : public NecromancerState {
    VELLMOOR_BOSS_STATE_COMMON(NecromancerAppearFirst)
    void onStart(Necromancer* boss) override;
};

// "idle" looped: chooses the next attack by distance, chance and mana and
// starts it after the pause before attacking, if its target is still there.
class NecromancerIdle : public NecromancerState {
    VELLMOOR_BOSS_STATE_COMMON(NecromancerIdle)
    void onStart(Necromancer* boss) override;
    void onUpdate(Necromancer* boss, float dt) override;
};

// "move" looped: towards the main target until it is in some box.
class NecromancerMove : public NecromancerState {
    VELLMOOR_BOSS_STATE_COMMON(NecromancerMove)
    void onStart(Necromancer* boss) override;
    void onUpdate(Necromancer* boss, float dt) override;
};

// The chosen attack's animation once, moving inside its windows; its mana
// charge when it ends; the great special leaves it stunned.
class NecromancerAttack : public NecromancerState {
    VELLMOOR_BOSS_STATE_COMMON(NecromancerAttack)
    const std::string& animFor(const Necromancer* boss) const override;
    void onStart(Necromancer* boss) override;
    void onUpdate(Necromancer* boss, float dt) override;
    void onEnd(Necromancer* boss) override;
};

// "stun" once.
class NecromancerStun : public NecromancerState {
    VELLMOOR_BOSS_STATE_COMMON(NecromancerStun)
};

// "fall" once.
class NecromancerFall : public NecromancerState {
    VELLMOOR_BOSS_STATE_COMMON(NecromancerFall)
    void onStart(Necromancer* boss) override;
};

// "summon" once; the berserkers come 2 s in (timer "summon").
class NecromancerSummon : public NecromancerState {
    VELLMOOR_BOSS_STATE_COMMON(NecromancerSummon)
    void onStart(Necromancer* boss) override;

    static constexpr float _summonDelay = 2.0f;
};

// "disappear" once, then it reappears with full mana.
class NecromancerDisappear : public NecromancerState {
    VELLMOOR_BOSS_STATE_COMMON(NecromancerDisappear)
    void onEnd(Necromancer* boss) override;
};

// "appear" once, 850 units from its target on the roomier side.
class NecromancerAppear : public NecromancerState {
    VELLMOOR_BOSS_STATE_COMMON(NecromancerAppear)
    void onStart(Necromancer* boss) override;
};

// "die" once; then finished.
class NecromancerDie : public NecromancerState {
    VELLMOOR_BOSS_STATE_COMMON(NecromancerDie)
    void onStart(Necromancer* boss) override;
    void onEnd(Necromancer* boss) override;
};

}  // namespace vellmoor
