/*
 * Checks how platform settings are layered: built-in defaults, then the shipped file, then the
 * user's file, key by key. The fixture boots the engine on a folder with a shipped settings file,
 * and the tests change the resource root or add a user file before calling load(). The second test
 * also carries the result into the simulated ad configuration.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/FileUtils.h"
#include "platform/ads/SimulatedAdConfig.h"
#include "platform/settings/PlatformSettings.h"
#include "tests/support/TestEngine.h"

namespace {

using platform::PlatformSettings;

class PlatformSettingsTest : public vtest::HeadlessEngineTest {
protected:
    std::string resourceRoot() const override { return vtest::fixturesDir("ui-framework/settings"); }
};

TEST_F(PlatformSettingsTest, WithoutFilesTheDefaultsHold)
{
    // Moves the resource root from the fixture folder to the fresh temporary one, which is also
    // the writable path, so load() finds neither file.
    engine::FileUtils::shared().setResourceRoot(engine().tempDir());
    const PlatformSettings settings = PlatformSettings::load();
    const PlatformSettings defaults = PlatformSettings::defaults();
    EXPECT_EQ(settings.applicationId, defaults.applicationId);
    EXPECT_EQ(settings.storeWebUrl, defaults.storeWebUrl);
    EXPECT_FALSE(defaults.rewardedVideoAdUnitId.empty());
    // rfind with position 0 tests for a prefix.
    EXPECT_EQ(defaults.storeUrl.rfind("market://", 0), 0u);
    EXPECT_EQ(defaults.storeWebUrl.rfind("https://", 0), 0u);
}

TEST_F(PlatformSettingsTest, ShippedFileThenTheUsersFileOverrideSingleKeys)
{
    {
        // The block closes the stream, so the text is on disk before load() reads it.
        std::ofstream user(engine::FileUtils::shared().getWritablePath() + PlatformSettings::_userFileName);
        user << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>applicationId</key><string>user-app</string>
<key>simulatedVideoDuration</key><integer>2</integer></dict></plist>)";
    }
    const PlatformSettings settings = PlatformSettings::load();
    const PlatformSettings defaults = PlatformSettings::defaults();
    EXPECT_EQ(settings.applicationId, "user-app");
    // Not in the user's file, so the shipped value stays.
    EXPECT_EQ(settings.storeUrl, "market://details?id=fixture");
    EXPECT_FLOAT_EQ(settings.simulatedRewardAmount, 7.5f);
    EXPECT_FLOAT_EQ(settings.simulatedVideoDuration, 2.0f);
    // A negative time and a value of the wrong kind keep the defaults.
    EXPECT_FLOAT_EQ(settings.simulatedLoadDelay, defaults.simulatedLoadDelay);
    EXPECT_EQ(settings.bannerAdUnitId, defaults.bannerAdUnitId);

    const platform::SimulatedAdConfig config = platform::SimulatedAdConfig::fromSettings(settings);
    EXPECT_FLOAT_EQ(config.rewardAmount, 7.5f);
    EXPECT_FLOAT_EQ(config.videoDuration, 2.0f);
}

}  // namespace
