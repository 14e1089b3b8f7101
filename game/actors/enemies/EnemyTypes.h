#pragma once

#include <string>

#include "game/common/GameTypes.h"

namespace vellmoor {

// The attacks of an ordinary enemy; the value is the attack number of the
// combat core.
enum class EnemyAttackType : int {
    None = -1,
    Near = 0,
    Near1 = 1,
    Far = 2,
    Charge = 3,
    Counter = 4,
};
inline constexpr int EnemyAttackTypeCount = 5;

// Slots of a kind's sound list.
enum class EnemySfx : int {
    Appear = 0,
    Die = 1,
    Fall = 2,
    Block = 3,
    Attacked = 4,
    Attacked1 = 5,
    Attack = 6,
    Attack1 = 7,
    AttackRange = 8,
    AttackCharge = 9,
    AttackCounter = 10,
};
inline constexpr int EnemySfxCount = 11;

// Where the nearest-listed target stands, by the four distance boxes.
enum class TargetDistance : int {
    TooNear = 0,
    NearRange = 1,
    MediumRange = 2,
    FarRange = 3,
    OutOfRange = 4,
};

// The answer of a behaviour.
enum class EnemyAIState : int {
    Move = 1,
    Back = 2,
    AttackNear = 3,
    AttackNear1 = 4,
    AttackFar = 5,
    AttackCharge = 6,
};

// The kind's name (also its skeleton name). Throws std::out_of_range for a
// value that is not a kind.
const std::string& getEnemyName(EnemyType type);

// Animation, sound slot and configuration key of an attack; nullptr for a
// value that is not an attack.
struct EnemyAttackInfo {
    const char* anim;
    EnemySfx sfx;
    const char* configKey;
};
const EnemyAttackInfo* getEnemyAttackInfo(int attack);

// The pending attack of an attack answer (3-6 -> 0-3); -1 for any other answer.
int attackForAnswer(EnemyAIState answer);

}  // namespace vellmoor
