#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "game/ui/BaseLayer.h"

namespace engine {
class Widget;
}

namespace vellmoor {

// The prompt asking the player to rate the game, built from the "RateDialog"
// description ("popupNode" holding the buttons "dislike", "later", "rate" and
// the label "msg"). The remembering form stores the answer under a key of
// the key-value store: 0 once rated (the prompt then never shows again).
class RateDialogLayer : public BaseLayer {
public:
    using Action = std::function<void()>;

    static constexpr const char* _sceneName = "RateDialog";
    // The key and values the game uses.
    static constexpr const char* _rateKey = "KEY_RATE_ME";
    static constexpr int _ratedValue = 0;
    static constexpr int _laterValue = 1;
    static constexpr int _dislikeValue = 2;
    static constexpr int _unanswered = -1;
    static constexpr float _rateDelay = 0.5f;
    static constexpr const char* _rateTimerKey = "rate";

    // None when the answer stored under key (default defaultValue) is 0.
    static engine::RefPtr<RateDialogLayer> create(const std::string& key, int laterValue, int dislikeValue,
                                                  int defaultValue);
    // The same prompt without remembering the answer.
    static engine::RefPtr<RateDialogLayer> create();
    // The game's prompt (create(_rateKey, 1, 2, -1)) pushed over the current
    // screens; none when the player has rated already.
    static engine::RefPtr<RateDialogLayer> show();

    // Wires the three buttons: dislike and later run their action and pop the
    // prompt; rate runs its action, then after 0.5 s opens the store page and
    // pops the prompt.
    void initDialog(Action onLater, Action onDislike, Action onRate);

    std::string getSceneName() const override { return _sceneName; }
    bool isPopup() const override { return true; }
    bool isBannerEnabled() const override { return true; }

private:
    friend class BaseLayer;
    RateDialogLayer() = default;
    void close();
};

}  // namespace vellmoor
