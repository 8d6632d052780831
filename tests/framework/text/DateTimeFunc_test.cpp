/*
 * Checks day arithmetic on calendar dates and a daily time window taken around the current local
 * day. The first two tests are pure calculations on dates built from parts. The range test depends
 * on process-wide state: it pins the wall clock and the zone offset before asking, and releases
 * both at the end so that later tests see the real ones.
 */
#include "framework/text/DateTimeFunc.h"

#include <gtest/gtest.h>

#include "engine/platform/Culture.h"
#include "engine/platform/WallClock.h"

using Tovrik::DateTime;
using Tovrik::TimeSpan;

TEST(DateTimeFunc, DaysInYear) {
    EXPECT_EQ(DateTimeFunc::HowManyDaysInYear(DateTime::FromParts(2015, 5, 1)), 365);
    EXPECT_EQ(DateTimeFunc::HowManyDaysInYear(DateTime::FromParts(2016, 5, 1)), 366);
    // Century years are leap years only when divisible by 400, so 1900 has 365 days while 2000 has
    // 366.
    EXPECT_EQ(DateTimeFunc::HowManyDaysInYear(DateTime::FromParts(1900, 5, 1)), 365);
    EXPECT_EQ(DateTimeFunc::HowManyDaysInYear(DateTime::FromParts(2000, 5, 1)), 366);
}

TEST(DateTimeFunc, DayDifferenceCountsEveryYearBetween) {
    struct Case {
        DateTime dt1, dt2;
        std::optional<int> days;
    };
    // The first date must not be the earlier one, otherwise the result is empty instead of
    // negative. Time of day is ignored: 23:00 and 01:00 on one date are 0 days apart. From 2014 to
    // 2017 the sum is 365 + 365 + 366 = 1096.
    const Case cases[] = {
        {DateTime::FromParts(2015, 1, 2), DateTime::FromParts(2014, 12, 31), 2},
        {DateTime::FromParts(2015, 3, 1), DateTime::FromParts(2015, 2, 27), 2},
        {DateTime::FromParts(2016, 3, 1), DateTime::FromParts(2016, 2, 27), 3},
        {DateTime::FromParts(2014, 12, 31), DateTime::FromParts(2015, 1, 2), std::nullopt},
        // Two and more years apart: every year's length is added, not only the first.
        {DateTime::FromParts(2016, 1, 1), DateTime::FromParts(2014, 1, 1), 730},
        {DateTime::FromParts(2017, 1, 1), DateTime::FromParts(2014, 1, 1), 1096},
        {DateTime::FromParts(2015, 6, 1, 23), DateTime::FromParts(2015, 6, 1, 1), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateTimeFunc::SubDateAndGetDaysAsResult(c.dt1, c.dt2), c.days)
            << c.dt1.Year() << "-" << c.dt1.DayOfYear() << " vs " << c.dt2.Year() << "-" << c.dt2.DayOfYear();
    }
}

TEST(DateTimeFunc, RangeIncludesBothEndsOfToday) {
    // 2020-06-15 10:00 UTC, zone +8: local today is 2020-06-15.
    eng::WallClock::setNowUtcMs(1592215200000);
    eng::Culture::setTimeZoneOffsetMinutes(480);
    const DateTime today = DateTime::FromParts(2020, 6, 15);
    const TimeSpan start = TimeSpan::FromHours(9);
    const TimeSpan end = TimeSpan::FromHours(21);
    EXPECT_TRUE(DateTimeFunc::IsInRange(today + end, start, end));
    EXPECT_TRUE(DateTimeFunc::IsInRange(today + start, start, end));
    // TimeSpan{1} is a single tick, the smallest step, so this pins the bound exactly.
    EXPECT_FALSE(DateTimeFunc::IsInRange(today + end + TimeSpan{1}, start, end));
    EXPECT_FALSE(DateTimeFunc::IsInRange(today + start - TimeSpan{1}, start, end));
    eng::WallClock::clearOverride();
    eng::Culture::clearTimeZoneOverride();
}
