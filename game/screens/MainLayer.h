#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "game/ui/BaseLayer.h"

namespace vellmoor {

// The home page over the common bar: the hero in its costume with its
// statistics, the play and change-hero buttons, and the side buttons for
// the sale, the daily, online and slot rewards, rating, a rewarded video for
// gems and the one-time social-page gift.
class MainLayer : public BaseLayer {
public:
    static constexpr const char* _sceneName = "Main";
    static constexpr int _videoGems = 5;
    static constexpr int _socialGems = 5;
    static constexpr float _onlineGiftSeconds = 600.0f;
    static constexpr int _saleDays = 3;
    static constexpr const char* _socialGiftKey = "RecivedFbGift";
    static constexpr const char* _saleStartKey = "START_SALE_TIME";
    static constexpr const char* _onlineStartKey = "START_ONLINE_GIFT_TIME";

    static engine::RefPtr<MainLayer> create();

    std::string getSceneName() const override { return _sceneName; }
    bool isPopup() const override { return false; }
    bool init() override;
    void onEnter() override;
    void update(float dt) override;
    // The change-hero button's action.
    void onBackPressed() override;

    void showNotice();
    float getOnlineGiftCountdown() const { return _onlineGiftCountdown; }

private:
    friend class BaseLayer;
    MainLayer() = default;
    void showHero();
    void wireTopBar();
    void changeHero();

    float _onlineGiftCountdown = 0.0f;
    engine::Node* _onlineNotice = nullptr;  // a child, shown when the next online gift is ready
};

}  // namespace vellmoor
