/*
 * Builds the one set of seams on first use; reset empties it.
 */
#include "game/battle/BattleScreens.h"

namespace vellmoor {

BattleScreens& BattleScreens::current()
{
    static BattleScreens screens;
    return screens;
}

void BattleScreens::reset() { current() = BattleScreens(); }

}  // namespace vellmoor
