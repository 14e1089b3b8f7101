/*
 * Draws a button as three stacked nine-slice sprites, of which one is visible at a time, with an
 * optional title label over them. Loading an image updates its renderer, then redoes the sizing
 * and the choice of visible sprite, since whether an image exists affects both. The button's
 * natural size comes from getVirtualRendererSize, and onSizeChanged fits the sprites and title to
 * the resulting content size. Press-state callbacks choose a sprite through show and a scale
 * through zoomTo. Title setters go through getTitleRenderer, which makes the label on demand,
 * while the getters return defaults without making one.
 */
#include "engine/ui/Button.h"

#include "engine/actions/IntervalActions.h"
#include "engine/ui/WidgetImage.h"

namespace engine {

RefPtr<Button> Button::create()
{
    RefPtr<Button> button(new Button());
    if (!button->init()) return nullptr;
    return button;
}

RefPtr<Button> Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                              TextureResType type)
{
    RefPtr<Button> button = create();
    if (button) button->loadTextures(normal, pressed, disabled, type);
    return button;
}

// The renderers must exist before refreshPressState, because the press-state callbacks and show
// dereference all three.
bool Button::init()
{
    if (!Widget::init()) return false;
    _ignoreSize = true;
    _normalRenderer = Scale9Sprite::create();
    _pressedRenderer = Scale9Sprite::create();
    _disabledRenderer = Scale9Sprite::create();
    if (!_normalRenderer || !_pressedRenderer || !_disabledRenderer) return false;
    for (Scale9Sprite* r : {_normalRenderer.get(), _pressedRenderer.get(), _disabledRenderer.get()}) {
        // Matches the initial _scale9Enabled of false; setScale9Enabled returns early when its
        // flag is unchanged and would not correct a mismatch later.
        r->setScale9Enabled(false);
        // Order -2 keeps the images behind the title, which is added at -1.
        addChild(r, -2);
    }
    setTouchEnabled(true);
    refreshPressState();
    return true;
}

