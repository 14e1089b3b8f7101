#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager calls
// startWithTarget when the action is run, step(dt) once per frame, and stop()
// once it is done or stopped.
class Action : public Ref {
public:
    static constexpr int InvalidTag = -1;

    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt);
    // t from 0 to 1 over the action's life.
    virtual void update(float t);
    virtual bool isDone() const;

    Node* getTarget() const { return _target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = InvalidTag;
};

// An action with a duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }

protected:
    FiniteTimeAction() = default;
    float _duration = 0.0f;
};

// An action spread over its duration: step() feeds update() with the elapsed
// fraction in [0, 1]. Derive from it and override startWithTarget, update and
// stop (each calling the base first).
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return _elapsed; }

protected:
    ActionInterval() = default;
    explicit ActionInterval(float duration) { _duration = duration; }
    bool initWithDuration(float duration);

    float _elapsed = 0.0f;
};

// An action that happens at once: update(1) on the first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return _done; }

protected:
    ActionInstant() = default;
    bool _done = false;
};

}  // namespace engine
