#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "game/ui/BaseLayer.h"

namespace engine {
class Widget;
}

namespace vellmoor {

// The offer over a fallen hero: revive for gems or for a rewarded video.
// It stays open until the player pays, a watched video pays or the player
// closes it (back), after which the battle goes on to its defeat. Either
// revival tells the battle through "EVENT_CHARACTER_SAVED". The gem button is
// disabled while the balance is below the price.
class SaveMeLayer : public BaseLayer {
public:
    static constexpr const char* _sceneName = "SaveMe";
    static constexpr int QuestRevivalsOffered = 15;

    static engine::RefPtr<SaveMeLayer> create();
    // Gems a revival costs in a zone.
    static int revivalPrice(int zone);

    std::string getSceneName() const override { return _sceneName; }
    bool isPopup() const override { return true; }
    bool isBannerEnabled() const override { return true; }
    bool init() override;

    // A way already used in this battle is switched off; a gem button that
    // cannot be paid stays refusing.
    void enableButtons(bool video, bool gem);

    // The buttons' actions.
    void payWithGems();
    void watchVideo();
    // The offer declined: closed without a revival.
    void decline();

    bool canAfford() const { return _balance >= _price; }
    engine::Widget* getGemButton() const { return _gemButton; }
    engine::Widget* getWatchButton() const { return _watchButton; }

private:
    friend class BaseLayer;
    SaveMeLayer() = default;
    void onVideoWatched(float amount);
    // Pops this pop-up when it is the top screen; false when it was not.
    bool close();

    engine::Widget* _gemButton = nullptr;
    engine::Widget* _watchButton = nullptr;
    int _balance = 0;
    int _price = 0;
    bool _closed = false;
};

}  // namespace vellmoor
