#pragma once

#include "engine/base/Color.h"

namespace engine {
class Label;
}

namespace vellmoor {

class BaseButton;

namespace Commons {

// Label colours of an on/off switch.
inline constexpr engine::ColorRGBA SwitchOnColor{85, 255, 190, 255};
inline constexpr engine::ColorRGBA SwitchOffColor{255, 115, 80, 255};

// Shows a switch in its state: on shows onButton, the "on" colour and the
// localised "key_button_on"; off shows offButton, the "off" colour and
// "key_button_off". Null arguments are left alone.
void checkSfxStatus(bool on, BaseButton* onButton, BaseButton* offButton, engine::Label* label);

// Wires a switch pair to the stored music switch (music) or sound switch:
// shows the stored state, then a click on onButton turns it off (stopping the
// music that plays) and a click on offButton turns it on (music: the last
// track starts again, looping, when none plays).
void toggleSfx(BaseButton* onButton, BaseButton* offButton, engine::Label* label, bool music);

}  // namespace Commons

}  // namespace vellmoor
