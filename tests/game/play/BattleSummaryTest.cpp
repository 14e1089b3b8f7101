/*
 * Pins the exact text and JSON that formatSummary gives for one timed-out battle, with and without
 * stalled time.
 */
#include <gtest/gtest.h>

#include "game/play/BattleRun.h"

namespace vellmoor {
namespace {

BattleSummary timedOut(double stalled)
{
    BattleSummary r;
    r.seconds = 900.05;
    r.frames = 18001;
    r.kills = 18;
    r.heroHp = 667;
    r.heroMaxHp = 1938;
    r.stalledSeconds = stalled;
    return r;
}

TEST(BattleSummaryTest, AStalledBattleSaysSoAndOthersDoNot)
{
    EXPECT_EQ(formatSummary(timedOut(0.0), false),
              "outcome timeout, 900.05 s, 18001 frames, 18 kills, 0 exp, 0 gold, 0 stars, hero hp 667/1938");
    // The text adds its stalled part only when there is stalled time, and 796.4 shows as whole
    // seconds.
    EXPECT_EQ(formatSummary(timedOut(796.4), false),
              "outcome timeout, 900.05 s, 18001 frames, 18 kills, 0 exp, 0 gold, 0 stars, hero hp 667/1938, "
              "stalled 796 s");
    // The JSON keeps its stalled key even at 0, and the closing brace in the pattern makes it the
    // last key.
    EXPECT_NE(formatSummary(timedOut(796.4), true).find("\"heroMaxHp\":1938,\"stalled\":796}"), std::string::npos);
    EXPECT_NE(formatSummary(timedOut(0.0), true).find("\"stalled\":0}"), std::string::npos);
}

}  // namespace
}  // namespace vellmoor
