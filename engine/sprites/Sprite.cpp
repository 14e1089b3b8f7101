/*
 * Shows a rectangle of a texture as one quad. A sprite's picture is held as texture, rectangle,
 * offset and original size, and the setters replace these together and make the content size
 * follow the original size. makeQuad turns them into corners for a given transform without
 * drawing, so draw and other nodes can share the same placement and flip rules.
 */
#include "engine/sprites/Sprite.h"

#include <utility>

#include "engine/render/Renderer.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"

namespace engine {

RefPtr<Sprite> Sprite::create()
{
    RefPtr<Sprite> sprite(new Sprite());
    if (!sprite->init()) return nullptr;
    return sprite;
}

RefPtr<Sprite> Sprite::create(const std::string& file)
{
    return createWithTexture(TextureCache::shared().addImage(file));
}

RefPtr<Sprite> Sprite::create(const std::string& file, const BoxRect& rect)
{
    return createWithTexture(TextureCache::shared().addImage(file), rect);
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name)
{
    return createWithSpriteFrame(SpriteFrameCache::shared().getSpriteFrameByName(name));
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    if (frame == nullptr) return nullptr;
    RefPtr<Sprite> sprite = create();
    if (sprite) sprite->setSpriteFrame(frame);
    return sprite;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture)
{
    if (texture == nullptr) return nullptr;
    RefPtr<Sprite> sprite = create();
    if (sprite) sprite->setTexture(texture);
    return sprite;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture, const BoxRect& rect)
{
    RefPtr<Sprite> sprite = createWithTexture(texture);
    // Runs second because setting the texture selects the whole image and would overwrite the
    // rectangle.
    if (sprite) sprite->setTextureRect(rect);
    return sprite;
}

bool Sprite::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(Vector2(0.5f, 0.5f));
    return true;
}

bool Sprite::reuseWithTexture(Texture2D* texture)
{
    // A node still in the tree is refused before anything changes.
    if (texture == nullptr || getParent() != nullptr) return false;
    restoreDefaults();
    _flippedX = false;
    _flippedY = false;
    // Repeats the centre anchor that init sets, since init is not run again for a reused sprite.
    setAnchorPoint(Vector2(0.5f, 0.5f));
    setTexture(texture);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (frame == nullptr) return;
    // Holds the frame until the end of the method, so it outlives the release of the old texture
    // even if the caller has no reference of its own.
    RefPtr<SpriteFrame> keep(frame);
    _texture = frame->getTexture();
    _rect = frame->getRect();
    _offset = frame->getOffset();
    _originalSize = frame->getOriginalSize();
    // The untrimmed size is used, so frames trimmed differently still occupy the same layout box.
    setContentSize(_originalSize);
}

bool Sprite::setSpriteFrame(const std::string& frameName)
{
    SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(frameName);
    if (frame == nullptr) return false;
    setSpriteFrame(frame);
    return true;
}

RefPtr<SpriteFrame> Sprite::getSpriteFrame() const
{
    // Builds a new frame from the current fields on each call, so it also works for a sprite made
    // from a plain texture.
    return SpriteFrame::create(_texture.get(), _rect, _offset, _originalSize);
}

void Sprite::setTexture(Texture2D* texture)
{
    _texture = texture;
    if (texture == nullptr) {
        // The empty rectangle also clears the content size, and makeQuad then returns false.
        setTextureRect(BoxRect());
        return;
    }
    setTextureRect(BoxRect(Vector2(), texture->getContentSize()));
}

bool Sprite::setTexture(const std::string& file)
{
    Texture2D* texture = TextureCache::shared().addImage(file);
    if (texture == nullptr) return false;
    setTexture(texture);
    return true;
}

void Sprite::setTextureRect(const BoxRect& rect)
{
    _rect = rect;
    // A plain rectangle has no trimmed border, so the offset left by an earlier frame must go.
    _offset = Vector2();
    _originalSize = rect.size();
    setContentSize(_originalSize);
}

bool Sprite::makeQuad(const AffineTransform& world, const ColorRGBA& color, QuadCommand& quad) const
{
    if (_rect.width <= 0.0f || _rect.height <= 0.0f) return false;
    const Size& content = getContentSize();
    // The trimmed picture is centred in the original size and then shifted. With an original width
    // of 100, a rectangle width of 60 and an offset of 5, x0 is 20 + 5 = 25.
    float x0 = (_originalSize.width - _rect.width) * 0.5f + _offset.x;
    float y0 = (_originalSize.height - _rect.height) * 0.5f + _offset.y;
    // Mirrors the placement within the content, so an uneven border changes sides: in a width of
    // 100, x0 = 25 becomes 100 - 25 - 60 = 15.
    if (_flippedX) x0 = content.width - x0 - _rect.width;
    if (_flippedY) y0 = content.height - y0 - _rect.height;

    quad.texture = _texture.get();
    quad.textureRect = _rect;
    quad.textureRotated = false;
    quad.color = color;
    transformRect(world, BoxRect(x0, y0, _rect.width, _rect.height), quad.corners);
    // Mirroring swaps which corner shows which side of the texture.
    if (_flippedX) {
        // The rectangle on screen is unchanged; only the corner order is. With both flips on, the
        // two swaps combine into a half turn of the picture.
        std::swap(quad.corners[0], quad.corners[1]);
        std::swap(quad.corners[2], quad.corners[3]);
    }
    if (_flippedY) {
        std::swap(quad.corners[0], quad.corners[3]);
        std::swap(quad.corners[1], quad.corners[2]);
    }
    return true;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world)
{
    if (!_texture) return;
    QuadCommand quad;
    // An empty rectangle makes makeQuad return false before it fills the quad, so nothing is
    // submitted.
    if (makeQuad(world, getDrawColor(), quad)) renderer.drawQuad(quad);
}

}  // namespace engine
