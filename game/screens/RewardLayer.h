#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/ui/BaseLayer.h"

namespace engine {
class Label;
}

namespace vellmoor {

class BaseButton;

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

    // The parts of one power-up's node its buttons change; the nodes belong
    // to the screen and outlive the buttons' listeners.
    struct PowerUpSlot {
        BaseButton* use = nullptr;
        engine::Label* useText = nullptr;
        engine::Label* count = nullptr;
        engine::Node* buyGroup = nullptr;
    };
    bool addCount(engine::Node& node, std::size_t i, PowerUpSlot& slot);
    bool addUseButton(engine::Node& node, PowerUpSlot& slot);
    // The buy button, its price and gem (held by buyGroup), or none when
    // they could not be made.
    BaseButton* addBuyButton(engine::Node& buyGroup);
    void toggleUse(std::size_t i, const PowerUpSlot& slot);
    void buyAndUse(unsigned index, const PowerUpSlot& slot);

    std::vector<int> _owned;
    std::vector<int> _used;
};

}  // namespace vellmoor
