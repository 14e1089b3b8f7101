#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

// Reads the binary encoding (".skel", docs/skeleton-format.md). Lengths are
// multiplied by scale. Any malformed or truncated input throws
// ContentError(file, key, reason); the reader never reads past the buffer.
SkeletonData readSkeletonBinary(std::span<const std::uint8_t> bytes, const std::string& file, float scale = 1.0f);

// Writes the binary encoding of a model (as read at scale 1).
std::vector<std::uint8_t> writeSkeletonBinary(const SkeletonData& data);

}  // namespace engine
