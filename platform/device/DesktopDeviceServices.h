#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/device/DeviceServices.h"

namespace platform {

// The device services of a desktop: addresses go to the desktop's opener
// (never through a shell, only allowed ones), the language comes from the
// user's locale. A desktop has nothing to vibrate: a vibration asked for is
// handed to the vibration recorder (the frontend logs it); keeping the screen on is
// remembered and handed to the frontend's screen keeper, since the frontend
// owns the window and its screen saver.
class DesktopDeviceServices : public DeviceServices {
public:
    using ScreenKeeper = std::function<void(bool on)>;

    explicit DesktopDeviceServices(ScreenKeeper screenKeeper = {}) : _screenKeeper(std::move(screenKeeper)) {}

    void keepScreenOn(bool on) override
    {
        _screenKeptOn = on;
        if (_screenKeeper) _screenKeeper(on);
    }
    void vibrate(int milliseconds) override
    {
        if (_vibrationRecorder) _vibrationRecorder(milliseconds);
    }
    void setVibrationRecorder(std::function<void(int milliseconds)> recorder)
    {
        _vibrationRecorder = std::move(recorder);
    }
    void openUrl(const std::string& url) override;
    // Allowed addresses whose scheme has a registered application.
    bool canOpenUrl(const std::string& url) const override;
    std::string deviceLanguage() const override;

    bool isScreenKeptOn() const { return _screenKeptOn; }

private:
    ScreenKeeper _screenKeeper;
    std::function<void(int milliseconds)> _vibrationRecorder;
    bool _screenKeptOn = false;
};

}  // namespace platform
