#pragma once

#include <functional>

namespace vellmoor {

// The hero's way to the device's vibration; empty (the default) vibrates
// nothing.
class PlayerContent {
public:
    using Vibrator = std::function<void(float seconds)>;

    static void vibrate(float seconds);
    static void setVibrator(Vibrator vibrator);
    // No vibration.
    static void reset();
};

}  // namespace vellmoor
