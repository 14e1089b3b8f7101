/*
 * addHit zeroes the pause that step lengthens, so frequent hits keep the count growing.
 */
#include "game/battle/HitCounter.h"

namespace vellmoor {

bool HitCounter::step(float dt)
{
    _time += dt;
    if (_time < _timeout) return false;
    _time = 0.0f;
    _count = 0;
    return true;
}

int HitCounter::addHit()
{
    _time = 0.0f;
    return ++_count;
}

}  // namespace vellmoor
