/*
 * Maps rectangles through, chains and inverts 2D transforms made of a 2x2 matrix and an offset;
 * each operation returns a new value.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>

namespace engine {

BoxRect AffineTransform::apply(const BoxRect& r) const
{
    // All four corners are needed, since rotation or a negative scale can make any of them the
    // outermost.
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

AffineTransform AffineTransform::concat(const AffineTransform& o) const
{
    AffineTransform r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

AffineTransform AffineTransform::inverted() const
{
    float det = a * d - b * c;
    // A transform that flattens the plane has no inverse; the identity is returned instead,
    // without an error.
    if (det == 0.0f) return identity();
    float inv = 1.0f / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Undoes the offset after scaling: scale 2 with tx 10 gives (0 - 2 * 10) / 4 = -5, so 10 maps
    // back to 0.
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

AffineTransform AffineTransform::translation(float x, float y)
{
    AffineTransform r;
    r.tx = x;
    r.ty = y;
    return r;
}

}  // namespace engine
