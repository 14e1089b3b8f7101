#pragma once

#include <string>

#include "game/actors/player/PlayerState.h"

namespace vellmoor {

// Any attack: plays _animName with the sound _sfx, steps forward, vibrates
// and shakes the screen at the attack's moments, and queues combo presses.
// When it ends the next queued combo attack starts, or the hero goes idle.
class PlayerAttack : public PlayerState {
public:
    // The animation and sound slot of the attack being started: set just
    // before the change to this state and read by its entry only (the
    // state's animation choice has no owner to ask), so they are no one
    // actor's lasting data.
    static std::string _animName;
    static PlayerSfx _sfx;

    static PlayerAttack* getInstance();
    const std::string& getAnim() const override { return _animName; }
    bool isLoop() const override { return false; }
    void onStart(Player* hero) override;
    void onUpdate(Player* hero, float dt) override;
    bool onMessage(Player* hero, const Message& message) override;
    void onEnd(Player* hero) override;

protected:
    PlayerAttack() = default;
    // The frame step shared with the air attack.
    static void attackStep(Player* hero, float dt);
};

// The first part of an air attack; a second press before the hero's
// getJumpAttackEnd() goes on into the second part.
class PlayerAttackJump : public PlayerAttack {
public:
    static PlayerAttackJump* getInstance();
    void onStart(Player* hero) override;
    void onUpdate(Player* hero, float dt) override;
    bool onMessage(Player* hero, const Message& message) override;
};

}  // namespace vellmoor
