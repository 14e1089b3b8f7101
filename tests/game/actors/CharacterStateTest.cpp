/*
 * Drives an actor's state changes and messages through recording states, which log their hook
 * calls in order, and compares those logs with the actor's skeleton, HP and state machine. A
 * change runs the old state's exit, then the new state's start hook, and only then sets the new
 * animation; a non-looping animation that completes calls the end hook. Messages go through the
 * dispatcher to the current state, and the result tells whether it was handled. The states are
 * locals handed over by address, so each must outlive its use by the actor.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/actors/MessageDispatcher.h"
#include "tests/game/actors/ActorTestSupport.h"

namespace vellmoor {
namespace {

using vtest::DummyActor;
using vtest::RecordingState;

class CharacterStateTest : public vtest::ActorSceneTest {};

TEST_F(CharacterStateTest, ReenteringAStateRestartsItsAnimationAndStartHook)
{
    DummyActor* actor = spawn(0.0f);
    RecordingState swing("swing", false);
    ASSERT_TRUE(actor->changeState(&swing));
    run(0.2f);
    engine::TrackEntry* first = actor->getSkeleton()->getCurrent(0);
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->getTrackTime(), 0.15f);

    ASSERT_TRUE(actor->changeState(&swing));
    // Changing to the state already current is a full change: it exits and starts again, and
    // becomes its own previous state.
    EXPECT_EQ(swing.calls, (std::vector<std::string>{"start", "exit", "start"}));
    EXPECT_EQ(actor->getStateMachine().getPreviousState(), &swing);
    engine::TrackEntry* again = actor->getSkeleton()->getCurrent(0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getAnimationName(), "swing");
    EXPECT_FLOAT_EQ(again->getTrackTime(), 0.0f);

    // Only the new entry completes: one end, half a second after the re-entry.
    run(0.45f);
    // At this point the first entry would have played 0.65 s, past its 0.5 s end, so a last call
    // of "start" shows that the replaced entry no longer reports.
    EXPECT_EQ(swing.calls.back(), "start");
    run(0.1f);
    EXPECT_EQ(swing.calls.back(), "end");
    EXPECT_EQ(std::count(swing.calls.begin(), swing.calls.end(), "end"), 1);
}

TEST_F(CharacterStateTest, StartHookRunsBeforeTheAnimationIsSet)
{
    DummyActor* actor = spawn(0.0f);
    RecordingState idle("idle", true);
    RecordingState swing("swing", false);
    actor->changeState(&idle);
    actor->changeState(&swing);
    ASSERT_EQ(swing.animationAtStart.size(), 1u);
    // Inside the start hook the skeleton still plays the old state's animation, so a hook can read
    // what was playing before.
    EXPECT_EQ(swing.animationAtStart[0], "idle");
    EXPECT_EQ(actor->getSkeleton()->getCurrent(0)->getAnimationName(), "swing");
}

TEST_F(CharacterStateTest, MissingNonLoopingAnimationEndsTheStateInsideEnter)
{
    DummyActor* actor = spawn(0.0f);
    RecordingState idle("idle", true);
    RecordingState missing("no-such-animation", false);
    missing.next = &idle;
    ASSERT_TRUE(actor->changeState(&missing));
    // The end hook ran before changeState returned and moved on to idle.
    EXPECT_EQ(missing.calls, (std::vector<std::string>{"start", "end", "exit"}));
    EXPECT_TRUE(actor->isInState(&idle));
    EXPECT_EQ(actor->getStateMachine().getPreviousState(), &missing);
}

TEST_F(CharacterStateTest, LoopingStateNeverEndsAndExecuteRunsEveryFrame)
{
    DummyActor* actor = spawn(0.0f);
    RecordingState idle("idle", true);
    actor->changeState(&idle);
    run(2.5f);
    EXPECT_EQ(std::count(idle.calls.begin(), idle.calls.end(), "end"), 0);
    // 2.5 s at 60 frames a second gives 150 updates, one a frame.
    EXPECT_EQ(idle.updates, 150);
}

TEST_F(CharacterStateTest, ChangingToNoStateChangesNothing)
{
    DummyActor* actor = spawn(0.0f);
    RecordingState idle("idle", true);
    RecordingState swing("swing", false);
    EXPECT_FALSE(actor->changeState(nullptr));
    EXPECT_EQ(actor->getStateMachine().getCurrentState(), nullptr);
    actor->changeState(&idle);
    actor->changeState(&swing);
    // A refused change must leave the previous state alone too, not just the current one.
    EXPECT_FALSE(actor->changeState(nullptr));
    EXPECT_EQ(actor->getStateMachine().getCurrentState(), &swing);
    EXPECT_EQ(actor->getStateMachine().getPreviousState(), &idle);
}

TEST_F(CharacterStateTest, NoStateHandlesNoMessage)
{
    DummyActor* actor = spawn(0.0f);
    EXPECT_FALSE(MessageDispatcher::getInstance().discharge(actor, MessageType::Jump));
    RecordingState idle("idle", true);
    actor->changeState(&idle);
    EXPECT_FALSE(MessageDispatcher::getInstance().discharge(actor, MessageType::Jump));
    EXPECT_EQ(idle.calls, std::vector<std::string>{"start"});
}

TEST_F(CharacterStateTest, HitMessagesPassTheChecksBeforeOnAttacked)
{
    struct Case {
        const char* name;
        bool invincible;
        bool special;
        bool alreadyTaken;
        bool handled;
    };
    const Case cases[] = {
        {"fresh hit", false, false, false, true},
        {"invincible", true, false, false, false},
        {"special attack", false, true, false, false},
        {"hit already taken", false, false, true, false},
    };
    for (const Case& c : cases) {
        DummyActor* target = spawn(0.0f);
        DummyActor* attacker = spawn(50.0f);
        RecordingState idle("idle", true);
        target->changeState(&idle);
        target->setFullHp(1000);
        if (c.invincible) target->makeInvincible();
        target->special = c.special;
        if (c.alreadyTaken) target->addAttacker(attacker, 2, 1);
        // The hit number comes first here and the attack second, the reverse of addAttacker: hit 1
        // of attack 2 is the pair recorded above.
        AttackInfo info{1, 2, attacker};
        EXPECT_EQ(MessageDispatcher::getInstance().discharge(target, MessageType::Attacked, &info), c.handled)
            << c.name;
        EXPECT_EQ(std::count(idle.calls.begin(), idle.calls.end(), "attacked"), c.handled ? 1 : 0) << c.name;
        EXPECT_EQ(target->getHp() < 1000, c.handled) << c.name;
        // The target still holds the address of this round's idle state, so both actors leave
        // before it goes out of scope, and the next round starts with none.
        target->removeFromParent();
        attacker->removeFromParent();
        _actors.clear();
    }
}

}  // namespace
}  // namespace vellmoor
