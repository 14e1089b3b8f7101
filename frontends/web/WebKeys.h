#pragma once

#include <string_view>

#include "engine/events/KeyCode.h"

namespace web {

// The engine key of a browser key event: letters by the letter the key
// types (KeyboardEvent.key, either case), the rest by the key's place
// (KeyboardEvent.code); KeyCode::None for keys the game does not use.
engine::KeyCode toEngineKey(std::string_view key, std::string_view code);

}  // namespace web
