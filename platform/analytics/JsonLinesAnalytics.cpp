#include "platform/analytics/JsonLinesAnalytics.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <fstream>

#include "engine/core/Clock.h"
#include "engine/io/FileUtils.h"

namespace platform {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void writeString(Writer& writer, const std::string& text)
{
    writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

void beginLine(Writer& writer, const char* kind, const std::string& name)
{
    writer.StartObject();
    writer.Key("time");
    writer.Int64(static_cast<std::int64_t>(std::floor(engine::Clock::shared().now())));
    writer.Key("kind");
    writer.String(kind);
    writer.Key("name");
    writeString(writer, name);
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::string filePath) : _filePath(std::move(filePath)) {}

void JsonLinesAnalytics::initialize()
{
    if (_filePath.empty()) _filePath = engine::FileUtils::shared().getWritablePath() + _defaultFileName;
    _initialized = true;
}

void JsonLinesAnalytics::logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters)
{
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    beginLine(writer, "event", name);
    writer.Key("parameters");
    writer.StartObject();
    for (const AnalyticsParameter& parameter : parameters) {
        writeString(writer, parameter.name);
        if (const auto* text = std::get_if<std::string>(&parameter.value)) {
            writeString(writer, *text);
        } else if (const auto* whole = std::get_if<long long>(&parameter.value)) {
            writer.Int64(*whole);
        } else {
            const double number = std::get<double>(parameter.value);
            // JSON has no infinities or NaN.
            if (std::isfinite(number)) {
                writer.Double(number);
            } else {
                writer.Null();
            }
        }
    }
    writer.EndObject();
    writer.EndObject();
    append(buffer.GetString());
}

void JsonLinesAnalytics::setCurrentScreen(const std::string& screenName, const std::string& className)
{
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    beginLine(writer, "screen", screenName);
    writer.Key("class");
    writeString(writer, className);
    writer.EndObject();
    append(buffer.GetString());
}

void JsonLinesAnalytics::setUserProperty(const std::string& name, const std::string& value)
{
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    beginLine(writer, "userProperty", name);
    writer.Key("value");
    writeString(writer, value);
    writer.EndObject();
    append(buffer.GetString());
}

void JsonLinesAnalytics::append(const std::string& line)
{
    if (!_initialized) return;
    std::ofstream out(_filePath, std::ios::app | std::ios::binary);
    if (!out) return;
    out << line << '\n';
}

}  // namespace platform
