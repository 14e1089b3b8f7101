/*
 * Gives actions their default life cycle: starting one resets its progress so that it can run
 * again, and each step turns frame time into the fraction passed to update.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target)
{
    _target = target;
    _originalTarget = target;
}

// _originalTarget stays set, so ActionManager::removeAction can still find the entry of a stopped
// action.
void Action::stop() { _target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

bool Action::isDone() const { return true; }

bool ActionInterval::initWithDuration(float duration)
{
    _duration = duration;
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0f;
}

void ActionInterval::step(float dt)
{
    _elapsed += dt;
    // A zero duration goes straight to 1 instead of dividing by zero.
    const float t = _duration > 0.0f ? std::clamp(_elapsed / _duration, 0.0f, 1.0f) : 1.0f;
    update(t);
}

bool ActionInterval::isDone() const { return _elapsed >= _duration; }

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float)
{
    _done = true;
    update(1.0f);
}

}  // namespace engine
