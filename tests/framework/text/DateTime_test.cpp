/*
 * Checks that date values stay inside the calendar from year 1 to year 9999, whichever way they
 * are made. Building from parts refuses impossible input by returning an empty result, whereas
 * adding seconds clamps to the first or last tick. Both paths must also carry the kind (local or
 * UTC) through unchanged.
 */
#include "framework/text/DateTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using Tovrik::DateTime;
using Tovrik::DateTimeKind;
using Tovrik::TimeSpan;

TEST(DateTime, TryFromPartsRefusesImpossibleDatesAndTimes) {
    struct Case {
        int y, mo, d, h, mi, s;
        bool valid;
    };
    // The rows sit on both sides of each limit: 29 February in leap and common years, years 0 and
    // 10000, month 13, day 0, hour 24, and minute and second 60.
    const Case cases[] = {
        {2024, 2, 29, 23, 59, 59, true}, {2023, 2, 29, 0, 0, 0, false}, {1900, 2, 29, 0, 0, 0, false},
        {2000, 2, 29, 0, 0, 0, true},    {1, 1, 1, 0, 0, 0, true},      {9999, 12, 31, 23, 59, 59, true},
        {0, 12, 31, 0, 0, 0, false},     {10000, 1, 1, 0, 0, 0, false}, {2024, 13, 1, 0, 0, 0, false},
        {2024, 4, 31, 0, 0, 0, false},   {2024, 1, 0, 0, 0, 0, false},  {2024, 1, 1, 24, 0, 0, false},
        {2024, 1, 1, 0, 60, 0, false},   {2024, 1, 1, 0, 0, 60, false}, {2024, 1, 1, -1, 0, 0, false},
    };
    for (const auto& c : cases) {
        const auto t = DateTime::TryFromParts(c.y, c.mo, c.d, c.h, c.mi, c.s, DateTimeKind::Local);
        // An assertion that ends the test, because the checks below dereference the result. A
        // correctly refused row has no value to read and is skipped.
        ASSERT_EQ(t.has_value(), c.valid) << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi;
        if (!t) continue;
        EXPECT_EQ(t->Kind(), DateTimeKind::Local);
        EXPECT_EQ(t->Year(), c.y);
        EXPECT_EQ(t->Month(), c.mo);
        EXPECT_EQ(t->Day(), c.d);
        EXPECT_EQ(t->Hour(), c.h);
        EXPECT_EQ(t->Minute(), c.mi);
        EXPECT_EQ(t->Second(), c.s);
    }
}

TEST(DateTime, AddSecondsStopsAtTheCalendarEnds) {
    constexpr int64_t huge = std::numeric_limits<int64_t>::max();
    const auto mid = DateTime::FromParts(2000, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
    struct Case {
        DateTime from;
        int64_t seconds;
        int64_t ticks;
    };
    // The start value in the middle of the range shows ordinary steps landing exactly, with 90
    // seconds being 90 times the ticks of a second. The smallest int64 has its own row because it
    // has no positive counterpart, so code that negates it would overflow.
    const Case cases[] = {
        {mid, 90, mid.Ticks() + 90 * TimeSpan::TicksPerSecond},
        {mid, -90, mid.Ticks() - 90 * TimeSpan::TicksPerSecond},
        {mid, huge, DateTime::MaxTicks},
        {mid, -huge, 0},
        {mid, std::numeric_limits<int64_t>::min(), 0},
        {DateTime::MaxValue(), 1, DateTime::MaxTicks},
        {DateTime::MinValue(), -1, 0},
        // large enough to overflow when added as ticks, small enough to pass the seconds check
        {DateTime::MaxValue(), huge / TimeSpan::TicksPerSecond, DateTime::MaxTicks},
    };
    for (const auto& c : cases) {
        const auto t = c.from.AddSeconds(c.seconds);
        EXPECT_EQ(t.Ticks(), c.ticks) << c.seconds;
        // The kind has to survive clamping as well as plain addition.
        EXPECT_EQ(t.Kind(), c.from.Kind());
    }
}

TEST(DateTime, UnixEpochIsUtcMidnightOf1970) {
    const auto e = DateTime::UnixEpoch();
    EXPECT_EQ(e, DateTime::FromParts(1970, 1, 1));
    EXPECT_EQ(e.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
}
