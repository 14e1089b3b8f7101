#pragma once

#include "game/actors/player/PlayerState.h"

namespace vellmoor {

// Winding up a charged attack ("charge"); releasing the button strikes.
class PlayerCharge : public PlayerState {
public:
    static PlayerCharge* getInstance();
    const std::string& getAnim() const override;
    bool isLoop() const override { return false; }
    bool onMessage(Player* hero, const Message& message) override;
    void onEnd(Player* hero) override;
};

// Holding the charge ("charging", looping); releasing the button strikes.
class PlayerCharging : public PlayerState {
public:
    static PlayerCharging* getInstance();
    const std::string& getAnim() const override;
    bool isLoop() const override { return true; }
    void onUpdate(Player* hero, float dt) override;
    bool onMessage(Player* hero, const Message& message) override;
};

}  // namespace vellmoor
