/*
 * Shows a single nine-slice sprite that fills the widget. loadTexture gives the sprite a frame and
 * updates the widget's size from it, and onSizeChanged then stretches and centres the sprite to
 * the content size.
 */
#include "engine/ui/ImageView.h"

#include "engine/ui/WidgetImage.h"

namespace engine {

RefPtr<ImageView> ImageView::create()
{
    RefPtr<ImageView> view(new ImageView());
    if (!view->init()) return nullptr;
    return view;
}

RefPtr<ImageView> ImageView::create(const std::string& name, TextureResType type)
{
    RefPtr<ImageView> view = create();
    if (view) view->loadTexture(name, type);
    return view;
}

bool ImageView::init()
{
    if (!Widget::init()) return false;
    _ignoreSize = true;
    _renderer = Scale9Sprite::create();
    if (!_renderer) return false;
    _renderer->setScale9Enabled(false);
    addChild(_renderer.get(), -1);
    return true;
}

bool ImageView::loadTexture(const std::string& name, TextureResType type)
{
    // The request is remembered even if no frame is found; the null frame then empties the view.
    _textureName = name;
    _textureType = type;
    RefPtr<SpriteFrame> frame = loadWidgetFrame(name, type);
    _renderer->setSpriteFrame(frame.get());
    updateSizeFromRenderer();
    return frame != nullptr;
}

void ImageView::setScale9Enabled(bool enabled)
{
    // A repeated enable would save the adaptation flag after it was turned off, and disabling
    // could not bring it back.
    if (_scale9Enabled == enabled) return;
    _scale9Enabled = enabled;
    _renderer->setScale9Enabled(enabled);
    if (enabled) {
        _adaptBeforeScale9 = _ignoreSize;
        // Saved before adaptation goes off, and applied only when no positive custom dimension
        // exists.
        const Size current = getContentSize();
        ignoreContentAdaptWithSize(false);
        if (getCustomSize().width <= 0.0f && getCustomSize().height <= 0.0f) setContentSize(current);
    } else {
        ignoreContentAdaptWithSize(_adaptBeforeScale9);
    }
}

void ImageView::setCapInsets(const BoxRect& insets) { _renderer->setCapInsets(insets); }

Size ImageView::getVirtualRendererSize() const { return _renderer ? _renderer->getOriginalSize() : Size(); }

void ImageView::onSizeChanged()
{
    if (!_renderer) return;
    const Size& size = getContentSize();
    // Uses the content size in every mode; an adapting view looks unstretched because its size
    // came from the image.
    _renderer->setPreferredSize(size);
    _renderer->setPosition(size.width * 0.5f, size.height * 0.5f);
}

RefPtr<Widget> ImageView::createCloneInstance() const { return ImageView::create(); }

void ImageView::copySpecialProperties(const Widget* model)
{
    const auto* view = dynamic_cast<const ImageView*>(model);
    if (!view) return;
    // Shares the model's frame instead of loading the image by name again.
    _renderer->setSpriteFrame(view->_renderer->getSpriteFrame());
    _textureName = view->_textureName;
    _textureType = view->_textureType;
    setCapInsets(view->getCapInsets());
    // Assigned directly, since setScale9Enabled would also alter the adaptation and the saved
    // flag.
    _scale9Enabled = view->_scale9Enabled;
    _adaptBeforeScale9 = view->_adaptBeforeScale9;
    _renderer->setScale9Enabled(_scale9Enabled);
}

}  // namespace engine
