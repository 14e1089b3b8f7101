/*
 * Resolves a picture name to a sprite frame; for an image file, each successful call builds a new
 * frame covering the cached texture from its origin to its full content size.
 */
#include "engine/ui/WidgetImage.h"

#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace engine {

RefPtr<SpriteFrame> loadWidgetFrame(const std::string& name, TextureResType type)
{
    if (name.empty()) return nullptr;
    if (type == TextureResType::Plist) return SpriteFrameCache::shared().getSpriteFrameByName(name);
    Texture2D* texture = TextureCache::shared().addImage(name);
    if (texture == nullptr) return nullptr;
    return SpriteFrame::create(texture, BoxRect(Vector2(), texture->getContentSize()));
}

}  // namespace engine
