#pragma once

#include <string>

#include "game/ui/UIElement.h"

namespace vellmoor {

// A full-screen image (type 0) or an image (type 1): an image widget.
class UIEImage : public UIElement {
public:
    engine::RefPtr<engine::Node> getNode() override;
    void load(const engine::PropertyMap& map) override;

    std::string fileName;
};

}  // namespace vellmoor
