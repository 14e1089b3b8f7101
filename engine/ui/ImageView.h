#pragma once

#include <string>

#include "engine/sprites/Scale9Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {

// A widget showing one image (a file or a sprite frame). With adaptation on
// (the default) its content size is the image's size; otherwise, or with
// nine-slice stretching, the image is stretched to the content size. Takes no
// touches unless touch is enabled.
class ImageView : public Widget {
public:
    static RefPtr<ImageView> create();
    // A missing image gives an empty image view (nothing drawn, size 0).
    static RefPtr<ImageView> create(const std::string& name, TextureResType type = TextureResType::Local);
    bool init() override;

    // false when the image does not exist; the view is then empty.
    bool loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
    const std::string& getTextureName() const { return _textureName; }
    TextureResType getTextureType() const { return _textureType; }
    bool hasTexture() const { return _renderer->getSpriteFrame() != nullptr; }

    // On: the corners keep their size and adaptation turns off (the content size stays).
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    void setCapInsets(const BoxRect& insets);
    const BoxRect& getCapInsets() const { return _renderer->getCapInsets(); }

    Size getVirtualRendererSize() const override;
    Scale9Sprite* getVirtualRenderer() const { return _renderer.get(); }

protected:
    ImageView() = default;
    void onSizeChanged() override;
    RefPtr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    RefPtr<Scale9Sprite> _renderer;
    std::string _textureName;
    TextureResType _textureType = TextureResType::Local;
    bool _scale9Enabled = false;
    bool _adaptBeforeScale9 = true;
};

}  // namespace engine
