/*
 * Plays the way from stage select through a battle to its result in a headless game, along with
 * the loading, home and pause screens. Battles take their stage from the shared StageManager, and
 * progress goes through the shared save, so the fixture puts both into a known state before a test
 * changes them. Time moves on through frames() and waitFor(), and battles are decided by key:
 * Enter loses, Space wins. After that the tests follow the top layer's name and compare the save
 * with what the screens show.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/KeyCode.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Label.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/Widget.h"
#include "game/app/HeadlessBoot.h"
#include "game/battle/GameLayer.h"
#include "game/battle/StageManager.h"
#include "game/common/Commons.h"
#include "game/common/GameEvents.h"
#include "game/progression/PowerUpManager.h"
#include "game/progression/SaveManager.h"
#include "game/screens/BattleRewards.h"
#include "game/screens/LoadingLayer.h"
#include "game/screens/LoadingResources.h"
#include "game/screens/LoadingTips.h"
#include "game/screens/MainLayer.h"
#include "game/screens/PauseLayer.h"
#include "game/screens/ResultLayer.h"
#include "game/screens/SaveMeLayer.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenNodes.h"
#include "game/screens/SelectStageLayer.h"
#include "game/services/AppUtils.h"
#include "game/ui/DialogLayer.h"
#include "game/ui/LanguageManager.h"
#include "game/ui/LayerManager.h"
#include "platform/ads/SimulatedAdService.h"
#include "tests/game/app/BootedGameTest.h"

namespace vellmoor {
namespace {

// The game booted headless on the shipped content, its screens installed by
// start-up, on a fresh save of the swordman.
class ScreensTest : public vtest::BootedGameTest {
protected:
    void SetUp() override
    {
        BootedGameTest::SetUp();
        // An ASSERT that failed in the base does not stop this function, so the booted state is
        // checked before the singletons are used.
        if (HasFatalFailure()) return;
        SaveManager::getInstance().loadData(PlayerType::Swordman);
        // Zone, stage and difficulty live in a singleton, so they are set to the first of each
        // here and not taken as given.
        StageManager& stages = StageManager::getInstance();
        stages.setCurrentZoneIndex(0);
        stages.setCurrentStageIndex(0);
        stages.setCurrentDiffIndex(0);
    }
    void TearDown() override
    {
        // Pending texture loads and one last frame are done with while the engine is still up,
        // before the base class ends it.
        engine::TextureCache::shared().waitForPendingLoads();
        frames(1);
        // A battle that was lost slows time down. A test that ends during that slow motion would
        // otherwise leave the director at the wrong speed.
        engine::Director::getInstance().setTimeScale(1.0f);
        BootedGameTest::TearDown();
    }

    // An empty name stands for no layer at all, so comparisons stay valid without a null check.
    static std::string top()
    {
        BaseLayer* layer = LayerManager::getInstance().getTopLayer();
        return layer ? layer->getSceneName() : "";
    }
    static SaveManager& save() { return SaveManager::getInstance(); }
    // Finds a widget by name and releases it as a finished tap would. The ASSERT leaves just this
    // helper: with a missing widget the test is marked as failed but its next line still runs.
    static void click(engine::Node* root, const std::string& name)
    {
        auto* widget = ScreenNodes::find<engine::Widget>(root, name);
        ASSERT_NE(widget, nullptr) << name;
        widget->releaseUpEvent();
    }
    // Creates the stage select at the time of the call, so a test that wants certain progress on
    // it has to write the save beforehand.
    engine::RefPtr<SelectStageLayer> openStageSelect()
    {
        engine::RefPtr<SelectStageLayer> layer = SelectStageLayer::create();
        LayerManager::getInstance().setLayer(layer.get(), nullptr);
        frames(1);
        return layer;
    }
    // Simulated adverts whose rewarded videos last five seconds, the first
    // one loaded.
    static std::shared_ptr<platform::SimulatedAdService> useFiveSecondVideos()
    {
        platform::SimulatedAdConfig config;
        config.loadDelay = 0.1f;
        config.videoDuration = 5.0f;
        auto ads = std::make_shared<platform::SimulatedAdService>(config);
        AppUtils::setAdService(ads);
        // Called after the service has been set, so that the start-up of the adverts works with
        // the simulated one.
        AppUtils::init();
        // Thirty frames are half a second, well over the load delay of 0.1 seconds, so the first
        // video is ready when this returns.
        frames(30);
        return ads;
    }
    // The stage index is set first because newBattle() takes no stage of its own. The result is a
    // plain pointer, null when no battle came up; a test that uses it after the screen may have
    // changed holds a reference beside it.
    GameLayer* startBattle(int stage)
    {
        StageManager::getInstance().setCurrentStageIndex(stage);
        ScreenFlow::newBattle();
        frames(1);
        return dynamic_cast<GameLayer*>(LayerManager::getInstance().getTopLayer());
    }
};

// On a fresh save stage 0 alone is open. Tapping the locked neighbour must leave the stage select
// as the single layer, while the open one brings up its reward screen and becomes the current
// stage.
TEST_F(ScreensTest, ALockedStageRefusesAndAnOpenOneOffersItsBattle)
{
    engine::RefPtr<SelectStageLayer> select = openStageSelect();
    EXPECT_TRUE(select->isStageOpen(0));
    EXPECT_FALSE(select->isStageOpen(1));
    select->onStageTapped(1);
    EXPECT_EQ(top(), "SelectStage");
    // Guards against something being put on the stack in answer to the locked stage.
    EXPECT_EQ(LayerManager::getInstance().getLayerCount(), 1u);
    select->onStageTapped(0);
    EXPECT_EQ(top(), "Reward");
    EXPECT_EQ(StageManager::getInstance().getCurrentStageIndex(), 0);
}

TEST_F(ScreensTest, ADifficultyNeverReachedRefusesWithItsDialog)
{
    engine::RefPtr<SelectStageLayer> select = openStageSelect();
    select->onDifficultyTapped(1);
    auto* dialog = dynamic_cast<DialogLayer*>(LayerManager::getInstance().getTopLayer());
    ASSERT_NE(dialog, nullptr);
    const std::string easy = LanguageManager::getInstance().getString("key_button_easy");
    // Looks for the name of the easy difficulty inside the message and leaves the rest of the
    // wording open.
    EXPECT_NE(dialog->getText().find(easy), std::string::npos) << dialog->getText();
    // Neither the screen nor the shared stage choice may have moved to the refused difficulty.
    EXPECT_EQ(select->getShownDifficulty(), 0);
    EXPECT_EQ(StageManager::getInstance().getCurrentDiffIndex(), 0);
}

// There is no zone before the first, so the back arrow is both disabled and tinted, while the
// forward arrow keeps its plain white.
TEST_F(ScreensTest, TheFirstZoneGreysItsBackArrow)
{
    engine::RefPtr<SelectStageLayer> select = openStageSelect();
    auto* previous = ScreenNodes::find<engine::Widget>(select.get(), "previousButton");
    auto* next = ScreenNodes::find<engine::Widget>(select.get(), "nextButton");
    ASSERT_NE(previous, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_NE(previous->getColor(), engine::ColorRGB(255, 255, 255));
    EXPECT_TRUE(next->isEnabled());
    EXPECT_EQ(next->getColor(), engine::ColorRGB(255, 255, 255));
}

TEST_F(ScreensTest, AStarChestOpensOnce)
{
    // Enough cleared stages with three stars each for the first chest, too
    // few for the second, which needs twice the stars.
    const int cleared = (SelectStageLayer::_starsPerChest + 2) / 3;
    // Confirms that reasoning for the real constant, since a very small value could reach the
    // second chest as well.
    ASSERT_LT(cleared * 3, 2 * SelectStageLayer::_starsPerChest);
    save().setIntVec(SaveKey::UnlockedStages, {cleared, -1, -1});
    save().setZoneStars(0, std::vector<int>(static_cast<std::size_t>(cleared), 3));
    // Starting from 1 and not 0 shows that the reward is added to the balance and does not replace
    // it.
    save().setInt(SaveKey::PlayerGem, 1);
    engine::RefPtr<SelectStageLayer> select = openStageSelect();
    EXPECT_EQ(select->getZoneStarTotal(), cleared * 3);
    auto* second = ScreenNodes::find<engine::Widget>(select->getChestNode(1), "button");
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->isEnabled());
    // A reached chest in its own colours; one not reached dimmed, still seen.
    EXPECT_EQ(ScreenNodes::find(select->getChestNode(0), "gift")->getColor(), engine::ColorRGB(255, 255, 255));
    // Neither black nor full brightness: the picture of the unreached chest has to stay
    // recognisable.
    const engine::ColorRGB dim = ScreenNodes::find(select->getChestNode(1), "gift")->getColor();
    EXPECT_GT(dim.r, 0);
    EXPECT_LT(dim.r, 255);

    // Opens the same chest twice. Both attempts bring up a dialog that is closed with its yes
    // button, but the expected balance is the same each time, so the second one must pay nothing.
    for (int attempt = 0; attempt < 2; ++attempt) {
        select->openChest(0);
        auto* dialog = dynamic_cast<DialogLayer*>(LayerManager::getInstance().getTopLayer());
        ASSERT_NE(dialog, nullptr);
        ASSERT_NE(dialog->getYesButton(), nullptr);
        dialog->getYesButton()->releaseUpEvent();
        frames(1);
        EXPECT_EQ(top(), "SelectStage");
        EXPECT_EQ(save().getInt(SaveKey::PlayerGem, 0), 1 + SelectStageLayer::chestReward(0)) << attempt;
    }
    // The reward is marked in the save as well as on the screen, where the chest shows as used and
    // its button no longer takes touches.
    const std::vector<int> rewards = save().getStarRewards(0);
    ASSERT_FALSE(rewards.empty());
    EXPECT_EQ(rewards[0], 1);
    engine::Node* chest = select->getChestNode(0);
    EXPECT_TRUE(ScreenNodes::find(chest, "used")->isVisible());
    EXPECT_FALSE(ScreenNodes::find<engine::Widget>(chest, "button")->isTouchEnabled());
}

// A lost battle leads by way of slow motion to the offer to go on. The offer stays until the
// player answers it, and declining it with the back key brings the defeat.
TEST_F(ScreensTest, TheSaveMeOfferWaitsUntilThePlayerClosesIt)
{
    GameLayer* battle = startBattle(0);
    ASSERT_NE(battle, nullptr);
    engine::Director::getInstance().getEventDispatcher().handleKeyPressed(engine::KeyCode::Enter);  // lose
    // Slow motion first (a fifth of the speed for a while).
    ASSERT_TRUE(waitFor([] { return top() == "SaveMe"; }, 15.0f));
    // The offer has no time limit: it is still there long after.
    EXPECT_FALSE(waitFor([] { return top() != "SaveMe"; }, 30.0f));
    // Back declines it; the defeat follows.
    engine::Director::getInstance().getEventDispatcher().handleKeyReleased(engine::KeyCode::Back);
    ASSERT_TRUE(waitFor([] { return top() == "Result"; }, 10.0f));
    auto* result = dynamic_cast<ResultLayer*>(LayerManager::getInstance().getTopLayer());
    ASSERT_NE(result, nullptr);
    // No stars for a defeat, so there is no way on to the next stage, only another try.
    EXPECT_EQ(result->getStars(), 0);
    EXPECT_FALSE(ScreenNodes::find(result, "nextButton")->isVisible());
    EXPECT_TRUE(ScreenNodes::find(result, "retryButton")->isVisible());
}

// Offers the first revival once with a single gem too few and once with exactly the price, and
// watches the button, the event sent to the battle, the layers and the purse.
TEST_F(ScreensTest, ARevivalNeedsItsPriceInGems)
{
    struct Case {
        int gems;
        bool revived;
    };
    const int price = SaveMeLayer::revivalPrice(0);
    for (const Case& c : {Case{price - 1, false}, Case{price, true}}) {
        SCOPED_TRACE(c.gems);
        save().setInt(SaveKey::PlayerGem, c.gems);
        // A new battle for each round, so that the second does not start from what the first left
        // behind.
        ASSERT_NE(startBattle(0), nullptr);
        std::vector<bool> saved;
        // Registered before the offer is pushed, so the top layer used as the listener's target is
        // the battle. The user data points to a bool, which is copied at once because the pointer
        // is only good for the length of the event.
        engine::Director::getInstance().getEventDispatcher().addCustomEventListener(
            GameEvents::CharacterSaved,
            [&saved](engine::EventCustom* e) { saved.push_back(*static_cast<bool*>(e->getUserData())); },
            LayerManager::getInstance().getTopLayer());
        engine::RefPtr<SaveMeLayer> saveMe = SaveMeLayer::create();
        LayerManager::getInstance().pushLayer(saveMe.get(), true, nullptr);
        ASSERT_NE(saveMe->getGemButton(), nullptr);
        EXPECT_EQ(saveMe->getGemButton()->isEnabled(), c.revived);
        // Whatever the battle offers, a button that cannot be paid stays off.
        saveMe->enableButtons(true, true);
        EXPECT_EQ(saveMe->getGemButton()->isEnabled(), c.revived);
        // Tries both the button and the method behind it. With too few gems neither may do
        // anything. With the exact price the second attempt must not revive again, which is why
        // exactly one event is expected below.
        click(saveMe.get(), "gemButton");
        saveMe->payWithGems();
        frames(1);
        if (c.revived) {
            EXPECT_EQ(top(), "Game");
            EXPECT_EQ(saved, std::vector<bool>{true});
            // The purse held just the price, so 0 is left.
            EXPECT_EQ(save().getInt(SaveKey::PlayerGem, -1), 0);
        } else {
            // Nothing happens: no dialog, no shop, nothing paid, no revival.
            EXPECT_EQ(top(), "SaveMe");
            // The battle and the offer over it, and nothing more.
            EXPECT_EQ(LayerManager::getInstance().getLayerCount(), 2u);
            EXPECT_TRUE(saved.empty());
            EXPECT_EQ(save().getInt(SaveKey::PlayerGem, -1), c.gems);
        }
    }
}

TEST_F(ScreensTest, AVideoWatchedToItsEndRevivesHoweverLateItIsClosed)
{
    const std::shared_ptr<platform::SimulatedAdService> ads = useFiveSecondVideos();
    // The video has to be loaded before the battle is lost, because the test relies on the watch
    // button working.
    ASSERT_TRUE(AppUtils::isVideoLoaded());

    GameLayer* battle = startBattle(0);
    ASSERT_NE(battle, nullptr);
    // Keeps the battle alive for the checks after the video, whatever happens to the layers in
    // between.
    engine::RefPtr<GameLayer> keep(battle);
    engine::Director::getInstance().getEventDispatcher().handleKeyPressed(engine::KeyCode::Enter);  // lose
    ASSERT_TRUE(waitFor([] { return top() == "SaveMe"; }, 15.0f));
    click(LayerManager::getInstance().getTopLayer(), "watchButton");
    ASSERT_TRUE(ads->isShowingRewardedVideo());
    // The video pays after five seconds; the player closes it after twelve.
    // The wait overlay stays over the offer all that time.
    for (int second = 0; second < 12; ++second) {
        // One second for each round. From the fifth on the reward is earned but the video is still
        // open, so for the remaining seconds neither the offer nor the battle may come forward.
        frames(60);
        ASSERT_TRUE(ads->isShowingRewardedVideo()) << second;
        EXPECT_EQ(top(), "Waiting") << second;
    }
    ads->closeAdvert();
    frames(2);
    EXPECT_EQ(top(), "Game");
    // The defeat is taken back: the battle has no outcome and does not count as ended.
    EXPECT_EQ(battle->getModel().getOutcome(), GameLayer::Outcome::None);
    EXPECT_FALSE(battle->getModel().isGameEnded());
    // The battle goes on: no defeat, no result.
    EXPECT_FALSE(waitFor([] { return top() == "Result"; }, 6.0f));
    // The advert setup is global, so it is reset before the test ends.
    AppUtils::reset();
}

TEST_F(ScreensTest, AVideoClosedEarlyLeavesTheOfferOpen)
{
    const std::shared_ptr<platform::SimulatedAdService> ads = useFiveSecondVideos();
    ASSERT_NE(startBattle(0), nullptr);
    engine::Director::getInstance().getEventDispatcher().handleKeyPressed(engine::KeyCode::Enter);  // lose
    ASSERT_TRUE(waitFor([] { return top() == "SaveMe"; }, 15.0f));
    auto* saveMe = dynamic_cast<SaveMeLayer*>(LayerManager::getInstance().getTopLayer());
    ASSERT_NE(saveMe, nullptr);
    click(saveMe, "watchButton");
    // One second out of five, so the video is closed before it has paid.
    frames(60);
    ads->closeAdvert();
    frames(2);
    EXPECT_EQ(top(), "SaveMe");
    // The offer itself stays open, but the video cannot be started a second time.
    EXPECT_FALSE(saveMe->getWatchButton()->isEnabled());
    AppUtils::reset();
}

// A restart asked for during the victory must not lose the win. The old battle stays on top at
// first, and the new one follows once the first clear has been kept.
TEST_F(ScreensTest, ARestartKeyDuringTheVictoryWaitsForTheWinToBeStored)
{
    GameLayer* battle = startBattle(0);
    ASSERT_NE(battle, nullptr);
    // Also makes the comparison of pointers below reliable: as long as the old battle exists, a
    // new one cannot be given the same address.
    engine::RefPtr<GameLayer> keep(battle);
    engine::EventDispatcher& keys = engine::Director::getInstance().getEventDispatcher();
    keys.handleKeyPressed(engine::KeyCode::Space);  // win
    frames(30);
    // R within the victory's delay: the battle stays until its win is kept.
    keys.handleKeyPressed(engine::KeyCode::R);
    // Both halves of the key are sent, so the request is made whichever of them the battle listens
    // to.
    keys.handleKeyReleased(engine::KeyCode::R);
    frames(2);
    EXPECT_EQ(LayerManager::getInstance().getTopLayer(), battle);
    // A restart is recognised by a battle on top that is not the old one; waiting for the scene
    // name would succeed at once.
    ASSERT_TRUE(waitFor(
        [battle] {
            auto* game = dynamic_cast<GameLayer*>(LayerManager::getInstance().getTopLayer());
            return game != nullptr && game != battle;
        },
        20.0f));
    // The first clear is stored: its stars and the next stage open.
    const std::vector<int> stars = save().getZoneStars(0);
    ASSERT_FALSE(stars.empty());
    EXPECT_GE(stars[0], 1);
    // The text is the default for a missing entry. It gives 0 in first place, so a clear that was
    // never stored fails here and at(0) still finds an element.
    EXPECT_EQ(save().getIntVec(SaveKey::UnlockedStages, "0,-1,-1").at(0), 1);
    EXPECT_GT(save().getInt(SaveKey::PlayerGold, 0), 0);
    // The next stage is open now, but the restart repeats the one just played.
    EXPECT_EQ(StageManager::getInstance().getCurrentStageIndex(), 0);
}

// Storing and paying happen at the win itself, before any banner or result screen. The result
// screen shown later may only report the amount.
TEST_F(ScreensTest, AWinIsStoredTheMomentItHappensAndPaidOnce)
{
    GameLayer* battle = startBattle(0);
    ASSERT_NE(battle, nullptr);
    engine::RefPtr<GameLayer> keep(battle);
    const int gold = save().getInt(SaveKey::PlayerGold, 0);
    engine::Director::getInstance().getEventDispatcher().handleKeyPressed(engine::KeyCode::Space);  // win
    // Kept short on purpose: a win stored only at the end of the victory delay would not be there
    // yet.
    frames(2);
    // Still the battle, its banner not yet shown: a window closed now keeps the win.
    EXPECT_EQ(LayerManager::getInstance().getTopLayer(), battle);
    const std::vector<int> stars = save().getZoneStars(0);
    ASSERT_FALSE(stars.empty());
    EXPECT_GE(stars[0], 1);
    EXPECT_EQ(save().getIntVec(SaveKey::UnlockedStages, "0,-1,-1").at(0), 1);
    const int paid = save().getInt(SaveKey::PlayerGold, 0);
    EXPECT_GT(paid, gold);
    // The result screen shows what was stored and pays nothing more.
    ASSERT_TRUE(waitFor([] { return top() == "Result"; }, 20.0f));
    auto* result = dynamic_cast<ResultLayer*>(LayerManager::getInstance().getTopLayer());
    ASSERT_NE(result, nullptr);
    // The amount shown equals what the purse gained at the win, and the next check shows that
    // nothing was added since.
    EXPECT_EQ(result->getGold(), paid - gold);
    EXPECT_EQ(save().getInt(SaveKey::PlayerGold, 0), paid);
}

// Retry has to give a new battle on the same stage, without the kills of the old one and without
// the power-up chosen before.
TEST_F(ScreensTest, RetryFromPauseStartsTheSameStageAfresh)
{
    GameLayer* first = startBattle(1);
    ASSERT_NE(first, nullptr);
    // Holding the old battle keeps its address taken, so the comparison with the new pointer
    // cannot be fooled.
    engine::RefPtr<GameLayer> keep(first);
    frames(120);
    // Selects the first power-up so that there is something for the retry to clear.
    PowerUpManager::getInstance().setSelectedItems({1, 0, 0, 0, 0});
    engine::Director::getInstance().getEventDispatcher().handleKeyReleased(engine::KeyCode::Back);
    ASSERT_EQ(top(), "Pause");
    click(LayerManager::getInstance().getTopLayer(), "retryButton");
    auto* again = dynamic_cast<GameLayer*>(LayerManager::getInstance().getTopLayer());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);
    // Both the pause screen and the old battle are gone from the stack.
    EXPECT_EQ(LayerManager::getInstance().getLayerCount(), 1u);
    EXPECT_EQ(StageManager::getInstance().getCurrentStageIndex(), 1);
    EXPECT_EQ(again->getModel().getOutcome(), GameLayer::Outcome::None);
    EXPECT_EQ(again->getModel().getKillCount(), 0);
    EXPECT_FALSE(PowerUpManager::getInstance().isSelected(0));
}

TEST_F(ScreensTest, ResumeFromPauseGoesOnWithTheSameBattle)
{
    GameLayer* battle = startBattle(0);
    ASSERT_NE(battle, nullptr);
    // The same key opens and closes the pause. While it is open the battle stays in the stack but
    // does not run.
    engine::Director::getInstance().getEventDispatcher().handleKeyReleased(engine::KeyCode::Back);
    ASSERT_EQ(top(), "Pause");
    EXPECT_FALSE(battle->isRunning());
    engine::Director::getInstance().getEventDispatcher().handleKeyReleased(engine::KeyCode::Back);
    // Compared by pointer, since a freshly started battle would carry the same scene name.
    EXPECT_EQ(LayerManager::getInstance().getTopLayer(), battle);
    EXPECT_TRUE(battle->isRunning());
}

TEST_F(ScreensTest, AFirstClearOpensWhatComesNextAndAReplayOpensNothing)
{
    StageManager& stages = StageManager::getInstance();
    // Taken from the content, so the case of the zone's last stage holds for any number of stages.
    const int last = stages.getCurrentZone().getStageCount() - 1;
    struct Case {
        const char* what;
        int stage;
        std::vector<int> zonesBefore, stagesBefore, zonesAfter, stagesAfter;
    };
    // A first clear of stage 0 moves the first stage entry from 0 to 1. Clearing the last stage
    // moves the first zone entry on to 1, starts its stages again at 0 and turns the second stage
    // entry from -1 to 0. In the replay stage 3 is already open, so clearing stage 0 leaves all
    // entries as they were.
    const std::vector<Case> cases = {
        {"first clear", 0, {0, 0, 0}, {0, -1, -1}, {0, 0, 0}, {1, -1, -1}},
        {"zone's last stage", last, {0, 0, 0}, {last, -1, -1}, {1, 0, 0}, {0, 0, -1}},
        {"replay", 0, {0, 0, 0}, {3, -1, -1}, {0, 0, 0}, {3, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Progress and the current stage are set before settle() runs, because the outcome depends
        // on both and the previous round has changed them.
        save().setIntVec(SaveKey::UnlockedZones, c.zonesBefore);
        save().setIntVec(SaveKey::UnlockedStages, c.stagesBefore);
        stages.setCurrentZoneIndex(0);
        stages.setCurrentStageIndex(c.stage);
        const int gold = save().getInt(SaveKey::PlayerGold, 0);
        engine::RefPtr<ResultLayer> result = ResultLayer::create(BattleRewards::settle(10, 20, 3));
        ASSERT_TRUE(result);
        EXPECT_EQ(save().getIntVec(SaveKey::UnlockedZones, ""), c.zonesAfter);
        EXPECT_EQ(save().getIntVec(SaveKey::UnlockedStages, ""), c.stagesAfter);
        // The battle's gold and the stage's reward are paid.
        EXPECT_EQ(save().getInt(SaveKey::PlayerGold, 0), gold + result->getGold());
        // The battle itself earned 20, so anything above that comes from the stage's reward.
        EXPECT_GT(result->getGold(), 20);
    }
}

// With no stars the 20 gold from the battle is still paid, but no stage reward is added and the
// fresh save's progress stays as it is.
TEST_F(ScreensTest, ALostBattleChangesNoProgressButPaysWhatWasEarned)
{
    const int gold = save().getInt(SaveKey::PlayerGold, 0);
    engine::RefPtr<ResultLayer> result = ResultLayer::create(BattleRewards::settle(10, 20, 0));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->getGold(), 20);
    EXPECT_EQ(save().getInt(SaveKey::PlayerGold, 0), gold + 20);
    EXPECT_EQ(save().getIntVec(SaveKey::UnlockedStages, ""), (std::vector<int>{0, -1, -1}));
}

TEST_F(ScreensTest, ALoadingScreenLoadsItsListOnceThenRunsItsCompletionOnce)
{
    int completions = 0;
    float progressAtCompletion = 0.0f;
    // Declared before it is filled because the completion captures it by reference. That works
    // since the completion runs in later frames, after the assignment below.
    engine::RefPtr<LoadingLayer> loading;
    loading = LoadingLayer::create(LoadingType::Menu, [&] {
        ++completions;
        progressAtCompletion = loading->getProgress();
    });
    ASSERT_TRUE(loading);
    LayerManager::getInstance().setLayer(loading.get(), nullptr);
    // The back key does nothing here.
    engine::Director::getInstance().getEventDispatcher().handleKeyReleased(engine::KeyCode::Back);
    EXPECT_EQ(top(), "Loading");
    ASSERT_TRUE(waitFor([&] { return completions > 0; }, 20.0f));
    // A few more frames give a completion that fires repeatedly the chance to show itself.
    frames(5);
    EXPECT_EQ(completions, 1);
    // Read inside the completion, so this shows that everything was loaded when it ran and not
    // merely some time later.
    EXPECT_FLOAT_EQ(progressAtCompletion, 1.0f);
    // No ally chosen: the list ends with the hero's picture.
    ASSERT_FALSE(loading->getImageList().empty());
    // rfind with position 0 asks whether the picture's name begins with the hero's name.
    EXPECT_EQ(loading->getImageList().back().rfind(Commons::getPlayerName(PlayerType::Swordman), 0), 0u);
    // A second loading screen reuses the lists.
    engine::RefPtr<LoadingLayer> second = LoadingLayer::create(LoadingType::Battle, nullptr);
    ASSERT_TRUE(second);
    // Still one filling after a second layer of another type, so the lists are built once and
    // shared.
    EXPECT_EQ(LoadingResources::getInstance().getFillCount(), 1);
}

TEST_F(ScreensTest, TheOnlineGiftBadgeShowsOnceItsTenMinutesHavePassed)
{
    const long long now = static_cast<long long>(vtest::HeadlessEngine::_defaultTime);
    // Starts the wait 590 seconds back. Ten minutes are 600, so 10 seconds are left when the page
    // opens.
    engine::KeyValueStore::shared().setStringForKey(MainLayer::_onlineStartKey, std::to_string(now - 590));
    engine::RefPtr<MainLayer> main = MainLayer::create();
    ASSERT_TRUE(main);
    LayerManager::getInstance().setLayer(main.get(), nullptr);
    engine::Node* notice = ScreenNodes::find(main.get(), "onlineNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_FLOAT_EQ(main->getOnlineGiftCountdown(), 10.0f);
    // After 9 of the 10 seconds the badge must still be hidden. Two more make 11, which is past
    // the limit without depending on the exact frame.
    frames(60 * 9);
    EXPECT_FALSE(notice->isVisible());
    frames(60 * 2);
    EXPECT_TRUE(notice->isVisible());
}

TEST_F(ScreensTest, TheSocialPageGiftPaysOnce)
{
    engine::RefPtr<MainLayer> main = MainLayer::create();
    ASSERT_TRUE(main);
    LayerManager::getInstance().setLayer(main.get(), nullptr);
    const int gems = save().getInt(SaveKey::PlayerGem, 0);
    // Presses the button twice; the gift may be added to the purse only once.
    for (int press = 0; press < 2; ++press) {
        click(main.get(), "fbButton");
        if (auto* dialog = dynamic_cast<DialogLayer*>(LayerManager::getInstance().getTopLayer())) {
            // A press may bring up a dialog that has to be confirmed first, so a visible yes
            // button is answered.
            if (dialog->getYesButton() && dialog->getYesButton()->isVisible()) dialog->getYesButton()->releaseUpEvent();
        }
        // The thank-you message.
        while (LayerManager::getInstance().getLayerCount() > 1) LayerManager::getInstance().popLayer(nullptr);
    }
    EXPECT_EQ(save().getInt(SaveKey::PlayerGem, 0), gems + MainLayer::_socialGems);
    // The gift is remembered in the key-value store.
    EXPECT_TRUE(engine::KeyValueStore::shared().getBoolForKey(MainLayer::_socialGiftKey, false));
}

TEST_F(ScreensTest, EachZonesMapCarriesItsName)
{
    engine::RefPtr<SelectStageLayer> select = openStageSelect();
    const int zones = StageManager::getInstance().getZoneCount();
    ASSERT_GT(zones, 1);
    // Collects the names so that two zones sharing one show up: the set would then be smaller than
    // the number of zones.
    std::set<std::string> names;
    for (int zone = 0; zone < zones; ++zone) {
        ASSERT_TRUE(select->setZone(zone));
        auto* label = ScreenNodes::find<engine::Label>(select.get(), "zoneName");
        ASSERT_NE(label, nullptr);
        const std::string key = SelectStageLayer::zoneNameKey(zone);
        EXPECT_EQ(label->getString(), LanguageManager::getInstance().getString(key)) << zone;
        EXPECT_NE(label->getString(), key) << zone;  // a text of the language, not its key
        names.insert(label->getString());
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(zones));
    // A zone beyond the last changes nothing.
    EXPECT_FALSE(select->setZone(zones));
    EXPECT_EQ(ScreenNodes::find<engine::Label>(select.get(), "zoneName")->getString(),
              LanguageManager::getInstance().getString(SelectStageLayer::zoneNameKey(zones - 1)));
}

TEST_F(ScreensTest, LoadingScreensShowTheTipsInTurn)
{
    // The place in the sequence is shared by all loading screens, so it is put back to the first
    // tip before counting.
    LoadingTips::reset();
    std::vector<std::string> shown;
    // One screen more than there are tips, to see the sequence start over.
    for (int i = 0; i < LoadingTips::_count + 1; ++i) {
        engine::RefPtr<LoadingLayer> loading = LoadingLayer::create(LoadingType::Menu, nullptr);
        ASSERT_TRUE(loading);
        auto* tip = ScreenNodes::find<engine::Label>(loading.get(), "tip");
        ASSERT_NE(tip, nullptr);
        shown.push_back(tip->getString());
        EXPECT_NE(ScreenNodes::find(loading.get(), "picture"), nullptr);
    }
    for (int i = 0; i < LoadingTips::_count; ++i) {
        EXPECT_EQ(shown[static_cast<std::size_t>(i)], LanguageManager::getInstance().getString(LoadingTips::key(i)));
        // A tip without a translation might come back as its own key, and that would satisfy the
        // comparison above.
        EXPECT_NE(shown[static_cast<std::size_t>(i)], LoadingTips::key(i));
    }
    EXPECT_EQ(shown.back(), shown.front());  // after the last, the first again
    // An index below the first wraps round to the last tip.
    EXPECT_EQ(LoadingTips::key(-1), LoadingTips::key(LoadingTips::_count - 1));
}

}  // namespace
}  // namespace vellmoor
