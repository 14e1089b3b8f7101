#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "game/ui/BaseLayer.h"

namespace vellmoor {

// The pop-up over a paused battle: music and sound switches, resume (the
// back key too), retry (the same stage afresh), the stage map, and in try and
// tutorial battles only the way out to the menus.
class PauseLayer : public BaseLayer {
public:
    static constexpr const char* _sceneName = "Pause";

    static engine::RefPtr<PauseLayer> create();

    std::string getSceneName() const override { return _sceneName; }
    bool isPopup() const override { return true; }
    bool isBannerEnabled() const override { return true; }
    bool init() override;

    // Try and tutorial battles: only the quit exit besides resume.
    void enableQuitButton();
    // Closes the pop-up and lets the battle go on.
    void resume();

private:
    friend class BaseLayer;
    PauseLayer() = default;
};

}  // namespace vellmoor
