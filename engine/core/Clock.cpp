/*
 * Gives the game its time, with whole seconds and local dates worked out from it, so fixing or
 * advancing the clock moves those results too.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {

Clock& Clock::shared()
{
    static Clock instance;
    return instance;
}

double Clock::now() const
{
    if (_fixed) {
        return _fixedTime;
    }
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

// floor, not truncation, so times before 1970 round down as well: -0.5 gives -1, not 0.
std::int64_t Clock::nowSeconds() const { return static_cast<std::int64_t>(std::floor(now())); }

CalendarDate Clock::localDate() const { return localDateAt(nowSeconds()); }

CalendarDate Clock::localDateAt(std::int64_t seconds)
{
    const std::time_t instant = static_cast<std::time_t>(seconds);
    std::tm parts{};
    if (localtime_r(&instant, &parts) == nullptr) {
        // An instant that localtime_r cannot convert gives the default date, Thursday 1 January
        // 1970.
        return CalendarDate{};
    }
    return CalendarDate{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_wday};
}

void Clock::setFixedTime(double secondsSince1970)
{
    _fixed = true;
    _fixedTime = secondsSince1970;
}

void Clock::advance(double seconds)
{
    if (_fixed) {
        _fixedTime += seconds;
    }
}

void Clock::useSystemTime() { _fixed = false; }

bool Clock::isFixed() const { return _fixed; }

}  // namespace engine
