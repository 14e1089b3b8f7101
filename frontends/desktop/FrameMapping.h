#pragma once

#include "engine/base/BoxRect.h"
#include "engine/base/Vector2.h"

namespace desktop {

// Where design coordinates (y up) land in the renderer's output (pixels, y down).
struct FrameMapping {
    float originX = 0.0f;  // pixel x of design x = 0
    float originY = 0.0f;  // pixel y (from the top) of design y = 0
    float scaleX = 1.0f;
    float scaleY = 1.0f;

    // From the director's viewport (pixels, y up from the bottom) and scales,
    // for an output of the given pixel height.
    static FrameMapping fromViewport(const engine::BoxRect& viewport, float scaleX, float scaleY, float outputHeight)
    {
        FrameMapping m;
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
};

}  // namespace desktop
