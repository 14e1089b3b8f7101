/*
 * Translates a behaviour's decision into an attack, and an attack into the name of its animation.
 */
#include "game/actors/allies/AllyTypes.h"

namespace vellmoor {

const char* getAllyAttackAnimation(AllyAttackType a)
{
    switch (a) {
        case AllyAttackType::Attack: return "attack";
        case AllyAttackType::Attack1: return "attack1";
        case AllyAttackType::AttackRange: return "attack_range";
        case AllyAttackType::AttackRange1: return "attack_range1";
        case AllyAttackType::AttackCharge: return "attack_charge";
        case AllyAttackType::AttackCounter: return "attack_counter";
        case AllyAttackType::None: break;
    }
    return "";
}

AllyAttackType attackOfDecision(AllyAIState d)
{
    const int v = static_cast<int>(d);
    if (v < static_cast<int>(AllyAIState::UseAttack0) || v > static_cast<int>(AllyAIState::UseAttack5)) {
        return AllyAttackType::None;
    }
    // Works by offset, so both enums must list the attacks in the same order: UseAttack0 plus 3
    // becomes the attack whose value is 3.
    return static_cast<AllyAttackType>(v - static_cast<int>(AllyAIState::UseAttack0));
}

}  // namespace vellmoor
