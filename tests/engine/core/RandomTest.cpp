/*
 * Pins down the random generator that gameplay draws from: its raw mt19937 output, the integers
 * and floats made from it, and its shared instance. Some tests compare exact numbers for a seed,
 * others check bounds or the spread of many draws. The spread tests use fixed seeds too, so they
 * give the same result on every run.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <vector>

using engine::Random;

namespace {

std::vector<std::uint32_t> draws(Random& random, int count)
{
    std::vector<std::uint32_t> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(random.next());
    }
    return out;
}

}  // namespace

TEST(RandomTest, DefaultSeedIsTheMersenneTwisterDefault)
{
    Random random;
    // The first output of mt19937 seeded with 5489.
    EXPECT_EQ(random.next(), 3499211612u);
}

TEST(RandomTest, SameSeedGivesSameSequence)
{
    Random a;
    Random b;
    a.seed(42);
    b.seed(42);
    EXPECT_EQ(draws(a, 200), draws(b, 200));
    // Both have already drawn 200 numbers, so this also relies on seed() starting the sequence
    // afresh.
    b.seed(43);
    a.seed(42);
    EXPECT_NE(draws(a, 10), draws(b, 10));
}

// Replays and balancing runs depend on these exact draws: they are our own
// algorithm on the raw generator output, not a standard library distribution.
TEST(RandomTest, RangeDrawsAreFixedForASeed)
{
    Random random;
    random.seed(1);
    std::vector<int> dice;
    // The second raw number works out the same way as the first: 4282876139 % 6 + 1 == 6.
    for (int i = 0; i < 12; ++i) {
        dice.push_back(random.nextInt(1, 6));
    }
    // mt19937(1) starts 1791095845, 4282876139, ...: 1791095845 % 6 + 1 == 2.
    EXPECT_EQ(dice, (std::vector<int>{2, 6, 1, 3, 2, 2, 6, 6, 6, 1, 3, 4}));
}

TEST(RandomTest, RangeEdges)
{
    struct Case {
        int lo;
        int hi;
        int min;
        int max;
    };
    // The last range holds 2^32 values, a count that wraps to 0 in 32 bits and cannot serve as a
    // modulus. Near the int limits, hi - lo must not be computed in int either.
    const Case cases[] = {
        {5, 5, 5, 5},
        {-3, -3, -3, -3},
        {3, -2, -2, 3},  // reversed bounds are swapped
        {INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX},
        {INT_MIN, INT_MIN + 1, INT_MIN, INT_MIN + 1},
        {INT_MIN, INT_MAX, INT_MIN, INT_MAX},
    };
    Random random;
    random.seed(7);
    for (const Case& c : cases) {
        for (int i = 0; i < 500; ++i) {
            const int value = random.nextInt(c.lo, c.hi);
            ASSERT_GE(value, c.min) << c.lo << ".." << c.hi;
            ASSERT_LE(value, c.max) << c.lo << ".." << c.hi;
        }
    }
}

TEST(RandomTest, SmallAndFullRangesReachEveryPart)
{
    Random random;
    random.seed(3);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        seen.insert(random.nextInt(0, 3));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));

    // About 200 of the 400 draws should be negative. The limits are some ten standard deviations
    // away, so they catch only a badly skewed range.
    int negative = 0;
    for (int i = 0; i < 400; ++i) {
        negative += random.nextInt(INT_MIN, INT_MAX) < 0 ? 1 : 0;
    }
    EXPECT_GT(negative, 100);
    EXPECT_LT(negative, 300);
}

// A range of 3 * 2^30 values: a plain modulo would put half of all draws into
// the lowest third. Rejection keeps each third at one in three.
TEST(RandomTest, RangeDrawsAreUnbiased)
{
    Random random;
    random.seed(11);
    const int lo = INT_MIN;
    // Computed in 64 bits because 3 * 2^30 does not fit in an int; the result is 1073741823. Of
    // the 2^32 raw values, 2^30 are left over, and a plain modulo would map them all onto the
    // lowest third.
    const int hi = static_cast<int>(static_cast<std::int64_t>(INT_MIN) + (std::int64_t{3} << 30) - 1);
    const int thirdEnd = INT_MIN + (1 << 30);
    int lowThird = 0;
    const int samples = 30000;
    for (int i = 0; i < samples; ++i) {
        lowThird += random.nextInt(lo, hi) < thirdEnd ? 1 : 0;
    }
    const double share = static_cast<double>(lowThird) / samples;
    // The tolerance is about seven standard deviations for 30000 samples, and still far from the
    // one half a plain modulo would give.
    EXPECT_NEAR(share, 1.0 / 3.0, 0.02);
}

TEST(RandomTest, FloatsAreInUnitIntervalWithTheirResolution)
{
    Random random;
    random.seed(5);
    double floatSum = 0.0;
    for (int i = 0; i < 2000; ++i) {
        const float f = random.nextFloat();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        // 16777216 is 2^24, so a float made of 24 random bits becomes a whole number. Rounding
        // more bits to a float could reach 1.0f, which the check above forbids.
        const double scaled = static_cast<double>(f) * 16777216.0;
        ASSERT_EQ(scaled, std::floor(scaled));  // 24 bits
        floatSum += f;
        const double d = random.nextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    EXPECT_NEAR(floatSum / 2000.0, 0.5, 0.05);
}

TEST(RandomTest, GeneratorIsTheSharedEngine)
{
    Random random;
    random.seed(9);
    std::mt19937 reference(9);
    // The reference's first output comes through generator() and its second through next(). If
    // generator() returned a copy, next() would repeat the first.
    EXPECT_EQ(random.generator()(), reference());
    EXPECT_EQ(random.next(), reference());
    EXPECT_EQ(&Random::shared(), &Random::shared());
}
