/*
 * Changes a node's position, scale, rotation, opacity, colour or visibility over time, and
 * combines such actions in order, side by side or repeatedly. The simple actions capture the
 * node's state in startWithTarget() and compute each value from that start and the fraction t
 * passed to update(). Sequence, Spawn and Repeat turn their own fraction into seconds and hand
 * each child its share, while RepeatForever passes frame time straight on. A child may stop its
 * parent or change its target while running, so the combining actions compare _target with a saved
 * copy before going on.
 */
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {

// Finishes a sub-action: its final state, then stop.
void finish(FiniteTimeAction& action)
{
    // The final update comes before stop(), while the action still has its target; skipping it
    // would leave the node short of its end value.
    action.update(1.0f);
    action.stop();
}

}  // namespace

// ---------------------------------------------------------------- MoveBy / MoveTo

RefPtr<MoveBy> MoveBy::create(float duration, const Vector2& delta)
{
    return RefPtr<MoveBy>(new MoveBy(duration, delta));
}

// Both positions start out equal, so the first update sees no outside movement.
void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
    _previousPosition = _startPosition;
}

void MoveBy::update(float t)
{
    if (!_target) return;
    // Movement made by others since the last update carries the start along.
    const Vector2 current = _target->getPosition();
    // With a delta of 10 from 0, t = 0.5 puts the node at 5. If something else pushes it to 8, the
    // start becomes 3 and t = 0.6 gives 9. This lets several moves run on one node together.
    _startPosition += current - _previousPosition;
    const Vector2 next = _startPosition + _delta * t;
    _target->setPosition(next);
    _previousPosition = next;
}

RefPtr<MoveTo> MoveTo::create(float duration, const Vector2& position)
{
    return RefPtr<MoveTo>(new MoveTo(duration, position));
}

// The delta has to wait until the start, when the node's position is known. Outside movement
// carries this action along too: a push of 3 on the way ends 3 past _end.
void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    _delta = _end - target->getPosition();
}

// ---------------------------------------------------------------- scale

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return RefPtr<ScaleTo>(new ScaleTo(duration, scaleX, scaleY));
}

// The start scale is read when the action begins, not when it is created, so it picks up what
// earlier actions in a sequence did.
void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

// Writes absolute values, so scale changes made by others meanwhile are overwritten, unlike in
// MoveBy.
void ScaleTo::update(float t)
{
    if (!_target) return;
    _target->setScale(_startX + (_endX - _startX) * t, _startY + (_endY - _startY) * t);
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

RefPtr<ScaleBy> ScaleBy::create(float duration, float scaleX, float scaleY)
{
    return RefPtr<ScaleBy>(new ScaleBy(duration, scaleX, scaleY));
}

// Turns the factors into an end scale once the base has read the start: scale 2 by 1.5 ends at 3.
// A repeated run starts from 3 and ends at 4.5.
void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    _endX = _startX * _byX;
    _endY = _startY * _byY;
}

// ---------------------------------------------------------------- rotate

