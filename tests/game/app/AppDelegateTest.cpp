/*
 * Checks how the application starts: which steps run and in which order, what the engine, device
 * and managers look like afterwards, and how a failure is reported. Most tests boot the whole
 * application headless through bootHeadless, with a fixed clock, a chosen frame size and a device
 * double that the fixture keeps hold of. Two others take the step list from AppDelegate directly,
 * one to compare the names and one to run the steps singly. The game managers and the director are
 * process-wide, so tests that touch them by hand also reset them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/director/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "game/actors/player/PlayerContent.h"
#include "game/app/AppDelegate.h"
#include "game/app/HeadlessBoot.h"
#include "game/app/ResetList.h"
#include "game/battle/StageManager.h"
#include "game/progression/CostumeManager.h"
#include "game/progression/DailyRewardManager.h"
#include "game/progression/PowerUpManager.h"
#include "game/progression/QuestManager.h"
#include "game/progression/ShopManager.h"
#include "game/progression/SkillManager.h"
#include "game/screens/InfoManager.h"
#include "game/services/SkeletonManager.h"
#include "platform/device/NullDeviceServices.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::ResolutionPolicy;
using vellmoor::AppDelegate;
using vellmoor::bootHeadless;
using vellmoor::HeadlessOptions;

// The fixed start time makes the gift mark predictable: its whole seconds are the 1767268800 that
// the tests below expect.
constexpr double _coldStart = vtest::HeadlessEngine::_defaultTime;

class AppStartupTest : public vtest::HeadlessEngineTest {
protected:
    HeadlessOptions options(float width = 1280.0f, float height = 720.0f)
    {
        HeadlessOptions result;
        result.fixedTime = _coldStart;
        result.frameWidth = width;
        result.frameHeight = height;
        // The application gets the same device object that the fixture holds, so a test can read
        // back what start-up did to it.
        result.device = _device;
        return result;
    }
    static std::string giftMark() { return engine::KeyValueStore::shared().getStringForKey("START_ONLINE_GIFT_TIME"); }

    std::shared_ptr<platform::NullDeviceServices> _device = std::make_shared<platform::NullDeviceServices>();
};

// The limit itself belongs to FixedWidth, and the 1800x1000 case guards the float arithmetic. In
// single precision 1.8 is stored slightly below its double value, so a double ratio compared with
// a float limit would count as greater and wrongly give ShowAll. 1801x1000, at 1.801, is just over
// the limit.
TEST(AppScreenFitTest, StrictSinglePrecisionRatioAboveOnePointEightShowsAll)
{
    struct Case {
        float width, height;
        ResolutionPolicy policy;
    };
    const Case cases[] = {
        {2160, 1080, ResolutionPolicy::ShowAll},     // 2.0
        {1920, 1080, ResolutionPolicy::FixedWidth},  // 1.777...
        {1800, 1000, ResolutionPolicy::FixedWidth},  // exactly 1.8
        {1801, 1000, ResolutionPolicy::ShowAll},    {1024, 768, ResolutionPolicy::FixedWidth},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppDelegate::chooseResolutionPolicy({c.width, c.height}), c.policy) << c.width << "x" << c.height;
    }
}

TEST_F(AppStartupTest, ShippedContentStartsHeadless)
{
    auto boot = bootHeadless(vtest::contentRoot(), options());
    // The assertion stops the test here on a failed boot, because boot.app is null then and is
    // dereferenced further down.
    ASSERT_TRUE(boot) << boot.error;
    EXPECT_TRUE(boot.error.empty());

    engine::Director& director = engine::Director::getInstance();
    // The comparison covers the order of the search paths as well as their names.
    EXPECT_EQ(engine::FileUtils::shared().getSearchPaths(),
              (std::vector<std::string>{"anims", "configs", "fonts", "images", "sounds", "sounds/menu", "sounds/game",
                                        "particle", "language"}));
    EXPECT_EQ(director.getDesignResolutionSize(), engine::Size(1280, 720));
    // This is 1/60 of a second rounded to single precision.
    EXPECT_FLOAT_EQ(director.getAnimationInterval(), 0.016666668f);
    EXPECT_TRUE(director.isAnimationRunning());
    // Without this check, the equality below would also hold if both scenes were null.
    ASSERT_NE(director.getRunningScene(), nullptr);
    EXPECT_EQ(director.getRunningScene(), boot.app->getScene());
    EXPECT_TRUE(_device->isScreenKeptOn());
    EXPECT_GT(vellmoor::SkeletonManager::getInstance().paramCount(), 0u);
    // Every economy table is read at start-up.
    EXPECT_TRUE(vellmoor::CostumeManager::getInstance().isLoaded());
    EXPECT_TRUE(vellmoor::SkillManager::getInstance().isLoaded());
    EXPECT_TRUE(vellmoor::ShopManager::getInstance().isLoaded());
    EXPECT_TRUE(vellmoor::QuestManager::getInstance().isLoaded());
    EXPECT_TRUE(vellmoor::PowerUpManager::getInstance().isLoaded());
    EXPECT_TRUE(vellmoor::DailyRewardManager::getInstance().isLoaded());
    // The campaign: four zones of ten stages, each ending with its boss.
    const auto& zones = vellmoor::StageManager::getInstance().getZones();
    ASSERT_EQ(zones.size(), 4u);
    for (const auto& zone : zones) {
        // A wrong count ends the test before back() is called, which would be undefined on an
        // empty list.
        ASSERT_EQ(zone.getStageCount(), 10);
        EXPECT_EQ(zone.stages.back().getType(), vellmoor::StageType::Boss);
    }
    EXPECT_EQ(giftMark(), "1767268800");

    // No expectation follows: the ten frames show that the started scene can be run without a
    // crash or an exception.
    for (int i = 0; i < 10; ++i) director.mainLoop(AppDelegate::_frameInterval);
}

TEST_F(AppStartupTest, TheHerosVibrationReachesTheDeviceAfterStartUp)
{
    // The vibration hook is static and may still be set by an earlier test, so it is cleared
    // before the unwired case is tried.
    vellmoor::PlayerContent::reset();
    vellmoor::PlayerContent::vibrate(0.5f);
    EXPECT_EQ(_device->lastVibration(), 0);  // nothing wired before start-up
    auto boot = bootHeadless(vtest::contentRoot(), options());
    ASSERT_TRUE(boot) << boot.error;
    vellmoor::PlayerContent::vibrate(0.5f);
    // Seconds become milliseconds on the way to the device: 0.5 * 1000 = 500.
    EXPECT_EQ(_device->lastVibration(), 500);
    // The hook is cleared again so that later tests do not inherit it.
    vellmoor::PlayerContent::reset();
}

TEST_F(AppStartupTest, DesignResolutionFollowsTheFitRuleOfTheFrame)
{
    struct Case {
        float width, height;
        ResolutionPolicy policy;
        // The visible width stays 1280 in each case, so with FixedWidth the height is 1280 divided
        // by the frame's ratio: 1280 / 1.8 = 711.11 for 1800x1000, and 720 for 1920x1080. ShowAll
        // keeps the design height of 720.
        float visibleHeight;
    };
    const Case cases[] = {
        {2160, 1080, ResolutionPolicy::ShowAll, 720.0f},
        {1920, 1080, ResolutionPolicy::FixedWidth, 720.0f},
        {1800, 1000, ResolutionPolicy::FixedWidth, 1280.0f / 1.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Each pass boots afresh, and the result goes out of scope before the next frame size is
        // tried.
        auto boot = bootHeadless(vtest::contentRoot(), options(c.width, c.height));
        ASSERT_TRUE(boot) << boot.error;
        const engine::Director& director = engine::Director::getInstance();
        EXPECT_EQ(director.getResolutionPolicy(), c.policy);
        EXPECT_FLOAT_EQ(director.getVisibleSize().width, 1280.0f);
        EXPECT_NEAR(director.getVisibleSize().height, c.visibleHeight, 0.01f);
    }
}

TEST_F(AppStartupTest, OnlineGiftMarkIsSetAtEachColdStartOnly)
{
    auto boot = bootHeadless(vtest::contentRoot(), options());
    ASSERT_TRUE(boot) << boot.error;
    ASSERT_EQ(giftMark(), "1767268800");

    // An hour in the background, then back.
    engine::Director& director = engine::Director::getInstance();
    boot.app->applicationDidEnterBackground();
    EXPECT_FALSE(director.isAnimationRunning());
    // Time has to move here, or a mark wrongly rewritten on return would have the same value and
    // go unnoticed.
    engine::Clock::shared().advance(3600.5);
    boot.app->applicationWillEnterForeground();
    EXPECT_TRUE(director.isAnimationRunning());
    EXPECT_EQ(giftMark(), "1767268800");
    // The first application is destroyed before the second boots, as at a real restart, while the
    // key-value store lives on.
    boot.app.reset();

    // The next cold start, on the same store, writes whole seconds.
    HeadlessOptions later = options();
    later.fixedTime = _coldStart + 7200.75;
    auto second = bootHeadless(vtest::contentRoot(), later);
    ASSERT_TRUE(second) << second.error;
    // 1767268800 + 7200.75 is cut to 1767276000; rounding to the nearest second would end in 001.
    EXPECT_EQ(giftMark(), "1767276000");
}

TEST_F(AppStartupTest, MissingCommonsKeyStopsStartUpNamingFileAndKey)
{
    auto boot = bootHeadless(vtest::fixturesDir("game-app/missing-commons-key"), options());
    EXPECT_FALSE(boot);
    EXPECT_EQ(boot.app, nullptr);
    // The message names the file first and the key second, so whoever reads it can find the faulty
    // entry.
    EXPECT_NE(boot.error.find("configs/commons.plist: EvadeMove: "), std::string::npos) << boot.error;
    const std::string line = vellmoor::formatStartupError(boot.error);
    // rfind with position 0 can only match at the very start, so this tests the prefix.
    EXPECT_EQ(line.rfind("vellmoor: configs/commons.plist: EvadeMove: ", 0), 0u) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // Nothing after the failing step ran.
    EXPECT_EQ(giftMark(), "");
    EXPECT_FALSE(_device->isScreenKeptOn());
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), nullptr);
}

TEST_F(AppStartupTest, MissingContentFolderIsReportedNotThrown)
{
    auto boot = bootHeadless(engine().tempDir() + "/no-such-folder", options());
    EXPECT_FALSE(boot);
    EXPECT_NE(boot.error.find("no-such-folder: resource root: "), std::string::npos) << boot.error;
}

TEST_F(AppStartupTest, TablesLoadInTheirFixedOrderBeforeTheSceneAndTheMark)
{
    AppDelegate app;
    std::vector<std::string> names;
    // The steps are only listed here, not run, so this test needs neither content nor a device.
    for (const auto& step : app.startupSteps()) names.push_back(step.name);
    const std::vector<std::string> expected = {"readFrameSize",        "setFrameInterval",
                                               "setDesignResolution",  "addSearchPaths",
                                               "AppUtils::init",       "Commons::load",
                                               "Difficulty::load",     "LanguageManager::load",
                                               "UIManager::load",      "SkeletonManager::loadData",
                                               "StageManager::load",   "StatsManager::load",
                                               "CostumeManager::load", "SkillManager::load",
                                               "ShopManager::load",    "QuestManager::load",
                                               "PowerUpManager::load", "DailyRewardManager::load",
                                               "InfoManager::load",    "createScene",
                                               "GameScreens::install", "installMenuScreens",
                                               "StartLayer",           "runScene",
                                               "keepScreenOn",         "markOnlineGiftStart"};
    EXPECT_EQ(names, expected);
}

TEST_F(AppStartupTest, AFreshStartLoadsEachEconomyTableAtItsOwnStep)
{
    // The steps run one by one on a fresh process state: each manager is read
    // at its own step, and all of them before the scene exists.
    engine::Director::getInstance().reset();
    // bootHeadless is not used here, so the frame size is set by hand before the first step,
    // readFrameSize, runs.
    engine::Director::getInstance().setFrameSize(1280.0f, 720.0f);
    vellmoor::resetGameState();
    AppDelegate app(_device);
    // The entries must stand in start-up order, because the loop below treats them as a sequence
    // and waits for one name at a time.
    const std::vector<std::pair<std::string, std::function<bool()>>> tables = {
        {"CostumeManager::load", [] { return vellmoor::CostumeManager::getInstance().isLoaded(); }},
        {"SkillManager::load", [] { return vellmoor::SkillManager::getInstance().isLoaded(); }},
        {"ShopManager::load", [] { return vellmoor::ShopManager::getInstance().isLoaded(); }},
        {"QuestManager::load", [] { return vellmoor::QuestManager::getInstance().isLoaded(); }},
        {"PowerUpManager::load", [] { return vellmoor::PowerUpManager::getInstance().isLoaded(); }},
        {"DailyRewardManager::load", [] { return vellmoor::DailyRewardManager::getInstance().isLoaded(); }},
        {"InfoManager::load", [] { return vellmoor::InfoManager::getInstance().isLoaded(); }},
    };
    // Counts the tables whose step has run. After each step, exactly the first loaded entries must
    // report isLoaded: once SkillManager::load is done it is 2, so entries 0 and 1 are loaded and
    // 2 to 6 are not. This catches a table read too early as well as one read too late.
    std::size_t loaded = 0;
    bool sceneSeen = false;
    for (const auto& step : app.startupSteps()) {
        step.run();
        if (step.name == "createScene") sceneSeen = true;
        if (loaded < tables.size() && step.name == tables[loaded].first) ++loaded;
        for (std::size_t i = 0; i < tables.size(); ++i) {
            EXPECT_EQ(tables[i].second(), i < loaded) << tables[i].first << " after " << step.name;
        }
        // Every table is read before the scene is made.
        if (sceneSeen) {
            EXPECT_EQ(loaded, tables.size());
        }
    }
    EXPECT_EQ(loaded, tables.size());
    // If no step were called createScene, the check inside the loop would never run, so this makes
    // sure that it did.
    EXPECT_TRUE(sceneSeen);
    vellmoor::resetGameState();
}

TEST(AppSurfaceTest, AsksForRgba8Depth24Stencil8)
{
    const vellmoor::SurfaceAttributes surface = AppDelegate().initSurfaceAttributes();
    // The colour channels are checked by their total, four times 8 bits.
    EXPECT_EQ(surface.red + surface.green + surface.blue + surface.alpha, 32);
    EXPECT_EQ(surface.depth, 24);
    EXPECT_EQ(surface.stencil, 8);
}

}  // namespace
