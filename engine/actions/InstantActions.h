/*
 * Declares actions that act at a single moment instead of over a span of time, made through static
 * create() functions that return a counted reference.
 */
#pragma once

#include <functional>

#include "engine/actions/Action.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    static RefPtr<CallFunc> create(std::function<void()> function);
    void update(float t) override;

private:
    explicit CallFunc(std::function<void()> function) : _function(std::move(function)) {}
    // May be empty; update() then does nothing.
    std::function<void()> _function;
};

class Show : public ActionInstant {
public:
    static RefPtr<Show> create();
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static RefPtr<Hide> create();
    void update(float t) override;
};

// Removes the target from its parent (with cleanup by default).
class RemoveSelf : public ActionInstant {
public:
    static RefPtr<RemoveSelf> create(bool cleanup = true);
    void update(float t) override;

private:
    explicit RemoveSelf(bool cleanup) : _cleanup(cleanup) {}
    // Passed on to the target's removeFromParentAndCleanup() when the action runs.
    bool _cleanup;
};

}  // namespace engine
