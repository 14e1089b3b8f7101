#pragma once

#include <string>

#include "frontends/gles/PixelMapping.h"

namespace engine {
class Node;
}

namespace web {

// What the browser tests (and a curious player's console) can ask the page,
// as JSON: `Module.ccall("vellmoor_probe", "string")` gives the top screen,
// whether the game runs, the frame count, gold, stars and, in a battle, the
// hero's place and state; `Module.ccall("vellmoor_find", "string",
// ["string"], ["NAME"])` where the shown node NAME ("OUTER/NAME" for one
// below another, the top screen first) has its middle, in CSS pixels of the
// canvas.
namespace PageProbe {

struct Frame {
    gles::PixelMapping mapping;
    float pixelsPerCssPixel = 1.0f;
    long frames = 0;
    bool running = false;
};

// What the probes read; the page updates it every frame.
Frame& frame();

// A shown node of that name, looked for from the top screen down, then over the screens.
engine::Node* findShown(const std::string& path);

std::string describe();
std::string locate(const std::string& path);

}  // namespace PageProbe

}  // namespace web
