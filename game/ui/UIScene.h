#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/ui/UIElement.h"

namespace vellmoor {

// One screen's description: its elements in creation order and the
// screen-fit rule it is laid out for.
struct UIScene {
    std::string name;
    std::string plistName;
    int policy = 0;
    std::vector<std::unique_ptr<UIElement>> elements;
};

}  // namespace vellmoor
