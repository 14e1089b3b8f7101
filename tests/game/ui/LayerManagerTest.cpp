/*
 * Checks the stack of screens: how pushing, popping, replacing and setting layers changes their
 * order, their place in the root scene and whether they run. A push may pause the layer below, and
 * uncovering it resumes it. The back key acts like a click on the top screen's back button, which
 * pops the screen or opens the back layer it names. Other tests follow what hangs on the top
 * layer, such as analytics reports, the ad banner and slide transitions. Screens are held in
 * RefPtr so that they can still be examined after they leave the stack.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/Widget.h"
#include "game/ui/BaseButton.h"
#include "game/ui/LayerManager.h"
#include "game/ui/TransitionSlide.h"
#include "platform/ads/SimulatedAdService.h"
#include "tests/game/ui/UiTestSupport.h"

namespace {

using vellmoor::BaseLayer;
using vtest::TestScreen;

class LayerManagerTest : public vtest::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        analytics = std::make_shared<vtest::RecordingAnalytics>();
        // The recorder is installed before init(); the banner test keeps the same order for its ad
        // service.
        vellmoor::AppUtils::setAnalyticsService(analytics);
        vellmoor::AppUtils::init();
        loadTexts();
    }

    std::shared_ptr<vtest::RecordingAnalytics> analytics;
};

// The "Screen" description has a back button inside a group node, at the
// top-left corner (0..40, 700..720).
constexpr float _backX = 10.0f;
// The origin is at the bottom left: on a screen 720 high, 710 lies ten units below the top edge.
constexpr float _backY = 710.0f;

TEST_F(LayerManagerTest, CreationFindsTheNestedBackButtonAndNamesTheNode)
{
    engine::RefPtr<TestScreen> screen = makeScreen("Screen", false);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getName(), "Screen");
    ASSERT_NE(screen->getBackButton(), nullptr);
    EXPECT_EQ(screen->getBackButton()->getParent()->getName(), "holder");
    // A full screen has a transparent backdrop, while a popup darkens what lies below it with
    // black at _popupOpacity.
    EXPECT_EQ(screen->getOpacity(), 0);
    engine::RefPtr<TestScreen> popup = makeScreen("Battle", true);
    EXPECT_EQ(popup->getOpacity(), BaseLayer::_popupOpacity);
    EXPECT_EQ(popup->getColor(), engine::ColorRGB(0, 0, 0));
    // The "Battle" description holds no back button, so null is a normal result here and users of
    // getBackButton() must allow for it.
    EXPECT_EQ(popup->getBackButton(), nullptr);
}

TEST_F(LayerManagerTest, BackKeyWithOneScreenDoesNothing)
{
    switchSoundOn();
    engine::RefPtr<TestScreen> screen = makeScreen("Screen", false);
    layers().setLayer(screen.get(), nullptr);
    pressBack();
    // The key did arrive at the screen. It is the back navigation that refuses to remove the last
    // layer; popLayer itself would do it.
    EXPECT_EQ(screen->backPresses, 1);
    EXPECT_EQ(layers().getTopLayer(), screen.get());
    EXPECT_EQ(layers().getLayerCount(), 1u);
}

TEST_F(LayerManagerTest, BackKeyOnTwoScreensPopsWithTheClickSound)
{
    switchSoundOn();
    engine::RefPtr<TestScreen> below = makeScreen("Battle", false);
    engine::RefPtr<TestScreen> top = makeScreen("Screen", false);
    layers().setLayer(below.get(), nullptr);
    layers().pushLayer(top.get(), true, nullptr);
    pressBack();
    EXPECT_EQ(layers().getTopLayer(), below.get());
    EXPECT_TRUE(below->isRunning());
    EXPECT_FALSE(top->isRunning());
    EXPECT_EQ(soundsPlaying(), 1u);
}

TEST_F(LayerManagerTest, BackKeyOnAHiddenOrDisabledBackButtonDoesNothingAndPlaysNothing)
{
    switchSoundOn();
    for (bool hide : {true, false}) {
        engine::RefPtr<TestScreen> below = makeScreen("Battle", false);
        engine::RefPtr<TestScreen> top = makeScreen("Screen", false);
        // Starts the second round on a new stack, because the first one leaves its top screen in
        // place.
        layers().setLayer(below.get(), nullptr);
        layers().pushLayer(top.get(), true, nullptr);
        if (hide) {
            top->getBackButton()->setVisible(false);
        } else {
            top->getBackButton()->setEnabled(false);
        }
        pressBack();
        // The press is delivered and counted as usual; the state of the button then stops it
        // before both the sound and the pop.
        EXPECT_EQ(top->backPresses, 1);
        EXPECT_EQ(layers().getTopLayer(), top.get()) << (hide ? "hidden" : "disabled");
        EXPECT_EQ(soundsPlaying(), 0u);
    }
}

TEST_F(LayerManagerTest, BackKeyUnderAPopupReachesOnlyThePopup)
{
    engine::RefPtr<TestScreen> screen = makeScreen("Screen", false);
    engine::RefPtr<TestScreen> middle = makeScreen("Menu", false);
    engine::RefPtr<TestScreen> popup = makeScreen("Popup", true);
    layers().setLayer(screen.get(), nullptr);
    // Pushed without pausing, so the screen below still listens.
    layers().pushLayer(middle.get(), false, nullptr);
    layers().pushLayer(popup.get(), false, nullptr);
    // None of the three layers was paused, so the key could reach each of them. The popup closes
    // during this very press and middle becomes the top layer, yet the same press must not go on
    // to middle, or one key stroke would close two layers.
    pressBack();
    EXPECT_EQ(popup->backPresses, 1);
    EXPECT_EQ(middle->backPresses, 0);
    EXPECT_EQ(screen->backPresses, 0);
    EXPECT_EQ(layers().getTopLayer(), middle.get());
}

TEST_F(LayerManagerTest, PopupBackdropSwallowsTouchesMeantForTheScreenBelow)
{
    engine::RefPtr<TestScreen> bottom = makeScreen("Battle", false);
    engine::RefPtr<TestScreen> screen = makeScreen("Screen", false);
    engine::RefPtr<TestScreen> popup = makeScreen("Menu", true);
    layers().setLayer(bottom.get(), nullptr);
    layers().pushLayer(screen.get(), false, nullptr);
    layers().pushLayer(popup.get(), false, nullptr);
    // The back button of "Screen" lies under this point and its layer still runs, so it is the
    // popup's backdrop that holds the tap back. A tap that got through would navigate back and the
    // count would drop from 3 to 2.
    tap(_backX, _backY);
    EXPECT_EQ(layers().getLayerCount(), 3u);
    layers().popLayer(nullptr);
    // Uncovered, the same tap reaches the back button: back navigation pops.
    tap(_backX, _backY);
    EXPECT_EQ(layers().getTopLayer(), bottom.get());
}

TEST_F(LayerManagerTest, BackButtonLeadsToTheBackLayerReplacingOrSetting)
{
    engine::RefPtr<TestScreen> alone = makeScreen("Screen", false);
    // A screen with a back layer opens it instead of popping. As alone is the only layer, the new
    // one takes over the whole stack and the count stays 1.
    alone->backLayer = []() -> engine::RefPtr<BaseLayer> { return makeScreen("Menu", false); };
    layers().setLayer(alone.get(), nullptr);
    alone->getBackButton()->releaseUpEvent();
    ASSERT_EQ(layers().getLayerCount(), 1u);
    EXPECT_EQ(layers().getTopLayer()->getSceneName(), "Menu");

    engine::RefPtr<TestScreen> top = makeScreen("Screen", false);
    top->backLayer = []() -> engine::RefPtr<BaseLayer> { return makeScreen("Battle", false); };
    // A raw pointer is enough, since this layer stays at the bottom of the stack until the end of
    // the test.
    BaseLayer* menu = layers().getTopLayer();
    layers().pushLayer(top.get(), true, nullptr);
    // With a layer below, only the top one is exchanged: "Screen" gives way to "Battle", and menu
    // keeps index 0.
    top->getBackButton()->releaseUpEvent();
    ASSERT_EQ(layers().getLayerCount(), 2u);
    EXPECT_EQ(layers().getLayers()[0], menu);
    EXPECT_EQ(layers().getTopLayer()->getSceneName(), "Battle");
    // replaceLayer leaves the screen below as it was: still paused.
    EXPECT_FALSE(menu->isRunning());
}

TEST_F(LayerManagerTest, PushOfALayerAlreadyOnTheStackIsIgnored)
{
    engine::RefPtr<TestScreen> a = makeScreen("Battle", false);
    engine::RefPtr<TestScreen> b = makeScreen("Menu", false);
    layers().setLayer(a.get(), nullptr);
    layers().pushLayer(b.get(), true, nullptr);
    // Neither the lower layer a nor the top layer b may enter a second time, and null is ignored.
    // replaceLayer follows the same rule, so it does not drop b in favour of a. The scene keeps
    // exactly two children.
    layers().pushLayer(a.get(), true, nullptr);
    layers().pushLayer(b.get(), true, nullptr);
    layers().pushLayer(nullptr, true, nullptr);
    layers().replaceLayer(a.get(), nullptr);
    ASSERT_EQ(layers().getLayerCount(), 2u);
    EXPECT_EQ(layers().getLayers()[0], a.get());
    EXPECT_EQ(layers().getTopLayer(), b.get());
    // The refused pushes asked for a pause. The check for duplicates must therefore come before
    // the pausing, or the top layer would be left frozen with nothing above it.
    EXPECT_TRUE(b->isRunning());
    EXPECT_EQ(scene->getChildrenCount(), 2u);
}

TEST_F(LayerManagerTest, PausePopupFreezesTheBattleAndPoppingResumesIt)
{
    engine::RefPtr<TestScreen> battle = makeScreen("Battle", false);
    battle->scheduleUpdate();
    layers().setLayer(battle.get(), nullptr);
    frames(3);
    EXPECT_EQ(battle->updates, 3);

    engine::RefPtr<TestScreen> pause = makeScreen("Popup", true);
    layers().pushLayer(pause.get(), true, nullptr);
    EXPECT_FALSE(battle->isRunning());
    frames(5);
    EXPECT_EQ(battle->updates, 3);
    // Still drawn: it stays in the scene.
    EXPECT_EQ(battle->getParent(), scene.get());

    layers().popLayer(nullptr);
    EXPECT_TRUE(battle->isRunning());
    // Frames that passed during the pause are not made up for: 3 updates before it and 2 after it
    // give 5, not 10.
    frames(2);
    EXPECT_EQ(battle->updates, 5);
}

TEST_F(LayerManagerTest, PopToLayerRemovesEverythingAboveAndEntersIt)
{
    engine::RefPtr<TestScreen> a = makeScreen("Battle", false);
    engine::RefPtr<TestScreen> b = makeScreen("Menu", false);
    engine::RefPtr<TestScreen> c = makeScreen("Popup", true);
    layers().setLayer(a.get(), nullptr);
    layers().pushLayer(b.get(), true, nullptr);
    layers().pushLayer(c.get(), true, nullptr);
    // A target that is not on the stack must change nothing; popping in search of it would empty
    // the stack.
    engine::RefPtr<TestScreen> stranger = makeScreen("Screen", false);
    layers().popToLayer(stranger.get(), nullptr);
    EXPECT_EQ(layers().getLayerCount(), 3u);
    layers().popToLayer(a.get(), nullptr);
    EXPECT_EQ(layers().getLayerCount(), 1u);
    // Layer a was paused when b was pushed. It has to be resumed here although two layers leave in
    // a single call.
    EXPECT_TRUE(a->isRunning());
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_EQ(c->getParent(), nullptr);
}

TEST_F(LayerManagerTest, SetLayerEmptiesTheStackAndLookupsFindTheLowestOfAName)
{
    engine::RefPtr<TestScreen> lower = makeScreen("Menu", false);
    engine::RefPtr<TestScreen> upper = makeScreen("Menu", true);
    layers().setLayer(makeScreen("Battle", false).get(), nullptr);
    layers().pushLayer(lower.get(), true, nullptr);
    layers().pushLayer(upper.get(), true, nullptr);
    // The search starts at the bottom, so lower is found although upper has the same name and
    // covers it. Upper and lower case must match, as the next check shows.
    EXPECT_EQ(layers().getLayerByName("Menu"), lower.get());
    EXPECT_EQ(layers().getLayerByName("menu"), nullptr);
    EXPECT_TRUE(layers().isLayerInStack(upper.get()));

    engine::RefPtr<TestScreen> fresh = makeScreen("Screen", false);
    layers().setLayer(fresh.get(), nullptr);
    EXPECT_EQ(layers().getLayerCount(), 1u);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_FALSE(layers().isLayerInStack(lower.get()));
    // Unlike the back key, popLayer does remove the last screen. The second call meets an empty
    // stack and does nothing.
    layers().popLayer(nullptr);
    layers().popLayer(nullptr);
    EXPECT_EQ(layers().getTopLayer(), nullptr);
}

TEST_F(LayerManagerTest, EveryChangeReportsTheTopScreenToAnalytics)
{
    // Starts from an empty list, so that the comparison sees just the three changes below.
    analytics->screens.clear();
    layers().setLayer(makeScreen("Battle", false).get(), nullptr);
    layers().pushLayer(makeScreen("Popup", true).get(), true, nullptr);
    layers().popLayer(nullptr);
    // The report names the layer on top after the change, so the pop reports "Battle" a second
    // time.
    const std::vector<std::string> expected = {"Battle|", "Popup|", "Battle|"};
    EXPECT_EQ(analytics->screens, expected);
}

TEST_F(LayerManagerTest, BannerFollowsTheTopLayerWithinAFrame)
{
    // SetUp has already run init(). The reset lets it run again, this time with the simulated ad
    // service in place.
    vellmoor::AppUtils::reset();
    platform::SimulatedAdConfig config;
    config.loadDelay = 0.0f;
    auto ads = std::make_shared<platform::SimulatedAdService>(config);
    vellmoor::AppUtils::setAdService(ads);
    vellmoor::AppUtils::init();
    engine::RefPtr<TestScreen> start = makeScreen("Battle", false, true);
    layers().setLayer(start.get(), nullptr);
    // Initialisation, then the load, each a frame or two.
    frames(6);
    EXPECT_TRUE(ads->isBannerOnScreen());
    EXPECT_TRUE(vellmoor::AppUtils::isBannerShown());

    layers().pushLayer(makeScreen("Menu", false, false).get(), true, nullptr);
    // A scheduled rule compares the banner with the top layer, so the change shows after the next
    // frame and not within pushLayer itself.
    frames(1);
    EXPECT_FALSE(ads->isBannerOnScreen());
    layers().popLayer(nullptr);
    frames(1);
    EXPECT_TRUE(ads->isBannerOnScreen());

    // A new root scene takes the per-frame rule with it.
    engine::RefPtr<engine::Scene> other = engine::Scene::create();
    // Changing the root scene forgets the stack but does not take the layers out of the old scene,
    // so start keeps its parent.
    layers().setScene(other.get());
    EXPECT_FALSE(scene->isScheduled(vellmoor::LayerManager::_bannerKey));
    EXPECT_TRUE(other->isScheduled(vellmoor::LayerManager::_bannerKey));
    EXPECT_EQ(layers().getLayerCount(), 0u);
    EXPECT_EQ(start->getParent(), scene.get());
    // Makes the manager let go of other before its RefPtr goes out of scope.
    layers().setScene(nullptr);
}

TEST_F(LayerManagerTest, SlideTransitionsMoveByTheHeightAndPopWhenTheyEnd)
{
    engine::RefPtr<TestScreen> below = makeScreen("Battle", false);
    engine::RefPtr<TestScreen> top = makeScreen("Menu", false);
    layers().setLayer(below.get(), nullptr);
    vellmoor::TransitionSlide* drop = vellmoor::TransitionSlide::init(0.5f, vellmoor::TransitionSlide::Down);
    layers().pushLayer(top.get(), true, drop);
    // Sliding down starts one screen height above the final place, at 720, and ends at 0. At 60
    // frames a second the 40 frames last about 0.67 s, longer than the slide's 0.5 s.
    EXPECT_FLOAT_EQ(top->getPositionY(), 720.0f);
    frames(40);
    EXPECT_FLOAT_EQ(top->getPositionY(), 0.0f);

    // This call changes the direction on the instance that drop points to as well, so it comes
    // after the first slide has ended.
    vellmoor::TransitionSlide* up = vellmoor::TransitionSlide::init(0.5f, vellmoor::TransitionSlide::Up);
    EXPECT_EQ(up, drop);  // one shared instance
    layers().popLayer(up);
    // With a transition the pop is put off: top stays on the stack while it slides out and leaves
    // once it has reached 720.
    EXPECT_EQ(layers().getTopLayer(), top.get());
    frames(40);
    EXPECT_EQ(layers().getTopLayer(), below.get());
    EXPECT_FLOAT_EQ(top->getPositionY(), 720.0f);
    EXPECT_TRUE(below->isRunning());
}

TEST_F(LayerManagerTest, BaseButtonReleaseDoesNothingWhileHiddenOrDisabled)
{
    switchSoundOn();
    engine::RefPtr<vellmoor::BaseButton> button =
        vellmoor::BaseButton::create("btn-file.png", "", "", engine::TextureResType::Local);
    button->setClickSound("click.mp3");
    int clicks = 0;
    button->addClickEventListener([&clicks](engine::Ref*) { ++clicks; });
    // Each state is tried alone, hidden but enabled and then visible but disabled, so that one
    // check cannot cover for the other.
    button->setVisible(false);
    button->releaseUpEvent();
    button->setVisible(true);
    button->setEnabled(false);
    button->releaseUpEvent();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(soundsPlaying(), 0u);
    button->setEnabled(true);
    button->releaseUpEvent();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(soundsPlaying(), 1u);

    // clone() returns a Widget. The cast proves that the copy is a BaseButton again, and the click
    // sound has to be carried over with it.
    engine::RefPtr<engine::Widget> copy = button->clone();
    auto* clone = dynamic_cast<vellmoor::BaseButton*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getClickSound(), "click.mp3");
}

}  // namespace
