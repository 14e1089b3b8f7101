/*
 * Hands addresses and language questions to free functions; an address counts as openable only
 * when it is allowed and its scheme has a registered handler.
 */
#include "platform/device/DesktopDeviceServices.h"

#include "platform/device/DeviceLocale.h"
#include "platform/device/UrlOpener.h"

namespace platform {

void DesktopDeviceServices::openUrl(const std::string& url) { openWithDesktopOpener(url); }

bool DesktopDeviceServices::canOpenUrl(const std::string& url) const
{
    return isAllowedUrl(url) && hasSchemeHandler(urlScheme(url), desktopApplicationFolders());
}

std::string DesktopDeviceServices::deviceLanguage() const { return languageFromEnvironment(); }

}  // namespace platform
