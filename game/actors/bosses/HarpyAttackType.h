#pragma once

#include "game/actors/bosses/BossAttackInfo.h"

namespace vellmoor {

// The Harpy's attacks; the value is the attack id of the combat core.
enum class HarpyAttackType : int {
    Near = 0,
    Far = 1,
    Far1 = 2,
    Spell = 3,  // three lightning strikes
    Invulnerable = 4,
    Flying = 5,  // flies to the middle of the fight area
};
inline constexpr int HarpyAttackTypeCount = 6;

// The attack's animation, sound and configuration key; nullptr for a value
// that is not one of them.
const BossAttackInfo* getHarpyAttackInfo(HarpyAttackType attack);

}  // namespace vellmoor
