#pragma once

#include <algorithm>

#include "engine/base/BoxRect.h"
#include "engine/base/Vector2.h"

namespace engine {

// 2D affine transform:  x' = a*x + c*y + tx,  y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static constexpr AffineTransform identity() { return {}; }

    constexpr Vector2 apply(const Vector2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Bounding rectangle of the transformed corners of r (inline: boxes are
    // placed through it many times a frame).
    BoxRect apply(const BoxRect& r) const
    {
        const Vector2 p[4] = {apply(Vector2(r.getMinX(), r.getMinY())), apply(Vector2(r.getMaxX(), r.getMinY())),
                              apply(Vector2(r.getMinX(), r.getMaxY())), apply(Vector2(r.getMaxX(), r.getMaxY()))};
        float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
        for (const auto& q : p) {
            minX = std::min(minX, q.x);
            maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y);
            maxY = std::max(maxY, q.y);
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }
    // this applied after other: result(p) == this->apply(other.apply(p)).
    AffineTransform concat(const AffineTransform& other) const;
    AffineTransform inverted() const;
    static AffineTransform translation(float x, float y);
};

}  // namespace engine
