/*
 * Builds reference-counted frames that keep their texture alive; the short form forwards to the
 * full one with a zero offset and the rect's own size, as for an untrimmed picture.
 */
#include "engine/sprites/SpriteFrame.h"

namespace engine {

RefPtr<SpriteFrame> SpriteFrame::create(Texture2D* texture, const BoxRect& rect)
{
    return create(texture, rect, Vector2(), rect.size());
}

RefPtr<SpriteFrame> SpriteFrame::create(Texture2D* texture, const BoxRect& rect, const Vector2& offset,
                                        const Size& originalSize)
{
    if (texture == nullptr) return nullptr;
    RefPtr<SpriteFrame> frame(new SpriteFrame());
    frame->_texture = texture;
    frame->_rect = rect;
    frame->_offset = offset;
    frame->_originalSize = originalSize;
    return frame;
}

}  // namespace engine
