/*
 * Counts a cooldown down in whole seconds and draws it as a sweep with a label. The percentage is
 * the real state: setPercentage arms it at 100, tick lowers it, and visibility tells tick whether
 * the countdown has begun.
 */
#include "game/battle/CooldownTimer.h"

#include <algorithm>
#include <cstdio>

#include "engine/sprites/ProgressTimer.h"
#include "engine/sprites/Sprite.h"
#include "engine/text/Label.h"

namespace vellmoor {

engine::RefPtr<CooldownTimer> CooldownTimer::create(int seconds)
{
    // At least 1, because the constructor divides 100 by the seconds.
    engine::RefPtr<CooldownTimer> timer(new CooldownTimer(std::max(1, seconds)));
    if (!timer->init()) return nullptr;
    return timer;
}

CooldownTimer::CooldownTimer(int seconds) : _seconds(seconds), _step(100.0f / static_cast<float>(seconds)) {}

bool CooldownTimer::init()
{
    if (!Node::init()) return false;
    setAnchorPoint(engine::Vector2(0.5f, 0.5f));
    // Without the picture the cooldown still counts, since _percentage is kept apart from the
    // sweep.
    if (engine::RefPtr<engine::Sprite> sprite = engine::Sprite::create(_image)) {
        _sweep = engine::ProgressTimer::create(sprite.get());
    }
    if (_sweep) {
        _sweep->setType(engine::ProgressTimer::Type::Radial);
        _sweep->setReverseDirection(true);
        _sweep->setPercentage(0.0f);
        _sweep->setAnchorPoint(engine::Vector2(0.0f, 0.0f));
        setContentSize(_sweep->getContentSize());
        addChild(_sweep.get());
    }
    _label = engine::Label::createWithSystemFont("", "Arial", 30);
    if (_label) {
        // The seconds sit on the sweep's lower rim, outlined, so the icon in the middle stays readable.
        _label->setPosition(getContentSize().width / 2, getContentSize().height * _labelHeight);
        _label->enableOutline(engine::ColorRGBA(10, 8, 16, 255), 3);
        addChild(_label.get(), 1);
    }
    setVisible(false);
    schedule([this](float) { tick(); }, 1.0f, _timerKey);
    return true;
}

void CooldownTimer::setPercentage(float percentage)
{
    // Repeated steps of 100 / n leave a rounding crumb; it counts as empty.
    _percentage = percentage < 0.01f ? 0.0f : std::min(percentage, 100.0f);
    if (_sweep) _sweep->setPercentage(_percentage);
}

// For 3 seconds: the first tick after arming only shows "3s", the next two show "2s" at 66.7 % and
// "1s" at 33.3 %, and the fourth reaches 0 and hides the node. Until that first tick the node is
// hidden but not ready.
void CooldownTimer::tick()
{
    if (isVisible()) {
        setPercentage(_percentage - _step);
        _secondsLeft = std::max(0, _secondsLeft - 1);
        showSeconds();
        if (_percentage <= 0.0f) setVisible(false);
    } else if (_percentage == 100.0f) {
        _secondsLeft = _seconds;
        showSeconds();
        setVisible(true);
    }
}

void CooldownTimer::showSeconds()
{
    if (!_label) return;
    char text[16];
    std::snprintf(text, sizeof text, "%ds", _secondsLeft);
    _label->setString(text);
}

}  // namespace vellmoor
