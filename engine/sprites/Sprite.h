#pragma once

#include <string>

#include "engine/base/BoxRect.h"
#include "engine/scene/Node.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/textures/Texture2D.h"

namespace engine {

struct QuadCommand;

// A node that shows a region of a texture. Its content size is the size of
// the picture it shows (the untrimmed size for a trimmed sheet frame); the
// anchor starts at the centre. Drawn as one quad tinted with the displayed
// colour and opacity.
class Sprite : public Node {
public:
    // An empty sprite (draws nothing until it gets a texture or frame).
    static RefPtr<Sprite> create();
    // Image file through the texture cache; nullptr when missing or unreadable.
    static RefPtr<Sprite> create(const std::string& file);
    // Region of an image file (texels, top-left origin).
    static RefPtr<Sprite> create(const std::string& file, const BoxRect& rect);
    // Frame of the sprite-frame cache; nullptr when no frame has that name.
    static RefPtr<Sprite> createWithSpriteFrameName(const std::string& name);
    static RefPtr<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    static RefPtr<Sprite> createWithTexture(Texture2D* texture);
    static RefPtr<Sprite> createWithTexture(Texture2D* texture, const BoxRect& rect);

    bool init() override;

    // Gives a sprite taken out of the tree (for reuse) the state of
    // createWithTexture(texture): a new node's (see Node::restoreDefaults),
    // anchored at its centre, unflipped, showing the whole texture. False,
    // and nothing done, while it has a parent or without a texture.
    bool reuseWithTexture(Texture2D* texture);

    // Shows the frame; the content size becomes the frame's original size.
    void setSpriteFrame(SpriteFrame* frame);
    // false when no frame has that name (the sprite is unchanged).
    bool setSpriteFrame(const std::string& frameName);
    // The region shown, as a frame (never nullptr once a texture is set).
    RefPtr<SpriteFrame> getSpriteFrame() const;
    // Shows the whole texture (the content size follows); nullptr clears it.
    void setTexture(Texture2D* texture);
    // false when the file is missing (the sprite is unchanged).
    bool setTexture(const std::string& file);
    Texture2D* getTexture() const { return _texture.get(); }
    // The region of the texture shown, in texels from its top-left corner.
    // The content size becomes the rect's size.
    void setTextureRect(const BoxRect& rect);
    const BoxRect& getTextureRect() const { return _rect; }
    // Offset of the drawn region from the content centre (trimmed frames).
    const Vector2& getOffsetPosition() const { return _offset; }

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    void draw(Renderer& renderer, const AffineTransform& world) override;

    // The quad the sprite would draw with this transform and colour; false when
    // there is nothing to draw.
    bool makeQuad(const AffineTransform& world, const ColorRGBA& color, QuadCommand& quad) const;

protected:
    Sprite() = default;

private:
    RefPtr<Texture2D> _texture;
    BoxRect _rect;
    Vector2 _offset;
    Size _originalSize;
    bool _flippedX = false;
    bool _flippedY = false;
};

}  // namespace engine
