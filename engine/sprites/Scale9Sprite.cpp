/*
 * Draws a sprite frame as up to nine quads that fill the node's content size. draw cuts the
 * columns and the rows separately with slice, which pairs three source lengths with three target
 * lengths, and then walks the grid from the top left. Source positions advance in texels and
 * target positions in node units, so the two sets of running offsets must move together. With
 * slicing turned off, the frame is one stretched quad.
 */
#include "engine/sprites/Scale9Sprite.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace engine {

RefPtr<Scale9Sprite> Scale9Sprite::create()
{
    RefPtr<Scale9Sprite> sprite(new Scale9Sprite());
    if (!sprite->init()) return nullptr;
    return sprite;
}

RefPtr<Scale9Sprite> Scale9Sprite::create(const std::string& file, const BoxRect& capInsets)
{
    Texture2D* texture = TextureCache::shared().addImage(file);
    if (texture == nullptr) return nullptr;
    // The frame covers the whole image, so file and frame creation share one path.
    RefPtr<SpriteFrame> frame = SpriteFrame::create(texture, BoxRect(Vector2(), texture->getContentSize()));
    return createWithSpriteFrame(frame.get(), capInsets);
}

RefPtr<Scale9Sprite> Scale9Sprite::createWithSpriteFrameName(const std::string& name, const BoxRect& capInsets)
{
    return createWithSpriteFrame(SpriteFrameCache::shared().getSpriteFrameByName(name), capInsets);
}

RefPtr<Scale9Sprite> Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const BoxRect& capInsets)
{
    if (frame == nullptr) return nullptr;
    RefPtr<Scale9Sprite> sprite = create();
    if (!sprite) return nullptr;
    sprite->_capInsets = capInsets;
    sprite->setSpriteFrame(frame);
    return sprite;
}

bool Scale9Sprite::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vector2(0.5f, 0.5f));
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame)
{
    _frame = frame;
    const Size& content = getContentSize();
    // Only an empty size is replaced. A size chosen earlier survives a change of frame, and so
    // does the size taken from the first frame.
    if (frame != nullptr && (content.width <= 0.0f || content.height <= 0.0f)) {
        setContentSize(frame->getRect().size());
    }
}

Size Scale9Sprite::getOriginalSize() const { return _frame ? _frame->getRect().size() : Size(); }

namespace {

// Splits a source length into (first, middle, last) and fits them to target.
struct Slices {
    // Texel lengths along one axis, in drawing order; target holds the matching lengths in node
    // units.
    float source[3];
    float target[3];
};

Slices slice(float length, float capStart, float capLength, float target)
{
    Slices s{};
    // Insets that are empty or reach past the frame fall back to thirds. Each axis is judged
    // alone, so a bad width leaves valid row insets in use.
    if (capLength <= 0.0f || capStart < 0.0f || capStart + capLength > length) {
        capStart = length / 3.0f;
        capLength = length / 3.0f;
    }
    s.source[0] = capStart;
    s.source[1] = capLength;
    s.source[2] = length - capStart - capLength;
    const float caps = s.source[0] + s.source[2];
    // The end pieces keep their length and the middle takes the rest. A length of 30 with a cap
    // from 10 to 20 and a target of 100 gives 10, 80 and 10.
    if (target >= caps) {
        s.target[0] = s.source[0];
        s.target[1] = target - caps;
        s.target[2] = s.source[2];
    } else {
        // Both ends shrink by the same factor and the middle vanishes. With ends of 10 and 10 and
        // a target of 10, k is 0.5 and the result is 5, 0 and 5.
        const float k = caps > 0.0f ? target / caps : 0.0f;
        s.target[0] = s.source[0] * k;
        s.target[1] = 0.0f;
        s.target[2] = s.source[2] * k;
    }
    return s;
}

}  // namespace

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& world)
{
    if (!_frame) return;
    const BoxRect& rect = _frame->getRect();
    const Size& size = getContentSize();
    if (rect.width <= 0.0f || rect.height <= 0.0f || size.width <= 0.0f || size.height <= 0.0f) return;

    QuadCommand quad;
    quad.texture = _frame->getTexture();
    quad.color = getDrawColor();
    if (!_scale9Enabled) {
        quad.textureRect = rect;
        transformRect(world, BoxRect(Vector2(), size), quad.corners);
        renderer.drawQuad(quad);
        return;
    }

    const Slices cols = slice(rect.width, _capInsets.x, _capInsets.width, size.width);
    const Slices rows = slice(rect.height, _capInsets.y, _capInsets.height, size.height);
    // Texel rows run down from the top; node space runs up from the bottom.
    float srcY = rect.y;
    float dstTop = size.height;
    for (int r = 0; r < 3; ++r) {
        float srcX = rect.x;
        float dstX = 0.0f;
        const float dstH = rows.target[r];
        for (int c = 0; c < 3; ++c) {
            const float dstW = cols.target[c];
            // A slice can be empty on either side: the middle when the ends were shrunk, or an end
            // when the cap touches the frame's border.
            if (dstW > 0.0f && dstH > 0.0f && cols.source[c] > 0.0f && rows.source[r] > 0.0f) {
                quad.textureRect = BoxRect(srcX, srcY, cols.source[c], rows.source[r]);
                transformRect(world, BoxRect(dstX, dstTop - dstH, dstW, dstH), quad.corners);
                renderer.drawQuad(quad);
            }
            // The offsets advance even when a piece was skipped, otherwise the following pieces
            // would take the wrong texels.
            srcX += cols.source[c];
            dstX += dstW;
        }
        srcY += rows.source[r];
        dstTop -= dstH;
    }
}

}  // namespace engine
