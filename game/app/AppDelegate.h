#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/director/Director.h"

namespace engine {
class Scene;
}
namespace platform {
class DeviceServices;
}

namespace vellmoor {

// Bits of the rendering surface the game asks for.
struct SurfaceAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
};

// The application object: the engine calls it at five moments of the app's
// life. It fixes the design resolution, registers the resource folders, loads
// every table of the game in one fixed order and starts the frame loop.
class AppDelegate {
public:
    static constexpr const char* _viewName = "Vellmoor2";
    static constexpr float _frameInterval = 1.0f / 60.0f;
    static constexpr float _designWidth = 1280.0f;
    static constexpr float _designHeight = 720.0f;
    // Frames wider than this (width / height, single precision, strictly)
    // show the whole design area; others keep the design width.
    static constexpr float _wideRatio = 1.8f;
    static constexpr const char* _onlineGiftStartKey = "START_ONLINE_GIFT_TIME";

    // One step of the start-up sequence.
    struct StartupStep {
        std::string name;
        std::function<void()> run;
    };

    // device may be null: then nothing is asked of the device.
    explicit AppDelegate(std::shared_ptr<platform::DeviceServices> device = nullptr);
    // Shuts the sound down.
    ~AppDelegate();
    AppDelegate(const AppDelegate&) = delete;
    AppDelegate& operator=(const AppDelegate&) = delete;

    // Before the view exists.
    SurfaceAttributes initSurfaceAttributes() const { return {}; }
    // Runs the start-up sequence and returns true. A packaging error in the
    // shipped content throws engine::ContentError naming the file and key;
    // start-up stops there.
    bool applicationDidFinishLaunching();
    // Stops the frame loop and hides the banner.
    void applicationDidEnterBackground();
    // Restarts the frame loop; the banner comes back if the top screen wants it.
    void applicationWillEnterForeground();

    // The whole start-up sequence, in order.
    std::vector<StartupStep> startupSteps();

    // The screen-fit rule of a frame of that size in pixels.
    static engine::ResolutionPolicy chooseResolutionPolicy(const engine::Size& frameSize);
    // The resource search paths, in the order they are added.
    static const std::vector<std::string>& getSearchPaths();

    platform::DeviceServices* getDeviceServices() const { return _device.get(); }
    // The root scene made at start-up (null before).
    engine::Scene* getScene() const { return _scene.get(); }

private:
    std::shared_ptr<platform::DeviceServices> _device;
    engine::Size _frameSize;
    engine::RefPtr<engine::Scene> _scene;
};

}  // namespace vellmoor
