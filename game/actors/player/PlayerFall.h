#pragma once

#include "engine/base/Vector2.h"
#include "game/actors/player/PlayerState.h"

namespace vellmoor {

// Knocked down ("fall"): turns towards the attacker, slides away from it
// between the configuration's startFallTime and endFallTime, and is
// invincible until the blink that follows has ended.
class PlayerFall : public PlayerState {
public:
    static PlayerFall* getInstance();
    const std::string& getAnim() const override;
    bool isLoop() const override { return false; }
    void onStart(Player* hero) override;
    void onUpdate(Player* hero, float dt) override;
};

// Death ("die"): the hero node pauses and, when the animation ends, dead is set.
class PlayerDie : public PlayerState {
public:
    static PlayerDie* getInstance();
    const std::string& getAnim() const override;
    bool isLoop() const override { return false; }
    void onStart(Player* hero) override;
    void onEnd(Player* hero) override;
};

}  // namespace vellmoor
