#pragma once

#include <string>

#include "game/ui/UIElement.h"

namespace vellmoor {

// A button (type 2): a BaseButton whose pressed image is the normal image's
// name with "-active" appended, when such an image exists.
class UIEButton : public UIElement {
public:
    engine::RefPtr<engine::Node> getNode() override;
    void load(const engine::PropertyMap& map) override;

    std::string fileName;
    std::string iconName;
    std::string text;
    std::string textFont;
    std::string clickSound;
    int textSize = 33;
    float zoomScale = 0.1f;
    engine::ColorRGB textColor;
    engine::ColorRGB textOutlineColor;
    bool hasOutline = false;
};

}  // namespace vellmoor
