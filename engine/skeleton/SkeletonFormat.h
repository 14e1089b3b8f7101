#pragma once

#include <string>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

// Shared by the JSON and binary readers.
namespace skeleton_format {

constexpr int _jsonFormat = 1;
constexpr int _binaryVersion = 1;
constexpr char _binaryMagic[4] = {'V', 'S', 'K', 'L'};

// Checks indices, key order, finite values and names; throws ContentError(file, key, reason).
void validate(const SkeletonData& data, const std::string& file);
// Multiplies every length of the model (positions, sizes, vertices, translations) by scale.
void applyScale(SkeletonData& data, float scale);
// Largest key time of an animation (its duration when the file gives none).
float lastKeyTime(const Animation& animation);

}  // namespace skeleton_format
}  // namespace engine
