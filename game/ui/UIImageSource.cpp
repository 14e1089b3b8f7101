/*
 * Finds the image for a name, trying files before loaded sprite frames, and reports a miss as an
 * empty name, which exists tests for.
 */
#include "game/ui/UIImageSource.h"

#include "engine/sprites/SpriteFrameCache.h"
#include "game/services/Utils.h"

namespace vellmoor {

namespace {

UIImageSource fileSource(const std::string& name)
{
    std::string file = name;
    Utils::getFileName(file);
    return {file, engine::TextureResType::Local};
}

UIImageSource frameSource(const std::string& name)
{
    if (engine::SpriteFrameCache::shared().getSpriteFrameByName(name)) return {name, engine::TextureResType::Plist};
    return {};
}

}  // namespace

UIImageSource UIImageSource::resolve(const std::string& name)
{
    if (name.empty()) return {};
    UIImageSource source = fileSource(name);
    if (source.exists()) return source;
    return frameSource(name);
}

UIImageSource UIImageSource::resolvePressed(const std::string& name, const UIImageSource& source)
{
    if (!source.exists() || name.empty()) return {};
    // Built from the requested name, not from source.name, which for a file already carries its
    // extension: "play" found as "play.png" leads to "play-active".
    const std::string pressed = name + "-active";
    if (source.type == engine::TextureResType::Local) return fileSource(pressed);
    return frameSource(pressed);
}

}  // namespace vellmoor
