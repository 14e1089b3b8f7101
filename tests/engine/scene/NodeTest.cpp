/*
 * Covers the scene graph: child order and lookup, transforms, opacity and colour cascade, drawing,
 * and the lifetime of nodes with their timers, actions and listeners. Tests build small trees,
 * often under the fixture's scene, and either query nodes directly or let the Director run frames.
 * Drawing is checked by handing the Director a RecordingRenderer and reading back its commands.
 * Pausing, removal and re-entry are checked with counters that callbacks raise, and by how far an
 * action has moved its node.
 */
#include <gtest/gtest.h>

#include <numbers>

#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/engine/scene/EngineFixture.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::ProbeNode;

namespace {

// The tolerance absorbs the rounding of single-precision trigonometry and matrix products.
void expectNear(const Vector2& actual, const Vector2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

void expectRect(const BoxRect& r, float x, float y, float w, float h)
{
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

RefPtr<Node> box(float w, float h)
{
    auto n = Node::create();
    n->setContentSize(Size(w, h));
    return n;
}

}  // namespace

using NodeTest = EngineTest;

TEST_F(NodeTest, ChildrenSortByZThenArrival)
{
    auto parent = Node::create();
    struct Case {
        const char* name;
        int z;
    } cases[] = {{"a", 1}, {"b", -1}, {"c", 0}, {"d", 1}, {"e", -1}, {"f", 0}};
    // Sorted by z this gives b and e at -1, c and f at 0, a and d at 1, and within a z the order
    // of arrival: "becfad". Moving b to 0 later puts it behind c and f.
    for (const auto& c : cases) parent->addChild(Node::create(), c.z, c.name);
    std::string order;
    for (const auto& child : parent->getChildren()) order += child->getName();
    EXPECT_EQ(order, "becfad");

    // Reordering makes the child arrive anew within its new z.
    parent->reorderChild(parent->getChildByName("b"), 0);
    order.clear();
    for (const auto& child : parent->getChildren()) order += child->getName();
    EXPECT_EQ(order, "ecfbad");
}

TEST_F(NodeTest, LookupByNameAndTagAndTypedLookup)
{
    auto parent = Node::create();
    auto layer = LayerColor::create(ColorRGBA(1, 2, 3), 4, 5);
    parent->addChild(layer, 0, "layer");
    parent->addChild(Node::create(), 0, 7);
    EXPECT_EQ(parent->getChildByName("layer"), layer.get());
    EXPECT_EQ(parent->getChildByName<LayerColor>("layer"), layer.get());
    // A typed lookup that finds the name on a node of another type yields null, not a wrongly cast
    // pointer.
    EXPECT_EQ(parent->getChildByName<ParallaxNode>("layer"), nullptr);
    EXPECT_NE(parent->getChildByTag(7), nullptr);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);
    parent->removeChildByTag(7);
    parent->removeChildByName("layer");
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, AddingANodeThatHasAParentIsIgnored)
{
    auto a = Node::create();
    auto b = Node::create();
    auto child = Node::create();
    a->addChild(child);
    // The second addChild must change neither side: the child keeps its first parent and b stays
    // empty.
    b->addChild(child);
    EXPECT_EQ(child->getParent(), a.get());
    EXPECT_EQ(b->getChildrenCount(), 0u);
}

TEST_F(NodeTest, YSkewOf180MirrorsChildrenAboutTheParentX)
{
    auto parent = Node::create();
    parent->setPosition(100, 50);
    auto child = box(10, 20);
    child->setPosition(20, 5);
    parent->addChild(child);
    scene->addChild(parent);

    BoxRect before = child->getNodeToWorldTransform().apply(BoxRect(0, 0, 10, 20));
    expectRect(before, 120, 55, 10, 20);

    // The child reaches from 20 to 30 to the right of the parent's x. Mirrored, it reaches from 20
    // to 30 to the left, which is 70 to 80 in the world. Its local origin, formerly the left edge,
    // is now the right edge at 80.
    parent->setSkewY(180);
    BoxRect after = child->getNodeToWorldTransform().apply(BoxRect(0, 0, 10, 20));
    // Mirrored about x = 100; y untouched.
    expectRect(after, 70, 55, 10, 20);
    expectNear(child->convertToWorldSpace(Vector2(0, 0)), Vector2(80, 55));
}

TEST_F(NodeTest, FacingLeftGivesTheNumbersOfTheGeneralSkew)
{
    // The x axis turned by 180 degrees in single precision: cos is -1, sin a
    // hair off 0. Facing left must keep exactly these numbers.
    const float angle = 180.0f * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(angle), sn = std::sin(angle);
    // The negative scale checks that the mirror multiplies with a scale that already flips the
    // node.
    for (float scale : {1.0f, 0.5f, -2.0f}) {
        auto n = box(40, 60);
        n->setAnchorPoint(Vector2(0.5f, 0.0f));
        n->setPosition(300, 25);
        n->setScale(scale, 1.5f);
        n->setSkewY(180);
        const AffineTransform t = n->getNodeToParentTransform();
        // Compared exactly and not within a tolerance, because the point is that facing left
        // yields the same bits as the general formula.
        EXPECT_EQ(t.a, cs * scale);
        EXPECT_EQ(t.b, sn * scale);
        EXPECT_EQ(t.c, 0.0f);
        EXPECT_EQ(t.d, 1.5f);
        // The anchor lies at (0.5 * 40, 0 * 60) = (20, 0) in local space, and the translation must
        // carry that point to the position. With scale 1, a is -1, so tx is 300 + 20 = 320.
        EXPECT_EQ(t.tx, 300.0f - (t.a * 20.0f + t.c * 0.0f));
        EXPECT_EQ(t.ty, 25.0f - (t.b * 20.0f + t.d * 0.0f));
        // Setting what is already held leaves the transform as it was.
        n->setSkewY(180);
        n->setPosition(300, 25);
        EXPECT_EQ(n->getNodeToParentTransform().a, t.a);
        // Going back to no skew must restore the plain scale exactly, without a remainder of the
        // sine and cosine.
        n->setSkewY(0);
        EXPECT_EQ(n->getNodeToParentTransform().a, scale);
    }
}

TEST_F(NodeTest, TransformsCombineAnchorScaleAndRotation)
{
    auto n = box(100, 50);
    n->setAnchorPoint(Vector2(0.5f, 0.5f));
    n->setPosition(200, 100);
    // The centre sits at (200, 100), so the corner is half the size away: 200 - 50 = 150 and 100 -
    // 25 = 75.
    expectRect(n->getBoundingBox(), 150, 75, 100, 50);

    n->setScale(2.0f);
    expectRect(n->getBoundingBox(), 100, 50, 200, 100);

    n->setScale(1.0f);
    n->setRotation(90);  // clockwise: local +x points down
    // The quarter turn swaps width and height around the anchor, giving a corner at 200 - 25 = 175
    // and 100 - 50 = 50. The middle of the right edge, 50 units from the anchor, ends up 50 units
    // below it at (200, 50).
    expectRect(n->getBoundingBox(), 175, 50, 50, 100);
    expectNear(n->getNodeToParentTransform().apply(Vector2(100, 25)), Vector2(200, 50));

    n->setRotation(0);
    // The position now names the lower left corner instead of the anchor, so the box starts at
    // (200, 100).
    n->setIgnoreAnchorPointForPosition(true);
    expectRect(n->getBoundingBox(), 200, 100, 100, 50);

    // One axis at a time, after the transform was last worked out.
    n->setIgnoreAnchorPointForPosition(false);
    expectRect(n->getBoundingBox(), 150, 75, 100, 50);
    // The check above has already read the transform, so a setter that changes a single axis must
    // still make the next read work it out again. Doubling the width moves just x, to 200 - 100 =
    // 100; tripling the height then moves just y, to 100 - 75 = 25.
    n->setScale(2.0f, 1.0f);
    expectRect(n->getBoundingBox(), 100, 75, 200, 50);
    n->setScale(2.0f, 3.0f);
    expectRect(n->getBoundingBox(), 100, 25, 200, 150);
}

TEST_F(NodeTest, ConvertsBetweenNodeAndWorldSpace)
{
    auto parent = Node::create();
    parent->setPosition(10, 20);
    // Unequal scales with a rotation and a child's skew give a matrix whose inverse cannot be had
    // by undoing one part alone, so the round trip tests the whole inversion.
    parent->setScale(2.0f, 3.0f);
    parent->setRotation(30);
    auto child = box(5, 5);
    child->setPosition(7, -4);
    child->setSkewX(10);
    parent->addChild(child);
    const Vector2 p(3, 4);
    const Vector2 world = child->convertToWorldSpace(p);
    expectNear(child->convertToNodeSpace(world), p);
    expectNear(parent->convertToWorldSpace(Vector2(0, 0)), Vector2(10, 20));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyThroughCascadingParents)
{
    auto root = Node::create();
    root->setOpacity(128);
    root->setColor(ColorRGB(255, 0, 128));
    auto mid = Node::create();
    mid->setOpacity(128);
    auto leaf = LayerColor::create(ColorRGBA(255, 255, 255, 255), 10, 10);
    root->addChild(mid);
    mid->addChild(leaf);
    scene->addChild(root);

    // mid does not cascade yet, so neither its own 128 nor the root's reaches the leaf.
    EXPECT_EQ(leaf->getDisplayedOpacity(), 255);
    mid->setCascadeOpacityEnabled(true);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 128);
    root->setCascadeOpacityEnabled(true);
    root->setCascadeColorEnabled(true);
    // Now both halves apply: 128 * 128 / 255 is about 64.
    EXPECT_EQ(leaf->getDisplayedOpacity(), 64);
    // mid does not cascade colour, so the root's colour stops there.
    EXPECT_EQ(leaf->getDisplayedColor(), ColorRGB(255, 255, 255));
    EXPECT_EQ(mid->getDisplayedColor(), ColorRGB(255, 0, 128));

