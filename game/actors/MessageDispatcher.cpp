/*
 * Delivers an actor message as a direct call on the receiver, so the handler has finished before
 * discharge returns its answer.
 */
#include "game/actors/MessageDispatcher.h"

namespace vellmoor {

MessageDispatcher& MessageDispatcher::getInstance()
{
    static MessageDispatcher instance;
    return instance;
}

bool MessageDispatcher::discharge(MessageReceiver* receiver, MessageType type, void* extraInfo) const
{
    if (receiver == nullptr) return false;
    const Message message{type, extraInfo};
    return receiver->handleMessage(message);
}

}  // namespace vellmoor
