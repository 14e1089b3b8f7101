#pragma once

#include <string>

namespace vellmoor {

// A new empty folder of its own in the system's temporary folder, named
// prefix followed by six random characters, for a run that must not touch
// the player's save (the simulator, the desktop's screenshots and bot
// battles); the caller removes it. Empty when none can be made.
std::string makeScratchFolder(const std::string& prefix);

}  // namespace vellmoor
