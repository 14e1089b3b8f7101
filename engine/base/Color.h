/*
 * Holds 8-bit colours with and without alpha, and the per-channel arithmetic for tinting and
 * blending them. The multiply overloads pass each channel through multiplyChannel, while
 * lerpChannel mixes one channel at a time and leaves walking the channels to its caller.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct ColorRGB {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;

    constexpr ColorRGB() = default;
    constexpr ColorRGB(std::uint8_t pr, std::uint8_t pg, std::uint8_t pb) : r(pr), g(pg), b(pb) {}
    constexpr bool operator==(const ColorRGB& o) const { return r == o.r && g == o.g && b == o.b; }

    static constexpr ColorRGB white() { return {255, 255, 255}; }
    static constexpr ColorRGB black() { return {0, 0, 0}; }
    static constexpr ColorRGB red() { return {255, 0, 0}; }
};

struct ColorRGBA {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr ColorRGBA() = default;
    constexpr ColorRGBA(std::uint8_t pr, std::uint8_t pg, std::uint8_t pb, std::uint8_t pa = 255)
        : r(pr), g(pg), b(pb), a(pa)
    {
    }
    // Not explicit, so a ColorRGB passed where a ColorRGBA is wanted becomes opaque.
    constexpr ColorRGBA(const ColorRGB& c, std::uint8_t pa = 255) : r(c.r), g(c.g), b(c.b), a(pa) {}
    constexpr ColorRGB rgb() const { return {r, g, b}; }
    constexpr bool operator==(const ColorRGBA& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Product of two channels as fractions of 255, rounded: 255 x c = c, 0 x c = 0.
constexpr std::uint8_t multiplyChannel(std::uint8_t a, std::uint8_t b)
{
    // Adding 127 before the division rounds to the nearest: 200 x 100 gives 20127 / 255 = 78, for
    // an exact 78.43.
    return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127u) / 255u);
}

constexpr ColorRGB multiply(const ColorRGB& x, const ColorRGB& y)
{
    return {multiplyChannel(x.r, y.r), multiplyChannel(x.g, y.g), multiplyChannel(x.b, y.b)};
}

constexpr ColorRGBA multiply(const ColorRGBA& x, const ColorRGBA& y)
{
    return {multiplyChannel(x.r, y.r), multiplyChannel(x.g, y.g), multiplyChannel(x.b, y.b), multiplyChannel(x.a, y.a)};
}

// From a (t = 0) to b (t = 1), rounded to the nearest and kept in 0..255.
inline std::uint8_t lerpChannel(std::uint8_t a, std::uint8_t b, float t)
{
    const float v = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
    // A t outside 0..1 overshoots, so the clamp comes before the narrowing: 200 to 250 at t = 2
    // gives 300, which would wrap to 44.
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace engine
