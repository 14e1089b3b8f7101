/*
 * Hands out the localisation keys of the tips in turn.
 */
#include "game/screens/LoadingTips.h"

namespace vellmoor {

std::string LoadingTips::key(int tip)
{
    // Adding _count makes negatives wrap too: -1 gives -1 + 6 = 5, thus "key_tip_6".
    const int wrapped = ((tip % _count) + _count) % _count;
    return "key_tip_" + std::to_string(wrapped + 1);
}

std::string LoadingTips::next()
{
    const std::string shown = key(_next);
    _next = (_next + 1) % _count;
    return shown;
}

}  // namespace vellmoor
