#pragma once

#include <string>

#include "platform/device/DeviceServices.h"

namespace platform {

// The device services of a desktop: addresses go to the desktop's opener
// (never through a shell), the language comes from the user's locale. A
// desktop has nothing to vibrate; keeping the screen on is remembered for the
// frontend, which owns the window and its screen saver.
class DesktopDeviceServices : public DeviceServices {
public:
    void keepScreenOn(bool on) override { _screenKeptOn = on; }
    void vibrate(int milliseconds) override { (void)milliseconds; }
    void openUrl(const std::string& url) override;
    // Allowed addresses whose scheme has a registered application.
    bool canOpenUrl(const std::string& url) const override;
    std::string deviceLanguage() const override;

    bool isScreenKeptOn() const { return _screenKeptOn; }

private:
    bool _screenKeptOn = false;
};

}  // namespace platform
