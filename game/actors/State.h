#pragma once

#include "game/actors/Message.h"

namespace vellmoor {

// One behaviour of an actor's state machine. States are shared by every actor
// of their kind, so they keep no per-actor data: everything lives in the owner.
template <class Entity>
class State {
public:
    virtual ~State() = default;

    // The machine switched to this state.
    virtual void enter(Entity* owner) = 0;
    // Once per frame while this state is current.
    virtual void execute(Entity* owner, float dt) = 0;
    // The machine leaves this state.
    virtual void exit(Entity* owner) = 0;
    // A message arrived; true when it was handled.
    virtual bool onMessage(Entity* owner, const Message& message) = 0;
};

}  // namespace vellmoor
