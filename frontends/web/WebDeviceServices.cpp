/*
 * Carries the device calls over to the browser through small inline scripts. Features a browser
 * may lack are tested first, so the call does nothing there. Strings cross as UTF-8 in the
 * module's memory.
 */
#include "frontends/web/WebDeviceServices.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/device/DeviceLocale.h"
#include "platform/device/UrlOpener.h"

namespace web {

namespace {

// clang-format off
EM_JS(void, pageKeepScreenOn, (int on), {
    if (!navigator.wakeLock) return;
    if (on) {
        // The lock arrives later through a promise and is kept on Module for the release. The
        // empty handler swallows a refusal, leaving the screen's behaviour as it was.
        navigator.wakeLock.request("screen").then(function (lock) { Module.vellmoorWakeLock = lock; },
                                                  function () {});
    } else if (Module.vellmoorWakeLock) {
        Module.vellmoorWakeLock.release();
        Module.vellmoorWakeLock = null;
    }
});

EM_JS(void, pageVibrate, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});

EM_JS(void, pageOpen, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
});

// Returns a buffer from malloc that the caller must free. The extra byte holds the terminator,
// which lengthBytesUTF8 leaves out.
EM_JS(char*, pageLanguage, (), {
    var language = navigator.language || "";
    var size = lengthBytesUTF8(language) + 1;
    var text = _malloc(size);
    stringToUTF8(language, text, size);
    return text;
});
// clang-format on

}  // namespace

void WebDeviceServices::keepScreenOn(bool on) { pageKeepScreenOn(on ? 1 : 0); }

void WebDeviceServices::vibrate(int milliseconds) { pageVibrate(milliseconds); }

void WebDeviceServices::openUrl(const std::string& url)
{
    if (platform::isAllowedUrl(url)) pageOpen(url.c_str());
}

std::string WebDeviceServices::deviceLanguage() const
{
    char* language = pageLanguage();
    // The result is held in a string of its own before the buffer is freed.
    const std::string code = platform::languageOfLocale(language);
    free(language);
    return code;
}

}  // namespace web
