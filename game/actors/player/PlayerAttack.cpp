/*
 * Plays the hero's attacks, including both parts of an air attack. Whoever starts one writes
 * _animName and _sfx and sets the current attack before changing state, since the entry reads
 * them. Each frame attackStep advances the state time and fires the attack's timed effects; onEnd
 * then goes on to the next attack or to idle.
 */
#include "game/actors/player/PlayerAttack.h"

#include "engine/events/EventDispatcher.h"
#include "game/actors/player/PlayerIdle.h"
#include "game/common/Commons.h"
#include "game/common/GameEvents.h"

namespace vellmoor {

std::string PlayerAttack::_animName = "attack1";
PlayerSfx PlayerAttack::_sfx = PlayerSfx::Attack1;

PlayerAttack* PlayerAttack::getInstance()
{
    static PlayerAttack instance;
    return &instance;
}

// The state time restarts here because attackStep measures the attack's moments from it. With no
// movement wanted, the hero keeps its facing.
void PlayerAttack::onStart(Player* hero)
{
    hero->playSound(_sfx);
    hero->resetStateTime();
    if (hero->getMoveSpeed() != 0) hero->setFacing(static_cast<float>(hero->getMoveRotation()));
}

void PlayerAttack::attackStep(Player* hero, float dt)
{
    const float t0 = hero->getStateTime();
    const float t1 = t0 + dt;
    hero->setStateTime(t1);
    const Fighter::Attack* attack = hero->getCurAttack();
    // The state time has already advanced, so PlayerAttackJump can still reach its time limit
    // without attack data.
    if (attack == nullptr) return;
    if (attack->startMove <= t1 && t1 <= attack->endMove) hero->moveForward(dt * attack->move);
    // Fires in one frame only: a moment at 0.30 belongs to the frame from 0.29 to 0.31. One
    // exactly on t1 waits for the next frame, whose t0 equals it.
    if (t0 <= attack->startVibrate && attack->startVibrate < t1) PlayerContent::vibrate(0.5f);
    if (t0 <= attack->startShake && attack->startShake < t1) {
        float shake[2] = {attack->shakeDuration, static_cast<float>(attack->shakeRange)};
        hero->getEventDispatcher().dispatchCustomEvent(GameEvents::ShakeScreen, shake);
    }
    if (hero->isMoveAttacking() && hero->getMoveSpeed() != 0) {
        hero->setFacing(static_cast<float>(hero->getMoveRotation()));
        hero->moveForward(static_cast<float>(Commons::tuning().AttackMove) * dt);
    }
}

void PlayerAttack::onUpdate(Player* hero, float dt) { attackStep(hero, dt); }

bool PlayerAttack::onMessage(Player* hero, const Message& message)
{
    if (commonMessage(hero, message)) return true;
    switch (message.type) {
        case MessageType::Attack: hero->addAttack(); return true;
        case MessageType::Jump:
        case MessageType::Dash:
        case MessageType::Charge:
        case MessageType::Skill1:
        case MessageType::Skill2:
        case MessageType::Skill3:
        case MessageType::Skill4:
            if (hero->isSpecialAttacking()) return false;
            hero->clearAttack();
            return actionStep(hero, message.type);
        default: return false;
    }
}

void PlayerAttack::onEnd(Player* hero)
{
    const int next = hero->getNextAttack();
    // beginAttack refuses a number without a table row; the hero then goes idle as if nothing were
    // queued.
    if (next != -1 && beginAttack(hero, next)) return;
    hero->setCurrentAttack(PlayerAttackType::None);
    hero->changeState(PlayerIdle::getInstance());
}

PlayerAttackJump* PlayerAttackJump::getInstance()
{
    static PlayerAttackJump instance;
    return &instance;
}

void PlayerAttackJump::onStart(Player* hero)
{
    PlayerAttack::onStart(hero);
    // Forgets a press from an earlier air attack, so the second part needs a new one.
    hero->setContinueAir(false);
}

void PlayerAttackJump::onUpdate(Player* hero, float dt)
{
    attackStep(hero, dt);
    if (hero->getStateTime() > hero->getJumpAttackEnd() && hero->isContinueAir()) {
        const bool first = hero->getCurrentAttack() == static_cast<int>(PlayerAttackType::JumpAttack1);
        // The second parts have no row in the attack table, so beginAttack cannot start them:
        // attack 7 goes on to "jump_attack1_2", otherwise "jump_attack2_2" follows.
        _animName = first ? "jump_attack1_2" : "jump_attack2_2";
        _sfx = first ? PlayerSfx::JumpAttack1 : PlayerSfx::JumpAttack2;
        hero->setCurrentAttack(hero->getCurrentAttack());
        hero->changeState(PlayerAttack::getInstance());
    }
}

bool PlayerAttackJump::onMessage(Player* hero, const Message& message)
{
    if (commonMessage(hero, message)) return true;
    if (message.type != MessageType::Attack) return false;
    // A later press is still consumed, but has no effect.
    if (hero->getStateTime() <= hero->getJumpAttackEnd()) hero->setContinueAir(true);
    return true;
}

}  // namespace vellmoor
