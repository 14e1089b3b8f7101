/*
 * Runs actions on scene nodes and steps the engine by hand, comparing the node's position, scale,
 * opacity or visibility with values worked out from elapsed time. Most tests start an action with
 * runAction, advance with frames and then read the node back, so an action has no effect until a
 * frame passes. The expected numbers rest on a default step of a quarter second, and a test that
 * needs another step passes it to frames. Callback actions write into locals of the test by
 * reference, so those locals must outlive the running action.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/actions/ActionManager.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/FollowAction.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "tests/engine/scene/EngineFixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// The kind of action a game derives: shakes its target about the start
// position and puts it back at the end.
class Shake : public ActionInterval {
public:
    // The constructor is private, so each instance starts life on the heap inside a RefPtr and a
    // test can keep its own reference to read the counters after the action has ended.
    static RefPtr<Shake> create(float duration, float magnitude)
    {
        return RefPtr<Shake>(new Shake(duration, magnitude));
    }
    void startWithTarget(Node* target) override
    {
        // The base call comes first because this class never assigns _target itself, yet update
        // and stop both write through it.
        ActionInterval::startWithTarget(target);
        // Taken at start rather than in the constructor, so the shake is centred on where the node
        // stands when the action begins.
        _origin = target->getPosition();
    }
    void update(float t) override
    {
        ++updates;
        lastT = t;
        // The offset is added to the saved origin and not to the current position, so repeated
        // updates don't drift. With magnitude 4 and origin x 50, t = 0.5 gives 54 and t = 1 gives
        // 50 again.
        _target->setPosition(_origin + Vector2(t < 1.0f ? _magnitude : 0.0f, 0.0f));
    }
    void stop() override
    {
        // Restoring here as well as at t = 1 covers an action that is stopped halfway. It is done
        // before the base stop, while _target is still needed.
        _target->setPosition(_origin);
        ++stops;
        ActionInterval::stop();
    }
    int updates = 0;
    int stops = 0;
    // Progress runs from 0 to 1, so -1 means that update has not been called yet.
    float lastT = -1.0f;

private:
    Shake(float duration, float magnitude) : ActionInterval(duration), _magnitude(magnitude) {}
    Vector2 _origin;
    float _magnitude;
};

}  // namespace

// Gives each test a fresh node that is already in the scene, since actions on a node outside it do
// not advance.
class ActionsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        node = Node::create();
        scene->addChild(node);
    }
    void TearDown() override
    {
        // The fixture lets go of its node before the base class takes the engine down.
        node.reset();
        EngineTest::TearDown();
    }
    RefPtr<Node> node;
};

TEST_F(ActionsTest, IntervalActionsReachTheirEndValues)
{
    node->setPosition(10, 10);
    node->runAction(MoveBy::create(1.0f, Vector2(20, -10)));
    // Half of the one second move has passed: x is 10 + 20 * 0.5 = 20 and y is 10 - 10 * 0.5 = 5.
    frames(2);
    EXPECT_FLOAT_EQ(node->getPositionX(), 20.0f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 5.0f);
    // One frame more than the move needs. The extra time must not carry the node past its end, and
    // the finished action must drop out of the count.
    frames(3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30.0f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 0.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // These five change different properties, so they can run together and all end on the second
    // frame.
    node->runAction(MoveTo::create(0.5f, Vector2(0, 0)));
    node->runAction(ScaleTo::create(0.5f, 2.0f, 3.0f));
    node->runAction(RotateBy::create(0.5f, 90.0f));
    node->runAction(FadeTo::create(0.5f, 55));
    node->runAction(TintTo::create(0.5f, 10, 20, 30));
    frames(2);
    EXPECT_EQ(node->getPosition(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3.0f);
    EXPECT_FLOAT_EQ(node->getRotation(), 90.0f);
    EXPECT_EQ(node->getOpacity(), 55);
    EXPECT_EQ(node->getColor(), ColorRGB(10, 20, 30));

    // ScaleBy multiplies the current scale, so 2 and 3 become 1 and 1.5.
    node->runAction(ScaleBy::create(0.25f, 0.5f));
    node->runAction(FadeOut::create(0.25f));
    frames(1);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.5f);
    EXPECT_EQ(node->getOpacity(), 0);
    node->runAction(FadeIn::create(0.5f));
    frames(1);
    // Halfway from 0 to 255 is 127.5, which is expected to round up to 128.
    EXPECT_EQ(node->getOpacity(), 128);
}

// Relative moves must add their own change to the current position instead of writing start plus
// progress. Otherwise the second move would undo the first, and the jump of 1000 made halfway
// would be lost: 100 + 1000 = 1100.
TEST_F(ActionsTest, ConcurrentMovesAddUp)
{
    node->runAction(MoveBy::create(1.0f, Vector2(100, 0)));
    node->runAction(MoveBy::create(1.0f, Vector2(0, 40)));
    frames(2);
    node->setPositionX(node->getPositionX() + 1000);  // someone else moves it
    frames(2);
    EXPECT_FLOAT_EQ(node->getPositionX(), 1100.0f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 40.0f);
}

TEST_F(ActionsTest, SequenceRunsStepsInOrderWithInstantsOnTime)
{
    std::string log;
    int frame = 0;
    auto mark = [&](const char* what) {
        // The label is captured by value because the parameter is gone once mark returns. The log
        // and the frame number are captured by reference, so the number recorded is that of the
        // frame in which the callback runs.
        return CallFunc::create([&, what] { log += std::string(what) + std::to_string(frame) + " "; });
    };
    node->runAction(Sequence::create({mark("a"), MoveBy::create(0.5f, Vector2(10, 0)), mark("b"),
                                      DelayTime::create(0.5f), mark("c"), mark("d"), Hide::create()}));
    for (frame = 1; frame <= 5; ++frame) {
        Director::getInstance().mainLoop(0.25f);
        if (frame == 1) {
            EXPECT_FLOAT_EQ(node->getPositionX(), 5.0f);
        }
    }
    // The first instant runs on frame 1, the move ends at 0.5 s on frame 2 and the delay ends at
    // 1.0 s on frame 4. Instants that follow a finished step run in that same frame, and frame 5
    // adds nothing.
    EXPECT_EQ(log, "a1 b2 c4 d4 ");
    EXPECT_FLOAT_EQ(node->getPositionX(), 10.0f);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatRunsTheGivenNumberOfTimes)
{
    // Each round lasts two frames and moves x by 10. Three frames give one call and x = 15,
    // halfway through round two, while ten frames give the same result as six because the third
    // round is the last.
    struct Case {
        unsigned times;
        int frames;
        int calls;
        float x;
    } cases[] = {{3, 2, 1, 10}, {3, 3, 1, 15}, {3, 6, 3, 30}, {3, 10, 3, 30}, {1, 2, 1, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        auto n = Node::create();
        scene->addChild(n);
        int calls = 0;
        n->runAction(Repeat::create(
            Sequence::create({MoveBy::create(0.5f, Vector2(10, 0)), CallFunc::create([&] { ++calls; })}), c.times));
        frames(c.frames);
        EXPECT_EQ(calls, c.calls);
        EXPECT_FLOAT_EQ(n->getPositionX(), c.x);
        // The three frame case leaves its repeat unfinished. Taking the node out ends its actions
        // before the counter they refer to goes out of scope.
        n->removeFromParent();
    }
}

TEST_F(ActionsTest, RepeatOfAnInstantRunsItEveryTimeAtOnce)
{
    int calls = 0;
    // An instant takes no time, so all four rounds fit into one frame instead of being spread over
    // four.
    node->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 4));
    frames(1);
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatForeverCarriesLeftoverTimeIntoTheNextRound)
{
    int calls = 0;
    node->runAction(RepeatForever::create(
        Sequence::create({MoveBy::create(1.0f, Vector2(10, 0)), CallFunc::create([&] { ++calls; })})));
    // A frame longer than the round: 1.0 s completes it and the remaining 0.25 s moves the next
    // round on by 2.5. Three more seconds make 4.25 rounds, hence 4 calls and x = 42.5.
    frames(1, 1.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 12.5f);
    frames(3, 1.0f);
    EXPECT_EQ(calls, 4);
    EXPECT_FLOAT_EQ(node->getPositionX(), 42.5f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, EaseInBendsTime)
{
    // With rate 2 the progress is squared: 0.5 becomes 0.25 and 0.75 becomes 0.5625.
    node->runAction(EaseIn::create(MoveBy::create(1.0f, Vector2(100, 0)), 2.0f));
    frames(2);
    EXPECT_NEAR(node->getPositionX(), 25.0f, 1e-4f);
    frames(1);
    EXPECT_NEAR(node->getPositionX(), 56.25f, 1e-4f);
    frames(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);

    // The mirrored curve, 1 - (1 - t)^2, gives 0.75 at half time. The node starts from 100, so it
    // stands at 175.
    node->runAction(EaseOut::create(MoveBy::create(1.0f, Vector2(100, 0)), 2.0f));
    frames(2);
    EXPECT_NEAR(node->getPositionX(), 175.0f, 1e-4f);
}

TEST_F(ActionsTest, BlinkTogglesAndRestoresVisibility)
{
    // Samples fall every 0.125 s. The one at 0.25 s already counts as visible and the one at 0.5 s
    // as hidden again, while the last, at 1.0 s, sees the visibility restored.
    node->runAction(Blink::create(1.0f, 2));
    std::string seen;
    for (int i = 0; i < 4; ++i) {
        frames(1, 0.125f);
        seen += node->isVisible() ? "1" : "0";
        frames(1, 0.125f);
        seen += node->isVisible() ? "1" : "0";
    }
    // Two blinks: hidden for the first half of each half second.
    EXPECT_EQ(seen, "01100111");
    EXPECT_TRUE(node->isVisible());

    node->runAction(Blink::create(1.0f, 2))->setTag(3);
    frames(1, 0.1f);
    EXPECT_FALSE(node->isVisible());
    // Stopped while hidden, the blink must still give the node its visibility back.
    node->stopActionByTag(3);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionsTest, FollowKeepsTheNodeCentredInsideTheBounds)
{
    auto world = Node::create();
    auto hero = Node::create();
    world->addChild(hero);
    scene->addChild(world);
    // Window 1280 x 720, world 4000 x 720.
    world->runAction(Follow::create(hero, BoxRect(0, 0, 4000, 720)));
    struct Case {
        float heroX;
        // The world moves to 640 - heroX, held between 1280 - 4000 = -2720 and 0. A hero at 1000
        // gives -360, and one at 3500 would give -2860 and is held at -2720.
        float worldX;
    } cases[] = {{100, 0}, {640, 0}, {1000, -360}, {3500, -2720}, {3900, -2720}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heroX);
        hero->setPosition(c.heroX, 300);
        frames(1);
        EXPECT_FLOAT_EQ(world->getPositionX(), c.worldX);
        EXPECT_FLOAT_EQ(world->getPositionY(), 0.0f);
    }
    // A world narrower than the window stays centred in it.
    world->stopAllActions();
    world->runAction(Follow::create(hero, BoxRect(0, 0, 800, 720)));
    hero->setPosition(700, 300);
    frames(1);
    // (1280 - 800) / 2 = 240, wherever the hero stands.
    EXPECT_FLOAT_EQ(world->getPositionX(), 240.0f);
    EXPECT_FLOAT_EQ(world->getPositionY(), 0.0f);
    // Without bounds it simply centres.
    world->stopAllActions();
    world->runAction(Follow::create(hero));
    hero->setPosition(5000, 1000);
    frames(1);
    EXPECT_EQ(world->getPosition(), Vector2(640 - 5000, 360 - 1000));
    // Done once the followed node leaves.
    hero->removeFromParent();
    frames(1);
    EXPECT_EQ(world->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, TagsFindAndStopActions)
{
    auto a = node->runAction(DelayTime::create(5));
    a->setTag(1);
    node->runAction(DelayTime::create(5))->setTag(2);
    node->runAction(DelayTime::create(5))->setTag(2);
    EXPECT_EQ(node->getActionByTag(1), a);
    EXPECT_EQ(node->getActionByTag(9), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    // Only one of the two actions tagged 2 goes here. The call for all of them takes the other.
    node->stopActionByTag(2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopAllActionsByTag(2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAction(a);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, AGameActionDerivedFromTheIntervalBaseGetsStartUpdateAndStop)
{
    node->setPosition(50, 50);
    auto shake = Shake::create(0.5f, 4.0f);
    node->runAction(shake);
    frames(1);
    EXPECT_FLOAT_EQ(shake->lastT, 0.5f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 54.0f);
    frames(1);
    EXPECT_FLOAT_EQ(shake->lastT, 1.0f);
    EXPECT_EQ(shake->stops, 1);
    EXPECT_EQ(node->getPosition(), Vector2(50, 50));
    frames(2);
    // Two frames filled the half second, and the two frames after the end must not update the
    // action again.
    EXPECT_EQ(shake->updates, 2);

    auto second = Shake::create(1.0f, 4.0f);
    node->runAction(second);
    frames(1);
    // Stopping from outside has to reach the action's own stop, which is what puts the node back.
    node->stopAllActions();
    EXPECT_EQ(second->stops, 1);
    EXPECT_EQ(node->getPosition(), Vector2(50, 50));
}

TEST_F(ActionsTest, RemoveSelfInsideASequenceEndsEverything)
{
    int after = 0;
    int destroyedCalls = 0;
    auto victim = Node::create();
    scene->addChild(victim);
    victim->runAction(
        Sequence::create({DelayTime::create(0.25f), RemoveSelf::create(), CallFunc::create([&] { ++after; })}));
    victim->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { ++destroyedCalls; })})));
    // Both actions come due in this frame. The removal must end the sequence it is part of, so the
    // callback after it never runs.
    frames(1);
    EXPECT_EQ(victim->getParent(), nullptr);
    EXPECT_FALSE(victim->isRunning());
    frames(3);
    EXPECT_EQ(after, 0);
    // Either order of the two actions within the frame is accepted: the loop may have called once
    // before the removal, or not at all.
    EXPECT_LE(destroyedCalls, 1);
    EXPECT_EQ(victim->getNumberOfRunningActions(), 0u);
}

// Time spent outside the scene is not made up later: of four frames only the last two count, which
// gives 5 and not 10.
TEST_F(ActionsTest, ActionsOnANodeOutsideTheSceneWaitForIt)
{
    auto n = Node::create();
    n->runAction(MoveBy::create(1.0f, Vector2(10, 0)));
    frames(2);
    EXPECT_FLOAT_EQ(n->getPositionX(), 0.0f);
    scene->addChild(n);
    frames(2);
    EXPECT_FLOAT_EQ(n->getPositionX(), 5.0f);
}

TEST_F(ActionsTest, SpawnRunsSideBySideForTheLongestDuration)
{
    int calls = 0;
    // The first callback adds 1 and the one after the spawn adds 10, so the total shows which has
    // run. The move is over at 0.5 s, but the spawn lasts until the scaling ends at 1.0 s, and
    // only then does 1 become 11.
    node->runAction(Sequence::create({Spawn::create({MoveBy::create(0.5f, Vector2(10, 0)), ScaleTo::create(1.0f, 3.0f),
                                                     CallFunc::create([&] { ++calls; })}),
                                      CallFunc::create([&] { calls += 10; })}));
    frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 5.0f);
    EXPECT_FLOAT_EQ(node->getScale(), 1.5f);
    frames(2);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10.0f);
    EXPECT_FLOAT_EQ(node->getScale(), 2.5f);
    EXPECT_EQ(calls, 1);
    frames(1);
    EXPECT_FLOAT_EQ(node->getScale(), 3.0f);
    EXPECT_EQ(calls, 11);
}

TEST_F(ActionsTest, ARunActionStartsOverAndTheNextTargetKeepsNothingOfTheLastOnesRecord)
{
    // One action run again after it ended (the way pooled damage numbers
    // reuse theirs) plays again from its start.
    auto rise = Sequence::create(
        {Spawn::create({MoveBy::create(0.5f, Vector2(0, 10)), FadeOut::create(0.5f)}), RemoveSelf::create()});
    auto number = Node::create();
    scene->addChild(number);
    number->runAction(rise);
    frames(3);
    EXPECT_EQ(number->getParent(), nullptr);
    EXPECT_EQ(number->getOpacity(), 0);

    // The move is relative and the fade starts from the current opacity, so the node is reset
    // before the same action runs again.
    number->setOpacity(255);
    number->setPosition(Vector2(0, 0));
    // Started while the node is still outside the scene, so the action waits until addChild on the
    // next line.
    number->runAction(rise);
    scene->addChild(number);
    frames(1);
    EXPECT_FLOAT_EQ(number->getPositionY(), 5.0f);
    EXPECT_NEAR(number->getOpacity(), 128, 1);
    frames(2);
    EXPECT_EQ(number->getParent(), nullptr);

    // The record of a target that paused its actions is reused for a target
    // that did not: its actions run.
    auto paused = Node::create();
    paused->runAction(MoveBy::create(1.0f, Vector2(10, 0)));  // outside the scene: paused
    paused->stopAllActions();
    auto running = Node::create();
    scene->addChild(running);
    running->runAction(MoveBy::create(1.0f, Vector2(10, 0)));
    frames(2);
    EXPECT_FLOAT_EQ(running->getPositionX(), 5.0f);
    // Counted over the whole manager: the finished and the stopped actions must have left it,
    // leaving just this move.
    EXPECT_EQ(Director::getInstance().getActionManager().getNumberOfRunningActions(), 1u);
}
