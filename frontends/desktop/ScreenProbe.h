#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "frontends/desktop/FrameMapping.h"

namespace engine {
class Node;
}

namespace desktop {

// Where the scene puts a thing on the screenshot, for pixel checks: a
// rectangle in image pixels (x, y from the top-left) and a colour the thing
// draws itself with.
struct ProbeEntry {
    std::string kind;  // "skeleton", "figure", "node", "title" or "image"
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
    engine::ColorRGB color;
};

// Every shown skeleton (named after its node, else its skeleton; its
// "body_box", else the extent of its parts; the colour of its largest part;
// one with a body box has a second entry of kind "figure", the extent of its
// parts), every shown node named in nodeNames (its
// bounding box and the main colour of the first picture in it) and every
// shown sprite whose image file is named in imageNames (what it shows of the
// image, and that part's main colour). A named button showing a title has
// a second entry of kind "title": the title's box and colour.
// Without colours every entry's colour is black (a probe of every frame
// needs the places only, and the colours cost a look at the pictures).
std::vector<ProbeEntry> probeScene(engine::Node& root, const FrameMapping& mapping,
                                   const std::vector<std::string>& nodeNames,
                                   const std::vector<std::string>& imageNames = {}, bool colours = true);

// One line per entry: kind name x y width height r g b. With a frame number
// the entries are added to the file after a line "frame N".
bool writeProbe(const std::string& path, const std::vector<ProbeEntry>& entries, int frame = -1);

}  // namespace desktop
