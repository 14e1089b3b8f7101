/*
 * Checks that a pattern's %d and %s are filled in order from a list of numbers and texts, that %%
 * becomes one percent sign, and that whatever cannot be filled stays as written.
 */
#include "game/services/TextFormat.h"

#include <gtest/gtest.h>

namespace vellmoor {
namespace {

TEST(TextFormatTest, FillsConversionsInOrderAndLeavesTheRest)
{
    struct Case {
        const char* pattern;
        std::vector<TextFormat::Arg> args;
        const char* expected;
    };
    // Too few arguments leave the later conversions in place, and an argument without a conversion
    // is ignored.
    const Case cases[] = {
        {"Day %d: you received %d %s!", {2LL, 500LL, std::string("Gold")}, "Day 2: you received 500 Gold!"},
        {"Damage: %d%% > %d%%", {100LL, 110LL}, "Damage: 100% > 110%"},
        {"%s takes text or a number: %s", {std::string("a"), 7LL}, "a takes text or a number: 7"},
        {"Missing %d and %s", {1LL}, "Missing 1 and %s"},
        {"No conversion %x %", {1LL}, "No conversion %x %"},
        {"", {}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TextFormat::format(c.pattern, c.args), c.expected) << c.pattern;
}

}  // namespace
}  // namespace vellmoor
