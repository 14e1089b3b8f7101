/*
 * Adds up frame times while the hit-point total stands still, and keeps the longest such stretch.
 */
#include "game/play/StallWatch.h"

#include <algorithm>

namespace vellmoor {

void StallWatch::frame(long long hpTotal, int enemies, double dt)
{
    if (hpTotal != _total || enemies == 0) {
        _quiet = 0.0;
    } else {
        _quiet += dt;
        _longest = std::max(_longest, _quiet);
    }
    _total = hpTotal;
}

}  // namespace vellmoor
