#pragma once

namespace vellmoor {

// Gives every seam of the battle (BattleScreens) and of the menus its
// screen: pause, save-me, result, the ways out of a battle, dialogs, the
// rating prompt, the end-of-stage advert and the battle's analytics.
namespace GameScreens {

void install();

}  // namespace GameScreens

}  // namespace vellmoor
