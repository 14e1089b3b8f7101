/*
 * Composes, inverts and builds 2D affine maps; a matrix whose determinant is exactly zero inverts
 * to the identity instead of dividing by zero.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>

namespace engine {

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
    if (det == 0.0f) return identity();
    float inv = 1.0f / det;
    AffineTransform r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The offset is undone through the inverted linear part, so a plain shift of (3, 5) becomes
    // (-3, -5).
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
