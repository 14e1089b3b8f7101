/*
 * Wraps an interval action and hands it bent time: each update passes t through the subclass's
 * ease() first.
 */
#include "engine/actions/EaseActions.h"

#include <cmath>

namespace engine {

ActionEase::ActionEase(ActionInterval* action, float rate) : _inner(action), _rate(rate)
{
    _duration = action ? action->getDuration() : 0.0f;
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (_inner) _inner->startWithTarget(target);
}

void ActionEase::update(float t)
{
    if (_inner) _inner->update(ease(t));
}

void ActionEase::stop()
{
    // The inner action is stopped only if it has a target, and before the base stop.
    if (_inner && _inner->getTarget()) _inner->stop();
    ActionInterval::stop();
}

RefPtr<EaseIn> EaseIn::create(ActionInterval* action, float rate) { return RefPtr<EaseIn>(new EaseIn(action, rate)); }

float EaseIn::ease(float t) const { return std::pow(t, _rate); }

RefPtr<EaseOut> EaseOut::create(ActionInterval* action, float rate)
{
    return RefPtr<EaseOut>(new EaseOut(action, rate));
}

// With rate 2, t = 0.5 gives 1 - 0.25 = 0.75.
float EaseOut::ease(float t) const { return 1.0f - std::pow(1.0f - t, _rate); }

}  // namespace engine
