/*
 * Carries out the device requests through SDL calls, and finds the language by trying SDL's first
 * preferred locale, then the locale environment variables, then "en".
 */
#include "frontends/desktop/DesktopDeviceServices.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

namespace desktop {

namespace {

// "de_DE.UTF-8" -> "de"; "" when the text does not start with two letters.
std::string languageCode(const char* locale)
{
    if (!locale) return "";
    std::string code;
    // Stops after three letters or at the first non-letter, so "fil_PH" gives "fil", while "C" is
    // too short and gives "".
    for (const char* p = locale; *p && std::isalpha(static_cast<unsigned char>(*p)) && code.size() < 3; ++p) {
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*p))));
    }
    return code.size() >= 2 ? code : "";
}

}  // namespace

void DesktopDeviceServices::keepScreenOn(bool on)
{
    if (on) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

void DesktopDeviceServices::vibrate(int) {}

void DesktopDeviceServices::openUrl(const std::string& url)
{
    if (!url.empty()) SDL_OpenURL(url.c_str());
}

std::string DesktopDeviceServices::deviceLanguage() const
{
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // The code is copied into its own string, so it outlives the freeing of the list.
        const std::string code = languageCode(locales[0].language);
        SDL_free(locales);
        if (!code.empty() && code != "c") return code;
    }
    // An unset variable gives "", which moves on to the next name.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string code = languageCode(std::getenv(name));
        if (!code.empty()) return code;
    }
    return "en";
}

}  // namespace desktop
