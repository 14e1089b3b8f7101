#pragma once

namespace vellmoor {

// What a stage asks of the player.
enum class StageType : int {
    Normal = 0,
    Defense = 1,   // protect the tower
    MiniBoss = 2,  // a boss joins on the last wave
    Boss = 3,      // a boss fight at the second fight point
};

}  // namespace vellmoor
