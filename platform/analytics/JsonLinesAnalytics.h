#pragma once

#include <string>

#include "platform/analytics/AnalyticsService.h"

namespace platform {

// Analytics of the desktop build: every call appends one JSON object as a
// line to a file ("analytics.jsonl" in the user's data folder by default):
//   {"time":1767268800,"kind":"event","name":"tutorial_begin","parameters":{}}
//   {"time":...,"kind":"screen","name":"Main","class":""}
//   {"time":...,"kind":"userProperty","name":"current_level","value":"3"}
// Nothing is written before initialize(). A file that cannot be opened loses
// the line; the game goes on.
class JsonLinesAnalytics : public AnalyticsService {
public:
    static constexpr const char* _defaultFileName = "analytics.jsonl";

    // Empty: <writable path>/analytics.jsonl, resolved at initialize().
    explicit JsonLinesAnalytics(std::string filePath = "");

    void initialize() override;
    void logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void setCurrentScreen(const std::string& screenName, const std::string& className) override;
    void setUserProperty(const std::string& name, const std::string& value) override;

    const std::string& filePath() const { return _filePath; }

private:
    void append(const std::string& line);

    std::string _filePath;
    bool _initialized = false;
};

}  // namespace platform
