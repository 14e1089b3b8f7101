#pragma once

#include "game/actors/player/PlayerState.h"

namespace vellmoor {

// Running ("move", looping).
class PlayerRun : public PlayerState {
public:
    static PlayerRun* getInstance();
    const std::string& getAnim() const override;
    bool isLoop() const override { return true; }
    void onUpdate(Player* hero, float dt) override;
    bool onMessage(Player* hero, const Message& message) override;
};

// Starting to run ("idle_to_move"), at twice the walking speed.
class PlayerIdleToRun : public PlayerState {
public:
    static PlayerIdleToRun* getInstance();
    const std::string& getAnim() const override;
    bool isLoop() const override { return false; }
    void onUpdate(Player* hero, float dt) override;
    void onEnd(Player* hero) override;
};

// Stopping ("move_to_idle"), at twice the walking speed.
class PlayerRunToIdle : public PlayerState {
public:
    static PlayerRunToIdle* getInstance();
    const std::string& getAnim() const override;
    bool isLoop() const override { return false; }
    void onUpdate(Player* hero, float dt) override;
};

}  // namespace vellmoor
