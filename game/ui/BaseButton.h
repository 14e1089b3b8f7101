#pragma once

#include <string>

#include "engine/ui/Button.h"

namespace vellmoor {

// The button of every screen: an engine button that plays its click sound
// (if it has one) when a finger lifts inside it, before its click handlers.
class BaseButton : public engine::Button {
public:
    static engine::RefPtr<BaseButton> create();
    // Images are file names or sprite-frame names according to kind; empty
    // names mean no image of that kind.
    static engine::RefPtr<BaseButton> create(const std::string& normalImage, const std::string& pressedImage,
                                             const std::string& disabledImage, engine::TextureResType kind);

    // Title text, colour, font name and font size.
    void setText(const std::string& text, const engine::ColorRGB& color, const std::string& fontName, int fontSize);
    // An outline of the title in (red, green, blue, 255).
    void setTextOutlineColor(const engine::ColorRGB& color, int width);

    // "" for none; the name is played as given.
    void setClickSound(const std::string& name) { _clickSound = name; }
    const std::string& getClickSound() const { return _clickSound; }

    // A release inside (or a simulated click): nothing at all while hidden or
    // disabled; otherwise the click sound, then the click handlers.
    void releaseUpEvent() override;

protected:
    BaseButton() = default;
    engine::RefPtr<engine::Widget> createCloneInstance() const override;
    void copySpecialProperties(const engine::Widget* model) override;

private:
    std::string _clickSound;
};

}  // namespace vellmoor
