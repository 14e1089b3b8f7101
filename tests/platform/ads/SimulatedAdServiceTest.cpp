/*
 * Drives the simulated adverts through initialising, loading, showing and closing, and checks the
 * results and the events their listeners receive. Time passes only when seconds() runs frames of
 * the director's main loop, so the delays are exact and no test waits for a real clock. Touches
 * and keys go through the event dispatcher to the overlay in the running scene. Each step depends
 * on the one before: an advert has to be initialised and loaded, with its delay run out, before it
 * can be shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "platform/ads/AdListeners.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/BannerAd.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedVideoAd.h"
#include "platform/ads/SimulatedAdService.h"
#include "tests/support/TestEngine.h"

namespace {

using platform::PresentationState;
using platform::RequestResult;
using platform::RequestStatus;

// Keeps each reward and each state in order of arrival, so a test can check that a reward came
// once and which state came last.
class VideoLog : public platform::RewardedVideoListener {
public:
    void OnRewarded(platform::RewardItem item) override { rewards.push_back(item.amount); }
    void OnPresentationStateChanged(PresentationState state) override { states.push_back(state); }
    std::vector<float> rewards;
    std::vector<PresentationState> states;
};

class InterstitialLog : public platform::InterstitialListener {
public:
    void OnPresentationStateChanged(platform::InterstitialAd*, PresentationState state) override
    {
        states.push_back(state);
    }
    std::vector<PresentationState> states;
};

class SimulatedAdServiceTest : public vtest::HeadlessEngineTest {
protected:
    void SetUp() override
    {
        HeadlessEngineTest::SetUp();
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene.get());
        // Short delays keep the frame loops small. The tests rely on these values: they run a
        // little over 1 s for a request and 2 s for a whole video, and expect 40 as the reward.
        config.loadDelay = 1.0f;
        config.videoDuration = 2.0f;
        config.interstitialDelay = 1.0f;
        config.rewardAmount = 40.0f;
        ads = std::make_unique<platform::SimulatedAdService>(config);
        ads->initialize("app");
    }
    void TearDown() override
    {
        // The service goes first, while the scene, the engine and the listener log are still
        // there. The scene is released before the base class shuts down the engine.
        ads.reset();
        scene = nullptr;
        HeadlessEngineTest::TearDown();
    }
    static void seconds(float s)
    {
        // One frame more than s * 60 is run, because sixty rounded steps of 1/60 may add up to
        // slightly less than a second: seconds(1.0f) runs 61 frames.
        for (int i = 0; i < static_cast<int>(s * 60.0f) + 1; ++i)
            engine::Director::getInstance().mainLoop(1.0f / 60.0f);
    }
    // A loaded rewarded video with log as its listener.
    platform::RewardedVideoAd& loadedVideo()
    {
        platform::RewardedVideoAd& video = ads->rewardedVideo();
        video.setListener(&log);
        video.initialize({});
        // The wait between the two calls lets the initialisation finish before the load is
        // requested, and the second wait finishes the load. Each takes 1 s here.
        seconds(1.0f);
        video.load("unit", {}, {});
        seconds(1.0f);
        EXPECT_TRUE(video.loadLastResult().succeeded());
        return video;
    }
    platform::AdOverlay* overlay() const
    {
        // Null when no advert covers the scene, which is how the tests see that one was closed.
        return scene->getChildByName<platform::AdOverlay>(platform::AdOverlay::_nodeName);
    }
    static void tapAt(const engine::Vector2& p)
    {
        auto& dispatcher = engine::Director::getInstance().getEventDispatcher();
        // Begin and end use the same touch id and point, which makes a complete tap without any
        // movement.
        dispatcher.handleTouchBegan(0, p);
        dispatcher.handleTouchEnded(0, p);
    }
    engine::Vector2 closeCentre() const
    {
        // The close box is read from the overlay, so an advert must be showing when this is
        // called.
        const engine::BoxRect box = overlay()->getCloseBox();
        return {box.x + box.width * 0.5f, box.y + box.height * 0.5f};
    }

    platform::SimulatedAdConfig config;
    std::unique_ptr<platform::SimulatedAdService> ads;
    engine::RefPtr<engine::Scene> scene;
    VideoLog log;
};

TEST_F(SimulatedAdServiceTest, RequestsCompleteAfterTheDelayNeverInsideTheCall)
{
    std::vector<RequestResult> results;
    std::unique_ptr<platform::BannerAd> banner = ads->createBanner();
    banner->initialize(nullptr, "unit", {}, [&results](const RequestResult& r) { results.push_back(r); });
    // The result stays pending after 31 frames and is delivered once after 68, or about 1.13 s. An
    // answer from inside the call would reach callers before they have stored the advert.
    EXPECT_TRUE(banner->initializeLastResult().isPending());
    EXPECT_TRUE(results.empty());
    seconds(0.5f);
    EXPECT_TRUE(results.empty());
    seconds(0.6f);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].succeeded());
    EXPECT_TRUE(banner->initializeLastResult().succeeded());
    EXPECT_TRUE(banner->loadLastResult().isNone());
}

TEST_F(SimulatedAdServiceTest, ConfiguredFailuresAndInitialisationErrors)
{
    // One failure is set up, so the first load fails with the given message and the second
    // succeeds. Both count as loads, which makes loadCount() 2.
    ads->config().failingLoads = 1;
    ads->config().loadErrorMessage = "Nothing to show";
    std::unique_ptr<platform::InterstitialAd> ad = ads->createInterstitial();
    ad->initialize(nullptr, "unit", {});
    seconds(1.1f);
    ad->load({}, {});
    seconds(1.1f);
    EXPECT_TRUE(ad->loadLastResult().failed());
    EXPECT_EQ(ad->loadLastResult().errorMessage, "Nothing to show");
    ad->load({}, {});
    seconds(1.1f);
    EXPECT_TRUE(ad->loadLastResult().succeeded());
    EXPECT_EQ(ads->loadCount(), 2);

    ads->config().initializationFails = true;
    std::unique_ptr<platform::InterstitialAd> broken = ads->createInterstitial();
    broken->initialize(nullptr, "unit", {});
    seconds(1.1f);
    EXPECT_TRUE(broken->initializeLastResult().failed());
    // Loading after a failed initialisation is allowed, but it ends in a failed result after the
    // delay.
    broken->load({}, {});
    seconds(1.1f);
    EXPECT_TRUE(broken->loadLastResult().failed());
}

TEST_F(SimulatedAdServiceTest, WatchedVideoPaysOnceWhenItsCountdownEnds)
{
    platform::RewardedVideoAd& video = loadedVideo();
    video.show(nullptr, {});
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->getStatusText(), "Reward in 2 s");
    EXPECT_EQ(log.states, std::vector<PresentationState>{PresentationState::CoveringUi});
    seconds(1.0f);
    EXPECT_TRUE(log.rewards.empty());
    // Together with the second before, about 2.2 s have passed, just over the 2 s of the video.
    // The reward comes at the end of the countdown, before the overlay is closed.
    seconds(1.2f);
    EXPECT_EQ(log.rewards, std::vector<float>{40.0f});
    EXPECT_EQ(overlay()->getStatusText(), "Reward earned - close the video");
    // Neither waiting longer nor closing the video may pay a second time.
    seconds(1.0f);
    EXPECT_EQ(log.rewards.size(), 1u);
    tapAt(closeCentre());
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(log.states.back(), PresentationState::Hidden);
    EXPECT_EQ(log.rewards.size(), 1u);
    // One show per load.
    EXPECT_TRUE(video.loadLastResult().isNone());
    video.show(nullptr, {});
    EXPECT_TRUE(video.showLastResult().failed());
}

TEST_F(SimulatedAdServiceTest, VideoClosedEarlyPaysNothingAndTheOverlayTakesEveryTouchAndTheBackKey)
{
    platform::RewardedVideoAd& video = loadedVideo();
    video.show(nullptr, {});
    ASSERT_NE(overlay(), nullptr);
    // A touch elsewhere is swallowed and closes nothing.
    tapAt({10.0f, 10.0f});
    EXPECT_TRUE(ads->isShowingAdvert());
    auto& dispatcher = engine::Director::getInstance().getEventDispatcher();
    dispatcher.handleKeyPressed(engine::KeyCode::Back);
    dispatcher.handleKeyReleased(engine::KeyCode::Back);
    EXPECT_FALSE(ads->isShowingAdvert());
    EXPECT_EQ(overlay(), nullptr);
    // This runs past the video's 2 s, so a countdown that went on after closing would be caught
    // paying late.
    seconds(3.0f);
    EXPECT_TRUE(log.rewards.empty());
    EXPECT_EQ(log.states.back(), PresentationState::Hidden);
}

TEST_F(SimulatedAdServiceTest, FinishWatchingPaysThenCloses)
{
    platform::RewardedVideoAd& video = loadedVideo();
    video.show(nullptr, {});
    // Ends the video at once, without running any frames, and still pays before the advert is
    // hidden.
    ads->finishWatching();
    EXPECT_EQ(log.rewards, std::vector<float>{40.0f});
    EXPECT_EQ(log.states.back(), PresentationState::Hidden);
    EXPECT_FALSE(ads->isShowingAdvert());
}

TEST_F(SimulatedAdServiceTest, InterstitialClosesOnlyAfterItsDelay)
{
    // Declared before the advert, so it is destroyed after it and the advert's listener pointer
    // stays valid to the end.
    InterstitialLog interstitialLog;
    std::unique_ptr<platform::InterstitialAd> ad = ads->createInterstitial();
    ad->setListener(&interstitialLog);
    ad->initialize(nullptr, "unit", {});
    seconds(1.1f);
    ad->load({}, {});
    seconds(1.1f);
    ad->show({});
    ASSERT_NE(overlay(), nullptr);
    // The first tap hits the close box before the 1 s delay is over and must do nothing. The same
    // tap closes the advert after 1.1 s.
    tapAt(closeCentre());
    EXPECT_TRUE(ads->isShowingAdvert());
    seconds(1.1f);
    tapAt(closeCentre());
    EXPECT_FALSE(ads->isShowingAdvert());
    const std::vector<PresentationState> expected = {PresentationState::CoveringUi, PresentationState::Hidden};
    EXPECT_EQ(interstitialLog.states, expected);
}

TEST_F(SimulatedAdServiceTest, BannerIsAStripAtTheBottomOfTheScene)
{
    std::unique_ptr<platform::BannerAd> banner = ads->createBanner();
    banner->initialize(nullptr, "unit", {}, {});
    seconds(1.1f);
    banner->show({});
    EXPECT_TRUE(banner->showLastResult().failed());  // nothing loaded yet
    banner->load({}, {});
    seconds(1.1f);
    // The earlier failed show is not remembered: the banner appears only with this second call,
    // after the load.
    banner->show({});
    EXPECT_TRUE(ads->isBannerOnScreen());
    engine::Node* strip = scene->getChildByName("SimulatedBanner");
    ASSERT_NE(strip, nullptr);
    EXPECT_FLOAT_EQ(strip->getPositionY(), 0.0f);
    EXPECT_EQ(strip->getContentSize(), engine::Size(320.0f, 50.0f));
    banner->hide({});
    EXPECT_FALSE(ads->isBannerOnScreen());
    // Hiding takes the strip out of the scene, so looking it up by name finds nothing.
    EXPECT_EQ(scene->getChildByName("SimulatedBanner"), nullptr);
}

TEST_F(SimulatedAdServiceTest, DestroyedAdvertsDropTheirPendingCompletions)
{
    int calls = 0;
    {
        // The advert is destroyed at the end of this block, before its 1 s delay has passed. Its
        // callback holds a reference to a local variable, so a late call could write to something
        // that no longer exists.
        std::unique_ptr<platform::InterstitialAd> ad = ads->createInterstitial();
        ad->initialize(nullptr, "unit", [&calls](const RequestResult&) { ++calls; });
    }
    seconds(1.5f);
    EXPECT_EQ(calls, 0);
}

}  // namespace
