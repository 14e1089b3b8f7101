#pragma once

#include <string>

#include "game/ui/UIElement.h"

namespace vellmoor {

// A text (type 3): a system-font label, or a bitmap-font label when
// "bmpFont" is given. The text is stored already localised.
class UIEText : public UIElement {
public:
    engine::RefPtr<engine::Node> getNode() override;
    void load(const engine::PropertyMap& map) override;

    std::string fontName;
    std::string text;
    std::string bitmapFont;
    int fontSize = 30;
    engine::ColorRGBA fontColor;
    engine::ColorRGBA outlineColor;
    bool hasOutline = false;
};

}  // namespace vellmoor
