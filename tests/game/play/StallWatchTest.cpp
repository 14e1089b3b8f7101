#include "game/play/StallWatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace vellmoor {
namespace {

struct Frame {
    long long hp;
    int enemies;
    double seconds;  // frames of 0.5 s with these values
};

struct StallCase {
    const char* name;
    std::vector<Frame> frames;
    double stalled;
};

class StallWatchTest : public ::testing::TestWithParam<StallCase> {};

TEST_P(StallWatchTest, ReportsTheLongestQuietStretchWithEnemiesOnTheField)
{
    StallWatch watch;
    for (const Frame& f : GetParam().frames)
        for (double t = 0.0; t < f.seconds; t += 0.5) watch.frame(f.hp, f.enemies, 0.5);
    EXPECT_DOUBLE_EQ(watch.getStalledSeconds(), GetParam().stalled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StallWatchTest,
    ::testing::Values(
        // Both sides keep their hit points for 80 s: a stall (the first frame only sets the total).
        StallCase{"untouched", {{3000, 1, 80.5}}, 80.0},
        // Just under the limit is no stall.
        StallCase{"short", {{3000, 1, 60.0}}, 0.0},
        // Exactly the limit is.
        StallCase{"at_the_limit", {{3000, 1, 60.5}}, 60.0},
        // A hit every 50 s breaks every stretch.
        StallCase{"hits", {{3000, 1, 50.0}, {2990, 1, 50.0}, {2980, 1, 50.0}}, 0.0},
        // An empty field between waves is no stall, however long.
        StallCase{"between_waves", {{3000, 1, 30.0}, {1200, 0, 200.0}, {3000, 1, 30.0}}, 0.0},
        // The longest of two stretches counts.
        StallCase{"longest", {{3000, 1, 70.5}, {2900, 1, 90.5}, {2800, 1, 65.0}}, 90.0}),
    [](const ::testing::TestParamInfo<StallCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vellmoor
