#pragma once

#include <cmath>
#include <numbers>

#include "engine/base/AffineTransform.h"
#include "engine/base/Trig.h"

namespace engine {

// Cosine and sine of an angle in degrees.
inline void degreesCosSin(float degrees, float& cs, float& sn)
{
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    cs = cosOf(r);
    sn = sinOf(r);
}

// A bone's (or region's) local transform from its cosine and sine: translate
// (x, y), then rotate, then scale.
inline AffineTransform localTransform(float x, float y, float cs, float sn, float scaleX, float scaleY)
{
    AffineTransform t;
    t.a = cs * scaleX;
    t.b = sn * scaleX;
    t.c = -sn * scaleY;
    t.d = cs * scaleY;
    t.tx = x;
    t.ty = y;
    return t;
}

// The same from the angle in degrees; no sine or cosine for no rotation
// (cos 0 and sin 0, exactly).
inline AffineTransform localTransform(float x, float y, float rotation, float scaleX, float scaleY)
{
    float cs = 1.0f, sn = 0.0f;
    if (rotation != 0.0f) degreesCosSin(rotation, cs, sn);
    return localTransform(x, y, cs, sn, scaleX, scaleY);
}

// m.concat(o) (o applied first), written out here so that the compiler can
// keep the posing loops' transforms in registers: the very same operations.
inline AffineTransform product(const AffineTransform& m, const AffineTransform& o)
{
    AffineTransform r;
    r.a = m.a * o.a + m.c * o.b;
    r.b = m.b * o.a + m.d * o.b;
    r.c = m.a * o.c + m.c * o.d;
    r.d = m.b * o.c + m.d * o.d;
    r.tx = m.a * o.tx + m.c * o.ty + m.tx;
    r.ty = m.b * o.tx + m.d * o.ty + m.ty;
    return r;
}

}  // namespace engine
