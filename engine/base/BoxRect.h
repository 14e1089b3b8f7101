/*
 * Describes a box by its origin and size and works out the far edges and the centre on each call,
 * so changing x or y moves the whole box. The point and overlap tests go through those derived
 * edges. Width and height are taken as they come, and a negative one puts the max edge below the
 * min edge.
 */
#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vector2.h"

namespace engine {

// Axis-aligned rectangle: origin is the lower-left corner. Every test is
// inclusive of the edges, so two boxes that only touch do intersect.
struct BoxRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr BoxRect() = default;
    constexpr BoxRect(float px, float py, float w, float h) : x(px), y(py), width(w), height(h) {}
    constexpr BoxRect(const Vector2& origin, const Size& size)
        : x(origin.x), y(origin.y), width(size.width), height(size.height)
    {
    }

    constexpr float getMinX() const { return x; }
    constexpr float getMaxX() const { return x + width; }
    constexpr float getMidX() const { return x + width * 0.5f; }
    constexpr float getMinY() const { return y; }
    constexpr float getMaxY() const { return y + height; }
    constexpr float getMidY() const { return y + height * 0.5f; }
    constexpr Vector2 origin() const { return {x, y}; }
    constexpr Size size() const { return {width, height}; }

    constexpr bool containsPoint(const Vector2& p) const
    {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const BoxRect& o) const
    {
        // Boxes are apart when one ends before the other begins on either axis. For x spans 0..10
        // and 10..20, 10 < 10 is false, so they meet.
        return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
                 o.getMaxY() < getMinY());
    }
    // Smallest rectangle holding both.
    BoxRect unionWith(const BoxRect& o) const;
    constexpr bool operator==(const BoxRect& o) const
    {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

}  // namespace engine
