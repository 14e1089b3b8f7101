#pragma once

#include <string>

#include "game/ui/BaseLayer.h"

namespace vellmoor {

// The wait overlay shown while a rewarded video is being started: a spinning
// "waiting.png" at the window's centre. After five seconds it pops whatever
// screen is on top, so a video that never answers cannot leave it up; while
// a rewarded video is on screen it stays (the video's end takes it away), so
// the screen that asked for the video is never uncovered under it.
class WaitingLayer : public BaseLayer {
public:
    static constexpr const char* _sceneName = "Waiting";
    static constexpr const char* _imageFile = "waiting.png";
    static constexpr const char* _timerKey = "waiting";
    static constexpr float _lifeTime = 5.0f;
    // How often an overlay kept up by a video on screen looks again.
    static constexpr float _recheckTime = 1.0f;
    static constexpr float _degreesPerSecond = 360.0f;

    static engine::RefPtr<WaitingLayer> create() { return BaseLayer::create<WaitingLayer>(); }

    std::string getSceneName() const override { return _sceneName; }
    bool isPopup() const override { return true; }
    bool isBannerEnabled() const override { return false; }
    bool init() override;

private:
    friend class BaseLayer;
    WaitingLayer() = default;
    void expire();
};

}  // namespace vellmoor
