#pragma once

#include "game/actors/bosses/BossAttackInfo.h"

namespace vellmoor {

// Fenrir's attacks; the value is the attack id of the combat core.
enum class FenrirAttackType : int {
    Near = 0,
    Near1 = 1,
    Medium = 2,
    Far = 3,
    Far1 = 4,  // the landing of the leap
    Spin = 5,
    Ice = 6,
    Special = 7,  // the ground spikes
};
inline constexpr int FenrirAttackTypeCount = 8;

// The attack's animation, sound and configuration key; nullptr for a value
// that is not one of them.
const BossAttackInfo* getFenrirAttackInfo(FenrirAttackType attack);

}  // namespace vellmoor
