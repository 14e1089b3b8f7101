/*
 * Translates SDL keycodes to the engine's key codes in a single stateless function. Letters,
 * digits and function keys go through range arithmetic, the rest through a switch in which several
 * SDL keys may share one engine key, such as left and right Shift.
 */
#include "frontends/desktop/KeyMapping.h"

namespace desktop {

engine::KeyCode toEngineKey(SDL_Keycode key)
{
    using engine::KeyCode;
    // The offset carries over only while KeyCode declares A to Z consecutively, as SDL does:
    // SDLK_c is 2 past SDLK_a and so becomes A + 2. The digit and function key ranges below need
    // the same.
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    // SDL numbers keypad 0 after keypad 9, so the keypad cannot share the digits' offset.
    switch (key) {
        case SDLK_KP_1: return KeyCode::Digit1;
        case SDLK_KP_2: return KeyCode::Digit2;
        case SDLK_KP_3: return KeyCode::Digit3;
        case SDLK_KP_4: return KeyCode::Digit4;
        case SDLK_KP_5: return KeyCode::Digit5;
        case SDLK_KP_6: return KeyCode::Digit6;
        case SDLK_KP_7: return KeyCode::Digit7;
        case SDLK_KP_8: return KeyCode::Digit8;
        case SDLK_KP_9: return KeyCode::Digit9;
        case SDLK_KP_0: return KeyCode::Digit0;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Back;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER: return KeyCode::Enter;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return KeyCode::Shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return KeyCode::Ctrl;
        case SDLK_LALT:
        case SDLK_RALT: return KeyCode::Alt;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_MENU:
        case SDLK_APPLICATION: return KeyCode::Menu;
        default: return KeyCode::None;
    }
}

}  // namespace desktop