RefPtr<RotateBy> RotateBy::create(float duration, float degrees)
{
    return RefPtr<RotateBy>(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

// The angle is used in full, so 720 makes two turns.
void RotateBy::update(float t)
{
    if (_target) _target->setRotation(_start + _angle * t);
}

RefPtr<RotateTo> RotateTo::create(float duration, float degrees)
{
    return RefPtr<RotateTo>(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateTo::update(float t)
{
    if (!_target) return;
    // The short way round.
    float diff = std::fmod(_end - _start, 360.0f);
    // fmod leaves a value between -360 and 360 with its sign, so one correction is enough. From
    // 350 to 10 the difference is -340, which becomes 20. Exactly half a turn keeps its direction.
    if (diff > 180.0f) diff -= 360.0f;
    if (diff < -180.0f) diff += 360.0f;
    // That example passes through 360 towards 370; the last update stores 10 itself, the angle
    // asked for.
    _target->setRotation(t >= 1.0f ? _end : _start + diff * t);
}

// ---------------------------------------------------------------- fade / tint / blink

RefPtr<FadeTo> FadeTo::create(float duration, std::uint8_t opacity)
{
    return RefPtr<FadeTo>(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (_target) _target->setOpacity(lerpChannel(_start, _end, t));
}

RefPtr<FadeIn> FadeIn::create(float duration) { return RefPtr<FadeIn>(new FadeIn(duration)); }

RefPtr<FadeOut> FadeOut::create(float duration) { return RefPtr<FadeOut>(new FadeOut(duration)); }

RefPtr<Blink> Blink::create(float duration, int times) { return RefPtr<Blink>(new Blink(duration, times)); }

// Remembered so that a node hidden before blinking is hidden again afterwards.
void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _originalVisible = target->isVisible();
}

void Blink::update(float t)
{
    // With no blinks to make, visibility is left alone, and the slice below is not divided by
    // zero.
    if (!_target || _times <= 0) return;
    if (t >= 1.0f) {
        _target->setVisible(_originalVisible);
        return;
    }
    // Each blink: hidden for the first half of its slice, shown for the second.
    const float slice = 1.0f / static_cast<float>(_times);
    // Two blinks make slices of 0.5: t = 0.6 is 0.1 into the second, so hidden; t = 0.8 is 0.3
    // into it, so shown.
    const float m = std::fmod(t, slice);
    _target->setVisible(m >= slice * 0.5f);
}

// Stopping halfway may catch the node hidden, so visibility is restored here too, ahead of the
// base stop because it needs _target.
void Blink::stop()
{
    if (_target) _target->setVisible(_originalVisible);
    ActionInterval::stop();
}

RefPtr<TintTo> TintTo::create(float duration, const ColorRGB& color)
{
    return RefPtr<TintTo>(new TintTo(duration, color));
}

RefPtr<TintTo> TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return create(duration, ColorRGB(r, g, b));
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getColor();
}

void TintTo::update(float t)
{
    if (!_target) return;
    _target->setColor(
        ColorRGB(lerpChannel(_start.r, _end.r, t), lerpChannel(_start.g, _end.g, t), lerpChannel(_start.b, _end.b, t)));
}

RefPtr<DelayTime> DelayTime::create(float duration) { return RefPtr<DelayTime>(new DelayTime(duration)); }

// ---------------------------------------------------------------- Sequence

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions) : _actions(std::move(actions))
{
    // Running end times: durations 1, 0, 2 give ends 1, 1, 3, and negative durations count as 0.
    // Children must keep their durations from here on, as update() subtracts the current duration
    // from the stored end to find the start.
    float end = 0.0f;
    _ends.reserve(_actions.size());
    for (const auto& action : _actions) {
        end += std::max(0.0f, action->getDuration());
        _ends.push_back(end);
    }
    _duration = end;
}

RefPtr<Sequence> Sequence::create(std::initializer_list<FiniteTimeAction*> actions)
{
    // Null entries are dropped here, so update() can dereference every child.
    std::vector<RefPtr<FiniteTimeAction>> list;
    list.reserve(actions.size());
    for (FiniteTimeAction* action : actions)
        if (action) list.emplace_back(action);
    return RefPtr<Sequence>(new Sequence(std::move(list)));
}

RefPtr<Sequence> Sequence::create(const std::vector<RefPtr<FiniteTimeAction>>& actions)
{
    std::vector<RefPtr<FiniteTimeAction>> list;
    list.reserve(actions.size());
    for (const auto& action : actions)
        if (action) list.push_back(action);
    return RefPtr<Sequence>(new Sequence(std::move(list)));
}

// Children are not started here. Each starts in update() when its turn comes, and so reads the
// node as the previous child left it.
void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::update(float t)
{
    Node* target = _target;
    // At the end the exact duration is used, so rounding cannot leave the last child unfinished.
    const float time = t >= 1.0f ? _duration : t * _duration;
    // One long frame may complete several children. With durations 1, 0, 2 and t = 0.5, time is
    // 1.5: the first two start and finish, and the third is updated with (1.5 - 1) / 2 = 0.25.
    while (_current < _actions.size() && _target == target) {
        FiniteTimeAction& action = *_actions[_current];
        const float end = _ends[_current];
        const float start = end - std::max(0.0f, action.getDuration());
        // Time before the current child's start leaves it waiting; completed children are not run
        // backwards.
        if (time < start) return;
        if (!_currentStarted) {
            action.startWithTarget(target);
            _currentStarted = true;
        }
        // t * _duration can round up to _duration while t is below 1, so a child of some length
        // that ends there is held until t = 1. A zero-length child has start equal to end and is
        // not held.
        if (time >= end && !(end == _duration && t < 1.0f && start < end)) {
            // Completed (the last one completes only at t = 1).
            ++_current;
            // Index and flag change before finish(), so a stop() arriving from inside the child's
            // last update does not stop that child again.
            _currentStarted = false;
            finish(action);
            continue;
        }
        action.update(end > start ? (time - start) / (end - start) : 1.0f);
        return;
    }
}

void Sequence::stop()
{
    // Earlier children were stopped by finish() and later ones have not begun, which leaves the
    // current one.
    if (_currentStarted && _current < _actions.size()) _actions[_current]->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

// ---------------------------------------------------------------- Spawn

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions) : _actions(std::move(actions))
{
    // Lasts as long as the longest child; starting from 0 keeps negative durations out.
    for (const auto& action : _actions) _duration = std::max(_duration, action->getDuration());
    _finished.assign(_actions.size(), false);
}

RefPtr<Spawn> Spawn::create(std::initializer_list<FiniteTimeAction*> actions)
{
    std::vector<RefPtr<FiniteTimeAction>> list;
    list.reserve(actions.size());
    for (FiniteTimeAction* action : actions)
        if (action) list.emplace_back(action);
    return RefPtr<Spawn>(new Spawn(std::move(list)));
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        // Cleared on each start so that the same spawn can run again inside a repeat.
        _finished[i] = false;
        _actions[i]->startWithTarget(target);
    }
}

void Spawn::update(float t)
{
    Node* target = _target;
    const float time = t >= 1.0f ? _duration : t * _duration;
    for (std::size_t i = 0; i < _actions.size() && _target == target; ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction& action = *_actions[i];
        const float d = action.getDuration();
        // With durations 1 and 4 and t = 0.5, time is 2: the first child finishes and the second
        // gets 2 / 4 = 0.5. A zero-length child finishes at once, before the division below.
        if (t >= 1.0f || time >= d) {
            // Marked first, so that a stop() from inside the child's last update passes over it.
            _finished[i] = true;
            finish(action);
        } else {
            action.update(time / d);
        }
    }
}

void Spawn::stop()
{
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        // Children that finished were already stopped, and those without a target have nothing to
        // stop.
        if (!_finished[i] && _actions[i]->getTarget()) _actions[i]->stop();
        _finished[i] = true;
    }
    ActionInterval::stop();
}

