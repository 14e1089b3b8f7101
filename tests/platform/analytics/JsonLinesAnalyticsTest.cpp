/*
 * Runs the JSON-lines analytics service against a real file in a temporary folder and reads the
 * file back to see what was written. Each test boots a headless engine first, because that gives
 * the service its folder and a fixed clock, then logs through the service and passes the lines to
 * readLines, parsed and member. The cases cover the shape of the three record kinds, appending by
 * a second service, hostile text in names and values, and a path that cannot be opened.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/io/JsonDocument.h"
#include "platform/analytics/JsonLinesAnalytics.h"
#include "tests/support/TestEngine.h"

namespace {

// The line parsed as strict JSON (UTF-8 checked); fails the test when it is not.
engine::JsonValue parsed(const std::string& line)
{
    // A parse failure is recorded with EXPECT, so the caller goes on with whatever doc holds; the
    // message shows the raw line and the parser's reason.
    engine::JsonValue doc;
    engine::JsonParseError error;
    EXPECT_TRUE(engine::parseJson(line, doc, error)) << line << ": " << error.reason;
    return doc;
}

// The result is a reference into the object passed in, so that object must outlive it. An absent
// name yields the shared static value, which is why it is static: a local one would dangle.
const engine::JsonValue& member(const engine::JsonValue& object, const char* name)
{
    static const engine::JsonValue none;
    const auto found = object.FindMember(name);
    return found == object.MemberEnd() ? none : found->value;
}

std::vector<std::string> readLines(const std::string& path)
{
    // A file that cannot be opened leaves the stream failed, so the loop never runs and the result
    // is empty. The unwritable-file test relies on this.
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(JsonLinesAnalyticsTest, EachCallAppendsOneJsonObjectToTheFileInTheDataFolder)
{
    vtest::HeadlessEngine engine;
    platform::JsonLinesAnalytics analytics;
    // Logged before initialize, so it must leave no trace: the three lines expected below are the
    // three calls made after it.
    analytics.logEvent("before_start", {});
    analytics.initialize();
    EXPECT_EQ(analytics.filePath(), engine.tempDir() + "/analytics.jsonl");
    analytics.logEvent("spend_virtual_currency",
                       {{"item_name", std::string("say \"hi\"\n")}, {"value", 30LL}, {"ratio", 0.5}});
    analytics.setCurrentScreen("Main", "");
    analytics.setUserProperty("current_level", "3");

    const std::vector<std::string> lines = readLines(analytics.filePath());
    ASSERT_EQ(lines.size(), 3u);
    std::vector<engine::JsonValue> docs;
    for (std::size_t i = 0; i < 3; ++i) {
        docs.push_back(parsed(lines[i]));
        EXPECT_EQ(member(docs[i], "time").GetInt64(), static_cast<std::int64_t>(vtest::HeadlessEngine::_defaultTime));
    }
    EXPECT_STREQ(member(docs[0], "kind").GetString(), "event");
    EXPECT_STREQ(member(docs[0], "name").GetString(), "spend_virtual_currency");
    const auto& parameters = member(docs[0], "parameters");
    EXPECT_STREQ(member(parameters, "item_name").GetString(), "say \"hi\"\n");
    EXPECT_EQ(member(parameters, "value").GetInt64(), 30);
    EXPECT_DOUBLE_EQ(member(parameters, "ratio").GetDouble(), 0.5);
    EXPECT_STREQ(member(docs[1], "kind").GetString(), "screen");
    EXPECT_STREQ(member(docs[1], "name").GetString(), "Main");
    EXPECT_STREQ(member(docs[1], "class").GetString(), "");
    EXPECT_STREQ(member(docs[2], "kind").GetString(), "userProperty");
    EXPECT_STREQ(member(docs[2], "value").GetString(), "3");

    // A second service on the same file appends.
    platform::JsonLinesAnalytics again;
    again.initialize();
    again.logEvent("tutorial_begin", {});
    EXPECT_EQ(readLines(analytics.filePath()).size(), 4u);
}

TEST(JsonLinesAnalyticsTest, EveryLineIsStrictJsonWhateverTheNamesAndValuesHold)
{
    struct Case {
        std::string text;
        std::string written;  // as read back
    };
    const std::string replacement = "\xEF\xBF\xBD";
    // Malformed UTF-8 costs one replacement character per bad byte, not one per broken sequence:
    // the cut E2 82 gives two, the surrogate ED A0 80 three, the overlong C0 AF two. The text with
    // a nul inside is built with its length, 10, because a plain literal would stop at the nul.
    const Case cases[] = {
        {"plain", "plain"},
        {"quote \" back\\slash", "quote \" back\\slash"},
        {"tab\tline\nbell\x07", "tab\tline\nbell\x07"},
        {std::string("nul\0inside", 10), std::string("nul\0inside", 10)},
        {"\xD0\x9C\xD0\xB0\xD0\xB3", "\xD0\x9C\xD0\xB0\xD0\xB3"},  // well-formed UTF-8 is kept
        {"bad\xFF"
         "byte",
         "bad" + replacement + "byte"},
        {"cut\xE2\x82", "cut" + replacement + replacement},
        {"surrogate\xED\xA0\x80", "surrogate" + replacement + replacement + replacement},
        {"overlong\xC0\xAF", "overlong" + replacement + replacement},
    };
    for (const Case& c : cases) {
        // A new engine for each case means a new temporary folder, so the file starts empty and
        // holds exactly three lines.
        vtest::HeadlessEngine engine;
        platform::JsonLinesAnalytics analytics;
        analytics.initialize();
        analytics.logEvent(c.text, {{c.text, c.text}});
        analytics.setCurrentScreen(c.text, c.text);
        analytics.setUserProperty(c.text, c.text);
        const std::vector<std::string> lines = readLines(analytics.filePath());
        ASSERT_EQ(lines.size(), 3u) << c.text;
        for (const std::string& line : lines) {
            const engine::JsonValue doc = parsed(line);
            const auto& name = member(doc, "name");
            // Built from pointer and length so that the nul inside one case is compared too,
            // instead of ending the string early.
            EXPECT_EQ(std::string(name.GetString(), name.GetStringLength()), c.written) << line;
        }
        // The first line is the event, the only one of the three calls given a parameter. Its
        // parameter uses the text as both name and value, so both positions are checked.
        const engine::JsonValue event = parsed(lines[0]);
        const auto& parameters = member(event, "parameters");
        ASSERT_EQ(parameters.MemberCount(), 1u);
        const auto& member = *parameters.MemberBegin();
        EXPECT_EQ(std::string(member.name.GetString(), member.name.GetStringLength()), c.written);
        EXPECT_EQ(std::string(member.value.GetString(), member.value.GetStringLength()), c.written);
    }
}

TEST(JsonLinesAnalyticsTest, UnwritableFileLosesTheLineQuietly)
{
    vtest::HeadlessEngine engine;
    // The parent folder does not exist, so the file cannot be created; the calls must still return
    // normally.
    platform::JsonLinesAnalytics analytics(engine.tempDir() + "/no-such-folder/analytics.jsonl");
    analytics.initialize();
    analytics.logEvent("tutorial_begin", {});
    EXPECT_TRUE(readLines(analytics.filePath()).empty());
}

}  // namespace
