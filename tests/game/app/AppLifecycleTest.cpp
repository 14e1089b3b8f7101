/*
 * Checks what the application does to adverts, frames and sound when it goes to the background,
 * returns or is destroyed. The fixture starts AppUtils on a simulated ad service and waits for it
 * to load, then each test makes a plain AppDelegate and calls its lifecycle methods without
 * booting the game.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/director/Director.h"
#include "game/app/AppDelegate.h"
#include "game/progression/SaveManager.h"
#include "game/services/AppUtils.h"
#include "game/services/SoundUtils.h"
#include "platform/ads/SimulatedAdService.h"
#include "tests/game/ui/UiTestSupport.h"

namespace {

using vellmoor::AppDelegate;
using vellmoor::AppUtils;

// Going to the background and coming back, with the ad bridge started on a
// simulated ad service whose adverts have all loaded.
class AppLifecycleTest : public vtest::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        loadTexts();
        platform::SimulatedAdConfig config;
        config.loadDelay = 0.1f;
        ads = std::make_shared<platform::SimulatedAdService>(config);
        // The service has to be in place before init, which starts the ad bridge on it.
        AppUtils::setAdService(ads);
        AppUtils::init();
        // Lets the load delay of 0.1 run out, so that a banner can be shown at once.
        frames(30);
        // No boot has started the animation here, and going to the background needs something to
        // stop.
        engine::Director::getInstance().startAnimation();
    }

    std::shared_ptr<platform::SimulatedAdService> ads;
};

TEST_F(AppLifecycleTest, BannerComesBackOnlyIfTheTopScreenWantsIt)
{
    struct Case {
        const char* what;
        bool hasScreen;
        bool screenWantsBanner;
        bool bannerAfterReturn;
    };
    const Case cases[] = {
        {"battle screen with a banner", true, true, true},
        {"battle screen without a banner", true, false, false},
        {"no screen at all", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the screen of the previous case; the last case depends on there being none.
        vellmoor::LayerManager::reset();
        layers().setScene(scene.get());
        if (c.hasScreen) layers().setLayer(makeScreen("Game", false, c.screenWantsBanner).get(), nullptr);
        AppUtils::showAd(vellmoor::Banner);
        // Makes sure there is a banner to hide, or the check after going to the background would
        // pass for nothing.
        ASSERT_TRUE(AppUtils::isBannerShown());

        AppDelegate app;
        app.applicationDidEnterBackground();
        EXPECT_FALSE(engine::Director::getInstance().isAnimationRunning());
        EXPECT_FALSE(AppUtils::isBannerShown());

        app.applicationWillEnterForeground();
        EXPECT_TRUE(engine::Director::getInstance().isAnimationRunning());
        EXPECT_EQ(AppUtils::isBannerShown(), c.bannerAfterReturn);
    }
}

TEST_F(AppLifecycleTest, DestroyingTheApplicationShutsTheSoundDown)
{
    vellmoor::SaveManager::getInstance().setBool(vellmoor::SaveKey::MusicOn, true);
    switchSoundOn();
    {
        // The inner block ends the app's life before the checks, as its destructor is what is
        // being tested.
        AppDelegate app;
        vellmoor::SoundUtils::playMusic("click.mp3", true);
        vellmoor::SoundUtils::playSound("click.mp3", nullptr);
        ASSERT_TRUE(vellmoor::SoundUtils::isMusicPlaying());
        // The music counts as one of the two.
        ASSERT_EQ(soundsPlaying(), 2u);
    }
    EXPECT_FALSE(vellmoor::SoundUtils::isMusicPlaying());
    EXPECT_EQ(soundsPlaying(), 0u);
}

}  // namespace
