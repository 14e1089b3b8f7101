#pragma once

#include "frontends/draw/PixelMapping.h"

namespace desktop {

// Where design coordinates land in the window's pixels.
using FrameMapping = draw::PixelMapping;

}  // namespace desktop