// The name and type are recorded even when no frame is found. A null frame is still handed to the
// renderer, so a failed load replaces the earlier picture instead of leaving it in place.
bool Button::load(Scale9Sprite& renderer, Image& image, const std::string& name, TextureResType type)
{
    image.name = name;
    image.type = type;
    RefPtr<SpriteFrame> frame = loadWidgetFrame(name, type);
    renderer.setSpriteFrame(frame.get());
    return frame != nullptr;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type)
{
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

bool Button::loadTextureNormal(const std::string& name, TextureResType type)
{
    const bool ok = load(*_normalRenderer, _normal, name, type);
    // The normal image is the first source of the button's natural size, so it goes through the
    // size update; the pressed and disabled images only need fitting through onSizeChanged.
    updateSizeFromRenderer();
    refreshPressState();
    return ok;
}

bool Button::loadTexturePressed(const std::string& name, TextureResType type)
{
    const bool ok = load(*_pressedRenderer, _pressed, name, type);
    onSizeChanged();
    // Whether a pressed frame exists decides which sprite a pressed button shows, so the choice is
    // made again in case the button is held right now.
    refreshPressState();
    return ok;
}

bool Button::loadTextureDisabled(const std::string& name, TextureResType type)
{
    const bool ok = load(*_disabledRenderer, _disabled, name, type);
    onSizeChanged();
    refreshPressState();
    return ok;
}

void Button::setScale9Enabled(bool enabled)
{
    // Enabling twice must not reach the code below: the second pass would save the adaptation flag
    // already turned off, and disabling could no longer restore it.
    if (_scale9Enabled == enabled) return;
    _scale9Enabled = enabled;
    for (Scale9Sprite* r : {_normalRenderer.get(), _pressedRenderer.get(), _disabledRenderer.get()})
        r->setScale9Enabled(enabled);
    if (enabled) {
        _adaptBeforeScale9 = _ignoreSize;
        // Copied before adaptation goes off. It becomes the size only if neither custom dimension
        // is positive; a custom size of 200 by 0 is kept as it is.
        const Size current = getContentSize();
        ignoreContentAdaptWithSize(false);
        if (getCustomSize().width <= 0.0f && getCustomSize().height <= 0.0f) setContentSize(current);
    } else {
        ignoreContentAdaptWithSize(_adaptBeforeScale9);
    }
}

void Button::setCapInsets(const BoxRect& insets)
{
    for (Scale9Sprite* r : {_normalRenderer.get(), _pressedRenderer.get(), _disabledRenderer.get()})
        r->setCapInsets(insets);
}

Size Button::getVirtualRendererSize() const
{
    // A normal frame wins over the title, so changing the text of a button with a picture does not
    // alter its natural size. With neither, the size is empty.
    if (_normalRenderer && _normalRenderer->getSpriteFrame()) return _normalRenderer->getOriginalSize();
    if (_title) return _title->getContentSize();
    return Size();
}

void Button::onSizeChanged()
{
    // Without renderers there is nothing to fit, which is the case until init has made them.
    if (!_normalRenderer) return;
    const Size& size = getContentSize();
    // A 100 by 40 button puts its sprites and title at (50, 20).
    const Vector2 centre(size.width * 0.5f, size.height * 0.5f);
    for (Scale9Sprite* r : {_normalRenderer.get(), _pressedRenderer.get(), _disabledRenderer.get()}) {
        // An image of its own size when the button adapts to it; the content size otherwise.
        r->setPreferredSize(_ignoreSize ? r->getOriginalSize() : size);
        r->setPosition(centre);
    }
    if (_title) _title->setPosition(centre);
}

// ---------------------------------------------------------------- looks

void Button::show(Scale9Sprite* shown)
{
    // Compares pointers, so making one sprite visible hides the other two in the same pass.
    for (Scale9Sprite* r : {_normalRenderer.get(), _pressedRenderer.get(), _disabledRenderer.get()})
        r->setVisible(r == shown);
}

void Button::zoomTo(float scale)
{
    // The child nodes are scaled rather than the button, which leaves the button's own scale to
    // its user. The title may be null and is skipped then.
    Node* nodes[] = {_normalRenderer.get(), _pressedRenderer.get(), _disabledRenderer.get(), _title.get()};
    for (Node* node : nodes) {
        if (!node) continue;
        // Ends a zoom still running from the previous state; otherwise a quick press and release
        // would leave two actions driving the same scale.
        node->stopActionByTag(_zoomActionTag);
        // Tested after the stop, so a node already at the target stays there without a new action.
        if (node->getScaleX() == scale && node->getScaleY() == scale) continue;
        RefPtr<ScaleTo> action = ScaleTo::create(_zoomDuration, scale);
        action->setTag(_zoomActionTag);
        node->runAction(action.get());
    }
}

void Button::onPressStateChangedToNormal()
{
    show(_normalRenderer.get());
    zoomTo(1.0f);
}

void Button::onPressStateChangedToPressed()
{
    show(isPressedTextureLoaded() ? _pressedRenderer.get() : _normalRenderer.get());
    // With the default zoom scale of 0.1 the nodes grow to 1.1. With the action disabled they are
    // still sent to 1, which undoes any earlier zoom.
    zoomTo(_pressedActionEnabled ? 1.0f + _zoomScale : 1.0f);
}

void Button::onPressStateChangedToDisabled()
{
    show(isDisabledTextureLoaded() ? _disabledRenderer.get() : _normalRenderer.get());
    zoomTo(1.0f);
}

// ---------------------------------------------------------------- title

Label* Button::getTitleRenderer()
{
    if (!_title) {
        _title = Label::createWithSystemFont("", "Arial", 14.0f);
        if (!_title) return nullptr;
        _title->setAlignment(TextHAlignment::Center, TextVAlignment::Center);
        addChild(_title.get(), -1);
        // Centres the new label, which has missed every earlier size change.
        onSizeChanged();
    }
    return _title.get();
}

void Button::setTitleText(const std::string& text)
{
    if (Label* title = getTitleRenderer()) {
        title->setString(text);
        // The title determines the natural size when there is no normal frame, so new text can
        // resize the button; the font and outline setters update the size for the same reason.
        updateSizeFromRenderer();
    }
}

std::string Button::getTitleText() const { return _title ? _title->getString() : std::string(); }

void Button::setTitleColor(const ColorRGB& color)
{
    // ColorRGB carries no alpha, so the label's current alpha is kept.
    if (Label* title = getTitleRenderer()) title->setTextColor(ColorRGBA(color, title->getTextColor().a));
}

ColorRGB Button::getTitleColor() const { return _title ? _title->getTextColor().rgb() : ColorRGB::white(); }

void Button::setTitleFontName(const std::string& font)
{
    if (Label* title = getTitleRenderer()) {
        title->setSystemFontName(font);
        updateSizeFromRenderer();
    }
}

std::string Button::getTitleFontName() const { return _title ? _title->getSystemFontName() : std::string("Arial"); }

void Button::setTitleFontSize(float size)
{
    if (Label* title = getTitleRenderer()) {
        title->setSystemFontSize(size);
        updateSizeFromRenderer();
    }
}

float Button::getTitleFontSize() const { return _title ? _title->getSystemFontSize() : 14.0f; }

void Button::setTitleAlignment(TextHAlignment h, TextVAlignment v)
{
    if (Label* title = getTitleRenderer()) title->setAlignment(h, v);
}

void Button::enableTitleOutline(const ColorRGBA& color, int width)
{
    if (Label* title = getTitleRenderer()) {
        title->enableOutline(color, width);
        updateSizeFromRenderer();
    }
}

// ---------------------------------------------------------------- copies

RefPtr<Widget> Button::createCloneInstance() const { return Button::create(); }

// Copies into a button that has already been through init. A model of another type leaves it
// unchanged.
void Button::copySpecialProperties(const Widget* model)
{
    const auto* button = dynamic_cast<const Button*>(model);
    if (!button) return;
    _normal = button->_normal;
    _pressed = button->_pressed;
    _disabled = button->_disabled;
    // Takes the frames from the model's renderers, so no image is looked up by name again.
    _normalRenderer->setSpriteFrame(button->_normalRenderer->getSpriteFrame());
    _pressedRenderer->setSpriteFrame(button->_pressedRenderer->getSpriteFrame());
    _disabledRenderer->setSpriteFrame(button->_disabledRenderer->getSpriteFrame());
    // Set directly, because setScale9Enabled would also change the adaptation and overwrite the
    // saved flag copied on the next line.
    _scale9Enabled = button->_scale9Enabled;
    _adaptBeforeScale9 = button->_adaptBeforeScale9;
    for (Scale9Sprite* r : {_normalRenderer.get(), _pressedRenderer.get(), _disabledRenderer.get()}) {
        r->setScale9Enabled(_scale9Enabled);
        r->setCapInsets(button->getCapInsets());
    }
    _zoomScale = button->_zoomScale;
    _pressedActionEnabled = button->_pressedActionEnabled;
    // A label is made only when the model has one, so hasTitle gives the same answer for both.
    if (button->_title) {
        Label* title = getTitleRenderer();
        title->setSystemFontName(button->_title->getSystemFontName());
        title->setSystemFontSize(button->_title->getSystemFontSize());
        title->setString(button->_title->getString());
        title->setTextColor(button->_title->getTextColor());
        title->setAlignment(button->_title->getHorizontalAlignment(), button->_title->getVerticalAlignment());
        if (button->_title->getOutlineSize() > 0)
            title->enableOutline(button->_title->getOutlineColor(), button->_title->getOutlineSize());
    }
}

}  // namespace engine
