#include "platform/analytics/JsonLinesAnalytics.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <fstream>
#include <string>

#include "engine/core/Clock.h"
#include "engine/io/FileUtils.h"

namespace platform {

namespace {

// Length of the well-formed UTF-8 sequence at text[at], or 0 when there is none.
std::size_t utf8SequenceLength(const std::string& text, std::size_t at)
{
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    const unsigned char second = byte(at + 1);
    if (second < low || second > high) return 0;
    for (std::size_t i = at + 2; i < at + length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

// The text with every byte that is not part of well-formed UTF-8 replaced
// by U+FFFD, so that each line stays valid JSON whatever a name holds.
std::string validUtf8(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8SequenceLength(text, at);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++at;
        } else {
            out.append(text, at, length);
            at += length;
        }
    }
    return out;
}

// A JSON string of the text: quotes, backslashes and control characters
// escaped by the library, badly formed UTF-8 replaced first.
std::string quoted(const std::string& text) { return nlohmann::json(validUtf8(text)).dump(); }

// The start of a line's object, up to its last member (callers add their
// own members and the closing brace).
std::string beginLine(const char* kind, const std::string& name)
{
    const auto time = static_cast<std::int64_t>(std::floor(engine::Clock::shared().now()));
    return "{\"time\":" + std::to_string(time) + ",\"kind\":" + quoted(kind) + ",\"name\":" + quoted(name);
}

// Numbers as JSON writes them; JSON has no infinities or NaN.
std::string number(double value) { return std::isfinite(value) ? nlohmann::json(value).dump() : "null"; }

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::string filePath) : _filePath(std::move(filePath)) {}

void JsonLinesAnalytics::initialize()
{
    if (_filePath.empty()) _filePath = engine::FileUtils::shared().getWritablePath() + _defaultFileName;
    _initialized = true;
}

void JsonLinesAnalytics::logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters)
{
    // Written member by member: parameters keep their order, repeated names included.
    std::string line = beginLine("event", name) + ",\"parameters\":{";
    bool first = true;
    for (const AnalyticsParameter& parameter : parameters) {
        if (!first) line += ',';
        first = false;
        line += quoted(parameter.name) + ':';
        if (const auto* text = std::get_if<std::string>(&parameter.value)) {
            line += quoted(*text);
        } else if (const auto* whole = std::get_if<long long>(&parameter.value)) {
            line += std::to_string(*whole);
        } else {
            line += number(std::get<double>(parameter.value));
        }
    }
    append(line + "}}");
}

void JsonLinesAnalytics::setCurrentScreen(const std::string& screenName, const std::string& className)
{
    append(beginLine("screen", screenName) + ",\"class\":" + quoted(className) + "}");
}

void JsonLinesAnalytics::setUserProperty(const std::string& name, const std::string& value)
{
    append(beginLine("userProperty", name) + ",\"value\":" + quoted(value) + "}");
}

void JsonLinesAnalytics::append(const std::string& line)
{
    if (!_initialized) return;
    std::ofstream out(_filePath, std::ios::app | std::ios::binary);
    if (!out) return;
    out << line << '\n';
}

}  // namespace platform
