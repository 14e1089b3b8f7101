/*
 * Joins two boxes by their outermost edges; a box of zero size still counts and pulls in its
 * origin.
 */
#include "engine/base/BoxRect.h"

#include <algorithm>

namespace engine {

BoxRect BoxRect::unionWith(const BoxRect& o) const
{
    float minX = std::min(getMinX(), o.getMinX());
    float minY = std::min(getMinY(), o.getMinY());
    float maxX = std::max(getMaxX(), o.getMaxX());
    float maxY = std::max(getMaxY(), o.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace engine
