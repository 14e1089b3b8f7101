#pragma once

#include <cstdint>

namespace engine {

struct CalendarDate {
    int year = 1970;
    int month = 1;      // 1..12
    int day = 1;        // 1..31
    int dayOfWeek = 4;  // 0 = Sunday
    bool operator==(const CalendarDate&) const = default;
};

// The one source of "now" for the game: the system time, or a fixed time that
// tests and the simulator set and advance themselves.
class Clock {
public:
    static Clock& shared();

    // Seconds since 1970.
    double now() const;
    std::int64_t nowSeconds() const;
    // The local calendar date of now().
    CalendarDate localDate() const;
    // The local calendar date of an instant given in whole seconds since 1970.
    static CalendarDate localDateAt(std::int64_t seconds);

    void setFixedTime(double secondsSince1970);
    // Moves a fixed time forward; does nothing while on system time.
    void advance(double seconds);
    void useSystemTime();
    bool isFixed() const;

private:
    bool _fixed = false;
    double _fixedTime = 0.0;
};

}  // namespace engine
