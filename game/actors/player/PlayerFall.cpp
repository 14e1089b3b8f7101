/*
 * Carries out the two heavy hit reactions chosen by PlayerState::onAttacked. A fall fixes its
 * origin on entry, slides away from it and returns to idle through the inherited onEnd; death
 * stays in its state.
 */
#include "game/actors/player/PlayerFall.h"

#include "game/common/Commons.h"

namespace vellmoor {

PlayerFall* PlayerFall::getInstance()
{
    static PlayerFall instance;
    return &instance;
}

const std::string& PlayerFall::getAnim() const
{
    static const std::string name = "fall";
    return name;
}

void PlayerFall::onStart(Player* hero)
{
    hero->playSound(PlayerSfx::Fall);
    hero->resetStateTime();
    const Character* attacker = hero->getCurrentAttacker();
    if (attacker != nullptr) {
        hero->setFacing(attacker->isFacingLeft() ? 0.0f : 180.0f);
        // The position is taken once, so an attacker that moves later does not bend the slide.
        hero->setFallOrigin(attacker->getPosition());
    } else {
        // No attacker left to fall away from: the hero falls backwards.
        hero->setFallOrigin(hero->getPosition() + engine::Vector2(hero->isFacingLeft() ? -1.0f : 1.0f, 0.0f));
    }
    // Outlasts this state: the blink in PlayerIdle ends it.
    hero->makeInvincible();
}

void PlayerFall::onUpdate(Player* hero, float dt)
{
    hero->advanceStateTime(dt);
    // Both ends of the window count; outside it only the state time advances.
    if (hero->getStartFallTime() <= hero->getStateTime() && hero->getStateTime() <= hero->getEndFallTime()) {
        hero->moveAgainstTargetPos(dt * static_cast<float>(Commons::tuning().FallMove), hero->getFallOrigin());
    }
}

PlayerDie* PlayerDie::getInstance()
{
    static PlayerDie instance;
    return &instance;
}

const std::string& PlayerDie::getAnim() const
{
    static const std::string name = "die";
    return name;
}

void PlayerDie::onStart(Player* hero)
{
    hero->playSound(PlayerSfx::Die);
    turnToAttacker(hero);
    hero->makeInvincible();
    // Its own actions and timers stop; saveMe resumes it.
    hero->pause();
}

// Changes no state, unlike the inherited onEnd, which would send a dead hero to idle.
void PlayerDie::onEnd(Player* hero) { hero->markDead(); }

}  // namespace vellmoor
