#pragma once

#include "engine/base/BoxRect.h"

namespace vellmoor {

// The whole window in design units. Under the letterboxing screen-fit rule
// the window shows more than the design area (bands at its sides or above and
// below); this is that larger area, around the design area's middle. Under the
// other rules it is the window's design size from the origin.
class ScreenArea {
public:
    static engine::BoxRect shown();
};

}  // namespace vellmoor
