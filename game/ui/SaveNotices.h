#pragma once

#include <string>

#include "engine/store/StoreNotice.h"

namespace engine {
class Node;
}

namespace vellmoor {

// Tells the player, in their language and once, what the key-value store
// reports about their saved progress (it cannot be saved; a damaged save was
// set aside, and where it was kept), as a dialog over the current screen, and
// asks the store every few seconds to save again what the disk refused.
class SaveNotices {
public:
    static constexpr const char* _timerName = "saveNotices";
    // How often the store's notices are looked at, and how often saving is
    // tried again while something waits for the disk.
    static constexpr float _checkSeconds = 0.5f;
    static constexpr float _retrySeconds = 5.0f;

    // Runs the checks on the scheduler as long as `owner` (the run's scene) lives.
    static void install(engine::Node* owner);
    // One look: shows what the store told since the last one (when a
    // screen can carry a dialog) and retries saving when it is time.
    static void check(float dt);

    // The text shown for a notice, in the current language.
    static std::string textFor(const engine::StoreNotice& notice);
};

}  // namespace vellmoor
