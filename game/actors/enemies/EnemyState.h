#pragma once

#include <span>
#include <string>
#include <vector>

#include "game/actors/CharacterKindState.h"
#include "game/actors/enemies/EnemyTypes.h"

namespace vellmoor {

class Enemy;

// The base of the ordinary enemies' states. A state whose animation plays
// once goes back to EnemyIdle when it ends unless it says otherwise; every
// state shares the same reaction to a hit.
class EnemyState : public CharacterKindState<Enemy> {
public:
    using CharacterKindState<Enemy>::onAttacked;
    using CharacterKindState<Enemy>::onEnd;

    // To EnemyIdle.
    void onEnd(Enemy* enemy) override;
    // Leaving the state, however it is left (a hit, a death, its end), stops
    // the timers it started on the enemy.
    void exit(Character* owner) override;
    // The names of those timers; none by default.
    virtual std::span<const char* const> getStateTimers() const { return {}; }
    // The hit reaction shared by all states: ignore, evade, block, counter, or
    // take the damage and then die, roar, fall, flinch or carry on. True when
    // the hit was not ignored.
    bool onAttacked(Enemy* enemy, Character* attacker, int attack, int hit) final;

protected:
    EnemyState() = default;
};

// The one way an attack begins: the animation and sound of the attack for
// EnemyAttack, facing the current target (except for the counter attack), the
// current attack set (announced), then EnemyAttack.
void startAttack(Enemy* enemy, EnemyAttackType attack);
inline void startAttack(Enemy* enemy, int attack) { startAttack(enemy, static_cast<EnemyAttackType>(attack)); }

}  // namespace vellmoor
