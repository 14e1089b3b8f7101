/*
 * Drives widgets with simulated touches and checks the events, clicks and highlight that come out,
 * then content size and cloning. The touch tests place 100 x 50 areas in the fixture's scene,
 * usually attach a log, and send presses, moves and releases at world positions. Which widget gets
 * a touch depends on its rectangle, draw order, swallowing, clipping ancestors and whether it is
 * enabled and visible. A widget that took a press holds that finger until release or cancel, so
 * later steps in a test rely on the earlier ones having ended their press.
 */
#include <gtest/gtest.h>

#include "engine/scene/ClippingNode.h"
#include "engine/ui/Layout.h"
#include "tests/engine/ui/WidgetTestSupport.h"

using engine::Layout;
using engine::RefPtr;
using engine::Size;
using engine::TouchEventType;
using engine::Vector2;
using engine::Widget;

namespace {

// A 100 x 50 touch widget with its lower-left corner at (100, 100).
RefPtr<Widget> touchArea(engine::Node& parent)
{
    RefPtr<Widget> w = Widget::create();
    // With the anchor at zero the position names the lower-left corner, so the area spans 100..200
    // by 100..150 in the parent's space. The touch positions used throughout depend on that span.
    w->setAnchorPoint(Vector2(0, 0));
    w->setContentSize(Size(100, 50));
    w->setPosition(100, 100);
    w->setTouchEnabled(true);
    parent.addChild(w.get());
    return w;
}

}  // namespace

class WidgetTouchTest : public vtest::WidgetTest {};

TEST_F(WidgetTouchTest, PressAndReleaseInsideClicksOnce)
{
    RefPtr<Widget> w = touchArea(*scene);
    vtest::TouchLog log;
    log.attach(*w);
    press(150, 120);
    EXPECT_TRUE(w->isHighlighted());
    move(160, 125);
    release(160, 125);
    EXPECT_EQ(log.clicks, 1);
    // The whole list is compared, so a second Ended or a stray Canceled fails the test even when
    // the click count is right.
    EXPECT_EQ(log.events,
              (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Moved, TouchEventType::Ended}));
    EXPECT_FALSE(w->isHighlighted());
    // The began position stays at the press point although the finger has since moved 10 units
    // right and 5 up.
    EXPECT_EQ(w->getTouchBeganPosition(), Vector2(150, 120));
    EXPECT_EQ(w->getTouchEndPosition(), Vector2(160, 125));
}

TEST_F(WidgetTouchTest, ReleaseOutsideCancelsWithoutClick)
{
    RefPtr<Widget> w = touchArea(*scene);
    vtest::TouchLog log;
    log.attach(*w);
    press(150, 120);
    move(400, 400);
    // The highlight goes as soon as the finger leaves the rectangle, before any release.
    EXPECT_FALSE(w->isHighlighted());
    release(400, 400);
    EXPECT_EQ(log.clicks, 0);
    // Only the last event is compared, so the number of Moved events on the way out is left open.
    EXPECT_EQ(log.events.back(), TouchEventType::Canceled);

    // Out and back in again still clicks; a cancelled touch never does.
    log = {};
    // The log was emptied by assignment, but the attached handlers still write to the same object,
    // so it need not be attached again.
    press(150, 120);
    move(400, 400);
    move(150, 120);
    EXPECT_TRUE(w->isHighlighted());
    release(150, 120);
    EXPECT_EQ(log.clicks, 1);
    press(150, 120);
    // The cancel comes at a point inside the widget, so the missing click is due to the cancel and
    // not to the position.
    cancel(150, 120);
    EXPECT_EQ(log.clicks, 1);
    EXPECT_EQ(log.events.back(), TouchEventType::Canceled);
}

TEST_F(WidgetTouchTest, EdgesAreInsideAndTouchesOutsideAreNotTaken)
{
    RefPtr<Widget> w = touchArea(*scene);
    vtest::TouchLog log;
    log.attach(*w);
    struct Case {
        Vector2 at;
        bool hit;
    };
    // The corners (100, 100) and (200, 150) both count as hits, so the rectangle is closed on all
    // sides. The two misses lie one unit outside it: 99 is left of 100, and 151 is above 150.
    const Case cases[] = {{{100, 100}, true}, {{200, 150}, true}, {{99, 120}, false}, {{150, 151}, false}};
    for (const Case& c : cases) {
        // The geometry is asked directly and then again through a real tap, so the hit test and
        // the touch delivery must agree.
        EXPECT_EQ(w->hitTest(c.at), c.hit) << c.at.x << "," << c.at.y;
        log = {};
        tap(c.at.x, c.at.y);
        EXPECT_EQ(log.clicks, c.hit ? 1 : 0) << c.at.x << "," << c.at.y;
    }
}

