/*
 * Checks who hears touches, keys and custom events, and in what order, by feeding input straight
 * into the Director's dispatcher. Listeners append short marks to a string, so one comparison
 * covers both the order of calls and who stayed silent. Touch and key listeners tied to nodes are
 * called against the drawing order, top-most first, while custom listeners are called as
 * registered. Several tests change nodes or listeners during a dispatch or in the middle of a
 * touch.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "tests/engine/scene/EngineFixture.h"

using namespace engine;
using enginetest::EngineTest;

class EventDispatcherTest : public EngineTest {
protected:
    EventDispatcher& dispatcher() { return Director::getInstance().getEventDispatcher(); }

    // A touch listener on node that logs its name and claims when asked to.
    RefPtr<EventListenerTouchOneByOne> listen(Node* node, const std::string& name, bool claim, bool swallow)
    {
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // name and claim are copied into the callback because it runs long after listen() has
        // returned.
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log += name + "b ";
            // The answer decides whether this listener hears the rest of the touch: one that
            // returns false gets no moves and no end.
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log += name + "m "; };
        l->onTouchEnded = [this, name](Touch*, Event*) { log += name + "e "; };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log += name + "c "; };
        dispatcher().addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    // A negative z draws the child before its parent, so it comes after the parent when touches
    // are handed out.
    RefPtr<Node> child(Node* parent, int z)
    {
        auto n = Node::create();
        parent->addChild(n, z);
        return n;
    }

    // Marks are the name plus b, m, e or c for began, moved, ended and cancelled, each followed by
    // a space, which is why expected texts end in one.
    std::string log;
};

TEST_F(EventDispatcherTest, TouchesGoToTheTopMostListenerThatSwallows)
{
    auto back = child(scene, 0);
    auto front = child(scene, 1);
    auto frontChild = child(front, -1);  // drawn before front
    auto backChild = child(back, 5);     // above back, below front
    listen(back, "back", true, true);
    listen(backChild, "backChild", false, true);
    listen(front, "front", true, true);
    listen(frontChild, "frontChild", false, false);

    // Touch order is front, frontChild, backChild, back. front claims and swallows at once, so
    // nobody else is asked.
    dispatcher().handleTouchBegan(1, Vector2(5, 5));
    dispatcher().handleTouchMoved(1, Vector2(6, 6));
    dispatcher().handleTouchEnded(1, Vector2(7, 7));
    EXPECT_EQ(log, "frontb frontm fronte ");

    log.clear();
    // Takes frontChild off the stage as well. backChild is now asked first but declines, and
    // swallowing counts only together with a claim, so back gets the touch and alone hears its
    // end.
    front->removeFromParent();
    dispatcher().handleTouchBegan(2, Vector2(5, 5));
    dispatcher().handleTouchEnded(2, Vector2(5, 5));
    EXPECT_EQ(log, "backChildb backb backe ");
}

TEST_F(EventDispatcherTest, NonSwallowingClaimersShareTheTouch)
{
    auto low = child(scene, 0);
    auto high = child(scene, 1);
    listen(low, "low", true, false);
    listen(high, "high", true, false);
    // Neither listener swallows, so both claim the same touch and both hear it cancelled, the
    // higher one first.
    dispatcher().handleTouchBegan(1, Vector2());
    dispatcher().handleTouchCancelled(1, Vector2());
    EXPECT_EQ(log, "highb lowb highc lowc ");
}

TEST_F(EventDispatcherTest, TouchCarriesItsLocations)
{
    auto node = child(scene, 0);
    auto l = EventListenerTouchOneByOne::create();
    Vector2 start, previous, location, delta;
    int id = -1;
    // Without this claim the moves would never arrive.
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    // Runs for both moves, so the values checked are those of the second: the start stays at (1,
    // 2), the previous point is (3, 5) and the delta is (10, 5) - (3, 5) = (7, 0).
    l->onTouchMoved = [&](Touch* t, Event*) {
        start = t->getStartLocation();
        previous = t->getPreviousLocation();
        location = t->getLocation();
        delta = t->getDelta();
        id = t->getId();
    };
    dispatcher().addEventListenerWithSceneGraphPriority(l, node);
    dispatcher().handleTouchBegan(4, Vector2(1, 2));
    dispatcher().handleTouchMoved(4, Vector2(3, 5));
    dispatcher().handleTouchMoved(4, Vector2(10, 5));
    EXPECT_EQ(start, Vector2(1, 2));
    EXPECT_EQ(previous, Vector2(3, 5));
    EXPECT_EQ(location, Vector2(10, 5));
    EXPECT_EQ(delta, Vector2(7, 0));
    EXPECT_EQ(id, 4);
    // Unknown ids are ignored.
    dispatcher().handleTouchMoved(9, Vector2());
    dispatcher().handleTouchEnded(9, Vector2());
}

TEST_F(EventDispatcherTest, ListenersOfPausedDisabledOrOffStageNodesStaySilent)
{
    auto paused = child(scene, 3);
    auto disabled = child(scene, 2);
    auto offStage = Node::create();
    // Lies below the paused and disabled nodes, whose listeners would claim and swallow the touch
    // first if they were not skipped.
    auto live = child(scene, 0);
    listen(paused, "paused", true, true);
    listen(disabled, "disabled", true, true)->setEnabled(false);
    listen(offStage, "off", true, true);
    listen(live, "live", true, true);
    paused->pause();
    dispatcher().handleTouchBegan(1, Vector2());
    EXPECT_EQ(log, "liveb ");
}

TEST_F(EventDispatcherTest, AClaimerFrozenMidTouchStillHearsTheEndButNoMoves)
{
    auto button = child(scene, 0);
    listen(button, "button", true, true);
    dispatcher().handleTouchBegan(1, Vector2());
    // Called directly, so the node keeps its place in the scene and onEnter() can wake it again.
    button->onExit();  // a pop-up opened while the finger is down
    dispatcher().handleTouchMoved(1, Vector2(1, 1));
    dispatcher().handleTouchEnded(1, Vector2(1, 1));
    button->onEnter();
    // The button is awake again, but touch 1 has ended, so this move reaches nobody.
    dispatcher().handleTouchMoved(1, Vector2(2, 2));
    EXPECT_EQ(log, "buttonb buttone ");
}

TEST_F(EventDispatcherTest, FixedPrioritiesSurroundTheSceneGraph)
{
    auto node = child(scene, 0);
    listen(node, "graph", true, false);
    auto make = [this](const std::string& name, int priority) {
        auto l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, name](Touch*, Event*) {
            log += name + " ";
            return false;
        };
        // Negative priorities run before the scene graph and positive ones after it, in ascending
        // order. They are registered in another order below to show that the number decides.
        dispatcher().addEventListenerWithFixedPriority(l, priority);
    };
    make("late", 5);
    make("early", -1);
    make("earliest", -10);
    dispatcher().handleTouchBegan(1, Vector2());
    EXPECT_EQ(log, "earliest early graphb late ");
}

TEST_F(EventDispatcherTest, AListenerCanRemoveItselfAndItsNodeWhileCalled)
{
    int destroyed = 0;
    {
        // Adds to destroyed when the node dies. The block ends the test's own references, so that
        // only the engine can keep the node alive.
        auto probe = enginetest::ProbeNode::create(&destroyed);
        scene->addChild(probe);
        auto l = EventListenerTouchOneByOne::create();
        // A raw pointer, so the callback holds no reference of its own to the node.
        Node* raw = probe.get();
        l->onTouchBegan = [raw, this](Touch*, Event*) {
            log += "hit ";
            raw->removeFromParent();
            return true;
        };
        l->onTouchEnded = [this](Touch*, Event*) { log += "end "; };
        dispatcher().addEventListenerWithSceneGraphPriority(l, probe);
    }
    dispatcher().handleTouchBegan(1, Vector2());
    // The listener claimed touch 1 but went away with its node, so it hears neither this end nor
    // the next touch.
    dispatcher().handleTouchEnded(1, Vector2());
    dispatcher().handleTouchBegan(2, Vector2());
    EXPECT_EQ(log, "hit ");
    // The node must outlive the callback that removed it; it is released only once a frame has
    // run.
    EXPECT_EQ(destroyed, 0);
    frames(1);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(EventDispatcherTest, CustomEventsCarryTheirPayloadInRegistrationOrder)
{
    auto owner = child(scene, 0);
    std::string heard;
    float payload = 0.0f;
    dispatcher().addCustomEventListener(
        "EVENT_SHAKE_SCREEN",
        [&](EventCustom* e) {
            heard += "1";
            // The payload is an untyped pointer, so the cast must match the float array given to
            // dispatchCustomEvent. Element 1 is 7.5.
            payload = static_cast<float*>(e->getUserData())[1];
            EXPECT_EQ(e->getEventName(), "EVENT_SHAKE_SCREEN");
        },
        owner);
    // Has no owner node, so it lasts until it is removed by name.
    dispatcher().addCustomEventListener("EVENT_SHAKE_SCREEN", [&](EventCustom*) { heard += "2"; });
    dispatcher().addCustomEventListener("EVENT_OTHER", [&](EventCustom*) { heard += "x"; });
    float data[2] = {0.3f, 7.5f};
    dispatcher().dispatchCustomEvent("EVENT_SHAKE_SCREEN", data);
    EXPECT_EQ(heard, "12");
    EXPECT_FLOAT_EQ(payload, 7.5f);
    dispatcher().dispatchCustomEvent("EVENT_NOBODY");

    // A frozen owner still hears named events; only clean-up ends the listener.
    owner->onExit();
    dispatcher().dispatchCustomEvent("EVENT_SHAKE_SCREEN", data);
    EXPECT_EQ(heard, "1212");
    owner->onEnter();
    // Leaving the parent for good ends the owner's listener, so the last dispatch adds only a 2.
    owner->removeFromParent();
    dispatcher().dispatchCustomEvent("EVENT_SHAKE_SCREEN", data);
    EXPECT_EQ(heard, "12122");
    dispatcher().removeCustomEventListeners("EVENT_SHAKE_SCREEN");
    EXPECT_FALSE(dispatcher().hasEventListener("EVENT_SHAKE_SCREEN"));
    EXPECT_TRUE(dispatcher().hasEventListener("EVENT_OTHER"));
}

TEST_F(EventDispatcherTest, CustomListenersAddedOrRemovedDuringADispatch)
{
    std::string heard;
    // Captured by reference and filled in after the first listener is registered, so the callback
    // sees the value it has at dispatch time.
    EventListenerCustom* second = nullptr;
    dispatcher().addCustomEventListener("EVENT_A", [&](EventCustom*) {
        heard += "1";
        // Removed before its turn, the second listener is not called in the running dispatch.
        if (second) dispatcher().removeEventListener(second);
        // A listener added during a dispatch waits for the next one.
        dispatcher().addCustomEventListener("EVENT_A", [&](EventCustom*) { heard += "n"; });
    });
    second = dispatcher().addCustomEventListener("EVENT_A", [&](EventCustom*) { heard += "2"; });
    dispatcher().dispatchCustomEvent("EVENT_A");
    EXPECT_EQ(heard, "1");
    // The listener is gone, so the callback must not try to remove it again.
    second = nullptr;
    dispatcher().dispatchCustomEvent("EVENT_A");
    // The second dispatch calls the first listener and the n added last time; the n added just now
    // waits again.
    EXPECT_EQ(heard, "11n");
}

TEST_F(EventDispatcherTest, NestedDispatchesWork)
{
    std::string heard;
    dispatcher().addCustomEventListener("EVENT_OUTER", [&](EventCustom*) {
        heard += "(";
        // The inner event is delivered in full before this call returns, hence the i between the
        // brackets.
        dispatcher().dispatchCustomEvent("EVENT_INNER");
        heard += ")";
    });
    dispatcher().addCustomEventListener("EVENT_INNER", [&](EventCustom*) { heard += "i"; });
    dispatcher().dispatchCustomEvent("EVENT_OUTER");
    EXPECT_EQ(heard, "(i)");
}

TEST_F(EventDispatcherTest, KeysGoTopMostFirstUntilStopped)
{
    auto low = child(scene, 0);
    auto high = child(scene, 1);
    auto make = [this](Node* node, const std::string& name, bool stop) {
        auto l = EventListenerKeyboard::create();
        l->onKeyPressed = [this, name, stop](KeyCode key, Event* e) {
            log += name + (key == KeyCode::Back ? "-back " : "-other ");
            if (stop) e->stopPropagation();
        };
        l->onKeyReleased = [this, name](KeyCode, Event*) { log += name + "-up "; };
        dispatcher().addEventListenerWithSceneGraphPriority(l, node);
    };
    make(low, "low", false);
    make(high, "high", true);
    // Escape reaches listeners as KeyCode::Back. high stops the press, but nothing stops the
    // release, so low hears a release without a press.
    dispatcher().handleKeyPressed(KeyCode::Escape);
    dispatcher().handleKeyReleased(KeyCode::Back);
    EXPECT_EQ(log, "high-back high-up low-up ");
    log.clear();
    // A frozen node hears no keys, so low gets its turn although high would have stopped the
    // event.
    high->onExit();
    dispatcher().handleKeyPressed(KeyCode::A);
    EXPECT_EQ(log, "low-other ");
    high->onEnter();
}

TEST_F(EventDispatcherTest, KeysFollowTheDrawingOrderOfADeeperTree)
{
    // Drawn: a, a1, b1, b, b2, c; keys go the other way, the newer of two
    // listeners of one node first, a node off the stage left out.
    auto a = child(scene, -1);
    auto b = child(scene, 0);
    auto c = child(scene, 2);
    auto a1 = child(a, 0);
    auto b2 = child(b, 3);
    auto b1 = child(b, -2);
    auto off = Node::create();
    // Makes the node count as running although it has no parent. Its listener is therefore called,
    // after those of all nodes in the tree.
    off->onEnter();
    auto make = [this](Node* node, const std::string& name) {
        auto l = EventListenerKeyboard::create();
        l->onKeyPressed = [this, name](KeyCode, Event*) { log += name + " "; };
        dispatcher().addEventListenerWithSceneGraphPriority(l, node);
    };
    // Registered out of tree order, so the log can match only if the order comes from the tree. b
    // has two listeners to show that the newer one goes first.
    make(b, "b");
    make(a1, "a1");
    make(off.get(), "off");
    make(c, "c");
    make(b1, "b1");
    make(a, "a");
    make(b2, "b2");
    make(b, "b-newer");
    dispatcher().handleKeyPressed(KeyCode::A);
    EXPECT_EQ(log, "c b2 b-newer b b1 a1 a off ");
    // Balances the onEnter() made by hand before the node is released.
    off->onExit();
}

TEST_F(EventDispatcherTest, ResetRemovesEveryListener)
{
    // Belongs to no node, so the reset has to clear listeners of both kinds.
    dispatcher().addCustomEventListener("EVENT_A", [](EventCustom*) {});
    listen(child(scene, 0), "n", true, true);
    EXPECT_EQ(dispatcher().listenerCount(), 2u);
    Director::getInstance().reset();
    EXPECT_EQ(dispatcher().listenerCount(), 0u);
}
