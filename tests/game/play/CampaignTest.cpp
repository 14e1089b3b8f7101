#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/director/Director.h"
#include "engine/textures/TextureCache.h"
#include "game/app/HeadlessBoot.h"
#include "game/play/Campaign.h"
#include "game/progression/CostumeManager.h"
#include "game/progression/PowerUpManager.h"
#include "game/progression/SaveKey.h"
#include "game/progression/SaveManager.h"
#include "game/progression/Wallet.h"
#include "game/screens/AllyLayer.h"
#include "game/screens/SelectCharacterLayer.h"
#include "tests/game/app/BootedGameTest.h"

namespace {

using vellmoor::Campaign;
using vellmoor::PlayerType;

// The shipped game booted headless on a fresh save; each test plays the
// first stage or two of the campaign with what its wallet was given.
class CampaignTest : public vtest::BootedGameTest {
protected:
    void TearDown() override
    {
        engine::TextureCache::shared().waitForPendingLoads();
        frames(1);
        BootedGameTest::TearDown();
    }

    static Campaign::Report play(int stages, PlayerType hero = PlayerType::Swordman)
    {
        Campaign::Options options;
        options.hero = hero;
        options.zones = 1;
        options.stages = stages;
        return Campaign(options).play();
    }
};

TEST_F(CampaignTest, GemsInHandBuyAndWearTheNextCostumesOnTheCostumeTab)
{
    // The gems for the swordman's two costumes to buy, and a few to spare.
    const vellmoor::CostumeManager& costumes = vellmoor::CostumeManager::getInstance();
    const vellmoor::Costume* first = costumes.findCostume(PlayerType::Swordman, 1);
    const vellmoor::Costume* second = costumes.findCostume(PlayerType::Swordman, 2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    constexpr int spare = 7;
    vellmoor::Wallet::addGems(first->gemUnlock + second->gemUnlock + spare);
    // One costume before each stage, the cheaper first.
    const Campaign::Report report = play(2);
    ASSERT_TRUE(report.finished) << report.stopped;
    EXPECT_EQ(report.costumesBought, 2);
    EXPECT_EQ(costumes.getWornCostume(), 2);
    EXPECT_EQ(vellmoor::Wallet::gems(), spare);
}

TEST_F(CampaignTest, GoldBuysOneAllyABreakEquipsTheStrongestAndLevelsItToTheHero)
{
    vellmoor::Wallet::addGold(200000);
    const Campaign::Report report = play(2);
    ASSERT_TRUE(report.finished) << report.stopped;
    // Before each of the two stages the next ally: the archer, then the mage.
    EXPECT_EQ(report.alliesBought, 2);
    EXPECT_TRUE(vellmoor::AllyLayer::isUnlocked(0));
    EXPECT_TRUE(vellmoor::AllyLayer::isUnlocked(1));
    EXPECT_FALSE(vellmoor::AllyLayer::isUnlocked(2));
    vellmoor::SaveManager& save = vellmoor::SaveManager::getInstance();
    EXPECT_EQ(save.getInt(vellmoor::SaveKey::SelectedAlly, -1), 1);
    // Levelled while below the hero's level on entry to the second stage.
    EXPECT_GE(vellmoor::AllyLayer::allyLevel(1), 2);
    EXPECT_LE(vellmoor::AllyLayer::allyLevel(1), save.getInt(vellmoor::SaveKey::Level, 1));
}

TEST_F(CampaignTest, AnOrdinaryStageGetsTheEarningBoostsOnlyAndTheFightBoostsAreKept)
{
    const int all[] = {0, 1, 2, 3, 4};
    vellmoor::SaveManager::getInstance().loadData(PlayerType::Swordman);  // power-ups are the hero's own
    vellmoor::Wallet::addPowerUps(all, 5, 1);
    const Campaign::Report report = play(1);  // stage 1-1, won at the first attempt
    ASSERT_TRUE(report.finished) << report.stopped;
    ASSERT_EQ(report.stages.size(), 1u);
    ASSERT_EQ(report.stages[0].attempts, 1);
    EXPECT_EQ(report.powerUpsUsed, 2);
    EXPECT_EQ(vellmoor::PowerUpManager::getInstance().getOwnedCounts(), (std::vector<int>{1, 1, 1, 0, 0}));
}

TEST_F(CampaignTest, TheChosenHeroIsBoughtOnTheCharacterSelectOnceItsPriceIsInHand)
{
    // The price and a little over: a saving swordman still buys his skills.
    const int price = vellmoor::SelectCharacterLayer::_prices[static_cast<int>(PlayerType::Mage)].gold;
    vellmoor::Wallet::addGold(price + 5000);
    const Campaign::Report report = play(1, PlayerType::Mage);
    ASSERT_TRUE(report.finished) << report.stopped;
    EXPECT_EQ(report.heroBoughtAt, 0);  // before the swordman played a stage
    ASSERT_EQ(report.stages.size(), 1u);
    EXPECT_EQ(report.stages[0].hero, PlayerType::Mage);
    EXPECT_TRUE(report.stages[0].won);
    EXPECT_TRUE(vellmoor::SelectCharacterLayer::isUnlocked(static_cast<int>(PlayerType::Mage)));
    EXPECT_EQ(vellmoor::SaveManager::getInstance().getCurrentPlayer(), PlayerType::Mage);
}

TEST_F(CampaignTest, WithoutThePriceTheSwordmanPlaysAndSaves)
{
    const Campaign::Report report = play(1, PlayerType::Archer);
    // One zone's stage cannot pay for the archer: the run says so.
    EXPECT_FALSE(report.finished);
    EXPECT_NE(report.stopped.find("before the archer could be bought"), std::string::npos) << report.stopped;
    ASSERT_EQ(report.stages.size(), 1u);
    EXPECT_EQ(report.stages[0].hero, PlayerType::Swordman);
    EXPECT_EQ(report.alliesBought, 0);
}

}  // namespace
