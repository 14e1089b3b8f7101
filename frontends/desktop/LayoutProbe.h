#pragma once

#include <string>
#include <vector>

#include "frontends/desktop/FrameMapping.h"

namespace engine {
class Node;
}

namespace desktop {

// What a screen is made of, for checks of its layout at every window shape:
// each shown label, button and picture in the order they are drawn, with its
// box on the screenshot (pixels, y from the top), the nearest such thing it
// lies in (its button, its panel), the area the lists it scrolls in leave
// visible, and the screen it belongs to.
struct LayoutEntry {
    std::string kind;  // "label", "button", "image" or "skeleton"
    int id = 0;        // draw order, from 0
    int container = -1;
    int layer = -1;  // index in the screen stack, -1 for what lies over it
    bool popup = false;
    int x = 0, y = 0, width = 0, height = 0;
    int clipX = 0, clipY = 0, clipWidth = 0, clipHeight = 0;
    std::string name;
    std::string text;  // labels only
};

std::vector<LayoutEntry> probeLayout(engine::Node& root, const FrameMapping& mapping, int outputWidth,
                                     int outputHeight);

// One line per entry: kind id container layer popup x y width height
// clipX clipY clipWidth clipHeight name, then the label's text to the end of
// the line (names with blanks get underscores; texts keep their blanks).
bool writeLayout(const std::string& path, const std::vector<LayoutEntry>& entries);

}  // namespace desktop
