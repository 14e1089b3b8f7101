#pragma once

#include <string>

namespace platform {

// The two-letter language code of a POSIX locale name: "ru_RU.UTF-8" -> "ru",
// "pt-BR" -> "pt". "" for null, empty, "C", "POSIX" or a name that does not
// start with two or three letters.
std::string languageOfLocale(const char* locale);

// The language of the user's locale: the first of LC_ALL, LC_MESSAGES and
// LANG that is set and names a language, as POSIX ranks them; "" when none does.
std::string languageFromEnvironment();

}  // namespace platform