    RecordingRenderer renderer;
    Director::getInstance().setRenderer(&renderer);
    // A step of zero draws a frame without advancing time. The quad it records must carry the
    // displayed values, not the leaf's own opacity of 255.
    Director::getInstance().mainLoop(0.0f);
    auto quads = renderer.quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].color.a, 64);
    EXPECT_EQ(quads[0].color.rgb(), ColorRGB(255, 255, 255));
}

TEST_F(NodeTest, DrawingOrderFollowsZAndSkipsInvisibleSubtrees)
{
    // The red channel serves as the layer's identity in the recorded quads. By z the order is b,
    // c, hidden, a; the hidden layer drops out together with its visible child, leaving 2, 3, 1.
    auto a = LayerColor::create(ColorRGBA(1, 0, 0), 1, 1);
    auto b = LayerColor::create(ColorRGBA(2, 0, 0), 1, 1);
    auto c = LayerColor::create(ColorRGBA(3, 0, 0), 1, 1);
    auto hidden = LayerColor::create(ColorRGBA(4, 0, 0), 1, 1);
    hidden->addChild(LayerColor::create(ColorRGBA(5, 0, 0), 1, 1));
    hidden->setVisible(false);
    scene->addChild(a, 2);
    scene->addChild(b, -1);
    scene->addChild(c, 0);
    scene->addChild(hidden, 1);
    RecordingRenderer renderer;
    Director::getInstance().setRenderer(&renderer);
    Director::getInstance().mainLoop(0.0f);
    std::vector<int> reds;
    for (const auto& q : renderer.quads()) reds.push_back(q.color.r);
    EXPECT_EQ(reds, (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(renderer.count(RecordingRenderer::Kind::BeginFrame), 1u);
}

TEST_F(NodeTest, RemovalWithCleanupEndsTimersActionsAndListenersOfTheSubtree)
{
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int timerRuns = 0;
    int customHeard = 0;
    child->schedule([&](float) { ++timerRuns; }, "tick");
    child->runAction(MoveBy::create(10, Vector2(100, 0)));
    Director::getInstance().getEventDispatcher().addCustomEventListener(
        "EVENT_TEST", [&](EventCustom*) { ++customHeard; }, child);

    frames(1);
    EXPECT_EQ(timerRuns, 1);
    // Only the parent is removed, yet the child's timer, action and listener must go too, because
    // cleanup walks the subtree. The child itself stays valid through the local reference.
    parent->removeFromParent();
    EXPECT_FALSE(child->isScheduled("tick"));
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    Director::getInstance().getEventDispatcher().dispatchCustomEvent("EVENT_TEST");
    frames(3);
    EXPECT_EQ(timerRuns, 1);
    EXPECT_EQ(customHeard, 0);
}

TEST_F(NodeTest, RemovalWithoutCleanupPausesAndReaddingResumes)
{
    auto node = Node::create();
    scene->addChild(node);
    int runs = 0;
    node->schedule([&](float) { ++runs; }, "tick");
    node->runAction(MoveBy::create(1, Vector2(4, 0)));
    frames(1);
    EXPECT_EQ(runs, 1);
    // Without cleanup the timer and the action stay attached but paused, so the two frames that
    // follow change nothing.
    node->removeFromParentAndCleanup(false);
    EXPECT_FALSE(node->isRunning());
    frames(2);
    EXPECT_EQ(runs, 1);
    // The action covers 4 units in 1 s, so one unit for one frame means a frame of 0.25 s. After
    // re-entry it goes on from 1 to 2 instead of starting over.
    EXPECT_FLOAT_EQ(node->getPositionX(), 1.0f);
    scene->addChild(node);
    frames(1);
    EXPECT_EQ(runs, 2);
    EXPECT_FLOAT_EQ(node->getPositionX(), 2.0f);
}

TEST_F(NodeTest, ExitPausesAndEnterResumesTimersActionsUpdatesAndListeners)
{
    auto layer = Node::create();
    auto probe = ProbeNode::create();
    layer->addChild(probe);
    scene->addChild(layer);
    probe->scheduleUpdate();
    int timerRuns = 0;
    probe->schedule([&](float) { ++timerRuns; }, 0.5f, "half");
    probe->runAction(MoveBy::create(2, Vector2(8, 0)));
    int touches = 0;
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        // Returning true claims the touch. Its end is sent below before the layer exits, so no
        // claimed touch is left open across the pause.
        ++touches;
        return true;
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, probe);

    // Two frames make 0.5 s: the half-second timer fires once and the action covers a quarter of
    // its 8 units.
    frames(2);
    auto& dispatcher = Director::getInstance().getEventDispatcher();
    dispatcher.handleTouchBegan(1, Vector2(1, 1));
    dispatcher.handleTouchEnded(1, Vector2(1, 1));
    EXPECT_EQ(probe->updates, 2);
    EXPECT_EQ(timerRuns, 1);
    EXPECT_FLOAT_EQ(probe->getPositionX(), 2.0f);
    EXPECT_EQ(touches, 1);

    // Called on the layer, while the checks look at the probe, so the pause has to reach the
    // children.
    layer->onExit();  // what a screen stack does to the screen below a pop-up
    EXPECT_FALSE(probe->isRunning());
    frames(4);
    dispatcher.handleTouchBegan(2, Vector2(1, 1));
    EXPECT_EQ(probe->updates, 2);
    EXPECT_EQ(timerRuns, 1);
    EXPECT_FLOAT_EQ(probe->getPositionX(), 2.0f);
    EXPECT_EQ(touches, 1);

    layer->onEnter();
    // The four paused frames must not be caught up. Half a second after entering again the timer
    // has fired once more, not three times, and the action has moved from 2 to 4.
    frames(2);
    dispatcher.handleTouchBegan(3, Vector2(1, 1));
    EXPECT_EQ(probe->updates, 4);
    EXPECT_EQ(timerRuns, 2);
    EXPECT_FLOAT_EQ(probe->getPositionX(), 4.0f);
    EXPECT_EQ(touches, 2);
}

TEST_F(NodeTest, PauseStopsOnlyThisNode)
{
    auto parent = ProbeNode::create();
    auto child = ProbeNode::create();
    parent->addChild(child);
    scene->addChild(parent);
    parent->scheduleUpdate();
    child->scheduleUpdate();
    // Unlike onExit, pause does not go down the tree: the child's update still runs while the
    // parent's stands still.
    parent->pause();
    frames(1);
    EXPECT_EQ(parent->updates, 0);
    EXPECT_EQ(child->updates, 1);
    parent->resume();
    frames(1);
    EXPECT_EQ(parent->updates, 1);
}

TEST_F(NodeTest, TimersOfANodeOutsideTheSceneWaitUntilItEnters)
{
    auto node = Node::create();
    int runs = 0;
    // Scheduling is allowed before the node has entered a scene, but the timer is held and not
    // dropped, so it runs in the first frame after addChild.
    node->schedule([&](float) { ++runs; }, "tick");
    frames(2);
    EXPECT_EQ(runs, 0);
    scene->addChild(node);
    frames(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(NodeTest, RemovedNodesLiveUntilTheEndOfTheFrame)
{
    int destroyed = 0;
    {
        auto node = ProbeNode::create(&destroyed);
        scene->addChild(node);
    }
    Node* raw = scene->getChildren()[0].get();
    // Removal drops the list's reference, but destruction is put off to the end of the frame. The
    // raw pointer may therefore still be read on the next lines, and no longer once frames(1) has
    // run.
    raw->removeFromParent();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(raw->getParent(), nullptr);
    frames(1);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(NodeTest, ANodeDroppedWithoutCleanupLeavesNoCallbacksBehind)
{
    int runs = 0;
    {
        auto node = Node::create();
        scene->addChild(node);
        node->schedule([&](float) { ++runs; }, "tick");
        node->runAction(MoveBy::create(5, Vector2(1, 1)));
        node->removeFromParentAndCleanup(false);
    }
    // The node was removed without cleanup and its last local reference is gone, so its
    // destruction has to take the paused timer and action along. The run count alone would not
    // show this, since paused callbacks do not run either; hence the totals of both managers.
    frames(3);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(Director::getInstance().getActionManager().getNumberOfRunningActions(), 0u);
    EXPECT_EQ(Director::getInstance().getScheduler().timerCount(), 0u);
}

TEST_F(NodeTest, ColourLayerFillsItsSizeWithItsColourAndAlpha)
{
    struct Case {
        const char* name;
        ColorRGBA color;
        Size size;  // zero: the window-sized factory
        std::size_t quads;
        Vector2 topRight;
    } cases[] = {
        {"window dimmer", ColorRGBA(0, 0, 0, 180), Size(), 1, Vector2(1280, 720)},
        {"sized", ColorRGBA(10, 20, 30, 255), Size(40, 30), 1, Vector2(40, 30)},
        {"clear", ColorRGBA(10, 20, 30, 0), Size(40, 30), 0, Vector2()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A zero width selects the factory without a size, which covers the window of 1280 by 720.
        auto layer =
            c.size.width > 0 ? LayerColor::create(c.color, c.size.width, c.size.height) : LayerColor::create(c.color);
        EXPECT_EQ(layer->getOpacity(), c.color.a);
        EXPECT_EQ(layer->getColor(), c.color.rgb());
        scene->addChild(layer);
        RecordingRenderer renderer;
        Director::getInstance().setRenderer(&renderer);
        Director::getInstance().mainLoop(0.0f);
        // The renderer lives for one pass of the loop, so the Director must let go of it before it
        // is destroyed.
        Director::getInstance().setRenderer(nullptr);
        const auto quads = renderer.quads();
        // A fully transparent layer draws no quad at all, so the corner and colour checks are
        // skipped for it.
        ASSERT_EQ(quads.size(), c.quads);
        if (c.quads == 1) {
            EXPECT_EQ(quads[0].color, c.color);
            expectNear(quads[0].corners[0], Vector2(0, 0));
            expectNear(quads[0].corners[2], c.topRight);
            EXPECT_EQ(quads[0].texture, nullptr);
        }
        // Left in place, this layer would add its quad to the next case's frame.
        layer->removeFromParent();
    }
}

TEST_F(NodeTest, ClippingNodeWrapsChildrenInAClip)
{
    auto stencil = box(50, 40);
    stencil->setPosition(10, 10);
    auto clip = ClippingNode::create(stencil);
    clip->setPosition(100, 0);
    clip->setInverted(true);
    clip->addChild(LayerColor::create(ColorRGBA(9, 9, 9), 5, 5));
    scene->addChild(clip);
    RecordingRenderer renderer;
    Director::getInstance().setRenderer(&renderer);
    Director::getInstance().mainLoop(0.0f);
    const auto& cmds = renderer.commands();
    // The frame holds begin, push, the child's quad, pop and end; the stencil itself adds no draw
    // of its own.
    ASSERT_EQ(cmds.size(), 5u);
    EXPECT_EQ(cmds[1].kind, RecordingRenderer::Kind::PushClip);
    EXPECT_TRUE(cmds[1].inverted);
    ASSERT_EQ(cmds[1].polygon.size(), 4u);
    // The stencil's corners in world space: 100 + 10 = 110 and 10 at one end, and with its size of
    // 50 by 40 added, 160 and 50 at the opposite one.
    expectNear(cmds[1].polygon[0], Vector2(110, 10));
    expectNear(cmds[1].polygon[2], Vector2(160, 50));
    EXPECT_EQ(cmds[2].kind, RecordingRenderer::Kind::Quad);
    EXPECT_EQ(cmds[3].kind, RecordingRenderer::Kind::PopClip);
}

TEST_F(NodeTest, ParallaxChildrenTravelByTheirRatio)
{
    auto parallax = ParallaxNode::create();
    auto far = Node::create();
    auto near = Node::create();
    parallax->addChild(far, -1, Vector2(0.5f, 1.0f), Vector2(10, 0));
    parallax->addChild(near, 0, Vector2(1.0f, 1.0f), Vector2(0, 0));
    scene->addChild(parallax);
    parallax->setPosition(-200, 30);
    // The children are placed while the frame runs, not by setPosition. The far child lands at 0.5
    // * -200 + 10 = -90, and its y ratio of 1 lets it follow the full 30.
    frames(1);
    expectNear(far->convertToWorldSpace(Vector2()), Vector2(-90, 30));
    expectNear(near->convertToWorldSpace(Vector2()), Vector2(-200, 30));
}

TEST_F(NodeTest, SceneTakesTheVisibleSize)
{
    Director::getInstance().setDesignResolutionSize(1280, 720, ResolutionPolicy::FixedHeight);
    Director::getInstance().setFrameSize(2160, 1080);
    // Created after the resolution is set, because the scene takes its size at creation. With the
    // height fixed at 720 the scale is 1080 / 720 = 1.5, and 2160 / 1.5 gives a width of 1440.
    auto s = Scene::create();
    EXPECT_FLOAT_EQ(s->getContentSize().width, 1440.0f);
    EXPECT_FLOAT_EQ(s->getContentSize().height, 720.0f);
}

TEST_F(NodeTest, AParallaxChildCanLeaveAndDie)
{
    auto parallax = ParallaxNode::create();
    int destroyed = 0;
    {
        auto layer = ProbeNode::create(&destroyed);
        parallax->addChild(layer, 0, Vector2(0.5f, 0.5f), Vector2());
        // After this the parallax node's own record of ratio and offset must not keep the layer
        // alive, and the later move must not reach for it.
        layer->removeFromParent();
    }
    scene->addChild(parallax);
    frames(2);
    EXPECT_EQ(destroyed, 1);
    parallax->setPosition(10, 10);
    frames(1);
}

TEST_F(NodeTest, ParallaxChildrenLagBehindTheLayerTheNodeSitsIn)
{
    // The battle scrolls its world layer; the parallax node inside stays at 0.
    auto world = Node::create();
    auto parallax = ParallaxNode::create();
    world->addChild(parallax.get());
    auto sky = Node::create();
    auto far = Node::create();
    auto ground = Node::create();
    parallax->addChild(sky.get(), 0, Vector2(0.0f, 0.0f), Vector2(0.0f, 360.0f));
    parallax->addChild(far.get(), 1, Vector2(0.5f, 0.5f), Vector2(-50.0f, 360.0f));
    parallax->addChild(ground.get(), 2, Vector2(1.0f, 1.0f), Vector2(-50.0f, 360.0f));
    world->setPosition(-1000.0f, 20.0f);
    // Called directly because no frame runs here; the world is not part of a scene.
    parallax->updateChildPositions();
    // Where each child lands in the world layer's parent: fixed, half the travel, all of it.
    const auto screen = [&](const RefPtr<Node>& n) {
        // Adding just these two positions is enough because the parallax node between them stays
        // at the origin, unscaled.
        return Vector2(world->getPositionX() + n->getPositionX(), world->getPositionY() + n->getPositionY());
    };
    // The world stands at (-1000, 20). Ratio 0 ignores that and leaves the offset (0, 360); ratio
    // 0.5 gives -500 - 50 = -550 and 10 + 360 = 370; ratio 1 gives -1050 and 380. To stay fixed on
    // screen, the sky has to sit at (1000, 340) inside the world.
    expectNear(screen(sky), Vector2(0.0f, 360.0f));
    expectNear(screen(far), Vector2(-550.0f, 370.0f));
    expectNear(screen(ground), Vector2(-1050.0f, 380.0f));
}
