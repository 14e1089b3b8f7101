/*
 * Runs a jump that can be steered and turned into an air attack. The state time kept by onUpdate
 * decides whether a press counts; without one, the inherited onEnd returns the hero to idle.
 */
#include "game/actors/player/PlayerJump.h"

#include "game/actors/player/PlayerAttack.h"
#include "game/common/Commons.h"
#include "game/services/Utils.h"

namespace vellmoor {

PlayerJump* PlayerJump::getInstance()
{
    static PlayerJump instance;
    return &instance;
}

const std::string& PlayerJump::getAnim() const
{
    static const std::string name = "jump";
    return name;
}

void PlayerJump::onStart(Player* hero)
{
    hero->resetStateTime();
    hero->playSound(PlayerSfx::Jump);
}

void PlayerJump::onUpdate(Player* hero, float dt)
{
    hero->advanceStateTime(dt);
    walk(hero, dt, 1.0f);
}

bool PlayerJump::onMessage(Player* hero, const Message& message)
{
    if (commonMessage(hero, message)) return true;
    if (message.type != MessageType::Attack) return false;
    // A press outside the window is refused, not queued for the landing.
    if (hero->getStateTime() < Commons::tuning().AttackJumpStart ||
        hero->getStateTime() > Commons::tuning().AttackJumpEnd)
        return false;
    PlayerAttackType attack;
    if (Utils::isPercentRate(70, 100)) {
        // Set by hand because beginAttack would enter PlayerAttack, which has no second part to go
        // on to.
        PlayerAttack::_animName = "jump_attack1_1";
        PlayerAttack::_sfx = PlayerSfx::JumpAttack1;
        attack = PlayerAttackType::JumpAttack1;
    } else {
        PlayerAttack::_animName = "jump_attack2_1";
        PlayerAttack::_sfx = PlayerSfx::JumpAttack2;
        attack = PlayerAttackType::JumpAttack2;
    }
    // Must precede the state change; PlayerAttackJump later reads this number to choose the second
    // part.
    hero->setCurrentAttack(attack);
    hero->changeState(PlayerAttackJump::getInstance());
    return true;
}

}  // namespace vellmoor
