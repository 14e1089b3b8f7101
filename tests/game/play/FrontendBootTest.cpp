/*
 * Covers how a battle selection becomes run options, and how the game launches with or without a
 * battle. The first test needs no engine. The others share a fixture that resets the director and
 * the game state, creates the app delegate and lets each test call launch on it, then read the
 * opened layer, the top layer and the error text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/director/Director.h"
#include "engine/textures/TextureCache.h"
#include "game/app/AppDelegate.h"
#include "game/app/ResetList.h"
#include "game/battle/BattleScreens.h"
#include "game/battle/GameLayer.h"
#include "game/play/FrontendBoot.h"
#include "game/ui/BaseLayer.h"
#include "game/ui/LayerManager.h"
#include "tests/support/TestEngine.h"

namespace {

using vellmoor::BattleSelection;
namespace FrontendBoot = vellmoor::FrontendBoot;

TEST(FrontendBootRunTest, TheRunTakesTheSelectionsSeedOrTheFallbackAndNamesItInTheRecording)
{
    struct Case {
        std::optional<std::uint32_t> seed;
        std::uint32_t expected;
    };
    // No seed takes the fallback 7, while 0 counts as a seed of its own and must not be replaced
    // by it.
    for (const Case& c : {Case{std::nullopt, 7u}, Case{3u, 3u}, Case{0u, 0u}}) {
        BattleSelection selection;
        selection.zone = 2;
        selection.seed = c.seed;
        const vellmoor::BattleRun::Options run = FrontendBoot::runOptions(selection, 0.05f, 7u);
        EXPECT_EQ(run.seed, c.expected);
        // The chosen seed is also written back into the selection, so a run that used the fallback
        // can still be repeated from its recording.
        EXPECT_EQ(run.selection.seed, std::optional<std::uint32_t>(c.expected));
        EXPECT_EQ(run.selection.zone, std::optional<int>(2));
        EXPECT_FLOAT_EQ(run.dt, 0.05f);
        EXPECT_FALSE(run.bot);
    }
}

// The shipped game started as the desktop and the browser start it, on a
// fresh process state.
class FrontendBootTest : public vtest::HeadlessEngineTest {
protected:
    // The director and game state are cleared before the app delegate exists, so nothing left by
    // an earlier test reaches the launch.
    void SetUp() override
    {
        HeadlessEngineTest::SetUp();
        engine::Director::getInstance().reset();
        engine::Director::getInstance().setFrameSize(1280.0f, 720.0f);
        vellmoor::resetGameState();
        app = std::make_unique<vellmoor::AppDelegate>();
    }
    // Pending texture loads finish first and one more frame runs while the app still exists. The
    // battle layer is then released before the app, and the engine fixture goes last.
    void TearDown() override
    {
        engine::TextureCache::shared().waitForPendingLoads();
        engine::Director::getInstance().mainLoop(1.0f / 60.0f);
        opened.reset();
        app.reset();
        vellmoor::BattleScreens::reset();
        HeadlessEngineTest::TearDown();
    }
    // Gives "nothing" when no layer is open, so a failed launch shows as a readable mismatch
    // instead of a null dereference.
    static std::string top()
    {
        vellmoor::BaseLayer* layer = vellmoor::LayerManager::getInstance().getTopLayer();
        return layer ? layer->getSceneName() : std::string("nothing");
    }

    std::unique_ptr<vellmoor::AppDelegate> app;
    engine::RefPtr<vellmoor::GameLayer> opened;
    std::string error;
};

TEST_F(FrontendBootTest, WithoutABattleTheGameOpensOnItsStartScreen)
{
    // A null selection asks for no battle, so launch succeeds and leaves opened null.
    ASSERT_TRUE(FrontendBoot::launch(*app, false, nullptr, opened, error)) << error;
    EXPECT_EQ(opened, nullptr);
    EXPECT_EQ(top(), "Start");
    EXPECT_FALSE(vellmoor::BattleScreens::current().debugKeys);
}

TEST_F(FrontendBootTest, ABattleAskedForOpensStraightAwayWithTheDebugKeysAsked)
{
    BattleSelection selection;
    selection.zone = 1;
    selection.stage = 2;
    ASSERT_TRUE(FrontendBoot::launch(*app, true, &selection, opened, error)) << error;
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(vellmoor::LayerManager::getInstance().getTopLayer(), opened.get());
    EXPECT_TRUE(vellmoor::BattleScreens::current().debugKeys);
}

TEST_F(FrontendBootTest, ABattleTheContentLacksFailsWithItsReason)
{
    BattleSelection selection;
    selection.zone = 99;
    EXPECT_FALSE(FrontendBoot::launch(*app, false, &selection, opened, error));
    EXPECT_EQ(opened, nullptr);
    // The reason must name the zone that was asked for, not just report a failure.
    EXPECT_NE(error.find("99"), std::string::npos) << error;
}

}  // namespace
