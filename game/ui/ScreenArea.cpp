/*
 * Works out the visible area by dividing the frame's size by the scale, never going below the
 * design size.
 */
#include "game/ui/ScreenArea.h"

#include <algorithm>

#include "engine/director/Director.h"

namespace vellmoor {

engine::BoxRect ScreenArea::shown()
{
    const engine::Director& director = engine::Director::getInstance();
    const engine::Size window = director.getWinSize();
    const engine::Size frame = director.getFrameSize();
    const float width =
        director.getScaleX() > 0.0f ? std::max(window.width, frame.width / director.getScaleX()) : window.width;
    const float height =
        director.getScaleY() > 0.0f ? std::max(window.height, frame.height / director.getScaleY()) : window.height;
    // Half the surplus goes to each side: a width of 1600 over a design width of 1280 starts at x
    // = -160.
    return engine::BoxRect((window.width - width) * 0.5f, (window.height - height) * 0.5f, width, height);
}

}  // namespace vellmoor
