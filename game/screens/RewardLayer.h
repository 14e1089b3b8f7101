#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/ui/BaseLayer.h"

namespace vellmoor {

// The pop-up before a battle: the stage's name and first-clear rewards, the
// power-ups to take along (one bought for a gem when none is owned), and
// the play button that starts the battle through a loading screen.
class RewardLayer : public BaseLayer {
public:
    static constexpr const char* _sceneName = "Reward";

    static engine::RefPtr<RewardLayer> create();

    std::string getSceneName() const override { return _sceneName; }
    bool isPopup() const override { return true; }
    bool init() override;

    // The node of one power-up, or none past the table or the owned list.
    engine::RefPtr<engine::Node> addPowerUp(unsigned index);
    // The play button's action.
    void play();

    const std::vector<int>& getOwnedCounts() const { return _owned; }
    const std::vector<int>& getUseFlags() const { return _used; }

private:
    friend class BaseLayer;
    RewardLayer() = default;

    std::vector<int> _owned;
    std::vector<int> _used;
};

}  // namespace vellmoor
