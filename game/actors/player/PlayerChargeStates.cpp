/*
 * Takes a charged attack from wind-up to strike. PlayerState::actionStep enters PlayerCharge,
 * whose onEnd passes on to the looping PlayerCharging. Releasing the button in either state begins
 * the same ChargeAttack, however long it was held.
 */
#include "game/actors/player/PlayerChargeStates.h"

namespace vellmoor {

namespace {

// Other types return false, so a jump, dash or skill press does not break off the charge.
bool chargeMessage(Player* hero, const Message& message)
{
    if (message.type != MessageType::AttackRelease) return false;
    return PlayerState::beginAttack(hero, static_cast<int>(PlayerAttackType::ChargeAttack));
}

}  // namespace

PlayerCharge* PlayerCharge::getInstance()
{
    static PlayerCharge instance;
    return &instance;
}

const std::string& PlayerCharge::getAnim() const
{
    static const std::string name = "charge";
    return name;
}

bool PlayerCharge::onMessage(Player* hero, const Message& message)
{
    return commonMessage(hero, message) || chargeMessage(hero, message);
}

void PlayerCharge::onEnd(Player* hero) { hero->changeState(PlayerCharging::getInstance()); }

PlayerCharging* PlayerCharging::getInstance()
{
    static PlayerCharging instance;
    return &instance;
}

const std::string& PlayerCharging::getAnim() const
{
    static const std::string name = "charging";
    return name;
}

// Only turns the hero, without moving it. A direction pressed during the wind-up shows from the
// first update here, since PlayerCharge does not turn.
void PlayerCharging::onUpdate(Player* hero, float /*dt*/)
{
    hero->setFacing(static_cast<float>(hero->getMoveRotation()));
}

bool PlayerCharging::onMessage(Player* hero, const Message& message)
{
    return commonMessage(hero, message) || chargeMessage(hero, message);
}

}  // namespace vellmoor
