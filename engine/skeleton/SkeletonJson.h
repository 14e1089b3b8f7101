#pragma once

#include <string>
#include <string_view>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

// Reads the JSON encoding (docs/skeleton-format.md). Lengths are multiplied by
// scale. Throws ContentError(file, key, reason) on malformed input.
SkeletonData readSkeletonJson(std::string_view text, const std::string& file, float scale = 1.0f);

}  // namespace engine
