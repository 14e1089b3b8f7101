#pragma once

namespace vellmoor {

// What a boss attack plays and where its parameters come from.
struct BossAttackInfo {
    const char* anim;       // the boss's animation ("" where a state of its own plays it)
    const char* sfx;        // the sound file played as it starts ("" none)
    const char* configKey;  // the key of its parameters in the boss's configuration
};

}  // namespace vellmoor
