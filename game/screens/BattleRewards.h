#pragma once

#include "game/battle/BattleSettlement.h"

namespace vellmoor {

// What a finished battle pays, stored. Works on the current stage, difficulty
// and hero.
namespace BattleRewards {

// The hero's highest level.
constexpr int _maxLevel = 100;

// Stores a finished battle in one commit: the stage's stars (the best kept),
// a first clear (the next stage, zone or difficulty opens), the stage's
// reward, the power-up boosts and the pay. stars 1 to 3 for a win, 0 for a
// defeat (which changes no progress but pays what was earned).
BattleSettlement settle(int exp, int gold, int stars);

// Pays experience (levels and skill points included) and gold to the current
// hero in one commit; true when the hero reached a new level.
bool pay(int exp, int gold);

}  // namespace BattleRewards

}  // namespace vellmoor
