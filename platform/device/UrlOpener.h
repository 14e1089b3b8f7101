#pragma once

#include <string>
#include <vector>

namespace platform {

// Addresses the game may hand to the desktop: "http://", "https://" and
// "market://" ones (scheme case ignored), with no control characters or
// blanks, no leading '-' (never read as an option) and at most 2048 bytes.
bool isAllowedUrl(const std::string& url);
// The scheme before "://", lower case; "" when there is none.
std::string urlScheme(const std::string& url);

// Starts the desktop's opener ("xdg-open" by default) on the address without
// a shell: fork, then execvp of the opener with the address as its only
// argument. The opener is detached (no zombie is left) and not waited for.
// False when the address is not allowed or the opener could not be started.
bool openWithDesktopOpener(const std::string& url, const std::string& opener = "xdg-open");

// Whether the desktop has an application registered for the scheme, from
// the freedesktop association files (mimeapps.list, mimeinfo.cache) of the
// given folders. http and https always have one.
bool hasSchemeHandler(const std::string& scheme, const std::vector<std::string>& applicationFolders);
// $XDG_CONFIG_HOME (or ~/.config), ~/.local/share/applications,
// /usr/local/share/applications and /usr/share/applications.
std::vector<std::string> desktopApplicationFolders();

}  // namespace platform
