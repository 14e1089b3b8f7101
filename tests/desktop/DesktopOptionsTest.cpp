/*
 * Passes argument lists, without a program name, to parseDesktopOptions and checks the result,
 * which carries both the options and an error text that is empty on success. Accepted lists are
 * judged by the option values. Refused ones are judged only by the error not being empty, so its
 * wording can change freely. The last test searches the usage text instead. The tests share no
 * state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/desktop/DesktopOptions.h"

namespace {

using desktop::parseDesktopOptions;

TEST(DesktopOptions, DefaultsOpenTheGameInA1280By720Window)
{
    const auto parsed = parseDesktopOptions({});
    // An empty command line is valid, not a request for the usage text.
    ASSERT_TRUE(parsed.error.empty());
    EXPECT_EQ(parsed.options.width, 1280);
    EXPECT_EQ(parsed.options.height, 720);
    EXPECT_FALSE(parsed.options.fullscreen);
    EXPECT_TRUE(parsed.options.screenshot.empty());
    EXPECT_FALSE(parsed.options.wantsBattle());
    EXPECT_FALSE(parsed.options.debugKeys);  // a player never wins at a key press
    // Automatic is what holds when no renderer is named.
    EXPECT_EQ(parsed.options.renderer, desktop::RendererChoice::Automatic);
}

TEST(DesktopOptions, RendererByName)
{
    // Names match in lower case only; "GL" is among the refused command lines below.
    for (const auto& [text, value] : std::vector<std::pair<std::string, desktop::RendererChoice>>{
             {"gl", desktop::RendererChoice::Gl}, {"software", desktop::RendererChoice::Software}}) {
        const auto parsed = parseDesktopOptions({"--renderer", text});
        ASSERT_TRUE(parsed.error.empty()) << text;
        EXPECT_EQ(parsed.options.renderer, value) << text;
    }
}

TEST(DesktopOptions, ReadsEveryOption)
{
    // Both spellings are mixed on purpose: "--width=800" carries its value after an equals sign,
    // "--height" takes the next argument. "--screenshot" must stay in this list, since "--script"
    // is refused without it, and "--probe" must stay for "--probe-every".
    const auto parsed = parseDesktopOptions({"--content",
                                             "/c",
                                             "--width=800",
                                             "--height",
                                             "600",
                                             "--fullscreen",
                                             "--zone",
                                             "2",
                                             "--stage",
                                             "5",
                                             "--difficulty",
                                             "insane",
                                             "--hero",
                                             "mage",
                                             "--ally",
                                             "ally-tanker",
                                             "--seed",
                                             "4294967295",
                                             "--debug-boxes",
                                             "--screenshot",
                                             "out.png",
                                             "--frames",
                                             "30",
                                             "--bot",
                                             "--probe",
                                             "p.txt",
                                             "--probe-node",
                                             "a",
                                             "--probe-node",
                                             "b",
                                             "--probe-every",
                                             "4",
                                             "--data",
                                             "/d",
                                             "--debug-keys",
                                             "--script",
                                             "s.txt"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    const auto& o = parsed.options;
    EXPECT_EQ(o.contentDir, "/c");
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.battle.zone, 2);
    EXPECT_EQ(o.battle.stage, 5);
    // The name "insane" is stored as its number, 2.
    EXPECT_EQ(o.battle.difficulty, 2);
    EXPECT_EQ(o.battle.hero, vellmoor::PlayerType::Mage);
    // The ally is kept as a plain int, hence the cast; on the command line its name carries the
    // prefix "ally-".
    EXPECT_EQ(o.battle.ally, static_cast<int>(vellmoor::AllyType::Tanker));
    // The largest 32-bit unsigned value, 2^32 - 1. One more is refused below, so the seed must not
    // pass through a signed 32-bit type.
    EXPECT_EQ(o.battle.seed, 4294967295u);
    EXPECT_TRUE(o.debugBoxes);
    EXPECT_TRUE(o.debugKeys);
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.frames, 30);
    EXPECT_TRUE(o.bot);
    EXPECT_EQ(o.probe, "p.txt");
    // A repeated "--probe-node" adds to the list in the order given instead of replacing the
    // earlier name.
    EXPECT_EQ(o.probeNodes, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(o.probeEvery, 4);
    EXPECT_TRUE(o.wantsBattle());
}

TEST(DesktopOptions, DifficultyByNameOrNumber)
{
    // Names and numbers lead to the same values, 0 to 2; "3" is refused below.
    for (const auto& [text, value] :
         std::vector<std::pair<std::string, int>>{{"easy", 0}, {"hard", 1}, {"insane", 2}, {"0", 0}, {"2", 2}}) {
        const auto parsed = parseDesktopOptions({"--difficulty", text});
        ASSERT_TRUE(parsed.error.empty()) << text;
        EXPECT_EQ(parsed.options.battle.difficulty, value) << text;
    }
}

TEST(DesktopOptions, RefusesBadCommandLines)
{
    // Each list should break one rule, so that the refusal can have only one cause. A value must
    // be present and not empty, be a number to its last character ("1x" fails) and lie in range: a
    // width of 10 is too small and seed 4294967296 is one past the largest. A switch such as
    // "--fullscreen" takes no value, and a word that is neither an option nor a value is refused.
    // The "--probe-every 0" case supplies the screenshot and probe files so that only the zero is
    // at fault.
    const std::vector<std::vector<std::string>> cases = {
        {"--width"},
        {"--width", "wide"},
        {"--width", "10"},
        {"--height", "-5"},
        {"--frames", "0"},
        {"--frames", "1x"},
        {"--zone", "0"},
        {"--stage", "0"},
        {"--seed", "-1"},
        {"--seed", "4294967296"},
        {"--difficulty", "3"},
        {"--difficulty", "medium"},
        {"--hero", "knight"},
        {"--hero", "5"},
        {"--ally", "ally-knight"},
        {"--screenshot"},
        {"--content", ""},
        {"--fullscreen=yes"},
        {"--renderer"},
        {"--renderer", "vulkan"},
        {"--renderer", "GL"},
        {"--nonsense"},
        {"extra"},
        {"--debug-keys=yes"},
        {"--script", "s.txt"},  // a script runs only in screenshot mode
        {"--screenshot", "a.png", "--probe", "p", "--probe-every", "0"},
        {"--screenshot", "a.png", "--probe-every", "4"},  // probes need a probe file
    };
    for (const auto& args : cases) {
        const auto parsed = parseDesktopOptions(args);
        // The message names just the first argument, so cases for the same option look alike in a
        // failure. front() also needs every list to have an entry; an empty one would be accepted
        // by the parser anyway.
        EXPECT_FALSE(parsed.error.empty()) << args.front();
    }
}

TEST(DesktopOptions, UsageNamesTheScreenshotMode)
{
    const std::string usage = desktop::desktopUsage();
    // Each option is searched for together with its placeholder, so renaming FILE, N or DIR or
    // changing the spacing in the usage text fails here. The list is a selection, not every
    // option.
    for (const char* option : {"--screenshot FILE", "--frames N", "--bot", "--debug-boxes", "--debug-keys",
                               "--script FILE", "--content DIR", "--probe-every N"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
