#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "platform/analytics/JsonLinesAnalytics.h"
#include "tests/support/TestEngine.h"

namespace {

std::vector<std::string> readLines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(JsonLinesAnalyticsTest, EachCallAppendsOneJsonObjectToTheFileInTheDataFolder)
{
    vtest::HeadlessEngine engine;
    platform::JsonLinesAnalytics analytics;
    analytics.logEvent("before_start", {});
    analytics.initialize();
    EXPECT_EQ(analytics.filePath(), engine.tempDir() + "/analytics.jsonl");
    analytics.logEvent("spend_virtual_currency", {{"item_name", std::string("say \"hi\"\n")},
                                                  {"value", 30LL},
                                                  {"ratio", 0.5}});
    analytics.setCurrentScreen("Main", "");
    analytics.setUserProperty("current_level", "3");

    const std::vector<std::string> lines = readLines(analytics.filePath());
    ASSERT_EQ(lines.size(), 3u);
    std::vector<rapidjson::Document> docs(3);
    for (std::size_t i = 0; i < 3; ++i) {
        docs[i].Parse(lines[i].c_str());
        ASSERT_FALSE(docs[i].HasParseError()) << lines[i];
        EXPECT_EQ(docs[i]["time"].GetInt64(), static_cast<std::int64_t>(vtest::HeadlessEngine::_defaultTime));
    }
    EXPECT_STREQ(docs[0]["kind"].GetString(), "event");
    EXPECT_STREQ(docs[0]["name"].GetString(), "spend_virtual_currency");
    const auto& parameters = docs[0]["parameters"];
    EXPECT_STREQ(parameters["item_name"].GetString(), "say \"hi\"\n");
    EXPECT_EQ(parameters["value"].GetInt64(), 30);
    EXPECT_DOUBLE_EQ(parameters["ratio"].GetDouble(), 0.5);
    EXPECT_STREQ(docs[1]["kind"].GetString(), "screen");
    EXPECT_STREQ(docs[1]["name"].GetString(), "Main");
    EXPECT_STREQ(docs[1]["class"].GetString(), "");
    EXPECT_STREQ(docs[2]["kind"].GetString(), "userProperty");
    EXPECT_STREQ(docs[2]["value"].GetString(), "3");

    // A second service on the same file appends.
    platform::JsonLinesAnalytics again;
    again.initialize();
    again.logEvent("tutorial_begin", {});
    EXPECT_EQ(readLines(analytics.filePath()).size(), 4u);
}

TEST(JsonLinesAnalyticsTest, UnwritableFileLosesTheLineQuietly)
{
    vtest::HeadlessEngine engine;
    platform::JsonLinesAnalytics analytics(engine.tempDir() + "/no-such-folder/analytics.jsonl");
    analytics.initialize();
    analytics.logEvent("tutorial_begin", {});
    EXPECT_TRUE(readLines(analytics.filePath()).empty());
}

}  // namespace
