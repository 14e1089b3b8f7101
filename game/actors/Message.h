#pragma once

#include "game/actors/MessageType.h"

namespace vellmoor {

// One synchronous actor message. Only MessageType::Attacked carries a payload
// (an AttackInfo).
struct Message {
    MessageType type = MessageType::Stop;
    void* extraInfo = nullptr;
};

// Anything that takes actor messages (every Character).
class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    // true when the message was handled.
    virtual bool handleMessage(const Message& message) = 0;
};

}  // namespace vellmoor
