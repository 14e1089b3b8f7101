#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/app/AppDelegate.h"

namespace platform {
class DeviceServices;
}

namespace vellmoor {

struct HeadlessOptions {
    // The key-value store file; empty keeps the store as it is (opened on
    // first use at its default place).
    std::string storePath;
    // The user's data folder; empty keeps the default.
    std::string writablePath;
    std::uint32_t seed = 1;
    // Seconds since 1970; none keeps the clock as it is.
    std::optional<double> fixedTime;
    float frameWidth = 1280.0f;
    float frameHeight = 720.0f;
    // Null: a device that does nothing.
    std::shared_ptr<platform::DeviceServices> device;
};

struct HeadlessBootResult {
    // The launched application; null when start-up failed.
    std::unique_ptr<AppDelegate> app;
    // "<file>: <key>: <reason>" of the packaging error that stopped start-up.
    std::string error;

    explicit operator bool() const { return app != nullptr; }
};

// Boots the game without a window on a content folder: a fresh director,
// resource root (search paths cleared), store, seed, clock and frame size,
// fresh game tables and skeleton caches, then the application's start-up.
// Never throws for bad content: the error comes back in the result.
HeadlessBootResult bootHeadless(const std::string& contentRoot, const HeadlessOptions& options = {});

// The one line a tool or frontend prints when start-up failed.
std::string formatStartupError(const std::string& error);

}  // namespace vellmoor
