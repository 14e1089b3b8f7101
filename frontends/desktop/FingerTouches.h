#pragma once

#include <SDL.h>

#include <map>
#include <utility>

#include "engine/base/Vector2.h"

namespace desktop {

// Touch-screen fingers (SDL finger events) as engine touches beside the
// mouse: every finger its own engine touch id (from _firstId up, the
// smallest free one), a finger cancelled when the window loses it. The
// position comes normalised to the window (0..1); toDesign maps output
// pixels to design coordinates.
class FingerTouches {
public:
    static constexpr int _firstId = 1;  // 0 is the mouse's

    using ToDesign = engine::Vector2 (*)(float outputX, float outputY, void* context);

    // True when the event was a finger event (handled).
    bool handle(const SDL_Event& event, int outputWidth, int outputHeight, ToDesign toDesign, void* context);
    // Ends every finger (background, focus lost).
    void cancelAll();
    std::size_t count() const { return _fingers.size(); }

private:
    using Finger = std::pair<SDL_TouchID, SDL_FingerID>;
    std::map<Finger, int> _fingers;
};

}  // namespace desktop
