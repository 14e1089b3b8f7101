#pragma once

#include "game/actors/bosses/BossAttackInfo.h"

namespace vellmoor {

// The Spider Queen's attacks; the value is the attack id of the combat core.
enum class SpiderQueenAttackType : int {
    Near = 0,
    Near1 = 1,
    Near2 = 2,
    Far = 3,
    Web = 4,      // freezes the hero, bursts 2 s later
    Counter = 5,  // after she staggers
    Spikes = 6,   // three ground spikes that slow
    Burn = 7,     // a strike that burns
};
inline constexpr int SpiderQueenAttackTypeCount = 8;

// The attack's animation, sound and configuration key; nullptr for a value
// that is not one of them.
const BossAttackInfo* getSpiderQueenAttackInfo(SpiderQueenAttackType attack);

}  // namespace vellmoor
