#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "game/ui/BaseLayer.h"

namespace vellmoor {

class LoadingLayer;

// The first screen of every run: the title art, the menu resources loading
// behind a progress bar, then a touch anywhere leads on.
class StartLayer : public BaseLayer {
public:
    static constexpr const char* _sceneName = "Start";
    static constexpr const char* _loadingName = "loadingLayer";
    static constexpr const char* _barKey = "updateLoadingBar";
    // How much of the title must show across (the heroes at both sides).
    static constexpr float _titleWidth = 1100.0f;
    static constexpr float _barMargin = 10.0f;

    static engine::RefPtr<StartLayer> create();

    std::string getSceneName() const override { return _sceneName; }
    bool isPopup() const override { return false; }
    bool isBannerEnabled() const override { return true; }
    bool init() override;

    // false: the loading view (bar shown); true: the touch-to-start view.
    void showOrHide(bool show);
    void updateLoadingBar(float progress);
    bool isLoaded() const { return _loaded; }

private:
    friend class BaseLayer;
    StartLayer() = default;
    void onLoaded();
    void onTouched();

    bool _loaded = false;
};

}  // namespace vellmoor
