#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "game/ui/BaseLayer.h"

namespace vellmoor {

// The online-time gifts pop-up: five gifts, one every ten minutes of play,
// with the countdown of the next one and its claim button.
class OnlineRewardLayer : public BaseLayer {
public:
    static constexpr const char* _sceneName = "OnlineReward";
    static constexpr int _giftCount = 5;

    static engine::RefPtr<OnlineRewardLayer> create();

    std::string getSceneName() const override { return _sceneName; }
    bool isPopup() const override { return true; }
    bool init() override;
    void onBackPressed() override;

    // Draws every gift's state for the next gift and the time left.
    void loadGift();
    bool claimReward(unsigned gift);
    void updateTime(float dt);

    int getSecondsLeft() const { return _secondsLeft; }
    int getNextGift() const { return _nextGift; }

private:
    friend class BaseLayer;
    OnlineRewardLayer() = default;
    void addGift(int gift);
    void startCountdown();

    int _secondsLeft = 0;
    int _nextGift = 0;
    float _owed = 0.0f;
};

}  // namespace vellmoor
