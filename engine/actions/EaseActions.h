#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Feeds the inner action t^rate: starts slowly, ends fast.
class EaseIn : public ActionInterval {
public:
    static RefPtr<EaseIn> create(ActionInterval* action, float rate);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    EaseIn(ActionInterval* action, float rate);
    RefPtr<ActionInterval> _inner;
    float _rate;
};

// Feeds the inner action 1 - (1 - t)^rate: starts fast, ends slowly.
class EaseOut : public ActionInterval {
public:
    static RefPtr<EaseOut> create(ActionInterval* action, float rate);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    EaseOut(ActionInterval* action, float rate);
    RefPtr<ActionInterval> _inner;
    float _rate;
};

}  // namespace engine
