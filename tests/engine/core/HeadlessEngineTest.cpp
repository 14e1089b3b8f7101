/*
 * Boots the headless engine and checks that it sets up the shared services and puts them back when
 * it is destroyed. The first test compares two boots with the same seed, one after the other, to
 * show that random draws repeat and stored data does not carry over. The second looks at the
 * default content root and the search paths.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "tests/support/TestEngine.h"

namespace fs = std::filesystem;

TEST(HeadlessEngineTest, BootsAndPutsEverythingBack)
{
    std::string tempDir;
    std::uint32_t firstDraw = 0;
    {
        vtest::HeadlessEngine booted(vtest::fixturesDir("io/root"), 77, 5000.0);
        // Copied out because the path is checked again after the engine is gone.
        tempDir = booted.tempDir();
        EXPECT_EQ(engine::FileUtils::shared().getResourceRoot(), vtest::fixturesDir("io/root"));
        EXPECT_TRUE(engine::FileUtils::shared().isFileExist("shared.txt"));
        EXPECT_EQ(engine::FileUtils::shared().getWritablePath(), tempDir + "/");
        EXPECT_TRUE(engine::KeyValueStore::shared().isOpen());
        EXPECT_EQ(engine::KeyValueStore::shared().filePath(), booted.storePath());
        EXPECT_DOUBLE_EQ(engine::Clock::shared().now(), 5000.0);
        firstDraw = engine::Random::shared().next();

        engine::KeyValueStore::shared().setIntegerForKey("kept", 9);
        // The value has to survive reopening the store within one boot, yet be missing in the next
        // boot below.
        booted.reopenStore();
        EXPECT_EQ(engine::KeyValueStore::shared().getIntegerForKey("kept"), 9);
    }
    // The engine's destructor has run by now, so the services must be back in their unbooted
    // state.
    EXPECT_FALSE(fs::exists(tempDir));
    EXPECT_FALSE(engine::KeyValueStore::shared().isOpen());
    EXPECT_TRUE(engine::FileUtils::shared().getResourceRoot().empty());
    EXPECT_FALSE(engine::Clock::shared().isFixed());

    // Without a third argument the clock starts at _defaultTime. The seed is the same as before,
    // so the first draw must be too.
    vtest::HeadlessEngine again(vtest::fixturesDir("io/root"), 77);
    EXPECT_EQ(engine::Random::shared().next(), firstDraw);
    EXPECT_FALSE(engine::KeyValueStore::shared().hasKey("kept"));
    EXPECT_DOUBLE_EQ(engine::Clock::shared().now(), vtest::HeadlessEngine::_defaultTime);
}

TEST(HeadlessEngineTest, GameSearchPathsAndContentRoot)
{
    vtest::HeadlessEngine booted;
    EXPECT_EQ(engine::FileUtils::shared().getResourceRoot(), std::string(VELLMOOR_SOURCE_DIR) + "/content");
    booted.useGameSearchPaths();
    // ASSERT stops here on a wrong size, since front() and back() are undefined on an empty list.
    ASSERT_EQ(engine::FileUtils::shared().getSearchPaths().size(), 9u);
    EXPECT_EQ(engine::FileUtils::shared().getSearchPaths().front(), "anims");
    EXPECT_EQ(engine::FileUtils::shared().getSearchPaths().back(), "language");
}
