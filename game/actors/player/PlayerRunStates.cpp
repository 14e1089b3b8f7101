/*
 * Carries the hero from standing to running and back: a starting animation leads into the run
 * loop, and a stopping one plays once the controls ask for no movement. Both transitions walk with
 * a factor of 2.0, against 1.0 in the loop.
 */
#include "game/actors/player/PlayerRunStates.h"

#include "game/actors/player/PlayerIdle.h"

namespace vellmoor {

PlayerRun* PlayerRun::getInstance()
{
    static PlayerRun instance;
    return &instance;
}

const std::string& PlayerRun::getAnim() const
{
    static const std::string name = "move";
    return name;
}

void PlayerRun::onUpdate(Player* hero, float dt)
{
    // During a dash neither walking, queued attacks nor the change to stopping happens.
    if (hero->isDashing()) return;
    if (hero->getMoveSpeed() != 0) {
        walk(hero, dt, 1.0f);
        // Queued attacks start here only while the hero keeps moving; otherwise they wait in the
        // queue for PlayerIdle.
        const int next = hero->getNextAttack();
        if (next != -1) beginAttack(hero, next);
    } else {
        hero->changeState(PlayerRunToIdle::getInstance());
    }
}

bool PlayerRun::onMessage(Player* hero, const Message& message)
{
    if (commonMessage(hero, message)) return true;
    if (message.type == MessageType::Attack) {
        hero->addAttack();
        return true;
    }
    return actionStep(hero, message.type);
}

PlayerIdleToRun* PlayerIdleToRun::getInstance()
{
    static PlayerIdleToRun instance;
    return &instance;
}

const std::string& PlayerIdleToRun::getAnim() const
{
    static const std::string name = "idle_to_move";
    return name;
}

void PlayerIdleToRun::onUpdate(Player* hero, float dt) { walk(hero, dt, 2.0f); }

// Enters the run even if the controls were let go meanwhile; its next update then turns to
// stopping.
void PlayerIdleToRun::onEnd(Player* hero) { hero->changeState(PlayerRun::getInstance()); }

PlayerRunToIdle* PlayerRunToIdle::getInstance()
{
    static PlayerRunToIdle instance;
    return &instance;
}

const std::string& PlayerRunToIdle::getAnim() const
{
    static const std::string name = "move_to_idle";
    return name;
}

void PlayerRunToIdle::onUpdate(Player* hero, float dt) { walk(hero, dt, 2.0f); }

}  // namespace vellmoor
