/*
 * Tests the timed rewards: the daily calendar, the weekly trial costume, the online gifts and the
 * slot spins. Time comes from the engine clock, which the tests advance or set, and from time
 * stamps they write straight into the store. Claims return the message for the player, or an empty
 * text when nothing is due, and their payments are read back from the save. Slot spins return the
 * index drawn, or -1 when refused.
 */
#include "game/progression/DailyRewardManager.h"

#include <map>

#include "engine/core/Clock.h"
#include "tests/game/progression/ProgressionTestSupport.h"

namespace vellmoor {
namespace {

constexpr double _day = 86400.0;

// The fixture calendar: day 1 100 gold, day 2 two of power-up type 1 (index
// 4), day 3 a skill point.
class DailyRewardManagerTest : public vtest::ProgressionTest {
protected:
    void SetUp() override
    {
        ProgressionTest::SetUp();
        // The weekly reward lends a costume, so the costume table has to be loaded too.
        CostumeManager::getInstance().load();
        rewards().load();
    }
    static DailyRewardManager& rewards() { return DailyRewardManager::getInstance(); }
    static long long now() { return static_cast<long long>(engine::Clock::shared().nowSeconds()); }
};

TEST_F(DailyRewardManagerTest, FirstRunCanClaimAndStartsAWeek)
{
    EXPECT_TRUE(rewards().checkDailyReward());
    // The stored text is the end of the week in seconds since 1970, not its start.
    EXPECT_EQ(store().getStringForKey("WeeklyReward", ""), std::to_string(now() + 7 * 86400));
    // The weekly claim opens once less than a day is left, after six days.
    EXPECT_FALSE(rewards().canClaimWeekly());
    // This leaves 86401 seconds of the week, one more than a day. The next advance of 2 leaves
    // 86399, which opens the claim.
    engine::Clock::shared().advance(6 * _day - 1);
    EXPECT_FALSE(rewards().canClaimWeekly());
    engine::Clock::shared().advance(2);
    EXPECT_TRUE(rewards().canClaimWeekly());
}

TEST_F(DailyRewardManagerTest, StoredDayAgainstToday)
{
    struct Case {
        const char* stored;
        double at;  // seconds since 1970 (UTC is the tests' local time)
        bool claimable;
    };
    // Dates are compared as whole dates. In the first case day 31 is greater than day 1, but the
    // year has moved on, so the reward is due. In the last case the day reads as 0, which comes
    // before 5 March.
    const Case cases[] = {
        {"31/12/2024", 1735689600.0 + 3600, true},  // 1/1/2025
        {"5/3/2025", 1741132800.0 + 3600, false},   // 5/3/2025
        {"6/3/2025", 1741132800.0 + 3600, false},   // a clock set back
        {"x/3/2025", 1741132800.0 + 3600, true},    // unreadable day reads 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::Clock::shared().setFixedTime(c.at);
        store().setStringForKey("DayRecived", c.stored);
        EXPECT_EQ(rewards().checkDailyReward(), c.claimable);
    }
}

TEST_F(DailyRewardManagerTest, ADayChangeWalksTheCalendarAndStartsOver)
{
    // Start from known counts, because the whole list is compared after the second day.
    save().setIntVec(SaveKey::PowerUps, {0, 0, 0, 0, 0});
    EXPECT_FALSE(rewards().claimDailyReward().empty());
    EXPECT_EQ(gold(), 100);
    EXPECT_EQ(balanceEvents, 1);
    // The same day: refused, nothing paid.
    EXPECT_EQ(rewards().claimDailyReward(), "");
    EXPECT_EQ(gold(), 100);
    engine::Clock::shared().advance(_day);
    EXPECT_EQ(rewards().claimDailyReward(), "Day 2: you received 2 Gold boost!");
    EXPECT_EQ(powerUps(), (std::vector<int>{0, 0, 0, 0, 2}));
    engine::Clock::shared().advance(_day);
    rewards().claimDailyReward();
    // A new hero starts with one skill point in each slot, so the calendar's point makes the first
    // slot 2.
    EXPECT_EQ(save().getIntVec(SaveKey::SkillPoints, "")[0], 2);
    EXPECT_EQ(save().getInt(SaveKey::DailyRewardReceived, -1), 3);
    engine::Clock::shared().advance(_day);
    // After three claims the three-day calendar wraps to index 0, and the next claim pays the 100
    // gold of day 1 again.
    EXPECT_EQ(rewards().getNextDay(), 0);
    rewards().claimDailyReward();
    EXPECT_EQ(gold(), 200);
    EXPECT_EQ(save().getInt(SaveKey::DailyRewardReceived, -1), 1);
}

TEST_F(DailyRewardManagerTest, OnlineGiftsEveryTenMinutes)
{
    // Gifts are 600 seconds apart, so a start 550 seconds ago leaves 50 to wait.
    store().setStringForKey("START_ONLINE_GIFT_TIME", std::to_string(now() - 550));
    EXPECT_EQ(rewards().getOnlineSecondsLeft(), 50);
    EXPECT_EQ(rewards().claimOnlineReward(), "");
    store().setStringForKey("START_ONLINE_GIFT_TIME", std::to_string(now() - 700));
    // 700 seconds have passed, 100 more than needed, and the time left stops at 0 instead of going
    // negative.
    EXPECT_EQ(rewards().getOnlineSecondsLeft(), 0);
    EXPECT_EQ(rewards().claimOnlineReward(), "You received:\n5000 Gold");
    // A claim starts the next wait from now, so the extra 100 seconds are not carried over.
    EXPECT_EQ(rewards().getOnlineSecondsLeft(), 600);
    // Balances after each gift, counted from 0; entry 0 is the claim made above. Gift 1 adds 10000
    // gold, gift 2 changes neither balance, gift 3 adds 10 gems and gift 4 adds 15.
    const int expectedGold[] = {5000, 15000, 15000, 15000, 15000};
    const int expectedGems[] = {0, 0, 0, 10, 25};
    for (int gift = 1; gift < 5; ++gift) {
        SCOPED_TRACE(gift);
        engine::Clock::shared().advance(600);
        EXPECT_FALSE(rewards().claimOnlineReward().empty());
        EXPECT_EQ(gold(), expectedGold[gift]);
        EXPECT_EQ(gems(), expectedGems[gift]);
    }
    EXPECT_EQ(powerUps(), (std::vector<int>{5, 5, 5, 5, 5}));  // gift 3
    engine::Clock::shared().advance(600);
    // The wait is over again, but the five gifts are used up until the reward is reset.
    EXPECT_EQ(rewards().claimOnlineReward(), "");
    rewards().resetOnlineReward();
    EXPECT_EQ(rewards().getOnlineReward(), 0);
}

TEST_F(DailyRewardManagerTest, SlotDrawMappingAndOdds)
{
    struct Case {
        int r, index;
    };
    // The cases sit on the edges of the ranges: 11 and 19 both give index 1, while 20 and 100 fall
    // back to index 0.
    for (const Case& c : {Case{0, 0}, Case{5, 0}, Case{10, 0}, Case{11, 1}, Case{19, 1}, Case{20, 0}, Case{51, 5},
                          Case{66, 6}, Case{76, 7}, Case{81, 8}, Case{96, 9}, Case{100, 0}}) {
        EXPECT_EQ(DailyRewardManager::slotIndexForDraw(c.r), c.index) << c.r;
    }
    std::map<int, int> chances;
    // Draws run from 0 to 100 inclusive, 101 in all, and the expected counts add up to 101.
    // Changing one range therefore has to change another.
    for (int r = 0; r <= 100; ++r) ++chances[DailyRewardManager::slotIndexForDraw(r)];
    const std::map<int, int> expected = {{0, 20}, {1, 9}, {2, 9}, {3, 9},  {4, 9},
                                         {5, 14}, {6, 9}, {7, 4}, {8, 14}, {9, 4}};
    EXPECT_EQ(chances, expected);
}

TEST_F(DailyRewardManagerTest, SpinsPayAtOnceAndObeyTheirLimits)
{
    const int free = rewards().spinFree();
    ASSERT_GE(free, 0);
    EXPECT_EQ(rewards().spinFree(), -1);
    EXPECT_FALSE(rewards().getSlotRewardText(free).empty());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(rewards().useVideoSpin());
    EXPECT_FALSE(rewards().useVideoSpin());
    EXPECT_FALSE(rewards().canVideoSpin());
    EXPECT_EQ(save().getInt(SaveKey::AdsSpinSlot, 0), 3);

    // Set the balance after the free spin, which may itself have paid gems, so that the bound
    // below starts from exactly 4.
    setGems(4);
    EXPECT_GE(rewards().spinWithGems(), 0);
    EXPECT_LE(gems(), 10);  // 4 spent, at most one gem item paid
    // One gem short of the price of 4.
    setGems(3);
    int opened = 0;
    EXPECT_EQ(rewards().spinWithGems([&opened] { ++opened; }), -1);
    EXPECT_EQ(gems(), 3);
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->getText(), "No gems for spin");
    confirmTopDialog();
    EXPECT_EQ(opened, 1);
}

TEST_F(DailyRewardManagerTest, SlotTextNamesAmountAndKind)
{
    EXPECT_EQ(rewards().getSlotRewardText(2), "You received:\n 30 Gold");
    EXPECT_EQ(rewards().getSlotRewardText(7), "You received:\n 10 Gems");
    EXPECT_EQ(rewards().getSlotRewardText(1), "You received:\n 1 Vitality");
}

TEST_F(DailyRewardManagerTest, WeeklyGivesATrialCostumeOrGemsWhenAllAreOwned)
{
    // The first check starts the week by storing its end, which the weekly claim depends on.
    rewards().checkDailyReward();
    EXPECT_EQ(rewards().claimWeeklyReward(), "");  // the week is not over
    // Half a day of the week is left, which is inside the last day when the claim is open.
    engine::Clock::shared().advance(6.5 * _day);
    const std::string message = rewards().claimWeeklyReward();
    EXPECT_TRUE(message == "You get trial costume Knight in 5 game." ||
                message == "You get trial costume Paladin in 5 game.")
        << message;
    // The costume is drawn at random, so find out which one was lent. If it was neither, the next
    // check fails on costume 2.
    const int lent = CostumeManager::getInstance().getTrialBattles(1) == 5 ? 1 : 2;
    EXPECT_EQ(CostumeManager::getInstance().getTrialBattles(lent), 5);
    EXPECT_TRUE(CostumeManager::getInstance().isOwned(lent));

    save().setIntVec(SaveKey::UnlockedCostumes, {0, 1, 2});
    engine::Clock::shared().advance(7 * _day);
    EXPECT_EQ(rewards().claimWeeklyReward(),
              "You unlocked all costumes allready and recived 10 gem instead of trial costume.");
    EXPECT_EQ(gems(), 10);
}

}  // namespace
}  // namespace vellmoor
