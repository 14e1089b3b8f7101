#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "game/ui/BaseLayer.h"

namespace vellmoor {

class SlotNode;

// The slot machine pop-up: the reel of the slot items and the free, video
// and gem spins. A spin's reward is decided and paid when the spin starts;
// the reel then shows it and the dialog names it.
class SlotRewardLayer : public BaseLayer {
public:
    static constexpr const char* _sceneName = "LuckyReward";

    static engine::RefPtr<SlotRewardLayer> create();

    std::string getSceneName() const override { return _sceneName; }
    bool isPopup() const override { return true; }
    bool init() override;
    void onBackPressed() override;

    // The three spins; false when refused (nothing spent, the reel stays).
    bool spinFree();
    bool spinWithVideo();
    bool spinWithGems();
    // The reward index of a spin (the manager's draw).
    int randomReward();
    // The reward listener: names what was paid and gives the buttons back.
    void claimReward();

    SlotNode* getSlotNode() const { return _slot; }

private:
    friend class BaseLayer;
    SlotRewardLayer() = default;
    void start(int index);
    void enableButtons();

    SlotNode* _slot = nullptr;
    int _rewardIndex = -1;
};

}  // namespace vellmoor