TEST_F(WidgetTouchTest, UnavailableWidgetsGetNoTouches)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. Both nodes are
        // passed since some cases change the widget and others its parent.
        void (*apply)(Widget& w, engine::Node& group);
    };
    const Case cases[] = {
        {"disabled", [](Widget& w, engine::Node&) { w.setEnabled(false); }},
        {"touch off", [](Widget& w, engine::Node&) { w.setTouchEnabled(false); }},
        {"invisible", [](Widget& w, engine::Node&) { w.setVisible(false); }},
        {"invisible parent", [](Widget&, engine::Node& g) { g.setVisible(false); }},
        {"parent paused by exit", [](Widget&, engine::Node& g) { g.onExit(); }},
        {"removed", [](Widget& w, engine::Node&) { w.removeFromParent(); }},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh parent and widget, so what one case switched off cannot leak into
        // the next.
        RefPtr<engine::Node> group = engine::Node::create();
        scene->addChild(group.get());
        RefPtr<Widget> w = touchArea(*group);
        vtest::TouchLog log;
        log.attach(*w);
        c.apply(*w, *group);
        tap(150, 120);
        EXPECT_EQ(log.clicks, 0) << c.what;
        // The log must be empty, not just free of clicks: a touch that was never taken yields no
        // Canceled either.
        EXPECT_TRUE(log.events.empty()) << c.what;
        // All cases tap the same point, so the finished group has to leave the scene before the
        // next one is added.
        group->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, HoldsOneFingerAtATime)
{
    RefPtr<Widget> below = touchArea(*scene);
    RefPtr<Widget> w = touchArea(*scene);
    vtest::TouchLog log, belowLog;
    log.attach(*w);
    belowLog.attach(*below);
    press(150, 120, 0);
    // The upper widget already holds finger 0, so finger 1 falls through to the widget below,
    // which takes it and clicks.
    press(160, 120, 1);  // a second finger: not this widget's
    release(160, 120, 1);
    EXPECT_TRUE(w->isHighlighted());
    EXPECT_EQ(belowLog.clicks, 1);
    release(150, 120, 0);
    EXPECT_EQ(log.clicks, 1);
    // Finger 1 leaves no trace in this log: one Began and one Ended, both from finger 0.
    EXPECT_EQ(log.events, (std::vector<TouchEventType>{TouchEventType::Began, TouchEventType::Ended}));
}

TEST_F(WidgetTouchTest, DisabledDuringThePressEndsItWithoutClick)
{
    RefPtr<Widget> w = touchArea(*scene);
    vtest::TouchLog log;
    log.attach(*w);
    press(150, 120);
    // The press has already been taken here, so the widget still owes an ending. The release is
    // inside and would otherwise click, but it arrives as Canceled.
    w->setEnabled(false);
    release(150, 120);
    EXPECT_EQ(log.clicks, 0);
    EXPECT_EQ(log.events.back(), TouchEventType::Canceled);
}

TEST_F(WidgetTouchTest, SwallowingWidgetAboveCoversTheOneBelow)
{
    RefPtr<Widget> below = touchArea(*scene);
    RefPtr<Widget> above = touchArea(*scene);  // added later: drawn on top
    vtest::TouchLog belowLog, aboveLog;
    belowLog.attach(*below);
    aboveLog.attach(*above);
    tap(150, 120);
    EXPECT_EQ(aboveLog.clicks, 1);
    EXPECT_TRUE(belowLog.events.empty());

    // With swallowing off a single tap reaches both widgets. The counts run on from the first tap:
    // above goes from 1 to 2, below from 0 to 1.
    above->setSwallowTouches(false);
    tap(150, 120);
    EXPECT_EQ(aboveLog.clicks, 2);
    EXPECT_EQ(belowLog.clicks, 1);

    // Hidden, the top one no longer takes the touch at all.
    above->setSwallowTouches(true);
    // Swallowing is switched on again first, so the click below can only come from the upper
    // widget being hidden.
    above->setVisible(false);
    tap(150, 120);
    EXPECT_EQ(aboveLog.clicks, 2);
    EXPECT_EQ(belowLog.clicks, 2);
}

TEST_F(WidgetTouchTest, ClippingAncestorsLimitTouchesToTheirRectangle)
{
    RefPtr<Layout> clip = Layout::create();
    clip->setContentSize(Size(120, 120));
    clip->setPosition(50, 50);  // covers 50..170 both ways
    clip->setClippingEnabled(true);
    scene->addChild(clip.get());
    RefPtr<Widget> w = touchArea(*clip);  // 150..250 x 150..200 in the world
    vtest::TouchLog log;
    log.attach(*w);
    // The clip ends at 170 on both axes, so only 150..170 by 150..170 of the widget can be
    // touched. The point (200, 180) misses that part and (160, 160) is in it.
    tap(200, 180);  // on the widget, outside the clip
    EXPECT_EQ(log.clicks, 0);
    tap(160, 160);
    EXPECT_EQ(log.clicks, 1);

    clip->setClippingEnabled(false);
    // The same point that failed before now clicks, which shows that only the clip had kept the
    // touch away.
    tap(200, 180);
    EXPECT_EQ(log.clicks, 2);

    // A clipping node limits touches to its stencil the same way.
    RefPtr<engine::Node> stencil = engine::Node::create();
    stencil->setContentSize(Size(120, 120));
    RefPtr<engine::ClippingNode> node = engine::ClippingNode::create(stencil.get());
    node->setPosition(400, 0);
    scene->addChild(node.get());
    RefPtr<Widget> inNode = touchArea(*node);  // 500..600 x 100..150
    vtest::TouchLog nodeLog;
    nodeLog.attach(*inNode);
    // The stencil covers 400..520 by 0..120, leaving 500..520 by 100..120 of the widget. So (560,
    // 120) is refused and (510, 110) gives the single click.
    tap(560, 120);
    tap(510, 110);
    EXPECT_EQ(nodeLog.clicks, 1);
}

