#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "game/play/BattleSelection.h"

namespace vellmoor {

class GameLayer;

// Stages the battle of a selection the way the menus would: the stage
// manager's zone, stage and difficulty (normal mode, no tutorial), the hero's
// stored records and the ally choice in the save data. False, with the reason
// in error, when the content has no such stage or the choice cannot be made.
bool prepareBattle(const BattleSelection& selection, std::string& error);

// prepareBattle, seeds the shared random generator with the selection's seed
// (when it has one), then makes the battle scene and puts it alone on the screen
// stack. nullptr, with the reason in error, when it cannot.
engine::RefPtr<GameLayer> openBattle(const BattleSelection& selection, std::string& error);

}  // namespace vellmoor
