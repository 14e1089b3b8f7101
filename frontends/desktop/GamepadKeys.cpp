/*
 * Turns controller buttons, the left stick and the triggers into key presses and releases on the
 * engine's dispatcher. Buttons go straight to press and release, while each axis remembers the key
 * it last held and acts only when that changes. All sources and all controllers share one set of
 * held keys, so a key already down is not pressed twice.
 */
#include "frontends/desktop/GamepadKeys.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"

namespace desktop {

engine::KeyCode GamepadKeys::keyOfButton(Uint8 button)
{
    using engine::KeyCode;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return KeyCode::S;
        case SDL_CONTROLLER_BUTTON_X: return KeyCode::A;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return KeyCode::D;
        case SDL_CONTROLLER_BUTTON_Y: return KeyCode::W;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KeyCode::Digit1;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
        case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::Back;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::Right;
        default: return KeyCode::None;
    }
}

// The stick has to reach 16000 of its 32767 steps, a little under half its travel; in between it
// holds no key.
engine::KeyCode GamepadKeys::keyOfAxis(Uint8 axis, Sint16 value)
{
    using engine::KeyCode;
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            if (value <= -_stickThreshold) return KeyCode::Left;
            if (value >= _stickThreshold) return KeyCode::Right;
            return KeyCode::None;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return value >= _stickThreshold ? KeyCode::Digit2 : KeyCode::None;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return value >= _stickThreshold ? KeyCode::Digit3 : KeyCode::None;
        default: return KeyCode::None;
    }
}

void GamepadKeys::press(engine::KeyCode key)
{
    // The insert fails for a key already held, so pushing the stick left while the d-pad holds
    // left sends no second press.
    if (key == engine::KeyCode::None || !_held.insert(key).second) return;
    engine::Director::getInstance().getEventDispatcher().handleKeyPressed(key);
}

void GamepadKeys::release(engine::KeyCode key)
{
    if (key == engine::KeyCode::None || _held.erase(key) == 0) return;
    engine::Director::getInstance().getEventDispatcher().handleKeyReleased(key);
}

bool GamepadKeys::handle(const SDL_Event& event)
{
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For this event "which" is a device index, as the open call expects; for the removal
            // event it is an instance id, hence the different lookup there.
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) _open.insert(pad);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            // An unplugged controller can send no more releases. The held set does not record
            // which controller pressed a key, so all keys are let go.
            releaseAll();
            if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which)) {
                // Taken out of the set before closing, so that closeAll does not close it a second
                // time.
                _open.erase(pad);
                SDL_GameControllerClose(pad);
            }
            return true;
        case SDL_CONTROLLERBUTTONDOWN: press(keyOfButton(event.cbutton.button)); return true;
        case SDL_CONTROLLERBUTTONUP: release(keyOfButton(event.cbutton.button)); return true;
        case SDL_CONTROLLERAXISMOTION: {
            const engine::KeyCode key = keyOfAxis(event.caxis.axis, event.caxis.value);
            engine::KeyCode* slot = event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX          ? &_stickKey
                                    : event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT  ? &_leftTriggerKey
                                    : event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT ? &_rightTriggerKey
                                                                                           : nullptr;
            // Axis events arrive for every small movement. Going from 20000 to 25000 keeps Right
            // and sends nothing; going from 20000 to -20000 releases Right and then presses Left.
            if (slot == nullptr || *slot == key) return true;
            release(*slot);
            *slot = key;
            press(key);
            return true;
        }
        default: return false;
    }
}

void GamepadKeys::releaseAll()
{
    const std::set<engine::KeyCode> held = std::move(_held);
    _held.clear();
    // With the axis keys cleared, a stick still pushed counts as a new press at its next movement.
    _stickKey = _leftTriggerKey = _rightTriggerKey = engine::KeyCode::None;
    for (engine::KeyCode key : held) engine::Director::getInstance().getEventDispatcher().handleKeyReleased(key);
}

// Closes the controllers only; keys still held are released by releaseAll, not here.
void GamepadKeys::closeAll()
{
    for (SDL_GameController* pad : _open) SDL_GameControllerClose(pad);
    _open.clear();
}

}  // namespace desktop
