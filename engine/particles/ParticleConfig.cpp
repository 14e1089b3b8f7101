/*
 * Turns the property map of a particle emitter into a ParticleConfig, checking values as it copies
 * them over. number and color fetch their entry through require, so a missing key is reported
 * before its type matters, and atLeast then bounds the numbers that have a lower limit. The first
 * bad value throws ContentError and ends the reading, so a caller gets either a complete config or
 * none. Where several keys are wrong, the order of the reads decides which one is named.
 */
#include "engine/particles/ParticleConfig.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/base/ContentError.h"
#include "engine/base/NumberText.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

// The result refers into the map, so it must not outlive the map or the entry.
const PropertyValue& require(const PropertyMap& map, const char* key, const std::string& file)
{
    auto found = map.find(key);
    if (found == map.end()) throw ContentError(file, key, "missing");
    return found->second;
}

// Takes a real number value, or a string whose whole text is a number: "12.5" passes, while "12px"
// fails because parsing stops before the end of the text. Infinity and NaN are refused in both
// forms, which atLeast relies on, since a NaN would pass its comparison.
float number(const PropertyMap& map, const char* key, const std::string& file)
{
    const PropertyValue& value = require(map, key, file);
    if (value.isNumber()) {
        const float f = value.asFloat();
        if (!std::isfinite(f)) throw ContentError(file, key, "not a finite number");
        return f;
    }
    if (value.getType() == PropertyValue::Type::String) {
        const std::string text = value.asString();
        float f = 0.0f;
        auto [ptr, ec] = numberFromChars(text.data(), text.data() + text.size(), f);
        if (ec == std::errc() && ptr == text.data() + text.size() && !text.empty() && std::isfinite(f)) return f;
    }
    throw ContentError(
        file, key,
        std::string("expected a number, found ") + propertyTypeName(value.getType()) + " \"" + value.asString() + "\"");
}

// A value equal to the minimum passes. std::to_string prints six decimals, so a limit of 1 reads
// "1.000000" in the message.
float atLeast(float value, float minimum, const char* key, const std::string& file)
{
    if (value < minimum) throw ContentError(file, key, "must not be below " + std::to_string(minimum));
    return value;
}

ColorRGBA color(const PropertyMap& map, const char* key, const std::string& file)
{
    const PropertyValue& value = require(map, key, file);
    const std::string text = value.asString();
    std::vector<int> parts;
    bool ok = value.getType() == PropertyValue::Type::String;
    std::size_t start = 0;
    while (ok) {
        // The last part has no comma after it and ends at the end of the text, which is also what
        // stops the loop. A trailing comma, as in "1,2,3,4,", therefore leads to one more, empty
        // part, and the b < e test rejects it.
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        std::size_t b = start;
        std::size_t e = comma;
        while (b < e && text[b] == ' ') ++b;
        while (e > b && text[e - 1] == ' ') --e;
        // std::from_chars skips no leading spaces, hence the trimming above. "256" parses but
        // fails the range test, and a number too large for int fails through ec.
        int v = -1;
        auto [ptr, ec] = std::from_chars(text.data() + b, text.data() + e, v);
        ok = b < e && ec == std::errc() && ptr == text.data() + e && v >= 0 && v <= 255;
        if (ok) parts.push_back(v);
        if (comma == text.size()) break;
        start = comma + 1;
    }
    if (!ok || parts.size() != 4) {
        throw ContentError(file, key, "expected \"r,g,b,a\" with values 0-255, found \"" + text + "\"");
    }
    return ColorRGBA(static_cast<std::uint8_t>(parts[0]), static_cast<std::uint8_t>(parts[1]),
                     static_cast<std::uint8_t>(parts[2]), static_cast<std::uint8_t>(parts[3]));
}

}  // namespace

ParticleConfig ParticleConfig::fromPropertyMap(const PropertyMap& map, const std::string& file)
{
    ParticleConfig c;
    const float maxParticles = atLeast(number(map, "maxParticles", file), 1.0f, "maxParticles", file);
    // Bounded while still a float, so the cast below stays within int; it drops the fraction, so
    // 1.5 becomes 1.
    if (maxParticles > 100000.0f) throw ContentError(file, "maxParticles", "more than 100000");
    c.maxParticles = static_cast<int>(maxParticles);
    c.duration = number(map, "duration", file);
    // -1 is the one negative value let through, and a float holds it exactly, so the comparison is
    // reliable; -0.5 is an error.
    if (c.duration < 0.0f && c.duration != -1.0f) throw ContentError(file, "duration", "must be -1 or at least 0");
    c.emissionRate = atLeast(number(map, "emissionRate", file), 0.0f, "emissionRate", file);
    c.lifespan = atLeast(number(map, "lifespan", file), 0.0f, "lifespan", file);
    c.lifespanVariance = atLeast(number(map, "lifespanVariance", file), 0.0f, "lifespanVariance", file);
    c.angle = number(map, "angle", file);
    c.angleVariance = atLeast(number(map, "angleVariance", file), 0.0f, "angleVariance", file);
    c.speed = number(map, "speed", file);
    c.speedVariance = atLeast(number(map, "speedVariance", file), 0.0f, "speedVariance", file);
    c.positionVariance.x = atLeast(number(map, "positionVarianceX", file), 0.0f, "positionVarianceX", file);
    c.positionVariance.y = atLeast(number(map, "positionVarianceY", file), 0.0f, "positionVarianceY", file);
    c.gravity.x = number(map, "gravityX", file);
    c.gravity.y = number(map, "gravityY", file);
    c.startSize = atLeast(number(map, "startSize", file), 0.0f, "startSize", file);
    c.startSizeVariance = atLeast(number(map, "startSizeVariance", file), 0.0f, "startSizeVariance", file);
    c.endSize = number(map, "endSize", file);
    if (c.endSize < 0.0f && c.endSize != -1.0f) throw ContentError(file, "endSize", "must be -1 or at least 0");
    c.startColor = color(map, "startColor", file);
    c.endColor = color(map, "endColor", file);
    // Without this key the texture name stays empty, which ParticleSystem::initWithConfig takes as
    // a request for the generated dot.
    if (auto found = map.find("texture"); found != map.end()) {
        if (found->second.getType() != PropertyValue::Type::String) {
            throw ContentError(file, "texture", "expected a string");
        }
        c.texture = found->second.asString();
    }
    return c;
}

ParticleConfig ParticleConfig::load(const std::string& file)
{
    return fromPropertyMap(FileUtils::shared().readPropertyMap(file), file);
}

}  // namespace engine
