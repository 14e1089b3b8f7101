#pragma once

#include <string>
#include <variant>
#include <vector>

namespace platform {

// One named value sent with an analytics event.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, long long, double> value;
};

// The analytics service: events with named parameters, the screen the
// player is on and properties of the player.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void initialize() = 0;
    virtual void logEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    // className may be empty.
    virtual void setCurrentScreen(const std::string& screenName, const std::string& className) = 0;
    virtual void setUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace platform
