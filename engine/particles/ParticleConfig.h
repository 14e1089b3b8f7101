#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/PropertyValue.h"
#include "engine/base/Vector2.h"

namespace engine {

// The settings of a particle emitter as its property-list file gives them
// (see docs/particle-format.md). Angles in degrees, 0 pointing right and 90 up;
// speeds in units per second; sizes in units; times in seconds.
struct ParticleConfig {
    int maxParticles = 100;
    float duration = -1.0f;  // -1: forever
    float emissionRate = 10.0f;
    float lifespan = 1.0f;
    float lifespanVariance = 0.0f;
    float angle = 90.0f;
    float angleVariance = 0.0f;
    float speed = 50.0f;
    float speedVariance = 0.0f;
    Vector2 positionVariance;
    Vector2 gravity;
    float startSize = 8.0f;
    float startSizeVariance = 0.0f;
    float endSize = -1.0f;  // -1: the start size throughout
    ColorRGBA startColor;
    ColorRGBA endColor;
    std::string texture;  // "" : a generated soft round dot

    // Every key but "texture" is required. Throws ContentError(file, key, reason)
    // on a missing key, a wrong type or a value out of range.
    static ParticleConfig fromPropertyMap(const PropertyMap& map, const std::string& fileForErrors);
    // Through FileUtils; ContentError when the file is missing or malformed.
    static ParticleConfig load(const std::string& file);
};

}  // namespace engine
