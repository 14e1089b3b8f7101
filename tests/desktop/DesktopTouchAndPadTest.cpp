/*
 * Feeds hand-made SDL events to FingerTouches and GamepadKeys and compares the touches and keys
 * that arrive at the engine's event dispatcher. The fixture hooks an observer into the Director
 * singleton's dispatcher, which appends each input to a list, so the tests can check order as well
 * as content. The events are filled in directly, so no window, touch screen or pad is needed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "frontends/desktop/FingerTouches.h"
#include "frontends/desktop/GamepadKeys.h"

namespace {

using Input = engine::EventDispatcher::Input;
using Kind = Input::Kind;

class DesktopInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::getInstance().getEventDispatcher().setInputObserver(
            [this](const Input& input) { heard.push_back(input); });
    }
    // The dispatcher belongs to a singleton that outlives the fixture, and the observer holds this
    // fixture's address. Left in place, it would write to a destroyed list at the next input.
    void TearDown() override { engine::Director::getInstance().getEventDispatcher().setInputObserver({}); }

    // SDL gives finger positions as fractions of the window, so in the 100 by 50 window used here
    // 0.1, 0.5 is pixel 10, 25. The braces zero the fields that are not set.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // Stands in for the conversion from window to game coordinates and changes nothing, so
    // expected positions are plain window pixels.
    static engine::Vector2 same(float x, float y, void*) { return engine::Vector2(x, y); }

    std::vector<Input> heard;
};

TEST_F(DesktopInputTest, EveryFingerIsItsOwnTouchAndLeavingTheWindowCancelsIt)
{
    desktop::FingerTouches fingers;
    const auto send = [&](const SDL_Event& e) { return fingers.handle(e, 100, 50, &same, nullptr); };
    EXPECT_TRUE(send(finger(SDL_FINGERDOWN, 70, 0.1f, 0.5f)));
    EXPECT_TRUE(send(finger(SDL_FINGERDOWN, 71, 0.9f, 0.5f)));
    EXPECT_TRUE(send(finger(SDL_FINGERMOTION, 70, 0.2f, 0.5f)));
    EXPECT_TRUE(send(finger(SDL_FINGERMOTION, 71, 1.2f, 0.5f)));  // off the right edge
    EXPECT_TRUE(send(finger(SDL_FINGERUP, 71, 1.2f, 0.5f)));      // already over: nothing more
    EXPECT_TRUE(send(finger(SDL_FINGERUP, 70, 0.2f, 0.5f)));
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    // False means the event is not a finger's. The late lift of finger 71 above still returned
    // true, although it sent nothing.
    EXPECT_FALSE(send(mouse));

    struct Want {
        Kind kind;
        int id;
        float x;
    };
    // SDL's finger ids 70 and 71 become touch ids 1 and 2. Six finger events give five inputs:
    // moving to 1.2 cancels touch 2 at x 120, and its later lift adds nothing.
    const Want want[] = {{Kind::TouchBegan, 1, 10.0f},
                         {Kind::TouchBegan, 2, 90.0f},
                         {Kind::TouchMoved, 1, 20.0f},
                         {Kind::TouchCancelled, 2, 120.0f},
                         {Kind::TouchEnded, 1, 20.0f}};
    ASSERT_EQ(heard.size(), std::size(want));
    for (std::size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].kind, want[i].kind) << i;
        EXPECT_EQ(heard[i].id, want[i].id) << i;
        EXPECT_FLOAT_EQ(heard[i].position.x, want[i].x) << i;
        EXPECT_FLOAT_EQ(heard[i].position.y, 25.0f) << i;
    }
    EXPECT_EQ(fingers.count(), 0u);
}

TEST_F(DesktopInputTest, CancellingEndsEveryHeldFinger)
{
    desktop::FingerTouches fingers;
    fingers.handle(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), 100, 50, &same, nullptr);
    fingers.handle(finger(SDL_FINGERDOWN, 6, 0.6f, 0.5f), 100, 50, &same, nullptr);
    // Drops the two TouchBegan inputs, so that only what cancelAll sends is counted.
    heard.clear();
    fingers.cancelAll();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].kind, Kind::TouchCancelled);
    EXPECT_EQ(heard[1].kind, Kind::TouchCancelled);
    EXPECT_EQ(fingers.count(), 0u);
}

TEST_F(DesktopInputTest, PadButtonsAndStickAreTheBattlesKeys)
{
    using desktop::GamepadKeys;
    using engine::KeyCode;
    // B and Start both mean Back, and a button without a role, such as Guide, gives None.
    EXPECT_EQ(GamepadKeys::keyOfButton(SDL_CONTROLLER_BUTTON_A), KeyCode::S);
    EXPECT_EQ(GamepadKeys::keyOfButton(SDL_CONTROLLER_BUTTON_X), KeyCode::A);
    EXPECT_EQ(GamepadKeys::keyOfButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), KeyCode::D);
    EXPECT_EQ(GamepadKeys::keyOfButton(SDL_CONTROLLER_BUTTON_Y), KeyCode::W);
    EXPECT_EQ(GamepadKeys::keyOfButton(SDL_CONTROLLER_BUTTON_B), KeyCode::Back);
    EXPECT_EQ(GamepadKeys::keyOfButton(SDL_CONTROLLER_BUTTON_START), KeyCode::Back);
    EXPECT_EQ(GamepadKeys::keyOfButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT), KeyCode::Left);
    EXPECT_EQ(GamepadKeys::keyOfButton(SDL_CONTROLLER_BUTTON_GUIDE), KeyCode::None);
    // Stick values run from -32768 to 32767. A small deflection such as 3000 must count as rest,
    // or a stick that does not centre exactly would hold a key down.
    EXPECT_EQ(GamepadKeys::keyOfAxis(SDL_CONTROLLER_AXIS_LEFTX, -30000), KeyCode::Left);
    EXPECT_EQ(GamepadKeys::keyOfAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000), KeyCode::None);
    EXPECT_EQ(GamepadKeys::keyOfAxis(SDL_CONTROLLER_AXIS_LEFTX, 30000), KeyCode::Right);

    // The stick swept from left to right: left released before right is pressed;
    // a button held is let go of at releaseAll.
    GamepadKeys pad;
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // -30000 presses Left, -31000 is still Left and sends nothing, 0 releases it and 30000 presses
    // Right. The event counts as handled each time, even when no key changes.
    for (Sint16 v : {Sint16(-30000), Sint16(-31000), Sint16(0), Sint16(30000)}) {
        e.caxis.value = v;
        EXPECT_TRUE(pad.handle(e));
    }
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    pad.handle(button);
    // Right is still held from the last stick value and S from the button, which gets no release
    // event of its own.
    pad.releaseAll();
    const std::vector<std::pair<Kind, KeyCode>> want = {{Kind::KeyPressed, KeyCode::Left},
                                                        {Kind::KeyReleased, KeyCode::Left},
                                                        {Kind::KeyPressed, KeyCode::Right},
                                                        {Kind::KeyPressed, KeyCode::S}};
    // Guards the indexing below; the exact count, with the two releases, is checked after the
    // loop.
    ASSERT_GE(heard.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(heard[i].kind, want[i].first) << i;
        EXPECT_EQ(heard[i].key, want[i].second) << i;
    }
    ASSERT_EQ(heard.size(), want.size() + 2);  // Right and S let go of
    EXPECT_EQ(heard[4].kind, Kind::KeyReleased);
    EXPECT_EQ(heard[5].kind, Kind::KeyReleased);
}

}  // namespace