// ---------------------------------------------------------------- Repeat

Repeat::Repeat(FiniteTimeAction* action, unsigned times) : _inner(action), _times(times)
{
    // Taken once from the inner action, whose duration should stay the same afterwards. A null
    // action gives 0, and update() then does nothing.
    _duration = action ? action->getDuration() * static_cast<float>(times) : 0.0f;
}

RefPtr<Repeat> Repeat::create(FiniteTimeAction* action, unsigned times)
{
    return RefPtr<Repeat>(new Repeat(action, times));
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _completed = 0;
    _innerRunning = false;
}

void Repeat::update(float t)
{
    if (!_inner || _times == 0) return;
    Node* target = _target;
    // With an inner duration of 2 and 3 rounds, t = 0.75 is second 4.5: two rounds complete and
    // the third is updated with (4.5 - 4) / 2 = 0.25.
    const float innerDuration = _inner->getDuration();
    const float time = t >= 1.0f ? _duration : t * _duration;
    while (_completed < _times && _target == target) {
        if (!_innerRunning) {
            _inner->startWithTarget(target);
            _innerRunning = true;
        }
        const float loopStart = innerDuration * static_cast<float>(_completed);
        const bool last = _completed + 1 == _times;
        // The last round waits for t = 1 rather than trusting rounded seconds. A zero-length inner
        // action completes on each pass, so all its rounds run within one update.
        const bool complete = innerDuration <= 0.0f || (last ? t >= 1.0f : time >= loopStart + innerDuration);
        if (complete) {
            ++_completed;
            _innerRunning = false;
            finish(*_inner);
            continue;
        }
        // The last round can be held with time rounded up to its end, hence the clamp.
        _inner->update(std::clamp((time - loopStart) / innerDuration, 0.0f, 1.0f));
        return;
    }
}

// The first test makes zero rounds done at once, and ends the action as soon as the last round
// completes.
bool Repeat::isDone() const { return _completed >= _times || ActionInterval::isDone(); }

void Repeat::stop()
{
    // Between rounds the inner action is already stopped, so the flag avoids a second stop.
    if (_innerRunning && _inner) _inner->stop();
    _innerRunning = false;
    ActionInterval::stop();
}

// ---------------------------------------------------------------- RepeatForever

RefPtr<RepeatForever> RepeatForever::create(ActionInterval* action)
{
    return RefPtr<RepeatForever>(new RepeatForever(action));
}

void RepeatForever::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (_inner) _inner->startWithTarget(target);
}

// Overrides step() instead of update(), because an endless action has no total duration to take a
// fraction of.
void RepeatForever::step(float dt)
{
    if (!_inner) return;
    Node* target = _target;
    _inner->step(dt);
    // A zero-length inner action runs once per frame.
    if (_inner->getDuration() <= 0.0f) {
        // Restarted without looping: it is done again as soon as it is stepped, so the loop below
        // might not end.
        if (_target == target && _inner->isDone()) {
            _inner->stop();
            _inner->startWithTarget(target);
        }
        return;
    }
    while (_target == target && _inner->isDone()) {
        // Read before the restart, while the elapsed time still belongs to the finished round. If
        // a 0.5 second action reports 0.7, the new round is stepped by 0.2, so loops do not drift
        // by part of a frame each time. A large overshoot goes through several rounds.
        const float overshoot = _inner->getElapsed() - _inner->getDuration();
        _inner->stop();
        _inner->startWithTarget(target);
        // The round ended exactly on time, so the new one begins with the next frame.
        if (overshoot <= 0.0f) break;
        _inner->step(overshoot);
    }
}

void RepeatForever::stop()
{
    // The target check passes over an inner action that was not started or has already lost its
    // target.
    if (_inner && _inner->getTarget()) _inner->stop();
    ActionInterval::stop();
}

}  // namespace engine
