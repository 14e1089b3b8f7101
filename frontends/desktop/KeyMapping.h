#pragma once

#include <SDL.h>

#include "engine/events/KeyCode.h"

namespace desktop {

// The engine key for an SDL key (by the letter printed on it); KeyCode::None
// for keys the game has no name for. Escape and the phone-style back key are
// KeyCode::Back; both Enter keys are KeyCode::Enter.
engine::KeyCode toEngineKey(SDL_Keycode key);

}  // namespace desktop
