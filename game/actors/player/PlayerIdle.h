#pragma once

#include "game/actors/player/PlayerState.h"

namespace vellmoor {

// Standing ("idle", looping). Blinks for 2 s after a fall, then the hero can
// be hit again; starts queued combo attacks; starts running when the controls
// ask for it.
class PlayerIdle : public PlayerState {
public:
    static constexpr int _blinkTag = 0x1D1E;

    static PlayerIdle* getInstance();
    const std::string& getAnim() const override;
    bool isLoop() const override { return true; }
    void onStart(Player* hero) override;
    void onUpdate(Player* hero, float dt) override;
    bool onMessage(Player* hero, const Message& message) override;
};

}  // namespace vellmoor
