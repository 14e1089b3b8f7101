#pragma once

#include "engine/base/Vector2.h"

namespace gles {

// Where design coordinates (y up) land in the drawing buffer (pixels, y down).
struct PixelMapping {
    float originX = 0.0f;  // pixel x of design x = 0
    float originY = 0.0f;  // pixel y (from the top) of design y = 0
    float scaleX = 1.0f;
    float scaleY = 1.0f;

    engine::Vector2 toPixel(const engine::Vector2& design) const
    {
        return engine::Vector2(originX + design.x * scaleX, originY - design.y * scaleY);
    }
};

}  // namespace gles
