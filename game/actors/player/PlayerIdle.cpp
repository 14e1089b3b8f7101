#include "game/actors/player/PlayerIdle.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "game/actors/player/PlayerFall.h"
#include "game/actors/player/PlayerRunStates.h"

namespace vellmoor {

PlayerIdle* PlayerIdle::getInstance()
{
    static PlayerIdle instance;
    return &instance;
}

const std::string& PlayerIdle::getAnim() const
{
    static const std::string name = "idle";
    return name;
}

void PlayerIdle::onStart(Player* hero)
{
    hero->setBodyEnabled(true);
    if (!hero->isInvincible()) return;
    // Just up from a fall: blink for 2 s, then the hero can be hit again. A
    // return to idle during the blink (after an attack) leaves it running:
    // restarting it each time would keep an attacking hero blinking, half
    // the time not drawn, and untouchable for as long as it attacks.
    const bool upFromFall = hero->getStateMachine().getPreviousState() == PlayerFall::getInstance();
    if (!upFromFall && hero->getActionByTag(_blinkTag) != nullptr) return;
    hero->stopActionByTag(_blinkTag);
    // Made once per hero; an action starts over each time it is run.
    if (hero->getUpBlink() == nullptr) {
        auto blink = engine::Sequence::create({engine::Blink::create(2.0f, 20).get(), engine::CallFunc::create([hero] {
                                                                                          hero->endInvincibility();
                                                                                          hero->setVisible(true);
                                                                                      }).get()});
        blink->setTag(_blinkTag);
        hero->setUpBlink(blink.get());
    }
    hero->runAction(hero->getUpBlink());
}

void PlayerIdle::onUpdate(Player* hero, float /*dt*/)
{
    if (hero->isDashing()) return;
    if (hero->getMoveSpeed() == 0) {
        const int next = hero->getNextAttack();
        if (next != -1) beginAttack(hero, next);
    } else {
        hero->changeState(PlayerIdleToRun::getInstance());
    }
}

bool PlayerIdle::onMessage(Player* hero, const Message& message)
{
    if (commonMessage(hero, message)) return true;
    if (message.type == MessageType::Attack) {
        hero->addAttack();
        return true;
    }
    return actionStep(hero, message.type);
}

}  // namespace vellmoor
