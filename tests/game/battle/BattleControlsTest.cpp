/*
 * Drives BattleControls with touches and keys and compares the messages that reach a recording
 * hero. The fixture builds a small scene of bare widgets whose touch listeners all lead to
 * processControls(), and registers the hero, the knob, one skill with its cooldown and a host with
 * callbacks. Touches go through the engine's dispatcher and so depend on the positions set here,
 * while keys are handed to the controls directly. Two clocks run apart: hold() steps the controls
 * alone, and frames() runs the engine, which moves the cooldown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "game/actors/Message.h"
#include "game/battle/BattleControls.h"
#include "game/battle/CooldownTimer.h"
#include "tests/support/TestEngine.h"

namespace vellmoor {
namespace {

using Messages = std::vector<MessageType>;

// Stands in for the hero: records what it is sent and accepts all but the
// refused kinds.
struct RecordingHero : MessageReceiver {
    bool handleMessage(const Message& message) override
    {
        // Recorded before the answer is given, so a refused message shows up in the list too.
        received.push_back(message.type);
        return refused.count(message.type) == 0;
    }
    Messages received;
    std::set<MessageType> refused;
};

class BattleControlsTest : public vtest::HeadlessEngineTest {
protected:
    void SetUp() override
    {
        HeadlessEngineTest::SetUp();
        scene = engine::Scene::create();
        ui = engine::Node::create();
        scene->addChild(ui.get(), 1, "layerUI");
        // Position and size decide which touches land: this one spans x 1090 to 1210 and y 40 to
        // 160, so a touch at (1150, 100) hits its middle.
        attack = control("attackButton", {1150, 100}, {120, 120});
        jump = control("jumpButton", {985, 80}, {100, 100});
        // The pad spans x -25 to 425, so the touches at 0 and 420 used below are still inside it.
        pad = control("analogButton", {200, 110}, {450, 150});
        knob = engine::Node::create();
        // The knob rests at the pad's centre; its travel is measured from x 200.
        knob->setPosition(200, 110);
        ui->addChild(knob.get(), 1, "analog");
        skill = control("skill-1", {860, 330}, {80, 80});
        cooldown = CooldownTimer::create(3);
        ui->addChild(cooldown.get());
        controls.setHero(&hero);
        controls.setKnob(knob.get());
        controls.setControlRoot(ui.get());
        // Ties button, timer and message together: a press sends Skill1, and the timer decides
        // whether it may.
        controls.addCooldownButton(skill.get(), cooldown.get(), MessageType::Skill1);
        BattleControls::Host host;
        // The flag is read at call time, so a test can end the game after the host has been set.
        host.isGameEnded = [this] { return gameEnded; };
        host.onFocusReleased = [this](const std::string& name) { released.push_back(name); };
        controls.setHost(host);
        engine::Director::getInstance().runWithScene(scene.get());
        // One frame lets the scene start running before the first touch arrives.
        frames(1);
    }
    void TearDown() override
    {
        // References to the nodes are dropped before the director is reset, so the test does not
        // keep the scene alive past it.
        attack = jump = pad = skill = nullptr;
        knob = ui = nullptr;
        cooldown = nullptr;
        scene = nullptr;
        engine::Director::getInstance().reset();
        HeadlessEngineTest::TearDown();
    }

    engine::RefPtr<engine::Widget> control(const std::string& name, engine::Vector2 at, engine::Size size)
    {
        engine::RefPtr<engine::Widget> w = engine::Widget::create();
        w->setName(name);
        // With the anchor in the middle, the given position is the centre of the touch area.
        w->setAnchorPoint({0.5f, 0.5f});
        w->setContentSize(size);
        w->setPosition(at);
        w->setTouchEnabled(true);
        w->addTouchEventListener(
            [this](engine::Ref* sender, engine::TouchEventType type) { controls.processControls(sender, type); });
        ui->addChild(w.get());
        return w;
    }
    static engine::EventDispatcher& input() { return engine::Director::getInstance().getEventDispatcher(); }
    static void frames(int n, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < n; ++i) engine::Director::getInstance().mainLoop(dt);
    }
    // The controls' own frame step beside the engine's frames.
    void hold(float seconds)
    {
        // Steps of 0.1 s, so 3 s are about 30 steps. The engine does not run meanwhile, and the
        // cooldown stands still.
        for (float t = 0.0f; t < seconds; t += 0.1f) controls.step(0.1f);
    }

    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<engine::Node> ui, knob;
    engine::RefPtr<engine::Widget> attack, jump, pad, skill;
    engine::RefPtr<CooldownTimer> cooldown;
    BattleControls controls;
    RecordingHero hero;
    bool gameEnded = false;
    std::vector<std::string> released;
};

TEST_F(BattleControlsTest, HoldingAttackSendsChargeOnceAndReleaseEndsIt)
{
    input().handleTouchBegan(0, {1150, 100});
    // Three seconds are well past the point where a charge begins, so a charge sent repeatedly
    // would show in the list.
    hold(3.0f);
    input().handleTouchEnded(0, {1150, 100});
    EXPECT_EQ(hero.received, (Messages{MessageType::Attack, MessageType::Charge, MessageType::AttackRelease}));
}

TEST_F(BattleControlsTest, ARefusedChargeIsOfferedAgainUntilTaken)
{
    // The hero still records the refused Charge, which is how the count below sees the first
    // offers.
    hero.refused.insert(MessageType::Charge);
    input().handleTouchBegan(0, {1150, 100});
    hold(1.3f);
    hero.refused.clear();
    hold(1.0f);
    const auto charges = std::count(hero.received.begin(), hero.received.end(), MessageType::Charge);
    // At least one refused offer and the one finally taken.
    EXPECT_GE(charges, 2);
    EXPECT_EQ(hero.received.back(), MessageType::Charge);
    // -1 is the resting value: once the hero has taken the charge, the hold is no longer timed.
    EXPECT_EQ(controls.getChargeTime(), -1.0f);
}

TEST_F(BattleControlsTest, ASkillOnCooldownSendsNothing)
{
    input().handleTouchBegan(0, {860, 330});
    input().handleTouchEnded(0, {860, 330});
    ASSERT_EQ(hero.received, (Messages{MessageType::Skill1}));
    // An accepted skill sets the timer to full at once, though it becomes visible at a later tick.
    EXPECT_EQ(cooldown->getPercentage(), 100.0f);
    frames(60 * 2);  // shown at the first tick, one step down at the second
    EXPECT_TRUE(cooldown->isVisible());
    input().handleTouchBegan(0, {860, 330});
    input().handleTouchEnded(0, {860, 330});
    // The second press is dropped before it reaches the hero, so not even a refusal is recorded.
    EXPECT_EQ(hero.received.size(), 1u);
    // Together with the two seconds above this makes five, past the latest end of a 3 s cooldown,
    // which is 4 s.
    frames(60 * 3);  // ready after n to n + 1 seconds
    EXPECT_TRUE(cooldown->isReady());
    EXPECT_FALSE(cooldown->isVisible());
    input().handleTouchBegan(0, {860, 330});
    EXPECT_EQ(hero.received, (Messages{MessageType::Skill1, MessageType::Skill1}));
}

TEST_F(BattleControlsTest, ASkillTheHeroRefusesDoesNotCoolDown)
{
    hero.refused.insert(MessageType::Skill1);
    input().handleTouchBegan(0, {860, 330});
    // The cooldown follows the hero's answer, not the press, so a refused skill stays ready.
    EXPECT_TRUE(cooldown->isReady());
}

TEST_F(BattleControlsTest, PadSendsLeftThenRightOnceEachAndTheKnobStaysWithin35)
{
    float widest = 0.0f;
    // This touch is 200 left of the centre; the knob may follow for 35 of that, to x 165.
    input().handleTouchBegan(0, {0, 110});
    widest = std::max(widest, std::fabs(knob->getPositionX() - 200.0f));
    // The finger crosses the whole pad in steps of 20. Of all these moves just the change of side
    // sends a message; the others repeat a direction already sent.
    for (float x = 0.0f; x <= 420.0f; x += 20.0f) {
        input().handleTouchMoved(0, {x, 110});
        widest = std::max(widest, std::fabs(knob->getPositionX() - 200.0f));
    }
    EXPECT_EQ(hero.received, (Messages{MessageType::MoveLeft, MessageType::MoveRight}));
    EXPECT_LE(widest, 35.0f);
    // The finger ends 220 right of the centre, and the knob stops at 200 + 35.
    EXPECT_FLOAT_EQ(knob->getPositionX(), 235.0f);
    input().handleTouchEnded(0, {420, 110});
    EXPECT_FLOAT_EQ(knob->getPositionX(), 200.0f);
    EXPECT_EQ(hero.received.back(), MessageType::Stop);
    EXPECT_EQ(controls.getMoveInput(), 0);
}

TEST_F(BattleControlsTest, FrozenInputIgnoresPressesButAReleaseStillStopsTheHero)
{
    input().handleTouchBegan(0, {100, 110});
    ASSERT_EQ(hero.received, (Messages{MessageType::MoveLeft}));
    controls.freeze();
    input().handleTouchMoved(0, {350, 110});
    input().handleTouchBegan(1, {1150, 100});
    // One Stop has come since the freeze; neither the drag to the right half nor the attack press
    // got through.
    EXPECT_EQ(hero.received, (Messages{MessageType::MoveLeft, MessageType::Stop}));
    input().handleTouchEnded(0, {350, 110});
    EXPECT_EQ(hero.received.back(), MessageType::Stop);
    controls.unfreeze();
    // A new touch id is used, since 0 and 1 began before the controls were released.
    input().handleTouchBegan(2, {985, 80});
    EXPECT_EQ(hero.received.back(), MessageType::Jump);
}

TEST_F(BattleControlsTest, AfterTheBattleEndedOnlyReleasesPass)
{
    gameEnded = true;
    input().handleTouchBegan(0, {1150, 100});
    controls.keyPressed(engine::KeyCode::Left);
    EXPECT_TRUE(hero.received.empty());
    // The release is handed in directly. It passes although the matching press was swallowed, so a
    // hero caught holding an attack is not left in it.
    controls.processControls(attack.get(), engine::TouchEventType::Ended);
    EXPECT_EQ(hero.received, (Messages{MessageType::AttackRelease}));
}

TEST_F(BattleControlsTest, TutorialHoldIgnoresTouchesOutsideTheFocus)
{
    controls.setFocus(jump->getBoundingBox());
    // Cleared so that the list holds just what the touches below send, not what setting the focus
    // may have sent.
    hero.received.clear();
    input().handleTouchBegan(0, {1150, 100});  // attack: not the highlighted control
    input().handleTouchEnded(0, {1150, 100});
    input().handleTouchBegan(1, {100, 110});
    input().handleTouchEnded(1, {100, 110});
    EXPECT_TRUE(hero.received.empty());
    EXPECT_TRUE(controls.isFocusPaused());
    EXPECT_TRUE(released.empty());
    input().handleTouchBegan(2, {985, 80});
    EXPECT_FALSE(controls.isFocusPaused());
    EXPECT_EQ(released, (std::vector<std::string>{"jumpButton"}));
    EXPECT_EQ(controls.getLastFocused(), "jumpButton");
    // One touch does both jobs: it ends the hold and still works as an ordinary jump press.
    EXPECT_EQ(hero.received, (Messages{MessageType::Jump}));
}

TEST_F(BattleControlsTest, KeyboardBindingsPressTheSameControls)
{
    struct Case {
        engine::KeyCode key;
        Messages pressed;
        // The whole list after press and release, so it repeats what pressed already holds; a jump
        // adds nothing on release.
        Messages releasedToo;
    };
    const Case cases[] = {
        {engine::KeyCode::S, {MessageType::Attack}, {MessageType::Attack, MessageType::AttackRelease}},
        {engine::KeyCode::A, {MessageType::Jump}, {MessageType::Jump}},
        {engine::KeyCode::Left, {MessageType::MoveLeft}, {MessageType::MoveLeft, MessageType::Stop}},
        {engine::KeyCode::Right, {MessageType::MoveRight}, {MessageType::MoveRight, MessageType::Stop}},
        {engine::KeyCode::Digit1, {MessageType::Skill1}, {MessageType::Skill1}},
        {engine::KeyCode::Digit2, {}, {}},  // no such usable skill
        {engine::KeyCode::Space, {}, {}},   // a stage key: nothing reaches the hero
    };
    for (const Case& c : cases) {
        hero.received.clear();
        // An empty timer makes the skill ready, whatever the cases before have done.
        cooldown->setPercentage(0.0f);
        controls.keyPressed(c.key);
        EXPECT_EQ(hero.received, c.pressed) << static_cast<int>(c.key);
        controls.keyReleased(c.key);
        EXPECT_EQ(hero.received, c.releasedToo) << static_cast<int>(c.key);
    }
}

TEST_F(BattleControlsTest, ReleasingOneOfTwoHeldDirectionsWalksTheOtherWay)
{
    controls.keyPressed(engine::KeyCode::Left);
    controls.keyPressed(engine::KeyCode::Right);  // both held: stand
    controls.keyReleased(engine::KeyCode::Left);
    // Both keys held cancel out, which sends Stop. Letting go of Left leaves Right alone, so the
    // hero walks right without a new press.
    EXPECT_EQ(hero.received, (Messages{MessageType::MoveLeft, MessageType::Stop, MessageType::MoveRight}));
}

TEST_F(BattleControlsTest, LockedControlsIgnoreKeys)
{
    // A key obeys the touch state of the button it stands for, so switching off the button locks
    // the key as well.
    jump->setTouchEnabled(false);
    controls.keyPressed(engine::KeyCode::A);
    EXPECT_TRUE(hero.received.empty());
}

TEST_F(BattleControlsTest, WinAndLoseKeysOnlyWithTheDebugKeysTheStageKeysAlways)
{
    std::vector<std::string> calls;
    // This host replaces the fixture's one as a whole; its isGameEnded and onFocusReleased stay
    // unset.
    BattleControls::Host host;
    host.onWinKey = [&calls] { calls.push_back("win"); };
    host.onLoseKey = [&calls] { calls.push_back("lose"); };
    host.onReplayKey = [&calls] { calls.push_back("replay"); };
    host.onNextStageKey = [&calls] { calls.push_back("next stage"); };
    host.onNextZoneKey = [&calls] { calls.push_back("next zone"); };
    controls.setHost(host);
    // The order matters: it is the order of the names expected below, win, lose, replay, next
    // stage and next zone.
    const engine::KeyCode keys[] = {engine::KeyCode::Space, engine::KeyCode::Enter, engine::KeyCode::R,
                                    engine::KeyCode::N, engine::KeyCode::Z};
    controls.setDebugKeysEnabled(false);
    for (engine::KeyCode key : keys) controls.keyPressed(key);
    // With the debug keys off, Space and Enter call nothing, while the other three still work.
    EXPECT_EQ(calls, (std::vector<std::string>{"replay", "next stage", "next zone"}));
    calls.clear();
    controls.setDebugKeysEnabled(true);
    for (engine::KeyCode key : keys) controls.keyPressed(key);
    EXPECT_EQ(calls, (std::vector<std::string>{"win", "lose", "replay", "next stage", "next zone"}));
}

}  // namespace
}  // namespace vellmoor
