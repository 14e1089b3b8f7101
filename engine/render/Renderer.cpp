/*
 * Maps each corner of a rectangle through the transform separately, so a rotated rectangle keeps
 * its shape instead of becoming a bounding box.
 */
#include "engine/render/Renderer.h"

namespace engine {

void transformRect(const AffineTransform& t, const BoxRect& r, Vector2 out[4])
{
    out[0] = t.apply(Vector2(r.getMinX(), r.getMinY()));
    out[1] = t.apply(Vector2(r.getMaxX(), r.getMinY()));
    out[2] = t.apply(Vector2(r.getMaxX(), r.getMaxY()));
    out[3] = t.apply(Vector2(r.getMinX(), r.getMaxY()));
}

}  // namespace engine
