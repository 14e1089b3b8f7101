#pragma once

#include <string>

#include "platform/device/DeviceServices.h"

namespace web {

// The device services of a browser page: addresses open in a new tab (only
// those the allow-list passes), the language is navigator.language through
// the game's one locale parser, vibrations go to navigator.vibrate where
// the browser has it, and keeping the screen on asks for a screen wake lock.
class WebDeviceServices : public platform::DeviceServices {
public:
    void keepScreenOn(bool on) override;
    void vibrate(int milliseconds) override;
    void openUrl(const std::string& url) override;
    std::string deviceLanguage() const override;
};

}  // namespace web
