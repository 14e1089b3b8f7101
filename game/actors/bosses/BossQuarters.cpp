/*
 * Tests one drop in hit points against three marks: 0.80 to 0.75 counts, 0.75 to 0.70 does not.
 */
#include "game/actors/bosses/BossQuarters.h"

#include <initializer_list>

namespace vellmoor {

bool crossesBossQuarter(float before, float after)
{
    for (const float mark : {0.75f, 0.5f, 0.25f}) {
        if (before > mark && after <= mark) return true;
    }
    return false;
}

}  // namespace vellmoor
