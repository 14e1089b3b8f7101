#pragma once

#include <SDL.h>

#include <set>

#include "engine/events/KeyCode.h"

namespace desktop {

// A game controller (SDL's game-controller layout) as the battle's keys:
// the left stick or the d-pad walks (left and right arrows), A attacks (S),
// X jumps (A), the right shoulder dashes (D), Y is the special (W), the
// left shoulder and the triggers are skills 1 to 3, Start pauses and B is
// back (Escape: the phone's back key, which also pauses a battle).
class GamepadKeys {
public:
    // The stick counts as pushed past this share of its travel.
    static constexpr int _stickThreshold = 16000;

    // The key a button stands for; KeyCode::None for the others.
    static engine::KeyCode keyOfButton(Uint8 button);
    // The keys a stick or trigger position holds (left/right or a skill).
    static engine::KeyCode keyOfAxis(Uint8 axis, Sint16 value);

    // Opens controllers as they are plugged in, sends their presses and
    // releases as key events; true when the event was a controller's.
    bool handle(const SDL_Event& event);
    // Lets go of every held key (background, focus lost).
    void releaseAll();
    void closeAll();

private:
    void press(engine::KeyCode key);
    void release(engine::KeyCode key);
    std::set<engine::KeyCode> _held;
    engine::KeyCode _stickKey = engine::KeyCode::None;
    engine::KeyCode _leftTriggerKey = engine::KeyCode::None;
    engine::KeyCode _rightTriggerKey = engine::KeyCode::None;
    std::set<SDL_GameController*> _open;
};

}  // namespace desktop
