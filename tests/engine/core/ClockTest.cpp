/*
 * Runs the shared Clock in its fixed and system modes and checks the calendar dates it derives
 * from epoch seconds. The tests change one common instance, so the fixture boots a new engine for
 * each of them to start from a known state. The expected dates hold only in UTC.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <ctime>

#include "tests/support/TestEngine.h"

using engine::CalendarDate;
using engine::Clock;

class ClockTest : public ::testing::Test {
protected:
    // UTC time zone and a fixed clock for every case.
    vtest::HeadlessEngine _engine{vtest::fixturesDir("io/root")};
};

TEST_F(ClockTest, FixedTimeAndAdvance)
{
    Clock& clock = Clock::shared();
    clock.setFixedTime(1000.75);
    EXPECT_TRUE(clock.isFixed());
    EXPECT_DOUBLE_EQ(clock.now(), 1000.75);
    // Whole seconds drop the fraction: 1000.75 gives 1000.
    EXPECT_EQ(clock.nowSeconds(), 1000);
    clock.advance(2.5);
    EXPECT_DOUBLE_EQ(clock.now(), 1003.25);
    EXPECT_EQ(clock.nowSeconds(), 1003);
}

TEST_F(ClockTest, SystemTimeIgnoresAdvance)
{
    Clock& clock = Clock::shared();
    const std::time_t before = std::time(nullptr);
    clock.useSystemTime();
    EXPECT_FALSE(clock.isFixed());
    clock.advance(1.0e6);
    EXPECT_GE(clock.nowSeconds(), before);
    // The advance of 1.0e6 would break this limit, while a slow run stays far below it.
    EXPECT_LT(clock.nowSeconds(), before + 1.0e5);
}

TEST_F(ClockTest, LocalDateOfInstants)
{
    struct Case {
        std::int64_t seconds;
        CalendarDate date;
    };
    // The last number is the weekday, with Sunday as 0. -1 is the last second of 1969, so times
    // before the epoch must round down to the earlier day.
    const Case cases[] = {
        {0, {1970, 1, 1, 4}},           {-1, {1969, 12, 31, 3}},       {951782400, {2000, 2, 29, 2}},
        {1709164800, {2024, 2, 29, 4}}, {1767268800, {2026, 1, 1, 4}}, {1767311999, {2026, 1, 1, 4}},
    };
    for (const Case& c : cases) {
        const CalendarDate date = Clock::localDateAt(c.seconds);
        EXPECT_EQ(date, c.date) << c.seconds << " -> " << date.year << "-" << date.month << "-" << date.day << " ("
                                << date.dayOfWeek << ")";
    }
}

TEST_F(ClockTest, LocalDateFollowsTheFixedClockAcrossMidnight)
{
    Clock& clock = Clock::shared();
    clock.setFixedTime(1767311999.5);  // 2026-01-01 23:59:59.5
    EXPECT_EQ(clock.localDate(), (CalendarDate{2026, 1, 1, 4}));
    // Lands exactly on midnight, 1767312000, which already belongs to the new day.
    clock.advance(0.5);
    EXPECT_EQ(clock.localDate(), (CalendarDate{2026, 1, 2, 5}));
    clock.advance(86400.0 * 2);
    EXPECT_EQ(clock.localDate(), (CalendarDate{2026, 1, 4, 0}));
}
