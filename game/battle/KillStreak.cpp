/*
 * Turns kills into banner names: step ends a period by elapsed time alone, and addKill uses the
 * count before the new kill as its guide.
 */
#include "game/battle/KillStreak.h"

#include <algorithm>

namespace vellmoor {

const char* KillStreak::getName(int index)
{
    static const char* const names[_nameCount] = {"doublekill", "triplekill", "quadakill", "pentakill", "hexakill"};
    return names[std::clamp(index, 0, _nameCount - 1)];
}

void KillStreak::step(float dt)
{
    _time += dt;
    if (_time >= _window) {
        _time = 0.0f;
        _kills = 0;
    }
}

const char* KillStreak::addKill()
{
    const int before = _kills;
    ++_kills;
    if (before < 1) return nullptr;
    // The second kill has before = 1 and gets index 0; the seventh has 6 - 1 = 5, capped to 4,
    // "hexakill".
    return getName(std::min(before - 1, _nameCount - 1));
}

}  // namespace vellmoor
