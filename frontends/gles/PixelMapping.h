#pragma once

#include "frontends/draw/PixelMapping.h"

namespace gles {

// Where design coordinates land in the drawing buffer.
using PixelMapping = draw::PixelMapping;

}  // namespace gles
