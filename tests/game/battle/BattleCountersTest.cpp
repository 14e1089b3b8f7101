#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actors/bosses/BossQuarters.h"
#include "game/battle/HitCounter.h"
#include "game/battle/KillStreak.h"

namespace vellmoor {
namespace {

std::string banner(const char* name) { return name == nullptr ? "" : name; }

TEST(KillStreakTest, TwoKillsInOneWindowPlayDoublekill)
{
    KillStreak streak;
    EXPECT_EQ(banner(streak.addKill()), "");
    streak.step(1.0f);
    EXPECT_EQ(banner(streak.addKill()), "doublekill");
}

TEST(KillStreakTest, SixthAndLaterKillsPlayHexakill)
{
    KillStreak streak;
    std::vector<std::string> played;
    for (int i = 0; i < 8; ++i) played.push_back(banner(streak.addKill()));
    const std::vector<std::string> expected = {"",          "doublekill", "triplekill", "quadakill",
                                               "pentakill", "hexakill",   "hexakill",   "hexakill"};
    EXPECT_EQ(played, expected);
}

TEST(KillStreakTest, WindowIsTheFixedPeriodNotTheFirstKill)
{
    KillStreak streak;
    streak.step(2.5f);
    EXPECT_EQ(banner(streak.addKill()), "");
    streak.step(0.6f);  // the period ends at 3 s, half a second after that kill
    EXPECT_EQ(streak.getKills(), 0);
    EXPECT_EQ(banner(streak.addKill()), "");
}

TEST(HitCounterTest, HiddenAfterASecondWithoutAHit)
{
    HitCounter hits;
    EXPECT_EQ(hits.addHit(), 1);
    EXPECT_FALSE(hits.step(0.5f));
    EXPECT_EQ(hits.addHit(), 2);
    EXPECT_FALSE(hits.step(0.9f));
    EXPECT_TRUE(hits.step(0.1f));
    EXPECT_EQ(hits.getCount(), 0);
    EXPECT_EQ(hits.addHit(), 1);  // the next hit shows it again from 1
}

TEST(BossQuartersTest, OneWavePerBlowWhateverMarksItCrosses)
{
    struct Case {
        float before, after;
        bool starts;
    };
    const Case cases[] = {
        {0.8f, 0.2f, true},    // three marks in one blow: one wave
        {0.8f, 0.76f, false},  // no mark
        {0.76f, 0.75f, true},  // reaching the mark counts
        {0.75f, 0.6f, false},  // already at the mark before
        {0.3f, 0.25f, true},   // the last quarter
        {0.25f, 0.0f, false},  // death is no quarter
        {0.5f, 0.5f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(crossesBossQuarter(c.before, c.after), c.starts) << c.before << " -> " << c.after;
    }
}

}  // namespace
}  // namespace vellmoor
