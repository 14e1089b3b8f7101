/*
 * Holds the rules the hero's states share: common messages, hit reactions, and the ways into
 * attacks, jumps, dashes and charges. A state usually offers a message to commonMessage first and
 * handles its own types after that. Movement messages only store the wanted speed and rotation,
 * which the states read in their updates.
 */
#include "game/actors/player/PlayerState.h"

#include "game/actors/player/PlayerAttack.h"
#include "game/actors/player/PlayerChargeStates.h"
#include "game/actors/player/PlayerFall.h"
#include "game/actors/player/PlayerIdle.h"
#include "game/actors/player/PlayerJump.h"

namespace vellmoor {

void PlayerState::enter(Character* owner)
{
    auto* hero = static_cast<Player*>(owner);
    // A mage dash is an animation with a flag, not a state of its own, so any state entered
    // meanwhile has to undo it here.
    if (hero->isDashing()) {
        // Another state took over before the dash animation completed.
        hero->setDashing(false);
        hero->setBodyEnabled(true);
    }
    CharacterKindState<Player>::enter(owner);
}

bool PlayerState::onMessage(Character* owner, const Message& message)
{
    return onMessage(static_cast<Player*>(owner), message);
}

bool PlayerState::onMessage(Player* hero, const Message& message) { return commonMessage(hero, message); }

bool PlayerState::commonMessage(Player* hero, const Message& message)
{
    switch (message.type) {
        case MessageType::MoveLeft: hero->setMoveInput(-1, 180); return true;
        case MessageType::MoveRight: hero->setMoveInput(1, 0); return true;
        // Keeps the current facing as the wanted rotation; otherwise the next walk would turn a
        // hero that stopped facing left.
        case MessageType::Stop: hero->setMoveInput(0, hero->isFacingLeft() ? 180 : 0); return true;
        case MessageType::Special:
            if (!hero->isInState(PlayerDie::getInstance()) && !hero->isSpecialAttacking()) {
                hero->clearAttack();
                // A special can cut a fall short, before the blink in PlayerIdle would have ended
                // the invincibility. onAttacked still refuses hits during the special.
                hero->endInvincibility();
                beginAttack(hero, static_cast<int>(PlayerAttackType::Special));
                return true;
            }
            break;
        default: break;
    }
    return handleAttacked(hero, message);
}

void PlayerState::onEnd(Player* hero) { hero->changeState(PlayerIdle::getInstance()); }

bool PlayerState::onAttacked(Player* hero, Character* attacker, int attack, int hit)
{
    if (hero->isInState(PlayerDie::getInstance()) || hero->isInState(PlayerFall::getInstance()) ||
        hero->isSpecialAttacking()) {
        return false;
    }
    hero->attacked(attacker, attack, hit, 1.0f);
    // Checked after attacked() has applied the hit and before the fall, so a killing blow that
    // also knocks down means death.
    if (hero->getHp() <= 0) {
        hero->clearAttack();
        hero->changeState(PlayerDie::getInstance());
        return true;
    }
    if ((attacker != nullptr && attacker->isFallAttacking()) || hero->isFalling()) {
        hero->clearAttack();
        hero->changeState(PlayerFall::getInstance());
        return true;
    }
    // An ordinary hit counts as handled, but the current state goes on.
    return true;
}

bool PlayerState::beginAttack(Player* hero, int t)
{
    const PlayerAttackInfo* info = getPlayerAttackInfo(t);
    if (info == nullptr) return false;
    // Name and sound must be in place before changeState, whose entry reads them. A refused t has
    // changed nothing by this point.
    PlayerAttack::_animName = info->anim;
    PlayerAttack::_sfx = info->sfx;
    hero->setCurrentAttack(static_cast<PlayerAttackType>(t));
    hero->changeState(PlayerAttack::getInstance());
    return true;
}

bool PlayerState::actionStep(Player* hero, MessageType type)
{
    switch (type) {
        case MessageType::Jump: hero->changeState(PlayerJump::getInstance()); return true;
        case MessageType::Dash: dash(hero); return true;
        case MessageType::Charge: hero->changeState(PlayerCharge::getInstance()); return true;
        case MessageType::Skill1:
        case MessageType::Skill2:
        case MessageType::Skill3:
        case MessageType::Skill4:
            // Maps by distance from Skill1, so both enums must keep the four skills consecutive:
            // Skill3 lies 2 further on and gives 9 + 2 = 11.
            return beginAttack(hero, static_cast<int>(PlayerAttackType::Skill1) +
                                         (static_cast<int>(type) - static_cast<int>(MessageType::Skill1)));
        default: return false;
    }
}

void PlayerState::dash(Player* hero)
{
    constexpr int dashAttack = static_cast<int>(PlayerAttackType::DashAttack);
    if (hero->getType() != PlayerType::Mage) {
        beginAttack(hero, dashAttack);
        return;
    }
    hero->setBodyEnabled(false);
    // While this is set PlayerIdle::onUpdate does nothing, so neither running nor a queued attack
    // replaces the dash animation.
    hero->setDashing(true);
    hero->setAnimation("dash", false, [hero](engine::TrackEntry*) {
        // Cleared before beginAttack, so that enter finds no unfinished dash. The jump follows the
        // facing at this moment: from x = 1000 facing left, the hero lands at 400.
        hero->setDashing(false);
        hero->setBodyEnabled(true);
        const float x = hero->getPositionX();
        hero->setPositionX(hero->isFacingLeft() ? x - 600.0f : x + 600.0f);
        beginAttack(hero, dashAttack);
    });
}

void PlayerState::walk(Player* hero, float dt, float factor)
{
    // Turns even at speed 0, where x stays as it is. With spd 200, speed -1, factor 1 and dt 0.02,
    // x changes by -4.
    hero->setFacing(static_cast<float>(hero->getMoveRotation()));
    hero->setPositionX(hero->getPositionX() +
                       dt * static_cast<float>(hero->getSpd()) * static_cast<float>(hero->getMoveSpeed()) * factor);
}

void PlayerState::turnToAttacker(Player* hero)
{
    const Character* attacker = hero->getCurrentAttacker();
    if (attacker == nullptr) return;
    // Goes by the attacker's facing, not its position: the hero ends up facing the opposite way.
    hero->setFacing(attacker->isFacingLeft() ? 0.0f : 180.0f);
}

}  // namespace vellmoor
