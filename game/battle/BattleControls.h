#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/base/BoxRect.h"
#include "engine/events/KeyCode.h"
#include "engine/ui/WidgetTypes.h"
#include "game/actors/MessageType.h"

namespace engine {
class Node;
class Ref;
class Widget;
}  // namespace engine

namespace vellmoor {

class CooldownTimer;
class MessageReceiver;

// The battle's controls: every touch on a control area and every bound key
// becomes a message to the hero; the hero's states decide what happens.
//
// Touch areas are found by their names: "attackButton" (hold for a charge),
// "jumpButton", "dashButton", "specialButton", "analogButton" (the horizontal
// pad with its knob), and the skill images "skill-1" to "skill-4"; buttons
// registered with a cooldown fire their message only when the cooldown is
// over. While the hero's movement is frozen, or once the battle has ended,
// presses and drags are ignored but releases still pass, so letting go of the
// pad always stops the hero. While the tutorial holds the battle, only the
// highlighted control counts.
class BattleControls {
public:
    static constexpr float _chargeDelay = 1.0f;
    static constexpr float _knobReach = 35.0f;

    // What the controls need from the battle around them.
    struct Host {
        std::function<bool()> isGameEnded;
        // The tutorial hold was released by a touch on the named control.
        std::function<void(const std::string&)> onFocusReleased;
        // The special gauge is full: only then is the special sent at all.
        std::function<bool()> isSpecialReady;
        // The hero took the special attack.
        std::function<void()> onSpecialFired;
        // Stage keys of desktop keyboards: win, lose, replay, next stage, next zone.
        std::function<void()> onWinKey, onLoseKey, onReplayKey, onNextStageKey, onNextZoneKey;
        // The back key released: the pause button's release.
        std::function<void()> onBackKey;
    };

    void setHost(Host host) { _host = std::move(host); }
    void setHero(MessageReceiver* hero) { _hero = hero; }
    MessageReceiver* getHero() const { return _hero; }

    // The pad's knob; its x now is its centre.
    void setKnob(engine::Node* knob);
    engine::Node* getKnob() const { return _knob; }
    float getKnobCentre() const { return _knobCentre; }
    // A button that fires message and then cools down.
    void addCooldownButton(engine::Widget* button, CooldownTimer* timer, MessageType message);
    CooldownTimer* getCooldown(const engine::Widget* button) const;
    // Controls found by name for the keyboard bindings (the UI layer).
    void setControlRoot(engine::Node* root) { _root = root; }

    // The single handler of every control.
    void processControls(engine::Ref* sender, engine::TouchEventType type);
    // Keyboard bindings (see the README's controls table).
    void keyPressed(engine::KeyCode key);
    void keyReleased(engine::KeyCode key);
    // Space wins and Enter loses the stage at once (tests, the simulator).
    void setDebugKeysEnabled(bool enabled) { _debugKeys = enabled; }
    bool isDebugKeysEnabled() const { return _debugKeys; }

    // The attack button's hold: Charge once it is held for more than a second.
    void step(float dt);

    // Movement lock of the Spider Queen's web: the direction is forgotten and
    // the hero stops (the caller skips it for an invincible hero).
    void freeze();
    void unfreeze() { _inputFrozen = false; }
    bool isInputFrozen() const { return _inputFrozen; }

    // The tutorial's hold on one control.
    void setFocus(const engine::BoxRect& rect);
    bool isFocusPaused() const { return _focusPaused; }
    void clearFocusPause() { _focusPaused = false; }
    const engine::BoxRect& getFocusRect() const { return _focusRect; }
    const std::string& getLastFocused() const { return _lastFocused; }
    void setLastFocused(const std::string& name) { _lastFocused = name; }

    // Drops the direction and the hold and tells the hero (focus, slow motion).
    void releaseAll();
    int getMoveInput() const { return _moveInput; }
    void setMoveInput(int input) { _moveInput = input; }
    float getChargeTime() const { return _chargeTime; }
    void setChargeTime(float t) { _chargeTime = t; }

    // The hero's answer; false without a hero.
    bool send(MessageType type) const;

private:
    void pad(engine::Widget* pad, engine::TouchEventType type);
    void moveTowards(int direction);
    void pressNamed(const std::string& name, engine::TouchEventType type);
    void keyMove();

    Host _host;
    MessageReceiver* _hero = nullptr;
    engine::Node* _knob = nullptr;
    engine::Node* _root = nullptr;
    float _knobCentre = 0.0f;
    struct Cooldown {
        CooldownTimer* timer;
        MessageType message;
    };
    std::map<const engine::Widget*, Cooldown> _cooldownButtons;
    std::set<engine::KeyCode> _heldMoveKeys;
    int _moveInput = 0;
    float _chargeTime = -1.0f;
    bool _inputFrozen = false;
    bool _focusPaused = false;
    bool _debugKeys = true;
    engine::BoxRect _focusRect;
    std::string _lastFocused;
};

}  // namespace vellmoor
