/*
 * Drives the menu screens of the booted game through their own methods and buttons, and compares
 * what the player would see with what the save then holds. A test usually writes the save first,
 * creates the screen, puts it on the shared LayerManager with show() or pushLayer(), acts on it,
 * and then reads labels, visibility and the top layer by node name. The order matters, since save,
 * managers and clock are singletons that a screen may already read while it is built. Purchases
 * are tried at the exact price and one short of it, so that both sides of the limit are covered.
 * The reel's drum shape is checked without booting the game.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Label.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "game/app/HeadlessBoot.h"
#include "game/common/GameEvents.h"
#include "game/common/StatsManager.h"
#include "game/progression/CostumeManager.h"
#include "game/progression/DailyRewardManager.h"
#include "game/progression/QuestManager.h"
#include "game/progression/SaveManager.h"
#include "game/progression/ShopManager.h"
#include "game/progression/Skill.h"
#include "game/progression/SkillManager.h"
#include "game/screens/AllyLayer.h"
#include "game/screens/CommonLayer.h"
#include "game/screens/CostumeLayer.h"
#include "game/screens/DailyRewardLayer.h"
#include "game/screens/MenuScreens.h"
#include "game/screens/OnlineRewardLayer.h"
#include "game/screens/QuestLayer.h"
#include "game/screens/ScreenNodes.h"
#include "game/screens/SelectCharacterLayer.h"
#include "game/screens/SettingsLayer.h"
#include "game/screens/ShopLayer.h"
#include "game/screens/SkillLayer.h"
#include "game/screens/SlotNode.h"
#include "game/screens/SlotRewardLayer.h"
#include "game/services/AppUtils.h"
#include "game/ui/DialogLayer.h"
#include "game/ui/LanguageManager.h"
#include "game/ui/LayerManager.h"
#include "tests/game/app/BootedGameTest.h"
#include "tests/game/ui/UiTestSupport.h"

namespace vellmoor {
namespace {

// The game booted headless on the shipped content with its menu screens
// installed, on a fresh save of the swordman.
class MenuScreensTest : public vtest::BootedGameTest {
protected:
    void SetUp() override
    {
        BootedGameTest::SetUp();
        // A failed ASSERT in the base leaves only the base's SetUp, so without this check the
        // lines below would go on working with a game that did not boot.
        if (HasFatalFailure()) return;
        save().loadData(PlayerType::Swordman);
        // Counts the announcements that a balance changed. The listener is registered under
        // listenerOwner because the lambda captures this fixture and must be removable by that
        // owner before the fixture goes.
        engine::Director::getInstance().getEventDispatcher().addCustomEventListener(
            GameEvents::UpdateCommonText, [this](engine::EventCustom*) { ++balanceEvents; }, listenerOwner.get());
    }
    void TearDown() override
    {
        // Comes first, so that no event sent during the rest of the teardown reaches the counter.
        engine::Director::getInstance().getEventDispatcher().removeEventListenersForTarget(listenerOwner.get());
        // Texture loads still under way are finished, and one more frame is run, while the engine
        // is still up; the base class takes it down afterwards.
        engine::TextureCache::shared().waitForPendingLoads();
        frames(1);
        BootedGameTest::TearDown();
    }

    static SaveManager& save() { return SaveManager::getInstance(); }
    // Gives an empty name when no layer is open, so a comparison with a scene name fails instead
    // of reading through null.
    static std::string top()
    {
        BaseLayer* layer = LayerManager::getInstance().getTopLayer();
        return layer ? layer->getSceneName() : "";
    }
    // Null when the top layer is something other than a dialog, which is why the tests assert it
    // before they read its text.
    static DialogLayer* dialog() { return dynamic_cast<DialogLayer*>(LayerManager::getInstance().getTopLayer()); }
    static std::string text(engine::Node* root, const std::string& name)
    {
        auto* label = ScreenNodes::find<engine::Label>(root, name);
        return label ? label->getString() : "<none>";
    }
    // Hidden and missing nodes both give false. A false result therefore does not prove that the
    // node exists; where that matters, pair it with a check that the same name is shown in another
    // state.
    static bool shown(engine::Node* root, const std::string& name)
    {
        engine::Node* node = ScreenNodes::find(root, name);
        return node != nullptr && node->isVisible();
    }
    static std::string localised(const std::string& key) { return LanguageManager::getInstance().getString(key); }
    // Puts the layer up through setLayer and runs one frame before the test looks at it. A null
    // layer is recorded as a failure and handed back as null. The returned reference keeps the
    // screen alive for the caller, even after the LayerManager has moved on to another one.
    template <class T>
    static engine::RefPtr<T> show(engine::RefPtr<T> layer)
    {
        EXPECT_TRUE(layer);
        if (layer) LayerManager::getInstance().setLayer(layer.get(), nullptr);
        frames(1);
        return layer;
    }

    // Balance announcements since SetUp. Tests ask for none after a refusal and at least one after
    // a payment, leaving the exact number open.
    int balanceEvents = 0;
    // Belongs to no scene; it serves just as the key under which the listener is added and
    // removed.
    engine::RefPtr<engine::Node> listenerOwner = engine::Node::create();
};

TEST_F(MenuScreensTest, EveryMenuScreenIsInstalled)
{
    const MenuScreens& screens = MenuScreens::current();
    // Pairs each maker with the scene name its layer must report, so a maker wired to the wrong
    // screen shows up as a name mismatch.
    const std::vector<std::pair<std::string, MenuScreens::Maker>> makers = {
        {"SelectCharacter", screens.selectCharacter},
        {"Ally", screens.ally},
        {"Costume", screens.costume},
        {"Skill", screens.skill},
        {"Quest", screens.quest},
        {"Settings", screens.settings},
        {"DailyReward", screens.dailyReward},
        {"OnlineReward", screens.onlineReward},
        {"LuckyReward", screens.slotReward}};
    for (const auto& [scene, maker] : makers) {
        // Checked before the call below, so a maker that was not installed ends the test with its
        // scene name and is never invoked.
        ASSERT_TRUE(maker) << scene;
        engine::RefPtr<BaseLayer> layer = maker();
        ASSERT_TRUE(layer) << scene;
        EXPECT_EQ(layer->getSceneName(), scene);
    }
    // The shop's maker takes a tab and a popup flag, so it does not fit the table above. Tabs 0 to
    // 2 are asked for as pages and tab 3 as a popup, which shows that the flag reaches the layer.
    for (int tab = 0; tab < 4; ++tab) {
        engine::RefPtr<BaseLayer> shop = screens.shop(tab, tab == 3);
        ASSERT_TRUE(shop) << tab;
        EXPECT_EQ(shop->isPopup(), tab == 3);
    }
}

// Runs one purchase per round, in gold or in gems, with the purse either one short of the price or
// exactly at it. The exact price must succeed and leave 0; one less must change nothing but open
// the matching error dialog.
TEST_F(MenuScreensTest, AHeroIsBoughtOnlyWithItsWholePrice)
{
    struct Case {
        bool gems;
        int shortBy;
    };
    for (const Case& c : {Case{false, 1}, Case{false, 0}, Case{true, 1}, Case{true, 0}}) {
        SCOPED_TRACE(std::string(c.gems ? "gems" : "gold") + " short by " + std::to_string(c.shortBy));
        // Only hero 0 is owned at the start of a round. Without this, the hero bought in the
        // second round would already be unlocked in the third.
        save().setIntVec(SaveKey::UnlockedPlayers, {0});
        const int price = c.gems ? SelectCharacterLayer::_prices[2].gems : SelectCharacterLayer::_prices[2].gold;
        // The other currency is set to 0, so a purchase charged to the wrong purse cannot pass.
        // With a price of 500 and shortBy 1, the purse holds 499 of the currency under test and
        // nothing of the other.
        save().setInt(SaveKey::PlayerGold, c.gems ? 0 : price - c.shortBy);
        save().setInt(SaveKey::PlayerGem, c.gems ? price - c.shortBy : 0);
        engine::RefPtr<SelectCharacterLayer> select = show(SelectCharacterLayer::create());
        select->onItemClicked(2);
        // A hero not yet owned shows the purchase node in place of the select button; after a
        // purchase the two swap, as checked further down.
        EXPECT_TRUE(shown(select.get(), "unlockNode"));
        EXPECT_FALSE(shown(select.get(), "selectButton"));
        const bool bought = c.gems ? select->unlockWithGems() : select->unlockWithGold();
        EXPECT_EQ(bought, c.shortBy == 0);
        if (c.shortBy > 0) {
            ASSERT_NE(dialog(), nullptr);
            EXPECT_EQ(dialog()->getText(),
                      localised(c.gems ? "key_notice_buy_player_error2" : "key_notice_buy_player_error1"));
            // The refused cases have shortBy 1, so price - 1 is the untouched balance. The default
            // of -1 keeps a missing entry from passing as a real amount.
            EXPECT_EQ(save().getInt(c.gems ? SaveKey::PlayerGem : SaveKey::PlayerGold, -1), price - 1);
            EXPECT_FALSE(SelectCharacterLayer::isUnlocked(2));
        } else {
            // The select screen is still on top, so the successful purchase opened no dialog over
            // it.
            EXPECT_EQ(top(), "SelectCharacter");
            EXPECT_EQ(save().getInt(c.gems ? SaveKey::PlayerGem : SaveKey::PlayerGold, -1), 0);
            EXPECT_TRUE(SelectCharacterLayer::isUnlocked(2));
            EXPECT_TRUE(shown(select.get(), "selectButton"));
            EXPECT_FALSE(shown(select.get(), "unlockNode"));
        }
    }
}

TEST_F(MenuScreensTest, TheCharacterSelectShowsLevelOneStatsAndSelectsAnOwnedHero)
{
    // The save is put at level 7 on purpose: the hp shown below must still be that of level 1, so
    // a screen that used the saved level would fail wherever the two differ.
    save().setInt(SaveKey::Level, 7);
    engine::RefPtr<SelectCharacterLayer> select = show(SelectCharacterLayer::create());
    EXPECT_EQ(select->getSelectedType(), 0);
    const Stats& levelOne = StatsManager::getInstance().getPlayerStats(PlayerType::Swordman, 1);
    EXPECT_EQ(text(select.get(), "hpText"), std::to_string(levelOne.getInt("hp", 0)));
    EXPECT_EQ(text(select.get(), "playerName"), localised("key_name_swordman"));
    // The story takes the place of the stats, hence one node shown and the other hidden.
    select->showStory(true);
    EXPECT_TRUE(shown(select.get(), "playerStory"));
    EXPECT_FALSE(shown(select.get(), "statsNode"));
    // Hero 0 is selected and already owned, so selecting it leads straight on to the common bar.
    select->select();
    EXPECT_EQ(top(), "Common");
}

// The back key must not end the game by itself. It opens a question, and the end is requested only
// once the yes button has been released.
TEST_F(MenuScreensTest, TheCharacterSelectsBackKeyAsksAndYesEndsTheRun)
{
    engine::RefPtr<SelectCharacterLayer> select = show(SelectCharacterLayer::create());
    select->onBackPressed();
    DialogLayer* question = dialog();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getText(), localised("key_notice_quit"));
    // Asking alone must leave the director running.
    EXPECT_FALSE(engine::Director::getInstance().isEndRequested());
    // Calls the button's release directly, as a finished tap would, without touch coordinates.
    question->getYesButton()->releaseUpEvent();
    frames(1);
    EXPECT_TRUE(engine::Director::getInstance().isEndRequested());
}

TEST_F(MenuScreensTest, AnAllyIsUnlockedWithGoldAndThenOffersToBeEquipped)
{
    // One gold below the price of ally 1, to be refused first and topped up later on the same
    // screen.
    save().setInt(SaveKey::PlayerGold, AllyLayer::_unlockPrices[1] - 1);
    engine::RefPtr<AllyLayer> allies = show(AllyLayer::create());
    EXPECT_EQ(allies->getSelectedAlly(), 0);  // none equipped: the first
    allies->onItemSelected(1);
    EXPECT_TRUE(shown(allies.get(), "unlockNode"));
    EXPECT_FALSE(allies->unlock());
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getText(), localised("key_unlock_ally_error"));
    EXPECT_EQ(save().getInt(SaveKey::PlayerGold, 0), AllyLayer::_unlockPrices[1] - 1);
    // A refused unlock must not announce a changed balance.
    EXPECT_EQ(balanceEvents, 0);

    // Now exactly the price, with the same layer still in use: unlock() has to read the purse
    // again and not rely on what it saw when the screen was built.
    save().setInt(SaveKey::PlayerGold, AllyLayer::_unlockPrices[1]);
    EXPECT_TRUE(allies->unlock());
    EXPECT_EQ(save().getInt(SaveKey::PlayerGold, -1), 0);
    EXPECT_GE(balanceEvents, 1);
    EXPECT_TRUE(AllyLayer::isUnlocked(1));
    EXPECT_TRUE(shown(allies.get(), "equipButton"));
    // Unlocking does not equip. The entry still reads -1, the value for no ally, until equip()
    // stores the index 1.
    EXPECT_EQ(save().getInt(SaveKey::SelectedAlly, -1), -1);
    allies->equip();
    EXPECT_EQ(save().getInt(SaveKey::SelectedAlly, -1), 1);
    EXPECT_TRUE(shown(allies.get(), "unequipButton"));
}

// The ally may rise only while it is below both the hero's level and the cap. Each round checks
// the offer, the notice, the result of upgrade(), the stored level and the gold against the same
// expectation.
TEST_F(MenuScreensTest, AnEquippedAllyLevelsUpOnlyBelowTheHerosLevelAndTheCap)
{
    save().setIntVec(SaveKey::UnlockedAllies, {0});
    save().setInt(SaveKey::SelectedAlly, 0);
    struct Case {
        int heroLevel;
        int allyLevel;
        bool offered;
        bool notice;
    };
    // At 5/5 the ally has caught up with the hero, so there is no offer but a notice saying what
    // is required. At 100/100 it is at the cap, where raising the hero would not help, so the
    // notice is empty too. At 6/5 the upgrade is offered and must work.
    for (const Case& c : {Case{5, 5, false, true}, Case{100, 100, false, false}, Case{6, 5, true, false}}) {
        SCOPED_TRACE(std::to_string(c.heroLevel) + "/" + std::to_string(c.allyLevel));
        save().setInt(SaveKey::Level, c.heroLevel);
        // Only the first ally's level varies; it is the one unlocked and equipped above.
        save().setIntVec(SaveKey::AllyLevels, {c.allyLevel, 1, 1});
        // Exactly the price of the next step, level times the price per level, so money is never
        // the reason for a refusal. In the 6/5 round that is five times the unit price, and 0 must
        // remain.
        save().setInt(SaveKey::PlayerGold, c.allyLevel * AllyLayer::_upgradePricePerLevel);
        engine::RefPtr<AllyLayer> allies = show(AllyLayer::create());
        EXPECT_EQ(shown(allies.get(), "upgradeNode"), c.offered);
        EXPECT_EQ(text(allies.get(), "requireText").empty(), !c.notice);
        EXPECT_EQ(allies->upgrade(), c.offered);
        EXPECT_EQ(AllyLayer::allyLevel(0), c.offered ? c.allyLevel + 1 : c.allyLevel);
        EXPECT_EQ(save().getInt(SaveKey::PlayerGold, -1),
                  c.offered ? 0 : c.allyLevel * AllyLayer::_upgradePricePerLevel);
    }
}

TEST_F(MenuScreensTest, ASkillAtTheCapIsNotSoldAgain)
{
    SkillManager& skills = SkillManager::getInstance();
    // This first layer serves to find out which skill the screen selects by itself, so that the
    // cap can be set for that very skill.
    engine::RefPtr<SkillLayer> layer = show(SkillLayer::create());
    ASSERT_GE(layer->getSelectedSkill(), 0);
    const auto index = static_cast<std::size_t>(layer->getSelectedSkill());
    std::vector<int> levels = save().getIntVec(SaveKey::SkillLevels, SaveManager::getDefaultText(SaveKey::SkillLevels));
    // Guards the write below, since the index comes from the screen and the list from the save.
    ASSERT_LT(index, levels.size());
    levels[index] = Skill::MAX_LEVEL;
    save().setIntVec(SaveKey::SkillLevels, levels);
    // Level and gold are made ample, so that neither of them can be the cause of the refusal.
    save().setInt(SaveKey::Level, 99);
    save().setInt(SaveKey::PlayerGold, 9999999);
    // Created anew, so that the screen is built from the raised level and not from the one the
    // first layer saw.
    layer = show(SkillLayer::create());
    EXPECT_FALSE(shown(layer.get(), "upgradeNode"));
    EXPECT_EQ(text(layer.get(), "noticeText"), localised("key_notice_max_level"));
    EXPECT_FALSE(layer->upgradeWithGold());
    // Neither the skill nor the purse may move: a sale past the cap would take gold or store a
    // level above MAX_LEVEL.
    EXPECT_EQ(skills.getSkillLevel(static_cast<unsigned>(index)), Skill::MAX_LEVEL);
    EXPECT_EQ(save().getInt(SaveKey::PlayerGold, 0), 9999999);
}

TEST_F(MenuScreensTest, ASkillWithoutPointsShowsTheMissingPointDialog)
{
    // Level and gold suffice here, which leaves the missing points as the thing to be refused.
    save().setInt(SaveKey::Level, 99);
    save().setInt(SaveKey::PlayerGold, 9999999);
    save().setIntVec(SaveKey::SkillPoints, {0, 0, 0, 0, 0});
    engine::RefPtr<SkillLayer> layer = show(SkillLayer::create());
    // The upgrade is still on offer without points; the refusal comes when it is pressed, together
    // with the dialog that says why.
    ASSERT_TRUE(shown(layer.get(), "upgradeNode"));
    EXPECT_FALSE(layer->upgradeWithGold());
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getText(), localised("key_upgrade_skill_error_3"));
    EXPECT_EQ(save().getInt(SaveKey::PlayerGold, 0), 9999999);
}

TEST_F(MenuScreensTest, AClaimedQuestIsNotPaidTwice)
{
    QuestManager& quests = QuestManager::getInstance();
    const std::vector<QuestItem>& daily = quests.getQuests(QuestType::Daily);
    ASSERT_FALSE(daily.empty());
    int index = -1;
    // Takes the first daily quest of either type, so the test does not depend on its place in the
    // content. The index stays -1 when there is none, and the ASSERT below stops the test.
    for (std::size_t i = 0; i < daily.size() && index < 0; ++i) {
        if (daily[i].type == QuestItemType::BattlesFinished || daily[i].type == QuestItemType::EnemiesKilled) {
            index = static_cast<int>(i);
        }
    }
    ASSERT_GE(index, 0);
    // A progress far beyond what the quest should ask; the next line confirms that it was enough.
    quests.updateQuest(daily[static_cast<std::size_t>(index)].type, 1000000);
    ASSERT_TRUE(quests.isClaimable(daily[static_cast<std::size_t>(index)]));
    engine::RefPtr<QuestLayer> layer = show(QuestLayer::create());
    EXPECT_EQ(layer->getShownList(), layer->getList(QuestType::Daily));
    // Gold and gems are added together because the reward may be paid in either, and the test only
    // needs to see the sum rise.
    const int before = save().getInt(SaveKey::PlayerGold, 0) + save().getInt(SaveKey::PlayerGem, 0);
    // Recording starts just before the claim and ends right after it, so the list holds the events
    // of this one claim and the exact count of one below makes sense.
    auto analytics = std::make_shared<vtest::RecordingAnalytics>();
    AppUtils::setAnalyticsService(analytics);
    EXPECT_TRUE(layer->claim(index, QuestType::Daily));
    AppUtils::setAnalyticsService(nullptr);
    const int after = save().getInt(SaveKey::PlayerGold, 0) + save().getInt(SaveKey::PlayerGem, 0);
    EXPECT_GT(after, before);
    // The achievement is reported by its title as the player reads it, not by its key.
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "unlock_achievement");
    ASSERT_EQ(analytics->events[0].parameters.size(), 1u);
    const std::string& key = daily[static_cast<std::size_t>(index)].title;
    EXPECT_EQ(std::get<std::string>(analytics->events[0].parameters[0].value), localised(key));
    // Makes sure the title really has a translation. If the lookup gave back the key itself, the
    // comparison above would pass without showing anything.
    EXPECT_NE(localised(key), key);
    EXPECT_GE(balanceEvents, 1);
    // The second claim is tried only if the quest is finished for good after the first; otherwise
    // a further claim could be legitimate.
    if (daily[static_cast<std::size_t>(index)].done) {
        EXPECT_FALSE(layer->claim(index, QuestType::Daily));
        EXPECT_EQ(save().getInt(SaveKey::PlayerGold, 0) + save().getInt(SaveKey::PlayerGem, 0), after);
    }
}

TEST_F(MenuScreensTest, TheFreeSpinIsGoneUntilTheNextDay)
{
    engine::RefPtr<SlotRewardLayer> slot = show(SlotRewardLayer::create());
    EXPECT_TRUE(shown(slot.get(), "btnFree"));
    ASSERT_TRUE(slot->spinFree());
    // A spin is under way after spinFree() returns, so a second call has to be refused for as long
    // as the reel runs.
    EXPECT_TRUE(slot->getSlotNode()->isRunning());
    EXPECT_FALSE(slot->spinFree());  // the reel runs
    // Waits for both the reel to stop and another layer to lie over the slot screen, because the
    // prize dialog need not appear in the same frame as the stop.
    ASSERT_TRUE(waitFor([&slot] { return !slot->getSlotNode()->isRunning() && top() != "LuckyReward"; }, 30.0f));
    ASSERT_NE(dialog(), nullptr);  // what was won
    EXPECT_FALSE(shown(slot.get(), "btnFree"));
    EXPECT_FALSE(slot->spinFree());
    // A newly made screen hides the button too, so the used spin is kept outside the layer. The
    // temporary reference lives until the whole check is done, so its pointer stays valid.
    EXPECT_FALSE(shown(SlotRewardLayer::create().get(), "btnFree"));
    // A new day gives it back.
    DailyRewardManager::getInstance().resetOnlineReward();
    // Again a new layer, which must find the spin available after the reset.
    EXPECT_TRUE(shown(SlotRewardLayer::create().get(), "btnFree"));
}

// Lays out six items in a reel of known size, lets it run to a chosen item and checks that this
// item ends up at the centre, first by position and then by the drum shading.
TEST_F(MenuScreensTest, TheReelStopsWithTheRewardItemInTheMiddle)
{
    engine::RefPtr<SlotNode> reel = SlotNode::create();
    reel->setAlignStyle(SlotNode::Align::Right);
    reel->setShowSize(engine::Size(500.0f, 100.0f));
    std::vector<engine::RefPtr<engine::Node>> items;
    // Six items of width 100 need 600, more than the 500 on show, so the reel has more pictures
    // than fit at once.
    for (int i = 0; i < 6; ++i) {
        items.push_back(engine::Node::create());
        items.back()->setContentSize(engine::Size(100.0f, 100.0f));
        reel->insertNode(items.back().get());
    }
    // Aligned right, the first item touches the right edge: its centre is at 500 - 50 = 450. The
    // next lies one item width further left, at 350.
    EXPECT_FLOAT_EQ(items[0]->getPositionX(), 450.0f);
    EXPECT_FLOAT_EQ(items[1]->getPositionX(), 350.0f);
    bool rewarded = false;
    reel->setRewardListener([&rewarded] { rewarded = true; });
    // Chosen before the turn starts, since the reel has to know where to stop.
    reel->setRewardItem(4);
    // The reel is placed in the running scene so that the frames run by waitFor() also move it.
    LayerManager::getInstance().getTopLayer()->addChild(reel.get());
    reel->startTurn();
    ASSERT_TRUE(waitFor([&rewarded] { return rewarded; }, 60.0f));
    // The middle of a 500 wide reel is 250. Half a unit is allowed because the position is the
    // outcome of an animation.
    EXPECT_NEAR(items[4]->getPositionX(), 250.0f, 0.5f);
    EXPECT_EQ(reel->getCurrentItem(), 4u);
    // Drawn as a drum: the middle picture whole and lit, those towards the ends narrower and darker.
    EXPECT_NEAR(items[4]->getScaleX(), items[4]->getScaleY(), 0.01f);
    EXPECT_EQ(items[4]->getColor().r, 255);
    // The neighbours on either side of item 4, so the shading is checked in both directions from
    // the middle.
    for (int i : {3, 5}) {
        EXPECT_LT(items[static_cast<std::size_t>(i)]->getScaleX(), items[4]->getScaleX()) << i;
        EXPECT_LT(items[static_cast<std::size_t>(i)]->getColor().r, 255) << i;
    }
}

// Needs no booted game, because drumFace() is a static function of the offset alone. It walks
// outwards from the middle and compares each face with the one before.
TEST(SlotDrum, FacesNarrowAndDarkenTowardsTheEnds)
{
    // The offsets must stay in rising order for that comparison. They run from 0, the middle, to
    // 1, the end of the drum, and on to 1.6 to check that the lower bounds still hold further out.
    const float offsets[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.6f};
    SlotNode::DrumFace before = SlotNode::drumFace(0.0f);
    EXPECT_FLOAT_EQ(before.scaleX, 1.0f);
    EXPECT_FLOAT_EQ(before.brightness, 1.0f);
    for (std::size_t i = 1; i < std::size(offsets); ++i) {
        const SlotNode::DrumFace face = SlotNode::drumFace(offsets[i]);
        EXPECT_LE(face.scaleX, before.scaleX) << offsets[i];
        // The small margin lets two neighbouring faces be equally bright, as they may be once the
        // lower bound is reached, but not brighter.
        EXPECT_LT(face.brightness, before.brightness + 1e-6f) << offsets[i];
        EXPECT_GE(face.scaleX, SlotNode::_edgeScale) << offsets[i];
        EXPECT_GE(face.brightness, SlotNode::_edgeBrightness) << offsets[i];
        // Both sides of the middle alike.
        EXPECT_FLOAT_EQ(SlotNode::drumFace(-offsets[i]).scaleX, face.scaleX) << offsets[i];
        // Each face becomes the measure for the next offset.
        before = face;
    }
    // The lower bound alone would also be met by a drum that hardly narrows, so the end face must
    // be under half width as well.
    EXPECT_LT(SlotNode::drumFace(1.0f).scaleX, 0.5f);
}

TEST_F(MenuScreensTest, ChoosingALanguageRelabelsTheMenusWithoutARestart)
{
    engine::RefPtr<SettingsLayer> settings = SettingsLayer::create();
    ASSERT_TRUE(settings);
    // Pushed as a popup over what is already open, so that closing the language list leaves the
    // settings on top.
    LayerManager::getInstance().pushLayer(settings.get(), true, nullptr);
    settings->chooseLanguage();
    EXPECT_TRUE(shown(settings.get(), "languageNode"));
    auto* list = ScreenNodes::find<engine::ListView>(settings.get(), "lvLanguage");
    ASSERT_NE(list, nullptr);
    // One row for each language the manager knows, so a language added there must also turn up in
    // the list.
    EXPECT_EQ(static_cast<int>(list->getItemCount()), LanguageManager::getInstance().getLanguageCount());
    // The language in use: the list closes, nothing else.
    settings->onLanguageChosen(static_cast<int>(LanguageEn));
    EXPECT_FALSE(shown(settings.get(), "languageNode"));
    EXPECT_EQ(top(), "Settings");

    // A different language does more than close the list: it becomes the current one and the menus
    // are built again.
    settings->onLanguageChosen(static_cast<int>(LanguageJp));
    EXPECT_EQ(LanguageManager::getInstance().getCurrentLanguage(), LanguageJp);
    // Through a loading screen back to the common bar and its home page (the
    // first entry's offers may lie over them).
    ASSERT_TRUE(waitFor([] { return LayerManager::getInstance().getLayerByName("Main") != nullptr; }, 30.0f));
    const std::string shop = LanguageManager::getInstance().getString("key_tab_shop");
    // Shows that the new text differs from the English one. If both were the same, the title check
    // below would also pass for a tab that was never relabelled.
    EXPECT_NE(shop, "Shop");
    auto* tab = ScreenNodes::find<engine::Button>(LayerManager::getInstance().getLayerByName("Common"), "go-shop");
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->getTitleText(), shop);
    // The manager is shared, so English is put back before the test ends.
    LanguageManager::getInstance().setLanguage(LanguageEn);
}

// Opened as a popup on one tab, the shop shows that tab's list alone, without the button to the
// gems tab, and its close button takes it off the stack.
TEST_F(MenuScreensTest, TheShopAsAPopupShowsOneTabAndItsCloseButton)
{
    engine::RefPtr<ShopLayer> shop = ShopLayer::create(ShopItemTab::Gold, true);
    ASSERT_TRUE(shop);
    LayerManager::getInstance().pushLayer(shop.get(), true, nullptr);
    EXPECT_TRUE(shop->isPopup());
    EXPECT_EQ(shop->getShownList(), shop->getList(ShopItemTab::Gold));
    EXPECT_TRUE(shop->getList(ShopItemTab::Gold)->isVisible());
    EXPECT_FALSE(shop->getList(ShopItemTab::Gems)->isVisible());
    EXPECT_FALSE(shown(shop.get(), "buttonTabDiamond"));
    auto* close = ScreenNodes::find<engine::Widget>(shop.get(), "close");
    ASSERT_NE(close, nullptr);
    close->releaseUpEvent();
    // Asks just that the shop is gone, whatever lay beneath it.
    EXPECT_NE(top(), "Shop");
}

// Goes through the tabs that may hold articles sold for real money and checks that the buy button
// carries the price text from the catalogue and not the general buy label.
TEST_F(MenuScreensTest, EveryMoneyArticleShowsItsStorePrice)
{
    engine::RefPtr<ShopLayer> shop = show(ShopLayer::create(ShopItemTab::Gems, false));
    ASSERT_TRUE(shop);
    ShopManager& catalogue = ShopManager::getInstance();
    // Counts the rows that were really checked. Without it the test would pass if the loop skipped
    // everything.
    int priced = 0;
    for (const ShopItemTab tab : {ShopItemTab::Gems, ShopItemTab::Packages}) {
        for (int id : catalogue.getItemIdsByTab(tab)) {
            const ShopItem& item = catalogue.getItemById(id);
            engine::Node* row = ScreenNodes::find(shop->getList(tab), "item-" + std::to_string(id));
            // Skips articles without a row in this list, those not priced by the store, and
            // one-time articles already bought.
            if (row == nullptr || !item.isStorePriced() || (item.isOnce() && item.purchased)) continue;
            auto* button = ScreenNodes::find<engine::Button>(row, "buyButton");
            ASSERT_NE(button, nullptr) << id;
            EXPECT_EQ(button->getTitleText(), item.info) << id;
            EXPECT_NE(button->getTitleText(), localised("key_button_buynow")) << id;
            ++priced;
        }
    }
    EXPECT_GT(priced, 0);
}

TEST_F(MenuScreensTest, TheSpecialOfferCountsDownAndThenClosesItsSale)
{
    // Sets the sale's start three hours less 30 seconds back, 10800 - 30 = 10770 seconds ago,
    // which leaves 30 seconds of a three hour sale. It must be stored before the shop is created,
    // which then finds a sale already running.
    engine::KeyValueStore::shared().setStringForKey(
        ShopManager::_saleStartKey,
        std::to_string(static_cast<long long>(engine::Clock::shared().nowSeconds()) - (3 * 3600 - 30)));
    engine::RefPtr<ShopLayer> shop = ShopLayer::create(ShopItemTab::SpecialOffer, true);
    ASSERT_TRUE(shop);
    LayerManager::getInstance().pushLayer(shop.get(), true, nullptr);
    EXPECT_EQ(text(shop.get(), "textTime"), ScreenNodes::format(localised("key_sale_ends"), std::string("00:00:30")));
    // Sixty frames make a second, so this runs 31 seconds: one more than the 30 left, to be past
    // the end and not exactly on it.
    for (int i = 0; i < 31 * 60; ++i) frames(1);
    // The remaining time stops at 0 and does not turn negative.
    EXPECT_EQ(shop->getSaleSecondsLeft(), 0);
    EXPECT_EQ(text(shop.get(), "textTime"), localised("key_sale_ended"));
}

TEST_F(MenuScreensTest, TheWeeklyTimeTakesADayOffOnce)
{
    // 25 hours are 90000 seconds. Less one day of 86400 that leaves 3600, shown as one hour.
    EXPECT_EQ(DailyRewardLayer::weekTimeText(25 * 3600), "01:00:00");
    // One second short of a day, so nothing is taken off and the time is shown as it is.
    EXPECT_EQ(DailyRewardLayer::weekTimeText(86399), "23:59:59");
}

// Claiming the weekly costume has to take the calendar off the stack and leave the dialog on top,
// and it uses up the claim.
TEST_F(MenuScreensTest, TheWeeklyClaimClosesTheCalendarBeforeItsDialog)
{
    // A week ending in an hour: the trial costume can be claimed.
    const auto now = static_cast<long long>(engine::Clock::shared().now());
    // The end of the week is stored as text in seconds, 3600 from now, and before the calendar is
    // created.
    engine::KeyValueStore::shared().setStringForKey("WeeklyReward", std::to_string(now + 3600));
    engine::RefPtr<DailyRewardLayer> daily = DailyRewardLayer::create();
    ASSERT_TRUE(daily);
    LayerManager::getInstance().pushLayer(daily.get(), true, nullptr);
    ASSERT_TRUE(DailyRewardManager::getInstance().canClaimWeekly());
    ASSERT_TRUE(daily->claimWeekly());
    ASSERT_NE(dialog(), nullptr);
    // The reference held by the test keeps the layer alive, so its pointer can still be looked up
    // after it has left the stack.
    EXPECT_FALSE(LayerManager::getInstance().isLayerInStack(daily.get()));
    EXPECT_FALSE(DailyRewardManager::getInstance().canClaimWeekly());
}

TEST_F(MenuScreensTest, TodaysCalendarGiftIsClaimedOnce)
{
    engine::RefPtr<DailyRewardLayer> daily = DailyRewardLayer::create();
    ASSERT_TRUE(daily);
    LayerManager::getInstance().pushLayer(daily.get(), true, nullptr);
    const int gold = save().getInt(SaveKey::PlayerGold, 0);
    const int gems = save().getInt(SaveKey::PlayerGem, 0);
    ASSERT_TRUE(daily->claimToday());
    ASSERT_NE(dialog(), nullptr);
    // The gift may be something other than gold or gems. Adding the received entry makes the sum
    // change in that case as well, provided the claim was recorded.
    EXPECT_NE(save().getInt(SaveKey::PlayerGold, 0) + save().getInt(SaveKey::PlayerGem, 0) +
                  save().getInt(SaveKey::DailyRewardReceived, 0),
              gold + gems);
    // Tried on a new calendar, so the refusal has to come from what was stored and not from
    // something the first layer remembers.
    EXPECT_FALSE(DailyRewardLayer::create()->claimToday());
}

TEST_F(MenuScreensTest, AfterTheFifthOnlineGiftEveryGiftIsChecked)
{
    // Five gifts taken is the end of the row, so none of them may still show a waiting time.
    save().setInt(SaveKey::OnlineReward, 5);
    engine::RefPtr<OnlineRewardLayer> online = OnlineRewardLayer::create();
    ASSERT_TRUE(online);
    for (int i = 1; i <= 5; ++i) {
        // The gift nodes are numbered from 1, not from 0.
        engine::Node* gift = ScreenNodes::find(online.get(), "gift-" + std::to_string(i));
        ASSERT_NE(gift, nullptr);
        EXPECT_TRUE(shown(gift, "iconCheck")) << i;
        EXPECT_FALSE(shown(gift, "timeBg")) << i;
    }
}

// Starts on the worn costume, where there is nothing to change to, nothing to buy and no
// difference to draw, then moves to one that is not owned and tries to buy it without gems.
TEST_F(MenuScreensTest, TheWornCostumeIsCentredWithoutChangeBars)
{
    engine::RefPtr<CostumeLayer> costumes = show(CostumeLayer::create());
    EXPECT_EQ(costumes->getSelectedIndex(), 0);
    EXPECT_FALSE(shown(costumes.get(), "changeButton"));
    EXPECT_FALSE(shown(costumes.get(), "unlockNode"));
    // Each stat has two bars whose node names are built from its own, such as hpMore for a gain
    // and hpLess for a loss.
    for (const char* stat : {"hp", "atk", "def", "spd"}) {
        EXPECT_FALSE(shown(costumes.get(), std::string(stat) + "More")) << stat;
        EXPECT_FALSE(shown(costumes.get(), std::string(stat) + "Less")) << stat;
    }
    costumes->onItemSelected(1);
    // Not owned, so the purchase is offered and wearing it is not.
    EXPECT_TRUE(shown(costumes.get(), "unlockNode"));
    EXPECT_FALSE(shown(costumes.get(), "changeButton"));
    // The purse is emptied after the costume was selected; buySelected() must go by the balance at
    // the time of buying.
    save().setInt(SaveKey::PlayerGem, 0);
    EXPECT_FALSE(costumes->buySelected());
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(save().getInt(SaveKey::PlayerGem, -1), 0);
}

// Each stat row shows the hero's level one value plus the costume's bonus, and beside it the bonus
// compared with that of the worn costume.
TEST_F(MenuScreensTest, CostumeBarsCarryTheirValueAndTheSignedChange)
{
    engine::RefPtr<CostumeLayer> costumes = show(CostumeLayer::create());
    const Stats& base = StatsManager::getInstance().getPlayerStats(PlayerType::Swordman, 1);
    const CostumeManager& manager = CostumeManager::getInstance();
    const Costume& worn = manager.getCostume(0);
    // Index 0 is the worn costume itself, so all its changes are 0 and their texts must be empty;
    // the others give the differences.
    for (int index : {0, 1, 2}) {
        costumes->onItemSelected(index);
        const Costume& shownCostume = manager.getCostume(static_cast<unsigned>(index));
        const struct {
            const char* stat;
            int shown, worn;
        } rows[] = {{"hp", shownCostume.hp, worn.hp},
                    {"atk", shownCostume.atk, worn.atk},
                    {"def", shownCostume.def, worn.def},
                    {"spd", shownCostume.spd, worn.spd}};
        for (const auto& row : rows) {
            // The base is cut to a whole number before the bonus is added: 12.7 with a bonus of 5
            // gives 17.
            const int value = static_cast<int>(base.getFloat(row.stat, 0.0f)) + row.shown;
            EXPECT_EQ(text(costumes.get(), std::string(row.stat) + "Value"), std::to_string(value))
                << index << " " << row.stat;
            const int diff = row.shown - row.worn;
            // The plus has to be added by hand, while to_string brings the minus itself. With a
            // worn bonus of 10, a shown bonus of 25 gives "+15", one of 4 gives "-6", and one of
            // 10 gives an empty text.
            const std::string change = diff > 0 ? "+" + std::to_string(diff) : diff < 0 ? std::to_string(diff) : "";
            EXPECT_EQ(text(costumes.get(), std::string(row.stat) + "Text"), change) << index << " " << row.stat;
        }
    }
}

TEST_F(MenuScreensTest, ATabsTitleKeepsClearOfItsBadge)
{
    engine::RefPtr<CommonLayer> common = show(CommonLayer::create());
    auto* tab = ScreenNodes::find<engine::Button>(common.get(), "go-upgrade");
    engine::Node* badge = ScreenNodes::find(common.get(), "skillNotice");
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(badge, nullptr);
    // Kept to check later that the title returns to this size once the badge is gone.
    const float fullSize = tab->getTitleFontSize();
    // A title as long as the tab is wide, as a long word of some language is.
    tab->setTitleText("Fertigkeitenbaum");
    // The order matters: first the badge appears and the title has to make room, then the points
    // are gone and the same title must be back at its full size and in the middle.
    for (int points : {2, 0}) {
        save().setIntVec(SaveKey::SkillPoints, {points, 0, 0, 0, 0});
        common->checkUpgradeNotice();
        engine::Label* title = tab->getTitleRenderer();
        const engine::BoxRect box = tab->getBoundingBox();
        // The title's position is its centre inside the tab, so half its width is added to reach
        // the right edge. With the tab starting at 100, the centre at 80 and a width of 60, the
        // edge is at 210.
        const float right = box.getMinX() + title->getPositionX() + title->getContentSize().width * 0.5f;
        if (points > 0) {
            ASSERT_TRUE(badge->isVisible());
            EXPECT_LE(right, badge->getBoundingBox().getMinX());
            // Making room for the badge must not push the title out of the tab on the left.
            EXPECT_GT(box.getMinX() + title->getPositionX() - title->getContentSize().width * 0.5f, box.getMinX());
        } else {
            EXPECT_FALSE(badge->isVisible());
            EXPECT_EQ(tab->getTitleFontSize(), fullSize);
            EXPECT_FLOAT_EQ(title->getPositionX(), tab->getContentSize().width * 0.5f);
        }
    }
}

}  // namespace
}  // namespace vellmoor
