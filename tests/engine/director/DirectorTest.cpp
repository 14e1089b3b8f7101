/*
 * Drives the shared director through screen scaling, the main loop, scene changes, the end request
 * and reset. The fixture supplies the running scene, and tests step the loop by hand with a chosen
 * time step. Because the director is one shared object, settings made in a test stay until reset
 * puts them back. Outside counters show when nodes are destroyed and when timers fire.
 */
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/engine/scene/EngineFixture.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::ProbeNode;

using DirectorTest = EngineTest;

TEST_F(DirectorTest, ResolutionPoliciesGiveWindowAndVisibleSizes)
{
    // Fixed height scales by 1080 / 720 = 1.5, so the window is 2160 / 1.5 = 1440 wide. No border
    // takes the larger ratio, 2160 / 1280 = 1.6875: the window keeps 720, but only 1080 / 1.6875 =
    // 640 of it is visible. Show all takes the smaller ratio, and exact fit scales each axis by
    // itself.
    struct Case {
        const char* name;
        ResolutionPolicy policy;
        float frameW, frameH;
        float winW, winH;
        float visibleW, visibleH;
        float scaleX, scaleY;
    } cases[] = {
        {"fixed height, wide phone", ResolutionPolicy::FixedHeight, 2160, 1080, 1440, 720, 1440, 720, 1.5f, 1.5f},
        {"fixed width", ResolutionPolicy::FixedWidth, 1920, 1080, 1280, 720, 1280, 720, 1.5f, 1.5f},
        {"fixed width, tall tablet", ResolutionPolicy::FixedWidth, 1600, 1200, 1280, 960, 1280, 960, 1.25f, 1.25f},
        {"show all, wide", ResolutionPolicy::ShowAll, 2160, 1080, 1280, 720, 1280, 720, 1.5f, 1.5f},
        {"show all, tall", ResolutionPolicy::ShowAll, 1600, 1200, 1280, 720, 1280, 720, 1.25f, 1.25f},
        {"no border", ResolutionPolicy::NoBorder, 2160, 1080, 1280, 720, 1280, 640, 1.6875f, 1.6875f},
        {"exact fit", ResolutionPolicy::ExactFit, 640, 720, 1280, 720, 1280, 720, 0.5f, 1.0f},
    };
    auto& d = Director::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.setFrameSize(c.frameW, c.frameH);
        d.setDesignResolutionSize(1280, 720, c.policy);
        EXPECT_FLOAT_EQ(d.getWinSize().width, c.winW);
        EXPECT_FLOAT_EQ(d.getWinSize().height, c.winH);
        EXPECT_FLOAT_EQ(d.getVisibleSize().width, c.visibleW);
        EXPECT_FLOAT_EQ(d.getVisibleSize().height, c.visibleH);
        EXPECT_FLOAT_EQ(d.getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(d.getScaleY(), c.scaleY);
    }
    EXPECT_EQ(d.getFrameSize(), Size(640, 720));
    // The numbers behind the names are checked too, so reordering the enumerators breaks this
    // test.
    EXPECT_EQ(static_cast<int>(ResolutionPolicy::ShowAll), 2);
    EXPECT_EQ(static_cast<int>(ResolutionPolicy::FixedHeight), 3);
    EXPECT_EQ(static_cast<int>(ResolutionPolicy::FixedWidth), 4);
}

TEST_F(DirectorTest, FramePixelsMapToDesignCoordinates)
{
    auto& d = Director::getInstance();
    // Show all on a taller frame: 1.25x with 150 px bars top and bottom.
    d.setFrameSize(1600, 1200);
    d.setDesignResolutionSize(1280, 720, ResolutionPolicy::ShowAll);
    // Frame y grows downward and design y upward. The viewport ends at 150 + 900 = 1050, so that
    // frame row is design y 0, and row 150 is (1050 - 150) / 1.25 = 720.
    EXPECT_EQ(d.convertFrameToDesign(Vector2(0, 1050)), Vector2(0, 0));
    EXPECT_EQ(d.convertFrameToDesign(Vector2(1600, 150)), Vector2(1280, 720));
    EXPECT_EQ(d.getViewport(), BoxRect(0, 150, 1600, 900));
    // Fixed height: the whole frame is window.
    d.setFrameSize(2160, 1080);
    d.setDesignResolutionSize(1280, 720, ResolutionPolicy::FixedHeight);
    EXPECT_EQ(d.convertToGL(Vector2(2160, 0)), Vector2(1440, 720));
    EXPECT_EQ(d.convertFrameToDesign(Vector2(1080, 540)), Vector2(720, 360));
}

