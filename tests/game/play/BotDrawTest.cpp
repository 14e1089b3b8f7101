/*
 * Checks botDraw in two ways: draw by draw against the standard distribution where GCC's library
 * is in use, and by range and spread everywhere.
 */
#include "game/play/BotDraw.h"

#include <gtest/gtest.h>

#include <random>

// The bot's draws are the ones GCC's std::uniform_int_distribution makes
// (the native builds' bot always drew with it): every range, word for word.
TEST(BotDrawTest, DrawsWhatTheNativeStandardLibraryDraws)
{
#if defined(__GLIBCXX__)
    // Includes a single-value range and one whose width, 4294967294, does not fit in an int.
    const int ranges[][2] = {
        {0, 99}, {0, 3}, {0, 0}, {-5, 5}, {7, 1000003}, {0, 2147483646}, {-2147483647, 2147483647}};
    for (const auto& range : ranges) {
        std::mt19937 standard(42);
        std::mt19937 ours(42);
        for (int i = 0; i < 20000; ++i) {
            const int want = std::uniform_int_distribution<int>(range[0], range[1])(standard);
            ASSERT_EQ(vellmoor::botDraw(ours, range[0], range[1]), want) << range[0] << ".." << range[1] << " #" << i;
        }
        // Equal next words show that both engines advanced equally far, rejected words included.
        EXPECT_EQ(standard(), ours()) << "both took as many words";
    }
#else
    GTEST_SKIP() << "the draws are GCC's library's";
#endif
}

TEST(BotDrawTest, StaysInItsRange)
{
    std::mt19937 random(7);
    int seen[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4000; ++i) {
        const int v = vellmoor::botDraw(random, 0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 3);
        ++seen[v];
    }
    // An even spread gives about 1000 of each value, and the fixed seed keeps the counts the same
    // on each run.
    for (int count : seen) EXPECT_GT(count, 800);
}
