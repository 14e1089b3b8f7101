#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one shared random generator of the process: a seedable mt19937. Range
// draws are our own (rejection sampling on the raw 32-bit output), so a seed
// gives the same sequence whatever standard library the build uses.
class Random {
public:
    static constexpr std::uint32_t _defaultSeed = 5489u;

    static Random& shared();

    void seed(std::uint32_t value);
    std::uint32_t next();
    // Uniform integer in the closed range [lo, hi]; lo > hi are swapped.
    int nextInt(int lo, int hi);
    // Uniform in [0, 1) from 24 random bits.
    float nextFloat();
    // Uniform in [0, 1) from 53 random bits.
    double nextDouble();
    std::mt19937& generator();

private:
    std::mt19937 _engine{_defaultSeed};
};

}  // namespace engine