TEST_F(DirectorTest, MainLoopCountsFramesAndDrawsTheRunningScene)
{
    RecordingRenderer renderer;
    auto& d = Director::getInstance();
    // The director is given a pointer to a local object, so it must be cleared before this test
    // returns.
    d.setRenderer(&renderer);
    scene->addChild(LayerColor::create(ColorRGBA(0, 0, 0)));
    d.mainLoop(1.0f / 60.0f);
    d.mainLoop(1.0f / 60.0f);
    EXPECT_EQ(d.getTotalFrames(), 2u);
    EXPECT_EQ(renderer.frames(), 2);
    EXPECT_EQ(renderer.commands().front().designSize, Size(1280, 720));
    EXPECT_EQ(renderer.count(RecordingRenderer::Kind::Quad), 2u);
    const auto quad = renderer.quads()[0];
    // The layer was created without a size, and its far corner shows that it fills the window.
    EXPECT_EQ(quad.corners[2], Vector2(1280, 720));
    d.setRenderer(nullptr);
    // Without a renderer the loop can still be called; the recorded frame count just stays at 2.
    d.mainLoop(1.0f / 60.0f);
    EXPECT_EQ(renderer.frames(), 2);
}

TEST_F(DirectorTest, ReplaceSceneSwitchesBeforeTheNextDrawAndCleansTheOldScene)
{
    auto& d = Director::getInstance();
    // Both counters outlive the node and its timer, which write to them by pointer and by
    // reference.
    int destroyed = 0;
    int oldTimer = 0;
    {
        auto probe = ProbeNode::create(&destroyed);
        scene->addChild(probe);
        probe->schedule([&](float) { ++oldTimer; }, "t");
    }
    auto next = Scene::create();
    d.replaceScene(next);
    // The replacement is only queued here; the old scene stays current until the loop runs.
    EXPECT_EQ(d.getRunningScene(), scene.get());
    d.mainLoop(0.25f);
    // The old timer still fires once in this frame, because the scheduler runs before the scenes
    // are switched.
    EXPECT_EQ(oldTimer, 1);
    EXPECT_EQ(d.getRunningScene(), next.get());
    EXPECT_TRUE(next->isRunning());
    EXPECT_FALSE(scene->isRunning());
    // Drops the fixture's own reference, which would otherwise keep the old scene and its probe
    // alive.
    scene.reset();
    d.mainLoop(0.25f);
    // Still 1 after another frame, so the switch also ended the timers of the old scene.
    EXPECT_EQ(oldTimer, 1);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(DirectorTest, AnimationSwitchAndInterval)
{
    auto& d = Director::getInstance();
    EXPECT_TRUE(d.isAnimationRunning());
    d.stopAnimation();
    EXPECT_FALSE(d.isAnimationRunning());
    d.startAnimation();
    EXPECT_TRUE(d.isAnimationRunning());
    d.setAnimationInterval(1.0f / 30.0f);
    EXPECT_FLOAT_EQ(d.getAnimationInterval(), 1.0f / 30.0f);
}

TEST_F(DirectorTest, EndIsReportedToTheLoopOwnerUntilReset)
{
    auto& d = Director::getInstance();
    EXPECT_FALSE(d.isEndRequested());
    // Ending stops the animation as well as raising the request; reset undoes both.
    d.end();
    EXPECT_TRUE(d.isEndRequested());
    EXPECT_FALSE(d.isAnimationRunning());
    // A frame asked for still runs; the request stays for whoever drives the loop.
    d.mainLoop(0.25f);
    EXPECT_TRUE(d.isEndRequested());
    d.reset();
    EXPECT_FALSE(d.isEndRequested());
    EXPECT_TRUE(d.isAnimationRunning());
}

TEST_F(DirectorTest, ResetTearsEverythingDown)
{
    auto& d = Director::getInstance();
    int destroyed = 0;
    {
        auto probe = ProbeNode::create(&destroyed);
        scene->addChild(probe);
        probe->scheduleUpdate();
        // Leaves a node that is both scheduled and waiting for its deferred release, so reset has
        // to clear the two places.
        probe->removeFromParent();  // deferred
    }
    d.setTimeScale(3.0f);
    d.setDesignResolutionSize(100, 100, ResolutionPolicy::ExactFit);
    // The test must let go of the scene first, or the checks after reset would find it kept alive
    // from here.
    scene.reset();
    d.reset();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(d.getRunningScene(), nullptr);
    EXPECT_EQ(d.deferredCount(), 0u);
    EXPECT_FLOAT_EQ(d.getTimeScale(), 1.0f);
    // The 100 by 100 design size set above is gone and the default is back.
    EXPECT_EQ(d.getWinSize(), Size(1280, 720));
    EXPECT_EQ(d.getTotalFrames(), 0u);
    d.mainLoop(0.25f);  // no scene: nothing to do, nothing breaks
}
