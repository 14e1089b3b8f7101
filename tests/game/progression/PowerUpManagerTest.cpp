/*
 * Checks taking power-ups into battle and buying them with gems. startBattle takes one flag per
 * kind, uses up one of each kind that is both flagged and owned, and remembers the selection for
 * later questions such as applyGold.
 */
#include "game/progression/PowerUpManager.h"

#include "tests/game/progression/ProgressionTestSupport.h"

namespace vellmoor {
namespace {

class PowerUpManagerTest : public vtest::ProgressionTest {
protected:
    void SetUp() override
    {
        ProgressionTest::SetUp();
        // startBattle reports to the quests, so their books are loaded first.
        QuestManager::getInstance().load();
        powerUps().load();
    }
    // Hides the fixture's own powerUps(), which returns the stored counts; the tests reach that
    // one by its qualified name.
    static PowerUpManager& powerUps() { return PowerUpManager::getInstance(); }
};

TEST_F(PowerUpManagerTest, StartingTakesOneOfEachOwnedFlaggedKind)
{
    save().setIntVec(SaveKey::PowerUps, {1, 0, 2, 0, 3});
    // Kinds 0, 2 and 4 are taken. Kind 1 is flagged but its count is 0, and kind 3 is neither
    // flagged nor owned.
    EXPECT_EQ(powerUps().startBattle({1, 1, 1, 0, 1}), 3);  // attack is not owned
    EXPECT_EQ(vtest::ProgressionTest::powerUps(), (std::vector<int>{0, 0, 1, 0, 2}));
    EXPECT_EQ(powerUps().getSelectedItems(), (std::vector<int>{1, 0, 1, 0, 1}));
    // Three kinds taken into battle: the report reaches the quest books.
    EXPECT_EQ(save().getData(SaveKey::MainQuest).size(), 6u * 8u);
}

TEST_F(PowerUpManagerTest, NothingOwnedNothingSelectedOrReported)
{
    save().setIntVec(SaveKey::PowerUps, {0, 0, 0, 0, 0});
    EXPECT_EQ(powerUps().startBattle({1, 1, 1, 1, 1}), 0);
    EXPECT_FALSE(powerUps().isSelected(0));
    // Without a selected boost the gold passes through unchanged.
    EXPECT_EQ(powerUps().applyGold(1000), 1000);
}

TEST_F(PowerUpManagerTest, BuyingWithAGem)
{
    setGems(1);
    EXPECT_TRUE(powerUps().buyWithGem(4));
    EXPECT_EQ(gems(), 0);
    EXPECT_EQ(vtest::ProgressionTest::powerUps()[4], 1);
    int opened = 0;
    EXPECT_FALSE(powerUps().buyWithGem(4, [&opened] { ++opened; }));
    EXPECT_EQ(vtest::ProgressionTest::powerUps()[4], 1);
    ASSERT_NE(topDialog(), nullptr);
    confirmTopDialog();
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace vellmoor
