#pragma once

#include "engine/base/Ref.h"

namespace vellmoor {

class BaseLayer;

// The whole-screen changes between the menus and the battle. Every change
// between the two goes through a loading screen; a new battle straight after
// a battle does not (its resources are still loaded).
namespace ScreenFlow {

// A loading screen of the menu resources, then the common bar with its home page.
void openMenu();
// A loading screen of the menu resources, then the stage select.
void openStageSelect();
// A loading screen of the battle resources, then a new battle of the selected stage.
void openBattle();
// A new battle of the selected stage in place of every screen (no loading screen).
void newBattle();
// Out of a battle to the menus: the character select after a try battle, else the common bar.
void leaveBattleToMenus();

// The screens themselves, for the completions above.
engine::RefPtr<BaseLayer> makeCommonLayer();
engine::RefPtr<BaseLayer> makeStageSelect();

}  // namespace ScreenFlow

}  // namespace vellmoor
