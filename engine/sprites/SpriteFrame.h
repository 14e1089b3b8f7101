#pragma once

#include "engine/base/BoxRect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vector2.h"
#include "engine/textures/Texture2D.h"

namespace engine {

// A named region of a texture. The rect is in texels with its origin at the
// top-left of the texture. A trimmed frame keeps the size of the untrimmed
// picture (original size) and the offset of the trimmed region's centre from
// the picture's centre (y up).
class SpriteFrame : public Ref {
public:
    // nullptr without a texture.
    static RefPtr<SpriteFrame> create(Texture2D* texture, const BoxRect& rect);
    static RefPtr<SpriteFrame> create(Texture2D* texture, const BoxRect& rect, const Vector2& offset,
                                      const Size& originalSize);

    Texture2D* getTexture() const { return _texture.get(); }
    const BoxRect& getRect() const { return _rect; }
    const Vector2& getOffset() const { return _offset; }
    const Size& getOriginalSize() const { return _originalSize; }

private:
    SpriteFrame() = default;

    RefPtr<Texture2D> _texture;
    BoxRect _rect;
    Vector2 _offset;
    Size _originalSize;
};

}  // namespace engine
