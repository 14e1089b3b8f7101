/*
 * Checks how a language code is taken from a locale name and from the process environment. The
 * first test is a plain table of names and expected codes. The second changes real environment
 * variables step by step, each step building on the last, so it holds a LocaleEnvironment that
 * clears them first and restores them at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/device/DeviceLocale.h"

namespace {

TEST(DeviceLocaleTest, LanguageOfALocaleName)
{
    struct Case {
        const char* locale;
        const char* code;
    };
    // Two or three letters before a separator or the end make a code, lower-cased. One letter,
    // longer words and anything with digits give an empty string.
    const Case cases[] = {
        {"ru_RU.UTF-8", "ru"}, {"de_DE", "de"}, {"pt-BR", "pt"}, {"fr", "fr"},    {"JA_JP", "ja"}, {"sr@latin", "sr"},
        {"fil_PH", "fil"},     {"C", ""},       {"POSIX", ""},   {"C.UTF-8", ""}, {"", ""},        {"e", ""},
        {"english", ""},       {"1234", ""},    {"en1", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::languageOfLocale(c.locale), c.code) << c.locale;
    EXPECT_EQ(platform::languageOfLocale(nullptr), "");
}

// Sets the three variables for one test and puts them back.
class LocaleEnvironment {
public:
    LocaleEnvironment()
    {
        for (int i = 0; i < 3; ++i) {
            // The value is copied before unsetenv, as the pointer from getenv may not survive a
            // change to the environment.
            if (const char* value = std::getenv(_names[i])) _saved[i] = value;
            unsetenv(_names[i]);
        }
    }
    ~LocaleEnvironment()
    {
        for (int i = 0; i < 3; ++i) {
            // An empty optional means the variable was not set at all, which differs from being
            // set to an empty string.
            if (_saved[i]) {
                setenv(_names[i], _saved[i]->c_str(), 1);
            } else {
                unsetenv(_names[i]);
            }
        }
    }

private:
    static constexpr const char* _names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> _saved[3];
};

TEST(DeviceLocaleTest, EnvironmentIsReadInPosixOrder)
{
    LocaleEnvironment environment;
    EXPECT_EQ(platform::languageFromEnvironment(), "");
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(platform::languageFromEnvironment(), "de");
    setenv("LC_MESSAGES", "ru_RU.UTF-8", 1);
    EXPECT_EQ(platform::languageFromEnvironment(), "ru");
    // A "C" locale in the strongest variable gives no language; it does not fall through to the
    // "ru" still set in LC_MESSAGES.
    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(platform::languageFromEnvironment(), "");
    setenv("LC_ALL", "", 1);  // empty counts as unset
    EXPECT_EQ(platform::languageFromEnvironment(), "ru");
}

}  // namespace