TEST_F(WidgetTouchTest, RemovedAndAddedAgainTakesTouchesAgain)
{
    RefPtr<Widget> w = touchArea(*scene);
    vtest::TouchLog log;
    log.attach(*w);
    w->removeFromParent();  // clean-up drops its listener
    // Adding the widget back is all it takes: touch stays enabled and the log's handlers survive
    // the removal.
    scene->addChild(w.get());
    tap(150, 120);
    EXPECT_EQ(log.clicks, 1);

    // Removed in the middle of a press: it does not stay pressed.
    press(150, 120);
    w->removeFromParent();
    EXPECT_FALSE(w->isHighlighted());
    // The finger goes up while the widget is out of the scene and must not click. The count
    // therefore reaches 2 only through the tap after it is added back.
    release(150, 120);
    scene->addChild(w.get());
    tap(150, 120);
    EXPECT_EQ(log.clicks, 2);
}

TEST_F(WidgetTouchTest, HandlersMayRemoveTheWidgetOrReplaceThemselves)
{
    RefPtr<Widget> w = touchArea(*scene);
    int first = 0, second = 0;
    w->addClickEventListener([&](engine::Ref* sender) {
        ++first;
        // Setting a click listener replaces the old one, here while the old one is still running.
        // The first tap counts in first, and the second reaches only the new handler.
        static_cast<Widget*>(sender)->addClickEventListener([&](engine::Ref*) { ++second; });
    });
    tap(150, 120);
    tap(150, 120);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    Widget* raw = w.get();
    raw->addClickEventListener([](engine::Ref* sender) { static_cast<Widget*>(sender)->removeFromParent(); });
    // The test gives up its own reference, leaving the scene's. The handler then removes the
    // widget in the middle of its own click, so the click code must cope with that reference going
    // away.
    w = nullptr;
    tap(150, 120);
    frames(1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(WidgetTouchTest, ContentSizeAdaptationAndClone)
{
    RefPtr<Widget> w = Widget::create();
    EXPECT_FALSE(w->isIgnoreContentAdaptWithSize());
    w->setContentSize(Size(30, 40));
    EXPECT_EQ(w->getContentSize(), Size(30, 40));
    w->ignoreContentAdaptWithSize(true);  // a plain widget shows nothing: no size
    EXPECT_EQ(w->getContentSize(), Size(0, 0));
    // The custom size is kept while the content size is ignored, which is how switching back
    // restores 30 x 40.
    EXPECT_EQ(w->getCustomSize(), Size(30, 40));
    w->ignoreContentAdaptWithSize(false);
    EXPECT_EQ(w->getContentSize(), Size(30, 40));

    w->setName("area");
    w->setTag(7);
    w->setPosition(10, 20);
    w->setTouchEnabled(true);
    w->setEnabled(false);
    RefPtr<Widget> child = Widget::create();
    child->setName("inner");
    w->addChild(child.get());
    RefPtr<Widget> copy = w->clone();
    // A null copy has to stop the test here, as the lines below dereference it.
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getName(), "area");
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_EQ(copy->getPosition(), Vector2(10, 20));
    EXPECT_EQ(copy->getContentSize(), Size(30, 40));
    EXPECT_TRUE(copy->isTouchEnabled());
    EXPECT_FALSE(copy->isEnabled());
    ASSERT_NE(copy->getChildByName("inner"), nullptr);
    // The child is found by name but is a different object, so the clone copies its children and
    // does not share them.
    EXPECT_NE(copy->getChildByName("inner"), child.get());
}

TEST_F(WidgetTouchTest, SimulatedReleaseFiresTheHandlers)
{
    RefPtr<Widget> w = touchArea(*scene);
    vtest::TouchLog log;
    log.attach(*w);
    // No press comes first, so the log holds Ended without a Began, and the click still fires.
    w->releaseUpEvent();
    EXPECT_EQ(log.clicks, 1);
    EXPECT_EQ(log.events, std::vector<TouchEventType>{TouchEventType::Ended});
}
