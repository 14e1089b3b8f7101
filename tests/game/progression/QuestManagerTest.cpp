/*
 * Tests achievements and daily quests from report to claim. updateQuest adds progress to the
 * quests of a kind, claimQuest pays a reached target and moves to the next level, and both books
 * are kept in the save as byte records. Stage and hero level quests are different: they take their
 * state from the save data when asked. Daily quests are also tied to the calendar day and start
 * over when it changes.
 */
#include "game/progression/QuestManager.h"

#include "engine/core/Clock.h"
#include "tests/game/progression/ProgressionTestSupport.h"

namespace vellmoor {
namespace {

// The fixture's achievements: 0 kills (50, 200), 1 bosses (1), 2 stage 47,
// 3 hero level 20, 4 daily claims (2), 5 gold spent (200). Daily quests:
// 0 kills (10, 30), 1 battles (1).
class QuestManagerTest : public vtest::ProgressionTest {
protected:
    void SetUp() override
    {
        ProgressionTest::SetUp();
        quests().load();
    }
    static QuestManager& quests() { return QuestManager::getInstance(); }
    static const QuestItem& achievement(int i)
    {
        return quests().getQuests(QuestType::Achievement)[static_cast<std::size_t>(i)];
    }
    static const QuestItem& daily(int i) { return quests().getQuests(QuestType::Daily)[static_cast<std::size_t>(i)]; }
    // The process ends; the next run reads the books from the store again.
    static void restart()
    {
        // The save manager stays as it is, so what load() finds is what the previous instance had
        // written.
        QuestManager::reset();
        quests().load();
    }
};

TEST_F(QuestManagerTest, FreshInstallStoresZerosAndTheDay)
{
    // Eight bytes per quest, for six achievements; the daily book below has two quests.
    EXPECT_EQ(save().getData(SaveKey::MainQuest).size(), 6u * 8u);
    EXPECT_EQ(save().getData(SaveKey::DailyQuest).size(), 2u * 8u);
    quests().checkResetDailyQuest();
    const engine::CalendarDate today = engine::Clock::shared().localDate();
    EXPECT_EQ(store().getIntegerForKey("QuestDay", 0), today.day);
    EXPECT_EQ(store().getIntegerForKey("QuestMonth", 0), today.month);
    EXPECT_EQ(store().getIntegerForKey("QuestYear", 0), today.year);
}

TEST_F(QuestManagerTest, AClaimMovesToTheNextTargetWithProgressKept)
{
    quests().updateQuest(QuestItemType::EnemiesKilled, 60);
    EXPECT_EQ(achievement(0).progress, 60);
    EXPECT_TRUE(quests().isClaimable(achievement(0)));
    EXPECT_TRUE(quests().claimQuest(0, QuestType::Achievement));
    EXPECT_EQ(gold(), 100);
    // The claim cuts the progress to the target just paid, so the 10 kills above 50 are lost. The
    // next 30 kills count from 50 and give 80.
    EXPECT_EQ(achievement(0).progress, 50);
    EXPECT_EQ(achievement(0).getCurrentTarget(), 200);
    EXPECT_FALSE(quests().isClaimable(achievement(0)));
    quests().updateQuest(QuestItemType::EnemiesKilled, 30);
    EXPECT_EQ(achievement(0).progress, 80);
    restart();
    EXPECT_EQ(achievement(0).progress, 80);
    EXPECT_EQ(achievement(0).currentLevel, 1);
}

TEST_F(QuestManagerTest, AReportPastTheTargetIsKeptThenCutByTheClaim)
{
    quests().updateQuest(QuestItemType::GoldSpent, 199);
    // At 199 the quest is still open, so the report is added in full and reaches 699 instead of
    // stopping at 200.
    quests().updateQuest(QuestItemType::GoldSpent, 500);
    EXPECT_EQ(quests().getProgressText(achievement(5)), "699/200");
    quests().updateQuest(QuestItemType::GoldSpent, 500);  // at the target: nothing more
    EXPECT_EQ(achievement(5).progress, 699);
    EXPECT_TRUE(quests().claimQuest(5, QuestType::Achievement));
    // The surplus is dropped even though no further level follows.
    EXPECT_EQ(achievement(5).progress, 200);
}

TEST_F(QuestManagerTest, TheLastLevelMarksTheQuestDoneAndPaysOnce)
{
    quests().updateQuest(QuestItemType::BossesKilled, 1);
    EXPECT_TRUE(quests().claimQuest(1, QuestType::Achievement));
    EXPECT_EQ(gems(), 3);
    EXPECT_TRUE(achievement(1).done);
    EXPECT_FALSE(quests().claimQuest(1, QuestType::Achievement));
    quests().updateQuest(QuestItemType::BossesKilled, 5);
    EXPECT_FALSE(quests().claimQuest(1, QuestType::Achievement));
    EXPECT_EQ(gems(), 3);
    restart();
    // A record holds progress and level, so after a restart the done state has to follow from the
    // stored level.
    EXPECT_TRUE(achievement(1).done);
    EXPECT_FALSE(quests().claimQuest(1, QuestType::Achievement));
}

TEST_F(QuestManagerTest, AnUnfinishedLevelIsNotPaid)
{
    quests().updateQuest(QuestItemType::EnemiesKilled, 49);
    EXPECT_FALSE(quests().claimQuest(0, QuestType::Achievement));
    EXPECT_EQ(gold(), 0);
    EXPECT_EQ(achievement(0).currentLevel, 0);
}

TEST_F(QuestManagerTest, StageAndLevelQuestsReadTheSaveData)
{
    // Target 47: zone 2 (index 1), hard, stage 8; claimable once Zone2Stars[17] >= 1.
    const QuestManager::StageTarget stage = QuestManager::decodeStageTarget(47);
    EXPECT_EQ(stage.zone, 1);
    EXPECT_EQ(stage.difficulty, 1);
    EXPECT_EQ(stage.stage, 7);
    EXPECT_EQ(quests().getDescription(achievement(2)), "Clear stage 2-8 on Hard");
    EXPECT_FALSE(quests().isClaimable(achievement(2)));
    // Three difficulties of ten stages, so hard stage index 7 is found at 1 * 10 + 7 = 17.
    std::vector<int> stars(30, 0);
    stars[17] = 1;
    save().setZoneStars(1, stars);
    EXPECT_TRUE(quests().isClaimable(achievement(2)));

    EXPECT_FALSE(quests().isClaimable(achievement(3)));
    // Writing the save is enough; no report to the quest manager is needed.
    save().setInt(SaveKey::Level, 20);
    EXPECT_TRUE(quests().isClaimable(achievement(3)));
    EXPECT_EQ(quests().getProgressText(achievement(3)), "20/20");
    EXPECT_EQ(quests().getDescription(achievement(0)), "Do it 50 times");
    // The stage and the level quest. Nothing was reported, so the counted quests are still at
    // zero.
    EXPECT_EQ(quests().countClaimable(), 2);
}

TEST_F(QuestManagerTest, ADailyClaimCountsForTheDailyClaimAchievement)
{
    quests().updateQuest(QuestItemType::BattlesFinished, 1);
    EXPECT_TRUE(quests().claimQuest(1, QuestType::Daily));
    EXPECT_EQ(gold(), 30);
    // claimQuest itself reports the claim, without a call from the test.
    EXPECT_EQ(achievement(4).progress, 1);
}

TEST_F(QuestManagerTest, ANewDayResetsTheDailiesBeforeCountingTheReport)
{
    quests().updateQuest(QuestItemType::EnemiesKilled, 12);
    ASSERT_TRUE(quests().claimQuest(0, QuestType::Daily));
    quests().updateQuest(QuestItemType::EnemiesKilled, 5);
    // The claim cut 12 to the target of 10, and 5 more kills make 15.
    EXPECT_EQ(daily(0).progress, 15);
    EXPECT_EQ(daily(0).currentLevel, 1);
    engine::Clock::shared().advance(86400.0);
    // The reset has to come before the count. The other way round, these 4 kills would be wiped
    // along with yesterday's progress.
    quests().updateQuest(QuestItemType::EnemiesKilled, 4);
    EXPECT_EQ(daily(0).currentLevel, 0);
    EXPECT_EQ(daily(0).progress, 4);
    EXPECT_FALSE(daily(0).done);
    // Achievements never reset.
    EXPECT_EQ(achievement(0).progress, 12 + 5 + 4);
    restart();
    EXPECT_EQ(daily(0).progress, 4);
}

TEST_F(QuestManagerTest, ShortAndLongStoredBooks)
{
    // One record only: the other quests start at zero; a level beyond the
    // last marks the quest done.
    SaveManager::Bytes bytes = {7, 0, 0, 0, 9, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3};
    save().setData(SaveKey::MainQuest, bytes);
    restart();
    // The bytes are read as little-endian pairs of progress and level: 7 and 9, then 1 and 0. The
    // last three bytes are too few for another record, so quest 2 starts at zero.
    EXPECT_EQ(achievement(0).progress, 7);
    EXPECT_TRUE(achievement(0).done);
    EXPECT_EQ(achievement(0).currentLevel, 0);
    EXPECT_EQ(achievement(1).progress, 1);
    EXPECT_EQ(achievement(2).progress, 0);
}

}  // namespace
}  // namespace vellmoor
