#pragma once

#include <string>

#include "engine/ui/WidgetTypes.h"

namespace vellmoor {

// Where an image of a scene description comes from: a file (the name with
// the first of ".pvr.ccz", ".png", ".jpg" that exists), else a loaded sprite
// frame of exactly that name, else nothing.
struct UIImageSource {
    std::string name;  // the file name with its extension, or the frame name; "" when none
    engine::TextureResType type = engine::TextureResType::Local;

    bool exists() const { return !name.empty(); }

    static UIImageSource resolve(const std::string& name);
    // The same name with "-active" appended, looked up only where source was
    // found (files for a file, sprite frames for a frame); none otherwise.
    static UIImageSource resolvePressed(const std::string& name, const UIImageSource& source);
};

}  // namespace vellmoor
