#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Runs an inner interval action over the same duration with its time bent by
// ease(t); the inner action starts and stops with this one.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    ActionEase(ActionInterval* action, float rate);
    virtual float ease(float t) const = 0;

    RefPtr<ActionInterval> _inner;
    float _rate;
};

// Feeds the inner action t^rate: starts slowly, ends fast.
class EaseIn : public ActionEase {
public:
    static RefPtr<EaseIn> create(ActionInterval* action, float rate);

private:
    using ActionEase::ActionEase;
    float ease(float t) const override;
};

// Feeds the inner action 1 - (1 - t)^rate: starts fast, ends slowly.
class EaseOut : public ActionEase {
public:
    static RefPtr<EaseOut> create(ActionInterval* action, float rate);

private:
    using ActionEase::ActionEase;
    float ease(float t) const override;
};

}  // namespace engine
