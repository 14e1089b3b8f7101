/*
 * Pins down how a discharge behaves: the receiver's handler runs before the call returns, its
 * answer is handed back, and the payload pointer arrives unchanged. A recording receiver logs each
 * type and payload and answers true only for the types it was built with. The tests compare that
 * log with the expected sequence, including a case where the handler discharges to itself. The
 * last test fixes default values and numeric message codes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/actors/AttackInfo.h"
#include "game/actors/MessageDispatcher.h"

namespace {

using vellmoor::AttackInfo;
using vellmoor::Message;
using vellmoor::MessageDispatcher;
using vellmoor::MessageReceiver;
using vellmoor::MessageType;

// Accepts the types it is given and records every message; on Attack it
// sends itself a Stop from inside the handler.
class Recorder : public MessageReceiver {
public:
    explicit Recorder(std::vector<MessageType> accepted) : _accepted(std::move(accepted)) {}

    bool handleMessage(const Message& message) override
    {
        seen.push_back(message.type);
        payloads.push_back(message.extraInfo);
        if (message.type == MessageType::Attacked) {
            // The payload is dereferenced unconditionally, so an Attacked message to this receiver
            // must carry an AttackInfo. Copying it lets the test read the numbers afterwards.
            lastHit = *static_cast<const AttackInfo*>(message.extraInfo);
        }
        if (message.type == MessageType::Attack) {
            // The nested answer follows the same accepted list, so Stop has to be in it for
            // innerResult to become true.
            innerResult = MessageDispatcher::getInstance().discharge(this, MessageType::Stop);
            seen.push_back(MessageType::Attack);  // after the inner message returned
        }
        for (MessageType type : _accepted) {
            if (type == message.type) return true;
        }
        return false;
    }

    std::vector<MessageType> seen;
    std::vector<void*> payloads;
    AttackInfo lastHit;
    bool innerResult = false;

private:
    std::vector<MessageType> _accepted;
};

TEST(MessageDispatcherTest, ReturnsWhatTheReceiverAnswers)
{
    Recorder receiver({MessageType::Jump});
    MessageDispatcher& dispatcher = MessageDispatcher::getInstance();
    EXPECT_TRUE(dispatcher.discharge(&receiver, MessageType::Jump));
    EXPECT_FALSE(dispatcher.discharge(&receiver, MessageType::Skill3));
    EXPECT_EQ(receiver.seen, (std::vector<MessageType>{MessageType::Jump, MessageType::Skill3}));
    EXPECT_EQ(receiver.payloads, (std::vector<void*>{nullptr, nullptr}));
    // A null receiver is answered with false instead of being called.
    EXPECT_FALSE(dispatcher.discharge(nullptr, MessageType::Jump));
}

TEST(MessageDispatcherTest, AttackedCarriesTheSendersRecord)
{
    Recorder receiver({MessageType::Attacked});
    AttackInfo info{2, 4, nullptr};
    EXPECT_TRUE(MessageDispatcher::getInstance().discharge(&receiver, MessageType::Attacked, &info));
    ASSERT_EQ(receiver.payloads.size(), 1u);
    EXPECT_EQ(receiver.payloads[0], &info);
    EXPECT_EQ(receiver.lastHit.hit, 2);
    EXPECT_EQ(receiver.lastHit.attack, 4);
}

TEST(MessageDispatcherTest, HandlersMayDischargeAgainBeforeReturning)
{
    Recorder receiver({MessageType::Attack, MessageType::Stop});
    EXPECT_TRUE(MessageDispatcher::getInstance().discharge(&receiver, MessageType::Attack));
    EXPECT_TRUE(receiver.innerResult);
    // The nested Stop finishes inside the outer Attack. A dispatcher that queued messages would
    // give Attack, Attack, Stop instead.
    EXPECT_EQ(receiver.seen, (std::vector<MessageType>{MessageType::Attack, MessageType::Stop, MessageType::Attack}));
}

TEST(MessageDispatcherTest, AttackInfoStartsBeforeTheFirstHitWithNoAttack)
{
    const AttackInfo info;
    EXPECT_EQ(info.hit, 0);
    EXPECT_EQ(info.attack, -1);
    EXPECT_EQ(info.attacker, nullptr);
    // Checked at compile time: a type inserted ahead of these would shift the numbers and stop the
    // build.
    static_assert(static_cast<int>(MessageType::Attacked) == 3);
    static_assert(static_cast<int>(MessageType::Skill4) == 13);
    static_assert(sizeof(MessageType) == 4);
}

}  // namespace
