#pragma once

#include <cstdint>
#include <random>

namespace vellmoor {

// A uniform integer in [lo, hi] from the bot's generator, drawn exactly as
// GCC's std::uniform_int_distribution<int> draws it from an mt19937: a
// 32-bit word times the range, the low half checked against the bias
// threshold (Lemire's method). Written out so that every build's bot makes
// the same choices from the same seed: the browser build's standard library
// draws its distributions otherwise. lo <= hi.
inline int botDraw(std::mt19937& random, int lo, int hi)
{
    const std::uint32_t range = static_cast<std::uint32_t>(hi) - static_cast<std::uint32_t>(lo) + 1u;
    if (range == 0u) return static_cast<int>(static_cast<std::uint32_t>(random()));  // the whole int range
    std::uint64_t product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(random())) * range;
    std::uint32_t low = static_cast<std::uint32_t>(product);
    if (low < range) {
        const std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(random())) * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<std::uint32_t>(lo) + static_cast<std::uint32_t>(product >> 32));
}

}  // namespace vellmoor
