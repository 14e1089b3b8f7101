#include "engine/actions/EaseActions.h"

#include <cmath>

namespace engine {

EaseIn::EaseIn(ActionInterval* action, float rate) : _inner(action), _rate(rate)
{
    _duration = action ? action->getDuration() : 0.0f;
}

RefPtr<EaseIn> EaseIn::create(ActionInterval* action, float rate) { return RefPtr<EaseIn>(new EaseIn(action, rate)); }

void EaseIn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (_inner) _inner->startWithTarget(target);
}

void EaseIn::update(float t)
{
    if (_inner) _inner->update(std::pow(t, _rate));
}

void EaseIn::stop()
{
    if (_inner && _inner->getTarget()) _inner->stop();
    ActionInterval::stop();
}

EaseOut::EaseOut(ActionInterval* action, float rate) : _inner(action), _rate(rate)
{
    _duration = action ? action->getDuration() : 0.0f;
}

RefPtr<EaseOut> EaseOut::create(ActionInterval* action, float rate)
{
    return RefPtr<EaseOut>(new EaseOut(action, rate));
}

void EaseOut::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (_inner) _inner->startWithTarget(target);
}

void EaseOut::update(float t)
{
    if (_inner) _inner->update(1.0f - std::pow(1.0f - t, _rate));
}

void EaseOut::stop()
{
    if (_inner && _inner->getTarget()) _inner->stop();
    ActionInterval::stop();
}

}  // namespace engine
