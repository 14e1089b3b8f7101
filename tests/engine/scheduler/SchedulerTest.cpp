/*
 * Steps the Director through frames of known length and checks which timers, per-frame updates,
 * queued functions and actions run, how often and in what order. The tests register callbacks that
 * count or append to a string, advance time with frames() or Director::mainLoop, then compare the
 * record with the expected one. Where frames() is given no length, a frame lasts 0.25 s, and the
 * expected counts depend on that. The scheduler is the one the Director owns, reached mostly
 * through nodes on the fixture's scene, so pausing, removal, time scale and reset are covered
 * along with plain scheduling.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/engine/scene/EngineFixture.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::ProbeNode;

using SchedulerTest = EngineTest;

namespace {

// A node on the scene whose per-frame update writes tag to order.
RefPtr<ProbeNode> logsUpdates(Node* scene, std::string& order, char tag, int priority = 0)
{
    auto n = ProbeNode::create();
    // order is held by reference, so the caller's string has to outlive each frame in which this
    // node still updates; tag is copied because it ends with this call.
    n->onUpdate = [&order, tag] { order += tag; };
    scene->addChild(n);
    n->scheduleUpdateWithPriority(priority);
    return n;
}

// Three of those, tagged a, b and c, scheduled in that order.
std::array<RefPtr<ProbeNode>, 3> logsUpdatesABC(Node* scene, std::string& order)
{
    // Elements of a braced list are evaluated left to right, so the updates are registered as a,
    // b, c, which the expected strings rely on.
    return {logsUpdates(scene, order, 'a'), logsUpdates(scene, order, 'b'), logsUpdates(scene, order, 'c')};
}

}  // namespace

TEST_F(SchedulerTest, RepeatCountsIntervalsAndInitialDelay)
{
    // Frames of 0.25 s; the frame numbers (1-based) on which the timer runs.
    struct Case {
        const char* name;
        // With no delay the first run comes one interval after scheduling: 0.5 s gives frames 2,
        // 4, 6 and 8. An interval of 0 runs on each frame.
        float interval;
        // Counts the runs after the first, so 2 means three runs in all and 0 means a one-shot.
        unsigned repeat;
        // When above 0 it replaces the wait for the first run instead of adding to it: delay 1
        // with interval 0.5 runs first on frame 4, not 6, and then on 6 and 8.
        float delay;
        std::vector<int> runs;
    } cases[] = {
        {"every frame", 0.0f, Scheduler::RepeatForever, 0.0f, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"every frame, twice", 0.0f, 1, 0.0f, {1, 2}},
        {"half second forever", 0.5f, Scheduler::RepeatForever, 0.0f, {2, 4, 6, 8}},
        {"half second, 1 + 2 runs", 0.5f, 2, 0.0f, {2, 4, 6}},
        {"delay 1 then every half second", 0.5f, Scheduler::RepeatForever, 1.0f, {4, 6, 8}},
        {"delay 0.75, interval 0.25, 1 + 1", 0.25f, 1, 0.75f, {3, 4}},
        {"one-shot after 1.5", 0.0f, 0, 1.5f, {6}},
        {"one-shot next frame", 0.0f, 0, 0.0f, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto node = Node::create();
        scene->addChild(node);
        // Lives outside the frame loop so that the callback, which holds it by reference, can
        // record the frame it runs in.
        int frame = 0;
        std::vector<int> runs;
        node->schedule([&](float) { runs.push_back(frame); }, c.interval, c.repeat, c.delay, "t");
        for (frame = 1; frame <= 8; ++frame) Director::getInstance().mainLoop(0.25f);
        EXPECT_EQ(runs, c.runs);
        // The callback refers to this iteration's runs and frame, so the endless timers have to
        // end before those go out of scope.
        node->removeFromParent();
    }
}

TEST_F(SchedulerTest, ALongFrameCatchesUpOnMissedIntervals)
{
    auto node = Node::create();
    scene->addChild(node);
    int runs = 0;
    node->schedule(
        [&](float dt) {
            ++runs;
            // Each catch-up run is handed the interval, not the length of the long frame.
            EXPECT_FLOAT_EQ(dt, 0.5f);
        },
        0.5f, "t");
    // 1.6 s holds three whole intervals (1.5 s), and the 0.1 s left over is kept: the 0.4 s frame
    // below brings it to 0.5 s for the fourth run.
    frames(1, 1.6f);
    EXPECT_EQ(runs, 3);
    frames(1, 0.4f);
    EXPECT_EQ(runs, 4);
}

TEST_F(SchedulerTest, SixtyFramesOfASixtiethMakeOneSecond)
{
    auto node = Node::create();
    scene->addChild(node);
    int runs = 0;
    node->scheduleOnce([&](float) { ++runs; }, 1.0f, "second");
    // 1/60 has no exact float value, so the summed frames can miss 1.0 by a rounding error. The
    // timer still has to run on frame 60, neither one frame early nor one late.
    for (int i = 0; i < 59; ++i) Director::getInstance().mainLoop(1.0f / 60.0f);
    EXPECT_EQ(runs, 0);
    Director::getInstance().mainLoop(1.0f / 60.0f);
    EXPECT_EQ(runs, 1);
}

TEST_F(SchedulerTest, ReRegisteringALiveKeyKeepsItsCallbackAndChangesTheInterval)
{
    auto node = Node::create();
    scene->addChild(node);
    std::string heard;
    node->schedule([&](float) { heard += "a"; }, 0.5f, "k");
    frames(2);
    EXPECT_EQ(heard, "a");
    // The key is still live, so this call changes only the interval: the next two 0.25 s frames
    // add "aa" from the old callback, and "b" is not heard.
    node->schedule([&](float) { heard += "b"; }, 0.25f, "k");
    frames(2);
    EXPECT_EQ(heard, "aaa");
    // After the key is gone it can be registered afresh.
    node->unschedule("k");
    EXPECT_FALSE(node->isScheduled("k"));
    node->schedule([&](float) { heard += "b"; }, 0.25f, "k");
    frames(1);
    EXPECT_EQ(heard, "aaab");
}

TEST_F(SchedulerTest, KeysArePerTarget)
{
    auto a = Node::create();
    auto b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    int runsA = 0, runsB = 0;
    a->schedule([&](float) { ++runsA; }, "same");
    b->schedule([&](float) { ++runsB; }, "same");
    // Timers are found by target and key together, so this must leave b's timer of the same name
    // running.
    a->unschedule("same");
    frames(2);
    EXPECT_EQ(runsA, 0);
    EXPECT_EQ(runsB, 2);
}

TEST_F(SchedulerTest, ANodeRemovedInsideItsOwnTimerNeverHearsAnythingAgain)
{
    int destroyed = 0;
    int otherTimer = 0, updates = 0, customHeard = 0, actionCalls = 0, selfRuns = 0;
    {
        auto node = ProbeNode::create(&destroyed);
        scene->addChild(node);
        node->scheduleUpdate();
        node->onUpdate = [&] { ++updates; };
        // Registered first, so it runs before the timer that removes the node.
        node->schedule([&](float) { ++otherTimer; }, "other");
        // The callback holds a raw pointer, because a RefPtr inside the node's own timer would be
        // one more reference to the node and could keep it from being destroyed.
        Node* raw = node.get();
        node->schedule(
            [&, raw](float) {
                ++selfRuns;
                raw->removeFromParent();
                EXPECT_EQ(destroyed, 0);  // still alive for the rest of the frame
            },
            0.5f, "suicide");
        // Registered after the timer that removes the node, so on frame 2 its turn comes when the
        // node is already gone from the scene.
        node->schedule([&](float) { ++otherTimer; }, "later");
        node->runAction(RepeatForever::create(
            Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { ++actionCalls; })})));
        // Tied to the node, so the ping dispatched after the node's end must not reach it.
        Director::getInstance().getEventDispatcher().addCustomEventListener(
            "EVENT_PING", [&](EventCustom*) { ++customHeard; }, node);
    }
    // Frame 1 runs "other" and "later" once each, which makes 2, while the 0.5 s timer is only
    // half way.
    frames(1);
    EXPECT_EQ(otherTimer, 2);
    EXPECT_EQ(actionCalls, 1);
    EXPECT_EQ(updates, 1);
    // Frame 2: actions, update and "other" run, then "suicide" removes the node,
    // so "later" must not run.
    frames(1);
    EXPECT_EQ(selfRuns, 1);
    EXPECT_EQ(otherTimer, 3);
    EXPECT_EQ(actionCalls, 2);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(destroyed, 1);  // released when the frame ended
    Director::getInstance().getEventDispatcher().dispatchCustomEvent("EVENT_PING");
    // One more second, long enough for the 0.5 s timer and the 0.25 s action to have run again had
    // either survived.
    frames(4);
    EXPECT_EQ(selfRuns, 1);
    EXPECT_EQ(otherTimer, 3);
    EXPECT_EQ(actionCalls, 2);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(customHeard, 0);
}

TEST_F(SchedulerTest, ATimerCanUnscheduleItselfAndOthers)
{
    auto node = Node::create();
    scene->addChild(node);
    int a = 0, b = 0;
    node->schedule(
        [&](float) {
            ++a;
            node->unschedule("a");
            // "b" is due in this same frame and comes after "a" in order, so its count of 0 shows
            // that a timer ended during the walk is skipped at once.
            node->unschedule("b");
        },
        "a");
    node->schedule([&](float) { ++b; }, "b");
    frames(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(SchedulerTest, WorkAddedDuringAFrameStartsNextFrame)
{
    auto node = Node::create();
    scene->addChild(node);
    int inner = 0;
    // The inner timer has no interval and would be due immediately, yet it is added while frame 1
    // is running timers, so its first run falls in frame 2.
    node->scheduleOnce([&](float) { node->schedule([&](float) { ++inner; }, "inner"); }, 0.0f, "outer");
    frames(1);
    EXPECT_EQ(inner, 0);
    frames(1);
    EXPECT_EQ(inner, 1);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenRegistration)
{
    std::string order;
    auto make = [&](char tag, int priority) { return logsUpdates(scene.get(), order, tag, priority); };
    auto a = make('a', 0);
    auto b = make('b', -5);
    auto c = make('c', 3);
    auto d = make('d', 0);
    auto e = make('e', -5);
    frames(1);
    // Lower priorities run first and ties keep the order of registration: b and e at -5, then a
    // and d at 0, then c at 3.
    EXPECT_EQ(order, "beadc");
}

TEST_F(SchedulerTest, AnIdleUpdateIsSkippedAndKeepsItsPlace)
{
    std::string order;
    auto [a, b, c] = logsUpdatesABC(scene.get(), order);
    Scheduler& scheduler = Director::getInstance().getScheduler();
    scheduler.setUpdateIdle(b.get(), true);
    frames(2);
    EXPECT_EQ(order, "acac");
    // Busy again: back between a and c, not behind them.
    order.clear();
    scheduler.setUpdateIdle(b.get(), false);
    frames(1);
    EXPECT_EQ(order, "abc");
    // Nothing scheduled for it: nothing happens; a new update starts busy.
    auto lone = ProbeNode::create();
    // lone never had an update scheduled, so marking it idle must be harmless and leave the
    // others' order alone.
    scheduler.setUpdateIdle(lone.get(), true);
    scheduler.setUpdateIdle(c.get(), true);
    // Ending the update discards its idle mark along with it. c was last already, so registering
    // it again leaves the order at "abc".
    c->unscheduleUpdate();
    c->scheduleUpdate();
    order.clear();
    frames(1);
    EXPECT_EQ(order, "abc");
}

TEST_F(SchedulerTest, UpdatesStartedAfterOthersEndedRunAfterTheLiveOnes)
{
    // Ended updates' records are reused: the newcomers still run last.
    std::string order;
    auto [a, b, c] = logsUpdatesABC(scene.get(), order);
    frames(1);
    EXPECT_EQ(order, "abc");
    // One update ends by unscheduling and the other by leaving the scene; only c is left to add to
    // the string.
    b->unscheduleUpdate();
    a->removeFromParent();
    frames(1);
    EXPECT_EQ(order, "abcc");
    order.clear();
    auto d = logsUpdates(scene.get(), order, 'd');
    // Scheduling b again gives it a new place, behind d and ahead of e, rather than its old one
    // before c.
    b->scheduleUpdate();
    auto e = logsUpdates(scene.get(), order, 'e');
    frames(2);
    EXPECT_EQ(order, "cdbecdbe");
    // The test's own RefPtr keeps a alive off the scene, so its counter can show that only the
    // first frame reached it.
    EXPECT_EQ(a->updates, 1);
}

TEST_F(SchedulerTest, TimeScaleStretchesEveryClockButTheAudio)
{
    auto node = ProbeNode::create();
    scene->addChild(node);
    node->scheduleUpdate();
    int runs = 0;
    node->schedule([&](float) { ++runs; }, 1.0f, "second");
    node->runAction(MoveBy::create(2.0f, Vector2(10, 0)));
    Director::getInstance().setTimeScale(0.5f);
    // Each 0.25 s frame counts as 0.125 s, so eight of them bring the 1 s timer to its first run
    // and the 2 s move half way, to 5 of 10.
    frames(8);  // 1 s of scaled time
    EXPECT_FLOAT_EQ(node->lastDt, 0.125f);
    EXPECT_EQ(runs, 1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 5.0f);
    Director::getInstance().setTimeScale(0.0f);
    frames(4);
    EXPECT_EQ(runs, 1);
    EXPECT_FLOAT_EQ(Director::getInstance().getTimeScale(), 0.0f);
}

TEST_F(SchedulerTest, MainThreadFunctionsRunAtTheStartOfTheNextFrameInOrder)
{
    auto& scheduler = Director::getInstance().getScheduler();
    std::string order;
    auto node = ProbeNode::create();
    scene->addChild(node);
    node->scheduleUpdate();
    node->onUpdate = [&] { order += "u"; };
    scheduler.performFunctionInMainThread([&] {
        order += "1";
        // Queued while the queue runs: waits for the frame after.
        scheduler.performFunctionInMainThread([&] { order += "3"; });
    });
    scheduler.performFunctionInMainThread([&] { order += "2"; });
    EXPECT_EQ(order, "");
    frames(1);
    // Both queued functions come before the node's update, which shows that the queue is emptied
    // ahead of the frame's updates.
    EXPECT_EQ(order, "12u");
    frames(1);
    EXPECT_EQ(order, "12u3u");
}

TEST_F(SchedulerTest, AQueuedFunctionThatThrowsRunsOnceAndTheRestRunNextFrame)
{
    auto& scheduler = Director::getInstance().getScheduler();
    std::string order;
    scheduler.performFunctionInMainThread([&] { order += "1"; });
    scheduler.performFunctionInMainThread([&] {
        order += "x";
        throw std::runtime_error("packaging error");
    });
    scheduler.performFunctionInMainThread([&] { order += "2"; });
    // The exception leaves the frame through the main loop. The function that threw is already off
    // the queue, while the one behind it stays for the next frame.
    EXPECT_THROW(frames(1), std::runtime_error);
    EXPECT_EQ(order, "1x");
    frames(1);
    EXPECT_EQ(order, "1x2");
    // One more frame shows that nothing is left in the queue to run twice.
    frames(1);
    EXPECT_EQ(order, "1x2");
}

TEST_F(SchedulerTest, MainThreadQueueAcceptsOtherThreads)
{
    auto& scheduler = Director::getInstance().getScheduler();
    std::vector<int> seen;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        // t is copied because the loop changes it while the thread runs. The workers only queue
        // functions; seen is written on the main thread during the frame, so it needs no lock.
        workers.emplace_back([&scheduler, &seen, t] {
            for (int i = 0; i < 50; ++i)
                scheduler.performFunctionInMainThread([&seen, t, i] { seen.push_back(t * 100 + i); });
        });
    }
    // Joining first guarantees that all 4 x 50 functions are queued before the single frame that
    // has to run them.
    for (auto& w : workers) w.join();
    frames(1);
    ASSERT_EQ(seen.size(), 200u);
    // Each worker's functions keep their order.
    for (int t = 0; t < 4; ++t) {
        // A value is worker * 100 + index, so 207 is worker 2, item 7. Workers may interleave
        // freely, but the indices of one worker have to rise.
        int last = -1;
        for (int v : seen) {
            if (v / 100 != t) continue;
            EXPECT_GT(v % 100, last);
            last = v % 100;
        }
    }
}

TEST_F(SchedulerTest, ResetDropsQueuedFunctionsAndTimers)
{
    auto& scheduler = Director::getInstance().getScheduler();
    int ran = 0;
    scheduler.performFunctionInMainThread([&] { ++ran; });
    auto node = Node::create();
    scene->addChild(node);
    node->schedule([&](float) { ++ran; }, "t");
    Director::getInstance().reset();
    // scheduler was taken before the reset and is read after it, so this relies on reset()
    // emptying the scheduler in place.
    EXPECT_EQ(scheduler.timerCount(), 0u);
    Director::getInstance().mainLoop(0.25f);
    EXPECT_EQ(ran, 0);
}

TEST_F(SchedulerTest, ATimerScheduledAgainAfterItEndedStartsAfreshAndLetsGoOfWhatTheOldOneHeld)
{
    // Ended timers are kept for reuse: the next one must not inherit their
    // progress, run count or pause, and what the old callback captured is
    // released when it ends, not when its storage is reused.
    auto node = ProbeNode::create();
    scene->addChild(node);
    auto held = std::make_shared<int>(0);
    int first = 0;
    node->schedule([held, &first](float) { ++first; }, 0.5f, 3, 0.0f, "flash");
    frames(3);  // 0.75 s: one run, half way to the next
    EXPECT_EQ(first, 1);
    node->unschedule("flash");
    frames(1);
    // Only the local pointer is left: the callback's copy went when the timer ended, before
    // anything else was scheduled.
    EXPECT_EQ(held.use_count(), 1);

    // A one-shot after 0.5 s on a paused node, then on another node.
    std::vector<int> runs;
    int frame = 0;
    node->pause();
    // Scheduled while the node is paused, so the timer starts paused: 0.75 s pass below without a
    // run.
    node->scheduleOnce([&](float) { runs.push_back(frame); }, 0.5f, "flash");
    for (frame = 1; frame <= 3; ++frame) frames(1);
    EXPECT_TRUE(runs.empty());
    node->resume();
    for (frame = 1; frame <= 3; ++frame) frames(1);
    // Counted from zero after resume, 0.5 s is up on frame 2. Had the old timer's 0.25 s of
    // progress been inherited, it would have run on frame 1.
    EXPECT_EQ(runs, std::vector<int>({2}));
    EXPECT_FALSE(node->isScheduled("flash"));

    auto other = ProbeNode::create();
    scene->addChild(other);
    runs.clear();
    // The same key on a node that was not paused has to run on frame 2 as well, so no pause is
    // carried over.
    other->scheduleOnce([&](float) { runs.push_back(frame); }, 0.5f, "flash");
    for (frame = 1; frame <= 3; ++frame) frames(1);
    EXPECT_EQ(runs, std::vector<int>({2}));
    EXPECT_EQ(Director::getInstance().getScheduler().timerCount(), 0u);
}
