#pragma once

namespace vellmoor {

// Puts every process-wide manager and table of the game back to "not read
// yet", so that the next start-up reads them afresh from its content folder
// (a second boot in one process, the start of a test). A new manager or
// process-wide table adds its reset here, and nowhere else.
void resetGameState();

}  // namespace vellmoor
