#pragma once

#include <string>

#include "platform/device/DeviceServices.h"

namespace desktop {

// The device services of a desktop: the screen saver is held off while the
// game wants the screen on, URLs open in the desktop's browser, the language
// is the user's first preferred locale. A desktop has nothing to vibrate.
class DesktopDeviceServices : public platform::DeviceServices {
public:
    void keepScreenOn(bool on) override;
    void vibrate(int milliseconds) override;
    void openUrl(const std::string& url) override;
    std::string deviceLanguage() const override;
};

}  // namespace desktop
