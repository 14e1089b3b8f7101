#pragma once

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
        : r(pr), g(pg), b(pb), a(pa) {}
    constexpr ColorRGBA(const ColorRGB& c, std::uint8_t pa = 255) : r(c.r), g(c.g), b(c.b), a(pa) {}
    constexpr ColorRGB rgb() const { return {r, g, b}; }
    constexpr bool operator==(const ColorRGBA& o) const
    {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
};

}  // namespace engine
