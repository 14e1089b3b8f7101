#pragma once

#include "game/actors/Message.h"

namespace vellmoor {

// Hands a message straight to its receiver, on the caller's stack: no queue,
// no delay, no broadcast. Re-entrant: a handler may discharge further messages.
class MessageDispatcher {
public:
    static MessageDispatcher& getInstance();

    // What the receiver's handleMessage returns; false for no receiver.
    bool discharge(MessageReceiver* receiver, MessageType type, void* extraInfo = nullptr) const;

private:
    MessageDispatcher() = default;
};

}  // namespace vellmoor
