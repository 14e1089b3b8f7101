#pragma once

namespace vellmoor {

// The ally's attack numbers: positions in the "attacks" array of its
// configuration.
enum class AllyAttackType : int {
    None = -1,
    Attack = 0,
    Attack1 = 1,
    AttackRange = 2,
    AttackRange1 = 3,
    AttackCharge = 4,
    AttackCounter = 5,
};
inline constexpr int AllyAttackTypeCount = 6;

// The animation of attack a ("" for none).
const char* getAllyAttackAnimation(AllyAttackType a);

// What an ally's behaviour decides.
enum class AllyAIState : int {
    Stay = 0,
    FollowPlayer = 1,
    Retreat = 2,
    TakeHit = 3,
    UseAttack0 = 4,
    UseAttack1 = 5,
    UseAttack2 = 6,
    UseAttack3 = 7,
    UseAttack4 = 8,
    UseAttack5 = 9,
    Evade = 10,
    Roar = 12,
};

// The attack a decision of UseAttack0 to UseAttack5 performs; None for the others.
AllyAttackType attackOfDecision(AllyAIState d);

}  // namespace vellmoor
