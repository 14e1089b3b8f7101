#include "platform/device/DeviceLocale.h"

#include <cctype>
#include <cstdlib>

namespace platform {

std::string languageOfLocale(const char* locale)
{
    if (!locale) return "";
    std::string code;
    const char* p = locale;
    for (; *p && std::isalpha(static_cast<unsigned char>(*p)); ++p) {
        if (code.size() == 3) return "";
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*p))));
    }
    if (code.size() < 2) return "";
    // After the letters: the end, a territory, a codeset or a modifier.
    if (*p && *p != '_' && *p != '-' && *p != '.' && *p != '@') return "";
    if (code == "posix") return "";
    return code;
}

std::string languageFromEnvironment()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        // A set variable decides, even when it names no language ("C").
        return languageOfLocale(value);
    }
    return "";
}

}  // namespace platform
