#pragma once

#include "game/actors/State.h"

namespace vellmoor {

// The finite-state machine embedded in every fighting actor.
template <class Entity>
class StateMachine {
public:
    explicit StateMachine(Entity* owner) : _owner(owner) {}
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // Exits the current state and enters newState. Changing to the current
    // state exits and re-enters it, which restarts it. False (and nothing
    // changes) for no state.
    bool changeState(State<Entity>* newState)
    {
        if (newState == nullptr) return false;
        if (_currentState != nullptr) {
            _previousState = _currentState;
            _currentState->exit(_owner);
        }
        _currentState = newState;
        _currentState->enter(_owner);
        return true;
    }

    // The current state's frame step.
    void update(float dt)
    {
        if (_currentState != nullptr) _currentState->execute(_owner, dt);
    }

    // The current state's answer; false without a state.
    bool handleMessage(const Message& message)
    {
        return _currentState != nullptr && _currentState->onMessage(_owner, message);
    }

    bool isInState(const State<Entity>* state) const { return _currentState == state; }
    State<Entity>* getCurrentState() const { return _currentState; }
    State<Entity>* getPreviousState() const { return _previousState; }
    Entity* getOwner() const { return _owner; }

private:
    Entity* _owner;
    State<Entity>* _currentState = nullptr;
    State<Entity>* _previousState = nullptr;
};

}  // namespace vellmoor
