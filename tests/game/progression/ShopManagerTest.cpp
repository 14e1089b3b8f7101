/*
 * Drives the shop from catalogue to payout: an item is checked, confirmed in a dialog if it costs
 * gems, charged, and its effects are applied through the save and costume managers. Sales and
 * video waits depend on the engine clock, which the tests move forward instead of waiting. Items
 * without a price answer their callback at once, while gem purchases answer only after
 * confirmTopDialog(). Sale state has to be stored before the shop loads, because loading decides
 * whether a new day has begun.
 */
#include "game/progression/ShopManager.h"

#include <map>

#include "engine/core/Clock.h"
#include "tests/game/progression/ProgressionTestSupport.h"

namespace vellmoor {
namespace {

// Fixture ids: 1 free gems (once), 2 sale gems (tab 3, once), 3 heroes 1 and
// 3 for 50 gems (once), 4 gold pack for 4 gems, 5 power-up crate, 6 video
// gold, 7 costume package for 20 gems (once).
class ShopManagerTest : public vtest::ProgressionTest {
protected:
    // The base setup opens the store that the lines below write to. The sale values must be in
    // place before shop().load(), which would otherwise draw a new sale and replace the 40
    // percent.
    void SetUp() override
    {
        ProgressionTest::SetUp();
        CostumeManager::getInstance().load();
        save().setInt(SaveKey::ShopSalePercent, 40);
        // Not a new day for the sale: the stored 40 percent stays.
        store().setStringForKey("login_day", "1/1/2026");
        // The sale started an hour ago.
        store().setStringForKey("START_SALE_TIME", std::to_string(engine::Clock::shared().nowSeconds() - 3600));
        shop().load();
    }
    static ShopManager& shop() { return ShopManager::getInstance(); }
    static void restart()
    {
        // Only the shop is rebuilt; save manager and store carry on, so ownership must be found
        // again from saved values.
        ShopManager::reset();
        shop().load();
    }
    // Buys an item and answers what the callback said (-1: not called yet).
    static int buy(int id)
    {
        int answer = -1;
        // The callback refers to a local variable, so use buy() only for items that settle or are
        // refused during the call, not for those that leave a dialog open.
        shop().buyItem(id, [&answer](bool ok) { answer = ok ? 1 : 0; });
        return answer;
    }
};

TEST_F(ShopManagerTest, CatalogueByTabWithTheSaleSuffix)
{
    EXPECT_EQ(shop().getItemIdsByTab(ShopItemTab::Packages), (std::set<int>{3, 5, 7}));
    // The suffix is the bonus amount: 40 percent of the base 100 gems is 40.
    EXPECT_EQ(shop().getItemById(2).name, "Sale Gems + 40 Gems");
    EXPECT_EQ(shop().getItemById(1).name, "Free Gems");
    EXPECT_EQ(shop().getItemById(2).salePercent, 40);
    EXPECT_EQ(shop().getItemById(1).salePercent, 0);
    EXPECT_EQ(shop().getItemById(4).getEffectValue(ShopEffect::AddGold), 500);
    EXPECT_EQ(shop().getItemById(4).getEffectValue(ShopEffect::AddGem), 0);
}

// The sale item pays 100 + 40 = 140 gems. The free pack then adds a plain 100, making 240, so the
// percentage does not spread to other items.
TEST_F(ShopManagerTest, SaleBonusOnTheSpecialOfferOnly)
{
    EXPECT_EQ(buy(2), 1);
    EXPECT_EQ(gems(), 140);
    EXPECT_EQ(buy(1), 1);
    EXPECT_EQ(gems(), 240);
}

TEST_F(ShopManagerTest, TheSpecialOfferEndsWithItsSale)
{
    // A sale lasts three hours and this one began an hour ago, so two more hours reach its end
    // exactly. At 0 seconds left it is already over.
    engine::Clock::shared().advance(2 * 3600.0);
    EXPECT_EQ(shop().getSaleSecondsLeft(), 0);
    EXPECT_EQ(shop().buyItem(2, nullptr), ShopManager::PurchaseResult::SaleOver);
    EXPECT_EQ(gems(), 0);
    EXPECT_FALSE(shop().getItemById(2).purchased);
}

// The single draws probe the edges of the ranges: 6 and 14 both give 50 percent, while 5 and 15
// beside them give 20.
TEST_F(ShopManagerTest, SaleBonusDraw)
{
    struct Case {
        int r, percent;
    };
    for (const Case& c : {Case{0, 20}, Case{3, 70}, Case{5, 20}, Case{6, 50}, Case{14, 50}, Case{15, 20}, Case{16, 40},
                          Case{36, 30}, Case{55, 20}, Case{99, 20}, Case{100, 20}}) {
        EXPECT_EQ(ShopManager::bonusPercentForDraw(c.r), c.percent) << c.r;
    }
    std::map<int, int> chances;
    // Both ends are included, so there are 101 draws, and the counts add up: 4 + 9 + 19 + 19 + 50
    // = 101.
    for (int r = 0; r <= 100; ++r) ++chances[ShopManager::bonusPercentForDraw(r)];
    EXPECT_EQ(chances, (std::map<int, int>{{70, 4}, {50, 9}, {40, 19}, {30, 19}, {20, 50}}));
}

TEST_F(ShopManagerTest, ANewDayDrawsANewSaleAndGivesBackTheOnlineGifts)
{
    save().setInt(SaveKey::OnlineReward, 3);
    save().setInt(SaveKey::FreeSpinSlot, 1);
    engine::Clock::shared().advance(86400.0);
    // The clock alone changes nothing; the new day is noticed when the shop loads.
    restart();
    const int percent = save().getInt(SaveKey::ShopSalePercent, 0);
    // The percentage is drawn at random, so the test can only check that it is one of the possible
    // values.
    EXPECT_TRUE(percent == 20 || percent == 30 || percent == 40 || percent == 50 || percent == 70) << percent;
    EXPECT_EQ(save().getInt(SaveKey::OnlineReward, -1), 0);
    EXPECT_EQ(save().getInt(SaveKey::FreeSpinSlot, -1), 0);
    EXPECT_EQ(shop().getSaleSecondsLeft(), 3 * 3600);
    engine::Clock::shared().advance(3 * 3600.0);
    EXPECT_EQ(shop().getSaleSecondsLeft(), 0);
}

TEST_F(ShopManagerTest, GemPurchaseAsksFirstAndTakesTheExactPrice)
{
    setGems(50);
    int answer = -1;
    EXPECT_EQ(shop().buyItem(3, [&answer](bool ok) { answer = ok; }), ShopManager::PurchaseResult::Confirming);
    // Still -1: the callback must stay silent until the player decides.
    EXPECT_EQ(answer, -1);
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->getText(), "Buy this item?");
    confirmTopDialog();
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(gems(), 0);
    // Hero 0 is unlocked from the start; the item adds heroes 1 and 3.
    EXPECT_EQ(save().getIntVec(SaveKey::UnlockedPlayers, ""), (std::vector<int>{0, 1, 3}));
}

// The purchased mark has to block a second sale both in the running shop and after a reload. The
// gems follow: 200 - 50 = 150, and the free pack brings them to 250.
TEST_F(ShopManagerTest, AOnceOnlyItemBoughtTwice)
{
    setGems(200);
    shop().buyItem(3, nullptr);
    confirmTopDialog();
    EXPECT_EQ(gems(), 150);
    EXPECT_TRUE(shop().getItemById(3).purchased);
    // Refused at once, before any dialog, and nothing is spent.
    EXPECT_EQ(buy(3), 0);
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_EQ(gems(), 150);
    // Owned after a restart too; the free once-only pack likewise.
    EXPECT_EQ(buy(1), 1);
    restart();
    EXPECT_TRUE(shop().getItemById(3).purchased);
    EXPECT_TRUE(shop().getItemById(1).purchased);
    EXPECT_EQ(buy(1), 0);
    EXPECT_EQ(gems(), 250);
    EXPECT_EQ(save().getIntVec(SaveKey::UnlockedPlayers, ""), (std::vector<int>{0, 1, 3}));
}

TEST_F(ShopManagerTest, TooFewGemsRefusesAndADialogLeftOpenCannotOverspend)
{
    setGems(3);
    EXPECT_EQ(buy(4), 0);
    EXPECT_EQ(gems(), 3);
    EXPECT_EQ(topDialog(), nullptr);
    // The balance drops while the confirmation is open: the confirm refuses.
    setGems(4);
    int answer = -1;
    shop().buyItem(4, [&answer](bool ok) { answer = ok; });
    // The balance was enough when the dialog opened, so the price has to be checked again on
    // confirmation. Otherwise 2 - 4 would leave a negative balance.
    setGems(2);
    confirmTopDialog();
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(gems(), 2);
    EXPECT_EQ(gold(), 0);
    // A repeatable item sells again and again.
    setGems(8);
    shop().buyItem(4, nullptr);
    confirmTopDialog();
    shop().buyItem(4, nullptr);
    confirmTopDialog();
    EXPECT_EQ(gems(), 0);
    // Two packs at 4 gems use up all 8 and pay 500 gold each.
    EXPECT_EQ(gold(), 1000);
}

TEST_F(ShopManagerTest, EveryEffectKindAndItsDescription)
{
    save().setIntVec(SaveKey::PowerUps, {0, 1, 0, 3, 0});
    EXPECT_EQ(buy(5), 1);
    // The crate adds 2 to each of the five counts rather than setting them.
    EXPECT_EQ(powerUps(), (std::vector<int>{2, 3, 2, 5, 2}));
    setGems(20);
    shop().buyItem(7, nullptr);
    confirmTopDialog();
    EXPECT_TRUE(CostumeManager::getInstance().isOwned(2));
    EXPECT_EQ(gold(), 1000);
    EXPECT_TRUE(AppUtils::isNoAds());
    const std::string description = shop().getItemById(7).getEffectDescription();
    EXPECT_NE(description.find("You will receive:"), std::string::npos);
    EXPECT_NE(description.find("\nCostume Paladin"), std::string::npos);
    EXPECT_NE(description.find("\n1000 Gold"), std::string::npos);
    EXPECT_NE(description.find("\nNo ads"), std::string::npos);
    // The description includes the sale bonus, so it promises the 140 gems that are actually paid.
    EXPECT_EQ(shop().getItemById(2).getEffectDescription(), "You will receive:\n140 Gems");
    EXPECT_EQ(shop().getItemById(5).getEffectDescription(), "You will receive:\n+2 of every power-up");
    // Unlocking heroes adds no line of its own, which leaves only the heading.
    EXPECT_EQ(shop().getItemById(3).getEffectDescription(), "You will receive:");
}

TEST_F(ShopManagerTest, ACostumePackageGoesToItsHero)
{
    // A package for the mage bought while the swordman is current dresses the mage.
    ShopItem item = shop().getItemById(7);
    item.forPlayer = static_cast<int>(PlayerType::Mage);
    item.effects = {{ShopEffect::UnlockCostume, 1}};
    item.applyEffects(false);
    EXPECT_EQ(save().getCurrentPlayer(), PlayerType::Swordman);
    // isOwned() answers for the current hero, so the mage's costume shows up only after his
    // records are loaded.
    EXPECT_FALSE(CostumeManager::getInstance().isOwned(1));
    save().loadData(PlayerType::Mage);
    EXPECT_TRUE(CostumeManager::getInstance().isOwned(1));
}

TEST_F(ShopManagerTest, VideoItemRefusesASecondVideoWithinThreeHours)
{
    // The entry holds the time at which the next video is allowed, in clock seconds, not a
    // remaining duration.
    store().setStringForKey("AdsCountDown", std::to_string(engine::Clock::shared().nowSeconds() + 3600));
    EXPECT_EQ(shop().watchVideoItem(6), ShopManager::PurchaseResult::VideoNotReady);
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->getText(), "Next video at 13:00.");
    closeDialogs();
    // One second past the hour, so the stored time lies clearly behind the clock.
    engine::Clock::shared().advance(3601.0);
    EXPECT_EQ(shop().getVideoReadyTime(), 0);
    // No advertising service here: the video pays nothing and nothing is granted.
    EXPECT_EQ(shop().watchVideoItem(6), ShopManager::PurchaseResult::Confirming);
    EXPECT_EQ(gold(), 0);
    // Item 4 is sold for gems, so it cannot be claimed by watching a video.
    EXPECT_EQ(shop().watchVideoItem(4), ShopManager::PurchaseResult::Failed);
}

