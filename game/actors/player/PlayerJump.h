#pragma once

#include "game/actors/player/PlayerState.h"

namespace vellmoor {

// A jump ("jump"). An attack press inside the air-attack window
// (Commons::tuning().AttackJumpStart to Commons::tuning().AttackJumpEnd) starts an air attack.
class PlayerJump : public PlayerState {
public:
    static PlayerJump* getInstance();
    const std::string& getAnim() const override;
    bool isLoop() const override { return false; }
    void onStart(Player* hero) override;
    void onUpdate(Player* hero, float dt) override;
    bool onMessage(Player* hero, const Message& message) override;
};

}  // namespace vellmoor
