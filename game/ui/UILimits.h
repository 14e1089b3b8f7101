#pragma once

#include <optional>
#include <string>

#include "engine/base/PropertyValue.h"

namespace vellmoor {

// What a scene element of "scenes.plist" may ask for: text sizes, element
// sizes, scales and positions beyond these cannot be drawn and would only
// make the font and image code allocate without bound. UIManager refuses an
// element outside them at load (ContentError naming the file and the key)
// and the content checker reports it. An "edge" other than the ones the
// loader knows is refused the same way (a typo would silently leave the
// element in the design area's middle).
struct UILimits {
    static constexpr int _maxTextSize = 256;         // "fontSize", "textSize"
    static constexpr float _maxSide = 8192.0f;       // each number of "size"
    static constexpr float _maxScale = 64.0f;        // "scale", "scaleX", "scaleY", "zoomScale"
    static constexpr float _maxPosition = 65536.0f;  // each number of "pos"

    struct Problem {
        std::string key;
        std::string reason;
    };
    // The first value of an element dictionary outside the limits, if any.
    static std::optional<Problem> check(const engine::PropertyMap& element);
};

}  // namespace vellmoor
