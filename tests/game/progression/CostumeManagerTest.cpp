/*
 * Covers the costume table, buying with gems, wearing, and trials that lend a costume for five
 * battles. The tests act through CostumeManager and check the results in the save, in the gem
 * balance and in the dialog shown on a refusal. A lent costume counts as owned while its trial
 * runs, and a purchase turns it into a permanent one.
 */
#include "game/progression/CostumeManager.h"

#include "tests/game/progression/ProgressionTestSupport.h"

namespace vellmoor {
namespace {

class CostumeManagerTest : public vtest::ProgressionTest {
protected:
    void SetUp() override
    {
        ProgressionTest::SetUp();
        costumes().load();
    }
    static CostumeManager& costumes() { return CostumeManager::getInstance(); }
    static std::vector<int> owned() { return save().getIntVec(SaveKey::UnlockedCostumes, ""); }
};

TEST_F(CostumeManagerTest, TableLooksAndCostumeZeroBonus)
{
    EXPECT_EQ(costumes().getCostumeSize(), 3u);
    EXPECT_EQ(costumes().getCostume(0).hp, 10);
    EXPECT_EQ(costumes().getCostume(1).gemUnlock, 60);
    EXPECT_EQ(costumes().findCostume(PlayerType::Archer, 1)->spd, 10);
    EXPECT_EQ(costumes().findCostume(PlayerType::Archer, 3), nullptr);
    // Costume indices start at 0 while skin and thumbnail names start at 1, so index 2 gives
    // "skin_3".
    EXPECT_EQ(CostumeManager::getSkinName(2), "skin_3");
    EXPECT_EQ(CostumeManager::getThumbnailName(PlayerType::BladeDancer, 0), "cos-blade-dancer-1");
    EXPECT_EQ(costumes().getLocalizedName(1), "Knight");
}

TEST_F(CostumeManagerTest, UnlockWithGemsThenWear)
{
    setGems(150);
    EXPECT_FALSE(costumes().wear(2));  // not owned
    // Costume 2 costs 150 gems, exactly the balance set above. The second argument is the shop tab
    // that a refusal dialog opens, so it plays no part here.
    EXPECT_TRUE(costumes().unlockWithGems(2, 5));
    EXPECT_EQ(gems(), 0);
    EXPECT_TRUE(costumes().isOwned(2));
    EXPECT_EQ(balanceEvents, 1);
    EXPECT_TRUE(costumes().wear(2));
    // The list has one slot per hero. The fixture loaded the swordman, hero 0, so the first slot
    // changes.
    EXPECT_EQ(save().getIntVec(SaveKey::PlayerCostumes, ""), (std::vector<int>{2, 0, 0, 0, 0}));
    // Owned for good: not sold a second time.
    setGems(500);
    EXPECT_FALSE(costumes().unlockWithGems(2, 5));
    EXPECT_EQ(gems(), 500);
}

TEST_F(CostumeManagerTest, TooFewGemsShowsTheErrorWhoseConfirmOpensTheShopTab)
{
    setGems(120);
    int openedTab = -1;
    // The event carries a pointer to an int, and the listener copies the value out while the event
    // is being handled.
    engine::RefPtr<engine::EventListenerCustom> tabs = engine::EventListenerCustom::create(
        "EVENT_OPEN_COMMON_TAB",
        [&openedTab](engine::EventCustom* e) { openedTab = *static_cast<int*>(e->getUserData()); });
    dispatcher().addEventListenerWithFixedPriority(tabs.get(), 1);
    EXPECT_FALSE(costumes().unlockWithGems(2, 5));
    EXPECT_EQ(gems(), 120);
    EXPECT_FALSE(costumes().isOwned(2));
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->getText(), "No gems for costume");
    confirmTopDialog();
    EXPECT_EQ(openedTab, 5);
    dispatcher().removeEventListener(tabs.get());
}

TEST_F(CostumeManagerTest, FiveBattleTrialEndsOnTheFifthWornBattle)
{
    costumes().startTrial(1);
    EXPECT_EQ(costumes().getTrialBattles(1), 5);
    ASSERT_TRUE(costumes().wear(1));
    for (int battle = 1; battle <= 4; ++battle) costumes().reduceTrialTime(1);
    EXPECT_EQ(costumes().getTrialBattles(1), 1);
    EXPECT_TRUE(costumes().isOwned(1));
    // The count goes from 1 to 0, which takes the costume back and puts costume 0 on the hero.
    costumes().reduceTrialTime(1);
    EXPECT_EQ(costumes().getTrialBattles(1), 0);
    EXPECT_FALSE(costumes().isOwned(1));
    EXPECT_EQ(costumes().getWornCostume(), 0);
}

TEST_F(CostumeManagerTest, ALentCostumeNotWornDoesNotCountDown)
{
    costumes().startTrial(1);
    costumes().reduceTrialTime(1);
    EXPECT_EQ(costumes().getTrialBattles(1), 5);
}

TEST_F(CostumeManagerTest, BuyingDuringATrialKeepsItForGood)
{
    costumes().startTrial(1);
    ASSERT_TRUE(costumes().wear(1));
    costumes().reduceTrialTime(2);
    setGems(60);
    // isOwned is already true for a lent costume, yet the purchase must go through.
    EXPECT_TRUE(costumes().unlockWithGems(1, 5));
    EXPECT_EQ(costumes().getTrialBattles(1), 0);
    // Costume 1 appears twice, after one trial and one purchase, so code reading this list must
    // accept duplicates.
    EXPECT_EQ(owned(), (std::vector<int>{0, 1, 1}));
    for (int i = 0; i < 10; ++i) costumes().reduceTrialTime(1);
    EXPECT_TRUE(costumes().isOwned(1));
    EXPECT_EQ(costumes().getWornCostume(), 1);
}

}  // namespace
}  // namespace vellmoor
