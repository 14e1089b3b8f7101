/*
 * Turns touches and keys into messages for the hero. Button keys are mapped to widget names and
 * sent through processControls() like touches, while the arrow keys and the pad meet in
 * moveTowards(). The direction in force is 0 for none, 1 for left and 2 for right, and a charge
 * time of -1 means that no hold is being timed. step() has to run regularly for a held attack to
 * become a charge. A freeze, the end of the battle and the tutorial's hold each filter input
 * before it reaches the hero.
 */
#include "game/battle/BattleControls.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "game/actors/Message.h"
#include "game/actors/MessageDispatcher.h"
#include "game/battle/CooldownTimer.h"

namespace vellmoor {

using engine::TouchEventType;

namespace {

bool isPressOrDrag(TouchEventType type) { return type == TouchEventType::Began || type == TouchEventType::Moved; }

}  // namespace

void BattleControls::setKnob(engine::Node* knob)
{
    _knob = knob;
    // Call this while the knob rests: a knob dragged aside would give a shifted centre, and the
    // centre divides left from right.
    if (_knob != nullptr) _knobCentre = _knob->getPositionX();
}

void BattleControls::addCooldownButton(engine::Widget* button, CooldownTimer* timer, MessageType message)
{
    if (button == nullptr || timer == nullptr) return;
    // Adding the same button again replaces its timer and message. The timer is kept as a raw
    // pointer, so it must outlive the entry.
    _cooldownButtons[button] = Cooldown{timer, message};
}

CooldownTimer* BattleControls::getCooldown(const engine::Widget* button) const
{
    const auto it = _cooldownButtons.find(button);
    return it == _cooldownButtons.end() ? nullptr : it->second.timer;
}

bool BattleControls::send(MessageType type) const { return MessageDispatcher::getInstance().discharge(_hero, type); }

void BattleControls::processControls(engine::Ref* sender, TouchEventType type)
{
    auto* widget = dynamic_cast<engine::Widget*>(sender);
    if (_hero == nullptr || widget == nullptr) return;
    const bool ended = _host.isGameEnded && _host.isGameEnded();
    if ((_inputFrozen || ended) && isPressOrDrag(type)) return;

    // During the hold, events from other controls are dropped, releases included. The highlighted
    // control is the one whose bounding box contains the focus rectangle's centre, so both must be
    // in the same coordinate space. Its first event lifts the hold and then goes on below to work
    // the control as usual.
    if (_focusPaused) {
        const engine::Vector2 centre(_focusRect.getMidX(), _focusRect.getMidY());
        if (!widget->getBoundingBox().containsPoint(centre)) return;
        _focusPaused = false;
        _lastFocused = widget->getName();
        if (_host.onFocusReleased) _host.onFocusReleased(_lastFocused);
    }

    // Looked up before the names, so a registered button reacts to presses only. The dash and
    // skill buttons have no branch below and work only through this lookup.
    const auto cooldown = _cooldownButtons.find(widget);
    if (cooldown != _cooldownButtons.end()) {
        if (type != TouchEventType::Began) return;
        CooldownTimer* timer = cooldown->second.timer;
        if (!timer->isReady()) return;
        // The cooldown starts only if the hero accepts the message; a refused press leaves the
        // button ready.
        if (send(cooldown->second.message)) timer->setPercentage(100.0f);
        return;
    }

    const std::string& name = widget->getName();
    if (name == "attackButton") {
        if (type == TouchEventType::Began) {
            _chargeTime = 0.0f;
            send(MessageType::Attack);
        } else if (type == TouchEventType::Ended || type == TouchEventType::Canceled) {
            // Ends the timing, so a short tap never turns into a charge. A cancelled touch counts
            // as a release too.
            _chargeTime = -1.0f;
            send(MessageType::AttackRelease);
        }
    } else if (name == "jumpButton") {
        if (type == TouchEventType::Began) send(MessageType::Jump);
    } else if (name == "specialButton") {
        if (type != TouchEventType::Began) return;
        // Without an isSpecialReady callback the special is not held back here.
        if (_host.isSpecialReady && !_host.isSpecialReady()) return;
        if (send(MessageType::Special) && _host.onSpecialFired) _host.onSpecialFired();
    } else if (name == "analogButton") {
        pad(widget, type);
    }
}

void BattleControls::pad(engine::Widget* widget, TouchEventType type)
{
    if (type == TouchEventType::Ended || type == TouchEventType::Canceled) {
        if (_knob != nullptr) _knob->setPositionX(_knobCentre);
        _moveInput = 0;
        send(MessageType::Stop);
        return;
    }
    const engine::Vector2 world =
        type == TouchEventType::Began ? widget->getTouchBeganPosition() : widget->getTouchMovePosition();
    const engine::Node* space = _knob != nullptr && _knob->getParent() != nullptr ? _knob->getParent() : nullptr;
    // The touch is brought into the space of the knob's parent, where the centre was measured.
    // With the centre at 150, a touch at 110 means left and puts the knob at 115, the end of its
    // 35 unit reach; a touch exactly at 150 means right.
    const float x = space != nullptr ? space->convertToNodeSpace(world).x : world.x;
    moveTowards(x < _knobCentre ? 1 : 2);
    if (_knob != nullptr) _knob->setPositionX(std::clamp(x, _knobCentre - _knobReach, _knobCentre + _knobReach));
}

void BattleControls::moveTowards(int direction)
{
    // A drag reports many moves, but the hero is told only when the direction changes.
    if (_moveInput == direction) return;
    _moveInput = direction;
    send(direction == 1 ? MessageType::MoveLeft : MessageType::MoveRight);
}

void BattleControls::step(float dt)
{
    if (_chargeTime == -1.0f) return;
    _chargeTime += dt;
    // A refused charge is tried again on each later step until the hero takes it or the button is
    // released. With steps of 0.25 the first try comes at 1.25, since 1.0 is not yet above the
    // delay.
    if (_chargeTime > _chargeDelay && send(MessageType::Charge)) _chargeTime = -1.0f;
}

void BattleControls::freeze()
{
    _inputFrozen = true;
    _moveInput = 0;
    send(MessageType::Stop);
}

void BattleControls::setFocus(const engine::BoxRect& rect)
{
    _lastFocused.clear();
    _focusPaused = true;
    _focusRect = rect;
    // Whatever was held must be let go now, because the hold would swallow the release of any
    // other control and leave the hero moving or charging.
    releaseAll();
}

void BattleControls::releaseAll()
{
    _moveInput = 0;
    // Arrow keys still held down are forgotten as well, so they must be pressed again to move the
    // hero.
    _heldMoveKeys.clear();
    send(MessageType::Stop);
    _chargeTime = -1.0f;
    send(MessageType::AttackRelease);
}

// ---- keyboard

void BattleControls::pressNamed(const std::string& name, TouchEventType type)
{
    if (_root == nullptr) return;
    auto* widget = dynamic_cast<engine::Widget*>(_root->getChildByName(name));
    if (widget == nullptr) return;
    // A control that takes no touches (a locked skill, a control the tutorial
    // has not switched on yet) takes no keys either.
    if (!widget->isTouchEnabled()) return;
    // A skill without a cooldown could send nothing, but passing it on could still lift the
    // tutorial's hold.
    if (name.rfind("skill-", 0) == 0 && _cooldownButtons.find(widget) == _cooldownButtons.end()) return;
    processControls(widget, type);
}

void BattleControls::keyMove()
{
    const bool left = _heldMoveKeys.count(engine::KeyCode::Left) > 0;
    const bool right = _heldMoveKeys.count(engine::KeyCode::Right) > 0;
    const bool blocked = _inputFrozen || _focusPaused || (_host.isGameEnded && _host.isGameEnded());
    // Both arrows together cancel out. Holding Left, then adding Right, sends Stop; letting go of
    // Left then sends MoveRight. Stop is sent only if a direction was in force.
    if (left != right && !blocked) {
        moveTowards(left ? 1 : 2);
    } else if (_moveInput != 0) {
        _moveInput = 0;
        send(MessageType::Stop);
    }
}

namespace {

// The names must match the children of the control root. For nullptr the callers go on to their
// other keys.
const char* buttonForKey(engine::KeyCode key)
{
    switch (key) {
        case engine::KeyCode::S: return "attackButton";
        case engine::KeyCode::A: return "jumpButton";
        case engine::KeyCode::D: return "dashButton";
        case engine::KeyCode::W: return "specialButton";
        case engine::KeyCode::Digit1: return "skill-1";
        case engine::KeyCode::Digit2: return "skill-2";
        case engine::KeyCode::Digit3: return "skill-3";
        case engine::KeyCode::Digit4: return "skill-4";
        default: return nullptr;
    }
}

bool isMoveKey(engine::KeyCode key) { return key == engine::KeyCode::Left || key == engine::KeyCode::Right; }

}  // namespace

void BattleControls::keyPressed(engine::KeyCode key)
{
    if (_hero == nullptr) return;
    if (isMoveKey(key)) {
        // A press ignored here is not remembered, so the hero does not set off by itself when the
        // block ends.
        if (_inputFrozen || (_host.isGameEnded && _host.isGameEnded()) || _focusPaused) return;
        _heldMoveKeys.insert(key);
        keyMove();
        return;
    }
    if (const char* name = buttonForKey(key)) {
        pressNamed(name, TouchEventType::Began);
        return;
    }
    auto call = [](const std::function<void()>& f) {
        if (f) f();
    };
    switch (key) {
        // Winning or losing at once is for testing only.
        case engine::KeyCode::Space:
            if (_debugKeys) call(_host.onWinKey);
            break;
        case engine::KeyCode::Enter:
            if (_debugKeys) call(_host.onLoseKey);
            break;
        case engine::KeyCode::R: call(_host.onReplayKey); break;
        case engine::KeyCode::N: call(_host.onNextStageKey); break;
        case engine::KeyCode::Z: call(_host.onNextZoneKey); break;
        default: break;
    }
}

void BattleControls::keyReleased(engine::KeyCode key)
{
    if (_hero == nullptr) return;
    if (isMoveKey(key)) {
        // Done even while input is blocked, so that no key stays marked as held after its release.
        _heldMoveKeys.erase(key);
        keyMove();
        return;
    }
    if (const char* name = buttonForKey(key)) {
        // Matters for the attack button, whose release ends the hold; jump, special and the
        // cooldown buttons ignore it.
        pressNamed(name, TouchEventType::Ended);
        return;
    }
    if (key == engine::KeyCode::Back && _host.onBackKey) _host.onBackKey();
}

}  // namespace vellmoor
