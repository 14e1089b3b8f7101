#include "engine/core/Random.h"

#include <limits>

namespace engine {

Random& Random::shared()
{
    static Random instance;
    return instance;
}

void Random::seed(std::uint32_t value) { _engine.seed(value); }

std::uint32_t Random::next() { return static_cast<std::uint32_t>(_engine()); }

int Random::nextInt(int lo, int hi)
{
    if (lo > hi) {
        std::swap(lo, hi);
    }
    // Number of values in the range, 1 .. 2^32.
    const std::uint64_t count = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1u;
    constexpr std::uint64_t space = std::uint64_t{1} << 32;
    if (count == space) {
        return static_cast<int>(static_cast<std::int64_t>(lo) + next());
    }
    // Draws at or above the last whole multiple of count are redrawn, so every
    // value of the range is equally likely.
    const std::uint64_t limit = space - space % count;
    std::uint64_t draw = next();
    while (draw >= limit) {
        draw = next();
    }
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(draw % count));
}

float Random::nextFloat() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }

double Random::nextDouble()
{
    const std::uint64_t high = next() >> 5;  // 27 bits
    const std::uint64_t low = next() >> 6;   // 26 bits
    return static_cast<double>((high << 26) | low) * (1.0 / 9007199254740992.0);
}

std::mt19937& Random::generator() { return _engine; }

}  // namespace engine
