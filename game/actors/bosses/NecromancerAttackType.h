#pragma once

#include "game/actors/bosses/BossAttackInfo.h"

namespace vellmoor {

// The Necromancer's attacks; the value is the attack id of the combat core.
enum class NecromancerAttackType : int {
    Near = 0,
    Near1 = 1,
    Range = 2,  // a magic orb
    Charge = 3,
    Special = 4,   // leaves it stunned
    Special1 = 5,  // a magic orb
    Special2 = 6,
};
inline constexpr int NecromancerAttackTypeCount = 7;

// The attack's animation, sound and (last-read) configuration key; nullptr
// for a value that is not one of them.
const BossAttackInfo* getNecromancerAttackInfo(NecromancerAttackType attack);

// The attacks whose hits fly as orbs.
inline bool isOrbAttack(int attack)
{
    return attack == static_cast<int>(NecromancerAttackType::Range) ||
           attack == static_cast<int>(NecromancerAttackType::Special1);
}

}  // namespace vellmoor
