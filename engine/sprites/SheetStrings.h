#pragma once

#include <optional>
#include <string>

#include "engine/base/BoxRect.h"
#include "engine/base/Size.h"
#include "engine/base/Vector2.h"

namespace engine::detail {

// "{{x,y},{w,h}}", "{x,y}" and "{w,h}" as sprite sheets write them; nullopt
// when the text does not hold exactly that many numbers.
std::optional<BoxRect> parseRectString(const std::string& text);
std::optional<Vector2> parsePointString(const std::string& text);
std::optional<Size> parseSizeString(const std::string& text);

}  // namespace engine::detail