// The whole text has to match: a currency sign, optionally after a short prefix such as "US", then
// digits, a point and exactly two decimals. Spaces at either place tried, a comma, or a missing
// part make it invalid.
TEST(ShopItemPrice, StorePriceTexts)
{
    const std::map<std::string, bool> cases = {{"$0.99", true},   {"US$12.49", true}, {"\u20ac4.99", true},
                                               {"", false},       {"0.99", false},    {"$", false},
                                               {"$0.9", false},   {"$.99", false},    {"$1,99", false},
                                               {"$ 0.99", false}, {"$0.99 ", false},  {"USD$1.00", false}};
    for (const auto& [text, valid] : cases) EXPECT_EQ(ShopItem::isPriceText(text), valid) << '"' << text << '"';
}

// An item counts as sold for money when it has no gem price and is not paid for by a video. Each
// step changes one field to show that either condition alone is enough to rule it out.
TEST(ShopItemPrice, OnlyMoneyArticlesAreStorePriced)
{
    ShopItem item;
    item.type = ShopItem::_kindOnce;
    EXPECT_TRUE(item.isStorePriced());
    item.gem = 5;
    EXPECT_FALSE(item.isStorePriced());
    item.gem = 0;
    item.type = ShopItem::_kindVideo;
    EXPECT_FALSE(item.isStorePriced());
}

}  // namespace
}  // namespace vellmoor
