#pragma once

namespace vellmoor {

// Puts the makers of the character select, the common bar's tabs, the shop,
// the settings and the reward pop-ups into MenuScreens (start-up does it
// once, before the first screen).
void installMenuScreens();

}  // namespace vellmoor
