#pragma once

#include <string>

namespace platform {

// What the game asks of the device it runs on.
class DeviceServices {
public:
    virtual ~DeviceServices() = default;

    // Keeps the display from dimming and locking while on is true.
    virtual void keepScreenOn(bool on) = 0;
    virtual void vibrate(int milliseconds) = 0;
    // Opens a store page or a web page outside the game.
    virtual void openUrl(const std::string& url) = 0;
    // Whether openUrl can hand this address to something that opens it (a
    // store address needs the store's app). Devices that cannot tell say yes.
    virtual bool canOpenUrl(const std::string& url) const
    {
        (void)url;
        return true;
    }
    // The device's language as a lower-case ISO 639-1 code ("en", "de", ...).
    virtual std::string deviceLanguage() const = 0;
};

}  // namespace platform
