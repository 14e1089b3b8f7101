/*
 * Declares the timed actions that node animation is built from: those that change position, scale,
 * rotation, opacity, colour or visibility, and the composites that combine others. Instances come
 * from static create() functions that return a counted reference, and they hold both their
 * settings and the state of the current run. Starting an action resets that state, so one instance
 * can run again but serves one target at a time.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Vector2.h"

namespace engine {

// Moves by a delta. Several moves on one node add up, and so do changes other
// code makes to the position meanwhile.
class MoveBy : public ActionInterval {
public:
    static RefPtr<MoveBy> create(float duration, const Vector2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float duration, const Vector2& delta) : ActionInterval(duration), _delta(delta) {}
    // Full displacement at t = 1; MoveTo fills it in at start.
    Vector2 _delta;
    // Origin that update() measures from; it shifts when other code moves the node.
    Vector2 _startPosition;
    // The position last written here; a difference found at the next update() is someone else's
    // movement.
    Vector2 _previousPosition;
};

// Moves to a position by the delta that leads there from the node's place at start; as in MoveBy,
// movement made by others is added to the result.
class MoveTo : public MoveBy {
public:
    static RefPtr<MoveTo> create(float duration, const Vector2& position);
    void startWithTarget(Node* target) override;

private:
    // The zero delta only holds the place until startWithTarget().
    MoveTo(float duration, const Vector2& position) : MoveBy(duration, Vector2()), _end(position) {}
    Vector2 _end;
};

// Scales to absolute factors, each axis interpolated on its own from the node's scale at start.
class ScaleTo : public ActionInterval {
public:
    static RefPtr<ScaleTo> create(float duration, float scale);
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), _endX(sx), _endY(sy) {}
    float _startX = 1.0f, _startY = 1.0f;
    float _endX, _endY;
};

// Multiplies the scale at start by the factors.
class ScaleBy : public ScaleTo {
public:
    static RefPtr<ScaleBy> create(float duration, float scale);
    static RefPtr<ScaleBy> create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;

private:
    ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy), _byX(sx), _byY(sy) {}
    // Kept apart from _endX and _endY, which each start overwrites with the products.
    float _byX, _byY;
};

// Degrees, clockwise.
class RotateBy : public ActionInterval {
public:
    static RefPtr<RotateBy> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy(float duration, float degrees) : ActionInterval(duration), _angle(degrees) {}
    float _angle;
    float _start = 0.0f;
};

// Turns to an absolute angle by the shorter direction, at most half a turn; a difference of
// exactly 180 keeps its sign.
class RotateTo : public ActionInterval {
public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo(float duration, float degrees) : ActionInterval(duration), _end(degrees) {}
    float _end;
    float _start = 0.0f;
};

// Fades to an opacity between 0 and 255 from the one the node has at start.
class FadeTo : public ActionInterval {
public:
    static RefPtr<FadeTo> create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), _end(opacity) {}
    std::uint8_t _end;
    std::uint8_t _start = 255;
};

// Fades from the current opacity, not from 0: a node already at 255 shows no change.
class FadeIn : public FadeTo {
public:
    static RefPtr<FadeIn> create(float duration);

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// Ends at opacity 0 but leaves the node's visible flag alone.
class FadeOut : public FadeTo {
public:
    static RefPtr<FadeOut> create(float duration);

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// Toggles visibility `times` times over the duration; the node's visibility
// at start comes back when the blink stops.
class Blink : public ActionInterval {
public:
    static RefPtr<Blink> create(float duration, int times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Blink(float duration, int times) : ActionInterval(duration), _times(times) {}
    int _times;
    bool _originalVisible = true;
};

// Shifts the node's colour to the given one, with red, green and blue interpolated separately.
class TintTo : public ActionInterval {
public:
    static RefPtr<TintTo> create(float duration, const ColorRGB& color);
    static RefPtr<TintTo> create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo(float duration, const ColorRGB& color) : ActionInterval(duration), _end(color) {}
    ColorRGB _end;
    ColorRGB _start;
};

// Does nothing to the node and only takes up time, for instance to hold back the next action in a
// Sequence.
class DelayTime : public ActionInterval {
public:
    static RefPtr<DelayTime> create(float duration);
    void update(float) override {}

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

// Runs its actions one after the other; instant actions happen when their turn comes.
class Sequence : public ActionInterval {
public:
    static RefPtr<Sequence> create(std::initializer_list<FiniteTimeAction*> actions);
    static RefPtr<Sequence> create(const std::vector<RefPtr<FiniteTimeAction>>& actions);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions);
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    std::vector<float> _ends;  // cumulative end time of each action
    // Index of the action whose turn it is; equals the size once all have completed.
    std::size_t _current = 0;
    // Whether the action at _current has been started; tells stop() if there is one to end.
    bool _currentStarted = false;
};

// Runs its actions side by side; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static RefPtr<Spawn> create(std::initializer_list<FiniteTimeAction*> actions);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> actions);
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    // One flag per action, set when it completes or is stopped, so that it is neither updated nor
    // stopped again before the next start.
    std::vector<bool> _finished;
};

// Runs the action `times` times in a row.
class Repeat : public ActionInterval {
public:
    static RefPtr<Repeat> create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    bool isDone() const override;

private:
    // A null action gives a duration of zero and an update() that does nothing.
    Repeat(FiniteTimeAction* action, unsigned times);
    RefPtr<FiniteTimeAction> _inner;
    unsigned _times;
    // Rounds finished since the last start; never exceeds _times.
    unsigned _completed = 0;
    bool _innerRunning = false;
};

// Restarts the action each time it ends, carrying the time left over; never done.
class RepeatForever : public ActionInterval {
public:
    static RefPtr<RepeatForever> create(ActionInterval* action);
    void startWithTarget(Node* target) override;
    // Drives the inner action by dt directly, since an endless action has no overall progress t.
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return _inner.get(); }

private:
    explicit RepeatForever(ActionInterval* action) : _inner(action) {}
    RefPtr<ActionInterval> _inner;
};

}  // namespace engine
