#pragma once

#include <string>
#include <utility>

#include "platform/device/DeviceServices.h"

namespace platform {

// A device that does nothing, for headless runs; it remembers what it was
// asked so that tests can look.
class NullDeviceServices : public DeviceServices {
public:
    explicit NullDeviceServices(std::string language = "en") : _language(std::move(language)) {}

    void keepScreenOn(bool on) override { _screenKeptOn = on; }
    void vibrate(int milliseconds) override { _lastVibration = milliseconds; }
    void openUrl(const std::string& url) override { _lastUrl = url; }
    std::string deviceLanguage() const override { return _language; }

    bool isScreenKeptOn() const { return _screenKeptOn; }
    int lastVibration() const { return _lastVibration; }
    const std::string& lastUrl() const { return _lastUrl; }

private:
    std::string _language;
    bool _screenKeptOn = false;
    int _lastVibration = 0;
    std::string _lastUrl;
};

}  // namespace platform
