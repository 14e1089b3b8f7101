/*
 * Adds a click sound to the engine button and carries it over to clones. A release passes through
 * releaseUpEvent, which plays the sound and then hands over to the engine's button for the click
 * handlers.
 */
#include "game/ui/BaseButton.h"

#include "game/services/SoundUtils.h"

namespace vellmoor {

engine::RefPtr<BaseButton> BaseButton::create()
{
    engine::RefPtr<BaseButton> button(new BaseButton());
    if (!button->init()) return nullptr;
    return button;
}

engine::RefPtr<BaseButton> BaseButton::create(const std::string& normalImage, const std::string& pressedImage,
                                              const std::string& disabledImage, engine::TextureResType kind)
{
    engine::RefPtr<BaseButton> button = create();
    if (button) button->loadTextures(normalImage, pressedImage, disabledImage, kind);
    return button;
}

void BaseButton::setText(const std::string& text, const engine::ColorRGB& color, const std::string& fontName,
                         int fontSize)
{
    setTitleText(text);
    setTitleColor(color);
    setTitleFontName(fontName);
    setTitleFontSize(static_cast<float>(fontSize));
}

void BaseButton::setTextOutlineColor(const engine::ColorRGB& color, int width)
{
    enableTitleOutline(engine::ColorRGBA(color, 255), width);
}

void BaseButton::releaseUpEvent()
{
    if (!isVisible() || !isEnabled()) return;
    if (!_clickSound.empty()) SoundUtils::playSound(_clickSound);
    // Stays last because a click handler may drop the last reference to this button, so no member
    // should be touched after it.
    engine::Button::releaseUpEvent();
}

// Clones have to be BaseButtons too, or they would have no click sound for copySpecialProperties
// to fill.
engine::RefPtr<engine::Widget> BaseButton::createCloneInstance() const { return BaseButton::create(); }

void BaseButton::copySpecialProperties(const engine::Widget* model)
{
    engine::Button::copySpecialProperties(model);
    // The cast gives null when the model is not a BaseButton, and the current click sound is then
    // kept.
    if (const auto* button = dynamic_cast<const BaseButton*>(model)) _clickSound = button->_clickSound;
}

}  // namespace vellmoor
