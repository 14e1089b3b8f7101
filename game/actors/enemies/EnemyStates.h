#pragma once

#include <string>

#include "game/actors/enemies/EnemyState.h"

namespace vellmoor {

// The fourteen states of ordinary enemies. Each is one shared instance.

#define VELLMOOR_ENEMY_STATE_COMMON(Name)        \
public:                                          \
    static Name* getInstance();                  \
    const std::string& getAnim() const override; \
    bool isLoop() const override;                \
                                                 \
protected:                                       \
    Name() = default;                            \
                                                 \
public:

// "appear" once: faces the main target (a worm surfaces under it, hitting
// with its charge attack).
class EnemyAppear : public EnemyState {
    VELLMOOR_ENEMY_STATE_COMMON(EnemyAppear)
    void onStart(Enemy* enemy) override;
    void onEnd(Enemy* enemy) override;
};

// "idle" looped: asks the behaviour, holds the chosen attack for the pause
// before attacking, then starts it.
class EnemyIdle : public EnemyState {
    VELLMOOR_ENEMY_STATE_COMMON(EnemyIdle)
    void onStart(Enemy* enemy) override;
    void onUpdate(Enemy* enemy, float dt) override;
};

// "move" looped: walks towards the main target until the behaviour chooses an attack.
class EnemyMove : public EnemyState {
    VELLMOOR_ENEMY_STATE_COMMON(EnemyMove)
    void onStart(Enemy* enemy) override;
    void onUpdate(Enemy* enemy, float dt) override;
};

// "back" looped: backs away from the current target for a second.
class EnemyBack : public EnemyState {
    VELLMOOR_ENEMY_STATE_COMMON(EnemyBack)
    void onStart(Enemy* enemy) override;
    void onUpdate(Enemy* enemy, float dt) override;
};

// The attack's animation once, moving inside the attack's windows.
class EnemyAttack : public EnemyState {
    VELLMOOR_ENEMY_STATE_COMMON(EnemyAttack)
    void onStart(Enemy* enemy) override;
    void onUpdate(Enemy* enemy, float dt) override;
    void onEnd(Enemy* enemy) override;
    // The lich's rider comes only while the attack that calls it goes on.
    std::span<const char* const> getStateTimers() const override;

    // Animation and sound of the next entry, set by startAttack.
    static std::string _animName;
    static EnemySfx _sfx;
};

// "attacked" or "attacked1" once, pushed back.
class EnemyAttacked : public EnemyState {
    VELLMOOR_ENEMY_STATE_COMMON(EnemyAttacked)
    void onStart(Enemy* enemy) override;
    void onUpdate(Enemy* enemy, float dt) override;

    static std::string _animName;
    static EnemySfx _sfx;
};

// "block" once, sliding back for 0.3 s.
class EnemyBlock : public EnemyState {
    VELLMOOR_ENEMY_STATE_COMMON(EnemyBlock)
    void onStart(Enemy* enemy) override;
    void onUpdate(Enemy* enemy, float dt) override;
};

// "fall" once, sliding back inside the fall window.
class EnemyFall : public EnemyState {
    VELLMOOR_ENEMY_STATE_COMMON(EnemyFall)
    void onStart(Enemy* enemy) override;
    void onUpdate(Enemy* enemy, float dt) override;
};

// "die" once; then finished (a skeleton horse first leaves its rider).
class EnemyDie : public EnemyState {
    VELLMOOR_ENEMY_STATE_COMMON(EnemyDie)
    void onStart(Enemy* enemy) override;
    void onEnd(Enemy* enemy) override;
};

// "evade" once (the berserker), then the counter attack once mana allows.
class EnemyEvade : public EnemyState {
    VELLMOOR_ENEMY_STATE_COMMON(EnemyEvade)
    void onUpdate(Enemy* enemy, float dt) override;
    void onEnd(Enemy* enemy) override;
};

// "roar" once: the berserker's damage, the beetle's armour, the horse's haste.
class EnemyRoar : public EnemyState {
    VELLMOOR_ENEMY_STATE_COMMON(EnemyRoar)
    void onStart(Enemy* enemy) override;

    static constexpr const char* _removeEffectTimer = "removeRoarEffect";
    // The key of a horse's haste-removal timer on its parent.
    static std::string removeEffectTimerOf(const Enemy& horse);
    static constexpr float _hasteDuration = 8.0f;
    static constexpr float _hasteFactor = 0.2f;
};

// "disappear" once; the worm then surfaces again under its main target.
class WormDisappear : public EnemyState {
    VELLMOOR_ENEMY_STATE_COMMON(WormDisappear)
    void onEnd(Enemy* enemy) override;
};

// "sand_storm" once: the first touch of the worm's attack box slows the hero.
class WormSandStorm : public EnemyState {
    VELLMOOR_ENEMY_STATE_COMMON(WormSandStorm)
    void onStart(Enemy* enemy) override;
    void onEnd(Enemy* enemy) override;
    // A worm hit out of the storm no longer slows the hero.
    std::span<const char* const> getStateTimers() const override { return _timers; }

    static constexpr const char* _timer = "sandStorm";
    static constexpr const char* _timers[] = {_timer};
};

// "transform" once (hitting with the second near attack), then invincible
// until "fly" has played 2 s later, healed to full.
class HarpyMinionTransform : public EnemyState {
    VELLMOOR_ENEMY_STATE_COMMON(HarpyMinionTransform)
    void onStart(Enemy* enemy) override;
    void onEnd(Enemy* enemy) override;

    std::span<const char* const> getStateTimers() const override { return _timers; }

    static constexpr const char* _flyTimer = "flyUp";
    static constexpr const char* _timers[] = {_flyTimer};
    static constexpr float _flyDelay = 2.0f;
};

#undef VELLMOOR_ENEMY_STATE_COMMON

}  // namespace vellmoor
