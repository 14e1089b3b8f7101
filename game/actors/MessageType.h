#pragma once

#include <cstdint>

namespace vellmoor {

// Kinds of actor messages. The values are fixed: the battle controls send
// them to the hero, the combat code sends Attacked.
enum class MessageType : std::int32_t {
    MoveLeft = 0,   // stick left of its centre, or the left-arrow key
    MoveRight = 1,  // stick right of its centre, or the right-arrow key
    Stop = 2,       // stick released; also when the hero is frozen
    Attacked = 3,   // a hit test found the receiver's body; payload AttackInfo
    Jump = 4,
    Dash = 5,
    Charge = 6,  // attack button held for more than a second
    Attack = 7,
    AttackRelease = 8,  // attack button released or the touch cancelled
    Special = 9,
    Skill1 = 10,
    Skill2 = 11,
    Skill3 = 12,
    Skill4 = 13,
};

}  // namespace vellmoor
