#pragma once

#include "engine/base/BoxRect.h"
#include "engine/base/Vector2.h"

namespace draw {

// Where design coordinates (y up) land in a drawing buffer (pixels, y down).
struct PixelMapping {
    float originX = 0.0f;  // pixel x of design x = 0
    float originY = 0.0f;  // pixel y (from the top) of design y = 0
    float scaleX = 1.0f;
    float scaleY = 1.0f;

    // From the director's viewport (pixels, y up from the bottom) and scales,
    // for an output of the given pixel height.
    static PixelMapping fromViewport(const engine::BoxRect& viewport, float scaleX, float scaleY, float outputHeight)
    {
        PixelMapping m;
        m.originX = viewport.x;
        m.originY = outputHeight - viewport.y;
        m.scaleX = scaleX;
        m.scaleY = scaleY;
        return m;
    }

    engine::Vector2 toPixel(const engine::Vector2& design) const
    {
        return engine::Vector2(originX + design.x * scaleX, originY - design.y * scaleY);
    }

    // The same mapping into a buffer `factor` times smaller each way.
    PixelMapping shrunk(float factor) const
    {
        return PixelMapping{originX / factor, originY / factor, scaleX / factor, scaleY / factor};
    }
};

}  // namespace draw
