#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/ui/WidgetTypes.h"

namespace engine {

// The frame an image widget shows for a name: the whole image file (through
// the texture cache) or the named sprite frame. nullptr when the name is
// empty or nothing of that name exists.
RefPtr<SpriteFrame> loadWidgetFrame(const std::string& name, TextureResType type);

}  // namespace engine
