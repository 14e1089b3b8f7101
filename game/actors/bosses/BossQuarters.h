#pragma once

namespace vellmoor {

// A boss fight starts a wave each time the boss loses a quarter of its hit
// points: true when the fraction went from above 0.75, 0.5 or 0.25 to at or
// below it in one step. A blow across several marks still counts once.
bool crossesBossQuarter(float before, float after);

}  // namespace vellmoor
