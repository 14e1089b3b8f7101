#pragma once

#include <string>

#include "engine/sprites/Scale9Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Widget.h"

namespace engine {

// A touchable widget with a normal, a pressed and a disabled image (files or
// sprite frames), an optional title label at its centre, and an optional zoom
// while pressed. The pressed image shows while a press is inside the button
// (the normal one when there is none); the disabled image shows while the
// button is disabled or not bright (the normal one when there is none).
// With adaptation on (the default) the content size is the normal image's
// size (the title's without an image). Touch is enabled from the start.
class Button : public Widget {
public:
    static RefPtr<Button> create();
    // Empty names mean no image of that kind. Missing images draw nothing.
    static RefPtr<Button> create(const std::string& normal, const std::string& pressed = "",
                                 const std::string& disabled = "", TextureResType type = TextureResType::Local);
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::Local);
    // Each returns false when the image does not exist (that image is then empty).
    bool loadTextureNormal(const std::string& name, TextureResType type = TextureResType::Local);
    bool loadTexturePressed(const std::string& name, TextureResType type = TextureResType::Local);
    bool loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::Local);
    bool isPressedTextureLoaded() const { return _pressedRenderer->getSpriteFrame() != nullptr; }
    bool isDisabledTextureLoaded() const { return _disabledRenderer->getSpriteFrame() != nullptr; }
    Size getNormalTextureSize() const { return _normalRenderer->getOriginalSize(); }

    // On: the images are nine-sliced to the content size and adaptation turns
    // off (the current size is kept); off restores the adaptation.
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    // For all three images (texels of each image, from its top-left corner).
    void setCapInsets(const BoxRect& insets);
    const BoxRect& getCapInsets() const { return _normalRenderer->getCapInsets(); }

    // While pressed the images and title grow to 1 + zoom scale (in _zoomDuration).
    void setPressedActionEnabled(bool enabled) { _pressedActionEnabled = enabled; }
    bool isPressedActionEnabled() const { return _pressedActionEnabled; }
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleColor(const ColorRGB& color);
    ColorRGB getTitleColor() const;
    void setTitleFontName(const std::string& font);
    std::string getTitleFontName() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleAlignment(TextHAlignment h, TextVAlignment v = TextVAlignment::Center);
    void enableTitleOutline(const ColorRGBA& color, int width);
    // The title label (made on first use, "Arial" 14, white, centred).
    Label* getTitleRenderer();
    bool hasTitle() const { return _title != nullptr; }

    Scale9Sprite* getNormalRenderer() const { return _normalRenderer.get(); }
    Scale9Sprite* getPressedRenderer() const { return _pressedRenderer.get(); }
    Scale9Sprite* getDisabledRenderer() const { return _disabledRenderer.get(); }

    Size getVirtualRendererSize() const override;

    static constexpr float _zoomDuration = 0.05f;
    static constexpr int _zoomActionTag = 0x5a00;

protected:
    Button() = default;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onSizeChanged() override;
    RefPtr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    struct Image {
        std::string name;
        TextureResType type = TextureResType::Local;
    };
    bool load(Scale9Sprite& renderer, Image& image, const std::string& name, TextureResType type);
    void show(Scale9Sprite* shown);
    void zoomTo(float scale);

    RefPtr<Scale9Sprite> _normalRenderer;
    RefPtr<Scale9Sprite> _pressedRenderer;
    RefPtr<Scale9Sprite> _disabledRenderer;
    RefPtr<Label> _title;
    Image _normal;
    Image _pressed;
    Image _disabled;
    float _zoomScale = 0.1f;
    bool _pressedActionEnabled = false;
    bool _scale9Enabled = false;
    bool _adaptBeforeScale9 = true;
};

}  // namespace engine
