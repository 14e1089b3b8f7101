/*
 * Exercises the static bridge to adverts, analytics and device functions, with simulated or
 * recording services behind it. The fixture hands over those services, calls init and runs frames,
 * so loading, playing and queued callbacks advance in frame time and not in real time. What
 * happens to an advert reaches the bridge's callbacks on a later frame, which is why tests close
 * one, run a frame and only then look at the rewards. The bridge's state is static, so a test that
 * starts it twice calls resetUi and loads the texts again in between.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Label.h"
#include "game/services/AppUtils.h"
#include "game/ui/BaseButton.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/SimulatedAdService.h"
#include "platform/device/DeviceServices.h"
#include "tests/game/ui/UiTestSupport.h"

namespace {

using vellmoor::AppUtils;

// A device that records the addresses it opens; the store's own scheme opens
// only when storeOpens is set.
class RecordingDevice : public platform::DeviceServices {
public:
    void keepScreenOn(bool) override {}
    void vibrate(int milliseconds) override { vibrations.push_back(milliseconds); }
    void openUrl(const std::string& url) override { opened.push_back(url); }
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // Any other address gives npos, which is not 0, and counts as one that opens.
    bool canOpenUrl(const std::string& url) const override { return storeOpens || url.rfind("market://", 0) != 0; }
    std::string deviceLanguage() const override { return "en"; }

    bool storeOpens = true;
    std::vector<std::string> opened;
    std::vector<int> vibrations;
};

class AppUtilsTest : public vtest::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        loadTexts();
        config.loadDelay = 0.5f;
        config.videoDuration = 3.0f;
        config.rewardAmount = 25.0f;
    }

    // Starts the bridge on a simulated ad service and lets every advert load.
    void start(bool settle = true)
    {
        ads = std::make_shared<platform::SimulatedAdService>(config);
        // All three services are in place before init, which begins to use them. A second start
        // replaces the ad and analytics objects but keeps the same device, so its records carry
        // on.
        AppUtils::setAdService(ads);
        analytics = std::make_shared<vtest::RecordingAnalytics>();
        AppUtils::setAnalyticsService(analytics);
        AppUtils::setDeviceServices(device);
        AppUtils::init();
        // With the fixture's delays the service takes about 0.5 s to initialise and a load another
        // 0.5 s, so 2 s leaves room to spare. Pass false to look at the states before that.
        if (settle) seconds(2.0f);
    }
    // Counts a frame as 1/60 s. The extra frame makes up for the cut to int, so the time asked for
    // has fully passed: 3.5 s runs 211 frames.
    static void seconds(float s) { frames(static_cast<int>(s * 60.0f) + 1); }

    // A callback that records what it was given.
    AppUtils::VideoCallback recorder()
    {
        // The list tells three outcomes apart: empty means not called, 0 means called without a
        // reward, and more means paid. The lambda keeps a plain pointer to the fixture, so it must
        // not be called after the test ends.
        return [this](float amount) { rewards.push_back(amount); };
    }
    static std::string topName()
    {
        vellmoor::BaseLayer* top = vellmoor::LayerManager::getInstance().getTopLayer();
        return top ? top->getName() : "";
    }
    // Yields an empty string when the top layer has no popupNode with a msgText label, so a match
    // with an expected text also shows that a dialog is on top.
    static std::string dialogText()
    {
        vellmoor::BaseLayer* top = vellmoor::LayerManager::getInstance().getTopLayer();
        if (!top) return "";
        engine::Node* popup = top->getChildByName("popupNode");
        auto* label = popup ? popup->getChildByName<engine::Label>("msgText") : nullptr;
        return label ? label->getString() : "";
    }
    void showBottomScreen(bool banner = false)
    {
        layers().setLayer(makeScreen("Battle", false, banner).get(), nullptr);
    }

    // Goes to the simulated service when start() builds it, so a test changes it before that call.
    // Afterwards changes are made through ads->config().
    platform::SimulatedAdConfig config;
    std::shared_ptr<platform::SimulatedAdService> ads;
    std::shared_ptr<vtest::RecordingAnalytics> analytics;
    std::shared_ptr<RecordingDevice> device = std::make_shared<RecordingDevice>();
    std::vector<float> rewards;
};

TEST_F(AppUtilsTest, FinishedVideoReportsItsAmountOnceAndTheWaitingLayerGoes)
{
    start();
    showBottomScreen();
    ASSERT_TRUE(AppUtils::isVideoLoaded());
    // Taken before the video is shown, because closing it is what sets off the next load.
    const int loads = ads->loadCount();
    AppUtils::showVideo(recorder());
    EXPECT_EQ(topName(), "Waiting");
    EXPECT_TRUE(ads->isShowingRewardedVideo());
    // Longer than the 3 s video, so it has been watched to its end but is still open.
    seconds(3.5f);
    EXPECT_TRUE(rewards.empty());  // paid only when the video closes
    ads->closeAdvert();
    EXPECT_TRUE(rewards.empty());  // handled on the main thread, next frame
    frames(1);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_FLOAT_EQ(rewards[0], 25.0f);
    EXPECT_EQ(topName(), "Battle");
    // The next video is loaded at once.
    EXPECT_EQ(ads->loadCount(), loads + 1);
    seconds(1.0f);
    EXPECT_TRUE(AppUtils::isVideoLoaded());
    // No advert is on screen now. A repeated close must not use the old callback again, so the
    // list stays at one entry.
    ads->closeAdvert();
    seconds(1.0f);
    EXPECT_EQ(rewards.size(), 1u);
}

TEST_F(AppUtilsTest, VideoClosedEarlyReportsZero)
{
    start();
    showBottomScreen();
    AppUtils::showVideo(recorder());
    seconds(1.0f);
    // Only about 1 s of 3 has played. The callback still has to come, with 0, since it is the only
    // way the caller learns that the video is over.
    ads->closeAdvert();
    frames(1);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_FLOAT_EQ(rewards[0], 0.0f);
}

TEST_F(AppUtilsTest, VideoWhileOneLoadsReportsZeroAtOnceWithTheLoadingDialog)
{
    start(false);
    showBottomScreen();
    seconds(0.6f);  // initialised; the first load is running
    ASSERT_FALSE(AppUtils::isVideoLoaded());
    AppUtils::showVideo(recorder());
    // No frame has run since showVideo, so the callback was made inside that call. Callers must be
    // ready for an answer before showVideo returns.
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_FLOAT_EQ(rewards[0], 0.0f);
    EXPECT_EQ(topName(), "Dialog");
    EXPECT_EQ(dialogText(), "The video is loading");
    EXPECT_FALSE(ads->isShowingAdvert());
    // The dialog's OK (the back key here) closes it.
    pressBack();
    EXPECT_EQ(topName(), "Battle");
}

TEST_F(AppUtilsTest, VideoWithoutAnAdServiceOrAfterAFailedStartIsNotInitialised)
{
    // No ad service has been set here, so init has to cope without one and showVideo has to answer
    // by itself.
    AppUtils::init();
    showBottomScreen();
    AppUtils::showVideo(recorder());
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(dialogText(), "Videos are not available");

    vtest::resetUi();
    loadTexts();
    layers().setScene(scene.get());
    showBottomScreen();
    config.initializationFails = true;
    start();
    AppUtils::showVideo(recorder());
    // The list is not cleared between the two halves: the first entry came from the missing
    // service, the second from the failed start.
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(dialogText(), "Videos are not available");
}

TEST_F(AppUtilsTest, FailedLoadIsRetriedAndAVideoAskedForAfterTheRetriesShowsTheError)
{
    // Only the first load fails, so the first retry succeeds.
    config.failingVideoLoads = 1;
    start(false);
    showBottomScreen();
    // Started at 0.5 s, the first load fails at about 1 s; the retry runs.
    seconds(1.2f);
    EXPECT_FALSE(AppUtils::isVideoLoaded());
    // While a retry is still running the caller is told that the video is loading; the error text
    // is kept for when the retries are used up.
    AppUtils::showVideo(recorder());
    EXPECT_EQ(dialogText(), "The video is loading");
    pressBack();
    seconds(1.0f);
    EXPECT_TRUE(AppUtils::isVideoLoaded());

    // Every retry spent: the caller sees the load's own error, and a new load starts.
    ads->config().failingVideoLoads = 6;
    // Six failures cover one load and its five retries. They are set on the running service, and
    // closing the video shown below starts the load that uses them up.
    ads->config().loadErrorMessage = "No fill";
    ads->config().loadDelay = 0.0f;
    AppUtils::showVideo(recorder());
    ads->closeAdvert();
    seconds(1.0f);
    ASSERT_FALSE(AppUtils::isVideoLoaded());
    EXPECT_EQ(AppUtils::getVideoRetryCount(), 0);
    const int loads = ads->loadCount();
    rewards.clear();
    // This call reports the stored error and starts a load of its own. The six failures are spent
    // by then, so that load succeeds and the video is ready half a second later.
    AppUtils::showVideo(recorder());
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_FLOAT_EQ(rewards[0], 0.0f);
    EXPECT_EQ(dialogText(), "No fill");
    EXPECT_EQ(ads->loadCount(), loads + 1);
    seconds(0.5f);
    EXPECT_TRUE(AppUtils::isVideoLoaded());
}

TEST_F(AppUtilsTest, FailedLoadsAreRetriedFiveTimesThenTheCounterReturnsToZero)
{
    config.loadsAlwaysFail = true;
    config.loadDelay = 0.0f;
    start(false);
    seconds(3.0f);
    // One load and five retries of the video; the banner and the two
    // interstitials load once each.
    EXPECT_EQ(ads->loadCount(), 6 + 3);
    EXPECT_EQ(AppUtils::getVideoRetryCount(), 0);
    // The counter is back at zero, but that alone must not begin another round: after 3 s more the
    // total is still 9.
    seconds(3.0f);
    EXPECT_EQ(ads->loadCount(), 6 + 3);
    // An explicit load starts a new round.
    AppUtils::loadVideo();
    // The new round again has one load and five retries, so the video's share goes from 6 to 12
    // while the other three adverts stay at one load each.
    seconds(3.0f);
    EXPECT_EQ(ads->loadCount(), 12 + 3);
}

TEST_F(AppUtilsTest, NoAdsHidesBannerAndInterstitialsButNotRewardedVideos)
{
    start();
    AppUtils::setNoAds(true);
    // Looks in the store directly, because the value has to outlast the bridge's own state for the
    // second half of this test.
    EXPECT_TRUE(engine::KeyValueStore::shared().getBoolForKey(AppUtils::_noAdsKey, false));
    // This screen is made with its banner flag set, so it is one that would otherwise bring the
    // banner up.
    showBottomScreen(true);
    frames(3);
    EXPECT_FALSE(ads->isBannerOnScreen());
    AppUtils::showAd(vellmoor::EndStage);
    AppUtils::showAd(vellmoor::QuitGame);
    EXPECT_FALSE(ads->isShowingAdvert());

    AppUtils::showVideo(recorder());
    EXPECT_TRUE(ads->isShowingRewardedVideo());
    // Ends the video as fully watched without running its 3 s, so a single frame is enough for the
    // full reward to arrive.
    ads->finishWatching();
    frames(1);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_FLOAT_EQ(rewards[0], 25.0f);

    // The switch survives a restart.
    vtest::resetUi();
    loadTexts();
    // start() does not set the switch, so the bridge has to pick it up again from the store.
    start();
    EXPECT_TRUE(AppUtils::isNoAds());
}

TEST_F(AppUtilsTest, BannerShownTwiceShowsOnceAndHidingItWhenNotShownDoesNothing)
{
    start();
    AppUtils::hideAd(vellmoor::Banner);
    EXPECT_FALSE(AppUtils::isBannerShown());
    AppUtils::showAd(vellmoor::Banner);
    AppUtils::showAd(vellmoor::Banner);
    // Checked on both sides, what the bridge reports and what the service has on screen, so that
    // the two cannot drift apart unnoticed.
    EXPECT_TRUE(AppUtils::isBannerShown());
    EXPECT_TRUE(ads->isBannerOnScreen());
    AppUtils::hideAd(vellmoor::Banner);
    AppUtils::hideAd(vellmoor::Banner);
    EXPECT_FALSE(AppUtils::isBannerShown());
    EXPECT_FALSE(ads->isBannerOnScreen());
}

TEST_F(AppUtilsTest, InterstitialShowsOnceLoadedAndReloadsAfterItCloses)
{
    start(false);
    showBottomScreen();
    AppUtils::showAd(vellmoor::EndStage);  // not initialised yet: nothing
    EXPECT_FALSE(ads->isShowingAdvert());
    seconds(2.0f);
    AppUtils::showAd(vellmoor::EndStage);
    EXPECT_TRUE(ads->isShowingAdvert());
    EXPECT_FALSE(ads->isShowingRewardedVideo());
    const int loads = ads->loadCount();
    ads->closeAdvert();
    frames(1);
    // Exactly one more load: only the interstitial that was closed is fetched again, not the other
    // adverts.
    EXPECT_EQ(ads->loadCount(), loads + 1);
    seconds(1.0f);
    // The second of the two interstitials, loaded separately, so closing the first must not have
    // disturbed it.
    AppUtils::showAd(vellmoor::QuitGame);
    EXPECT_TRUE(ads->isShowingAdvert());
}

TEST_F(AppUtilsTest, AdvertsStartWithTheSettingsAndTheFixedRequest)
{
    platform::PlatformSettings settings = platform::PlatformSettings::defaults();
    settings.applicationId = "test-app";
    // Has to come before start(), since init passes the application id on to the ad service.
    AppUtils::setSettings(settings);
    start();
    EXPECT_EQ(ads->applicationId(), "test-app");
    const platform::AdRequest& request = AppUtils::getAdRequest();
    EXPECT_EQ(request.birthdayDay, 10);
    EXPECT_EQ(request.birthdayMonth, 11);
    EXPECT_EQ(request.birthdayYear, 1976);
    EXPECT_EQ(request.gender, platform::AdGender::Unknown);
    EXPECT_TRUE(request.childDirected);
    EXPECT_TRUE(request.keywords.empty());
    EXPECT_TRUE(request.testDevices.empty());
    EXPECT_TRUE(analytics->initialized);
}

TEST_F(AppUtilsTest, RateOpensTheStorePageOrElseItsWebAddress)
{
    start();
    const platform::PlatformSettings& settings = AppUtils::getSettings();
    AppUtils::rate();
    device->storeOpens = false;
    AppUtils::rate();
    AppUtils::openSocialPage();
    AppUtils::vibrate(40);
    const std::vector<std::string> expected = {settings.storeUrl, settings.storeWebUrl, settings.socialPageUrl};
    EXPECT_EQ(device->opened, expected);
    EXPECT_EQ(device->vibrations, std::vector<int>{40});
    EXPECT_EQ(AppUtils::getDeviceLanguage(), "en");
}

TEST_F(AppUtilsTest, AnalyticsOperationsSendTheirEventsAndParameters)
{
    start();
    AppUtils::Analytics::tutorialBegin();
    AppUtils::Analytics::tutorialEnd();
    AppUtils::Analytics::spendVirtualCurrency("skill", "gem", 30);
    AppUtils::Analytics::selectCharacter("mage");
    AppUtils::Analytics::unlockAchievement("kill_100");
    AppUtils::Analytics::setUserProperty("current_level", "3");
    AppUtils::Analytics::setCurrentScreen("Main", "");
    // Seven calls give five events, because the user property and the current screen are recorded
    // in lists of their own.
    ASSERT_EQ(analytics->events.size(), 5u);
    const char* names[] = {"tutorial_begin", "tutorial_complete", "spend_virtual_currency", "select_content",
                           "unlock_achievement"};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(analytics->events[i].name, names[i]);
    EXPECT_TRUE(analytics->events[0].parameters.empty());
    const auto& spend = analytics->events[2].parameters;
    ASSERT_EQ(spend.size(), 3u);
    EXPECT_EQ(spend[0].name, "item_name");
    EXPECT_EQ(std::get<std::string>(spend[0].value), "skill");
    EXPECT_EQ(spend[1].name, "virtual_currency_name");
    EXPECT_EQ(std::get<std::string>(spend[1].value), "gem");
    EXPECT_EQ(spend[2].name, "value");
    // std::get throws if the variant holds another type, so this checks that the amount is sent as
    // a whole number of type long long as well as its value.
    EXPECT_EQ(std::get<long long>(spend[2].value), 30);
    EXPECT_EQ(analytics->events[3].parameters[0].name, "item_id");
    EXPECT_EQ(analytics->events[4].parameters[0].name, "achievement_id");
    EXPECT_EQ(analytics->properties.back(), std::make_pair(std::string("current_level"), std::string("3")));
    // The recorder joins the two arguments with a bar, so an empty second one leaves the bar at
    // the end.
    EXPECT_EQ(analytics->screens.back(), "Main|");
}

// What a player does with the simulated video over the real screen stack:
// the overlay is drawn above every screen, takes every touch and the back
// key, shows its countdown, and pays only a video watched to its end.
TEST_F(AppUtilsTest, PlayerClosesTheSimulatedVideoByTouchOrBackKeyAndIsPaidOnlyAtTheEnd)
{
    struct Case {
        const char* what;
        float watched;  // seconds before the player closes
        bool byBackKey;
        float paid;
    };
    // The video lasts 3 s, so 1 s is an early close and 3.5 s a late one. Each is tried with both
    // ways of closing, since both must lead to the same payment.
    const Case cases[] = {
        {"Close tapped early", 1.0f, false, 0.0f},
        {"back key early", 1.0f, true, 0.0f},
        {"Close tapped after the end", 3.5f, false, 25.0f},
        {"back key after the end", 3.5f, true, 25.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh bridge and an empty reward list, so no advert or payment
        // carries over. The scene object itself is kept, and is given to the layer manager again.
        vtest::resetUi();
        loadTexts();
        layers().setScene(scene.get());
        rewards.clear();
        start();
        engine::RefPtr<vtest::TestScreen> battle = makeScreen("Battle", false);
        int battleClicks = 0;
        engine::RefPtr<vellmoor::BaseButton> attack = vellmoor::BaseButton::create();
        // The button covers the whole 1280 x 720 screen, so a touch that slips through the overlay
        // anywhere would be counted.
        attack->setContentSize(engine::Size(1280.0f, 720.0f));
        attack->addClickEventListener([&battleClicks](engine::Ref*) { ++battleClicks; });
        attack->setPosition(640.0f, 360.0f);
        battle->addChild(attack.get());
        layers().setLayer(battle.get(), nullptr);
        ASSERT_TRUE(AppUtils::isVideoLoaded());

        AppUtils::showVideo(recorder());
        auto* overlay = scene->getChildByName<platform::AdOverlay>(platform::AdOverlay::_nodeName);
        ASSERT_NE(overlay, nullptr);
        // The overlay hangs on the scene beside the layers, not inside one, so its order has to be
        // above that of every sibling.
        for (const auto& child : scene->getChildren()) {
            if (child.get() == overlay) continue;
            EXPECT_LT(child->getLocalZOrder(), overlay->getLocalZOrder());
        }
        const std::string countdown = overlay->getStatusText();
        EXPECT_NE(countdown.find("Reward in"), std::string::npos) << countdown;

        // A touch anywhere but on Close reaches nothing below and closes nothing.
        tap(100.0f, 100.0f);
        EXPECT_TRUE(ads->isShowingRewardedVideo());
        seconds(c.watched);
        // A paid case is one watched to the end, so by now the countdown must have gone from the
        // text.
        if (c.paid > 0.0f) {
            EXPECT_EQ(overlay->getStatusText().find("Reward in"), std::string::npos);
        }
        ASSERT_TRUE(ads->isShowingRewardedVideo());
        if (c.byBackKey) {
            pressBack();
        } else {
            const engine::BoxRect box = overlay->getCloseBox();
            // The close box is in the overlay's own coordinates while tap expects world
            // coordinates, so its centre is converted first.
            const engine::Vector2 centre =
                overlay->convertToWorldSpace(engine::Vector2(box.x + box.width * 0.5f, box.y + box.height * 0.5f));
            tap(centre.x, centre.y);
        }
        EXPECT_FALSE(ads->isShowingAdvert());
        frames(2);
        ASSERT_EQ(rewards.size(), 1u);
        EXPECT_FLOAT_EQ(rewards[0], c.paid);
        EXPECT_EQ(battleClicks, 0);
        // The back key must be used up by the overlay; if it also reached the screen below,
        // closing a video would leave the battle too.
        EXPECT_EQ(battle->backPresses, 0);
        EXPECT_EQ(topName(), "Battle");
        // The scene is asked by name because the overlay pointer does not own the node and must
        // not be used once the advert has closed.
        EXPECT_EQ(scene->getChildByName(platform::AdOverlay::_nodeName), nullptr);
    }
}

TEST_F(AppUtilsTest, VideoTheServiceRefusesToStartStillAnswersWithNothing)
{
    start();
    showBottomScreen();
    ASSERT_TRUE(AppUtils::isVideoLoaded());
    // An interstitial on screen: the service will not start a video over it.
    AppUtils::showAd(vellmoor::EndStage);
    ASSERT_TRUE(ads->isShowingAdvert());
    AppUtils::showVideo(recorder());
    EXPECT_FALSE(ads->isShowingRewardedVideo());
    frames(1);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_FLOAT_EQ(rewards[0], 0.0f);
    // The waiting layer has to go even though no video ever started, or the player would be stuck
    // behind it.
    EXPECT_EQ(topName(), "Battle");
    // Nothing more arrives when the interstitial closes.
    ads->closeAdvert();
    seconds(1.0f);
    EXPECT_EQ(rewards.size(), 1u);
}

TEST_F(AppUtilsTest, WorkQueuedBeforeAResetIsDropped)
{
    start();
    showBottomScreen();
    AppUtils::showVideo(recorder());
    ads->closeAdvert();
    // Falls between the close, which only queues the answer, and the frame that would deliver it.
    AppUtils::reset();
    frames(2);
    EXPECT_TRUE(rewards.empty());
}

}  // namespace

namespace {

TEST_F(AppUtilsTest, DesktopServicesAreMadeFromTheSettingsWhenNoneWereGiven)
{
    platform::PlatformSettings settings = platform::PlatformSettings::defaults();
    settings.simulatedLoadDelay = 0.0f;
    settings.simulatedVideoDuration = 1.0f;
    settings.simulatedRewardAmount = 3.0f;
    AppUtils::setSettings(settings);
    // Builds the services from the settings, so these are set first. The fixture's ads pointer
    // stays empty here, which leaves only AppUtils and the back key to work with.
    AppUtils::useDesktopServices();
    AppUtils::init();
    showBottomScreen();
    // With no load delay a few frames are enough for both initialising and loading.
    frames(6);
    ASSERT_TRUE(AppUtils::isVideoLoaded());
    AppUtils::showVideo(recorder());
    // 90 frames are 1.5 s, past the end of the 1 s video, so the reward is due when it closes.
    frames(90);
    // The overlay's own back-key handling closes the finished video.
    pressBack();
    frames(1);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_FLOAT_EQ(rewards[0], 3.0f);
    // The screen change above went to the analytics file.
    std::ifstream in(engine::FileUtils::shared().getWritablePath() + "analytics.jsonl");
    std::string first;
    // Only the first line is read, so the screen change has to be the first thing recorded. If the
    // file cannot be opened the string stays empty and the check fails.
    std::getline(in, first);
    EXPECT_NE(first.find("\"Battle\""), std::string::npos) << first;
}

}  // namespace
