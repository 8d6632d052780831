/*
 * Checks conversion between date values, Unix seconds and three text forms. Local times go through
 * the device zone on their way to UTC, so the tests that involve them fix an offset or a named
 * system zone first. FromUnixTime and CrossDay instead work with China's fixed UTC+8, whatever the
 * device zone is. Hence ToUnixTime does not undo FromUnixTime, and code that mixes the two
 * directions must allow for 8 hours.
 */
#include "framework/text/TimeUtility.h"

#include <gtest/gtest.h>

#include "engine/platform/Culture.h"
#include "testkit/SystemZone.h"

using Tovrik::DateTime;
using Tovrik::DateTimeKind;
using Tovrik::TimeSpan;
using Tovrik::Common::TimeUtility;

namespace {

// Fixes the device zone for one test; the system zone returns afterwards.
struct FixedZone {
    explicit FixedZone(int minutes) { eng::Culture::setTimeZoneOffsetMinutes(minutes); }
    ~FixedZone() { eng::Culture::clearTimeZoneOverride(); }
};

// Names the UTC kind explicitly, because a local or unspecified value would be shifted by the
// device zone.
DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int64_t frac = 0) {
    return DateTime::FromParts(y, mo, d, h, mi, s, frac, DateTimeKind::Utc);
}

}  // namespace

TEST(TimeUtility, ToUnixTimeTruncatesTowardZeroAndShiftsLocalTimes) {
    FixedZone zone(120);
    EXPECT_EQ(TimeUtility::ToUnixTime(Utc(1970, 1, 1, 0, 0, 1)), 1);
    // Half a second before the epoch is -0.5, which truncates to 0. Rounding down would give -1.
    EXPECT_EQ(TimeUtility::ToUnixTime(Utc(1969, 12, 31, 23, 59, 59, 5000000)), 0);
    const DateTime local = DateTime::FromParts(1970, 1, 1, 2, 0, 0, 0, DateTimeKind::Local);
    // An unspecified kind is treated as local: 02:00 at UTC+2 is midnight UTC, so both values give
    // 0.
    const DateTime unspecified = local.WithKind(DateTimeKind::Unspecified);
    EXPECT_EQ(TimeUtility::ToUnixTime(local), 0);
    EXPECT_EQ(TimeUtility::ToUnixTime(unspecified), 0);
}

TEST(TimeUtility, ALocalTimeJustBeforeADaylightSavingChangeTakesItsOwnOffset) {
    const testkit::SystemZone berlin("Europe/Berlin");
    // Berlin moves from UTC+1 to UTC+2 at 01:00 UTC on 29 March 2026; 01:30 local is still winter time.
    const DateTime before =
        TimeUtility::ToUniversalTime(DateTime::FromParts(2026, 3, 29, 1, 30, 0, 0, DateTimeKind::Local));
    const DateTime after =
        TimeUtility::ToUniversalTime(DateTime::FromParts(2026, 3, 29, 3, 30, 0, 0, DateTimeKind::Local));
    // The two clock times are two hours apart but only one hour apart in UTC: 01:30 - 1 h = 00:30
    // and 03:30 - 2 h = 01:30. Taking one offset for the whole day would break one of them.
    EXPECT_EQ(before, Utc(2026, 3, 29, 0, 30));
    EXPECT_EQ(after, Utc(2026, 3, 29, 1, 30));
}

TEST(TimeUtility, FromUnixTimeIsTheChinaWallClockLabelledUtc) {
    const DateTime t = TimeUtility::FromUnixTime(0);
    EXPECT_EQ(t, DateTime::FromParts(1970, 1, 1, 8));
    EXPECT_EQ(t.Kind(), DateTimeKind::Utc);
    // Back to a Unix time it lies 8 hours on, on a phone of any zone.
    for (const int minutes : {0, 60, 480, -300}) {
        eng::Culture::setTimeZoneOffsetMinutes(minutes);
        EXPECT_EQ(TimeUtility::ToUnixTime(TimeUtility::FromUnixTime(1000)), 1000 + 8 * 3600) << minutes;
    }
    eng::Culture::clearTimeZoneOverride();
    // 57600 seconds is 16:00 UTC, which is midnight in China.
    EXPECT_EQ(TimeUtility::FromUnixTime(86400 - 28800).Hour(), 0);
    // Far out of range clamps to the calendar instead of overflowing.
    EXPECT_EQ(TimeUtility::FromUnixTime(std::numeric_limits<int64_t>::max()).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(TimeUtility::FromUnixTime(std::numeric_limits<int64_t>::min()).Ticks(), 0);
}

TEST(TimeUtility, CrossDayUsesChinaStandardTimeDays) {
    struct Case {
        int64_t a, b;
        bool crosses;
    };
    // Days are compared after adding 28800 seconds. 57599 becomes 86399, the last second of day 0,
    // and 57600 becomes 86400, the first of day 1. The last row spans 86399 seconds and still
    // stays within day 1.
    const Case cases[] = {
        {0, 57599, false}, {57599, 57600, true}, {123456, 123456, false}, {57600, 57600 + 86399, false}};
    for (const auto& c : cases) EXPECT_EQ(TimeUtility::CrossDay(c.a, c.b), c.crosses) << c.a << " " << c.b;
}

TEST(TimeUtility, TextFormsOfAUtcTime) {
    const DateTime t = Utc(1994, 11, 6, 8, 49, 37, 1234567);
    EXPECT_EQ(TimeUtility::ToJSON(t), "1994-11-06T08:49:37.1234567Z");
    // Each field has a fixed width, 14 digits for date and time plus 7 for the fraction, so
    // sorting the texts also sorts the times.
    EXPECT_EQ(TimeUtility::ToSortableNumber(t), "199411060849371234567");
    EXPECT_EQ(TimeUtility::ToRFC1123(t), "Sun, 06 Nov 1994 08:49:37 GMT");
}

TEST(TimeUtility, TextFormsConvertLocalTimesToUtc) {
    FixedZone zone(480);
    const DateTime local = DateTime::FromParts(2020, 1, 1, 8, 0, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(TimeUtility::ToJSON(local), "2020-01-01T00:00:00.0000000Z");
    EXPECT_EQ(TimeUtility::ToRFC1123(local), "Wed, 01 Jan 2020 00:00:00 GMT");
}

TEST(TimeUtility, SortableNumberRoundTripsAndRejectsOtherLengths) {
    // A fraction of 42 ticks needs leading zeros ("0000042"), so a writer that dropped them would
    // fail here.
    const DateTime t = Utc(2031, 2, 28, 23, 59, 58, 42);
    const auto back = TimeUtility::TryParseSortableNumber(TimeUtility::ToSortableNumber(t));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, t);
    EXPECT_EQ(back->Kind(), DateTimeKind::Utc);
    // The text must have exactly 21 digits, so 20 and 22 are refused. The right length is not
    // enough either: 29 February 2031, month 13 and hour 24 are refused too.
    for (const char* bad : {"20310228235958000004", "2031022823595800000420", "2031022923595800000x",
                            "203102292359580000042", "203113012359580000042", "203102282459580000042", ""}) {
        EXPECT_FALSE(TimeUtility::TryParseSortableNumber(bad).has_value()) << bad;
    }
}

TEST(TimeUtility, RFC1123ParsesTheExactPatternOnly) {
    const auto ok = TimeUtility::TryParseRFC1123("Sun, 06 Nov 1994 08:49:37 GMT");
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(*ok, Utc(1994, 11, 6, 8, 49, 37));
    EXPECT_EQ(ok->Kind(), DateTimeKind::Utc);
    EXPECT_EQ(TimeUtility::RFC1123StringToUnixTime("Thu, 01 Jan 1970 00:01:00 GMT"), 60);
    // The weekday has to agree with the date: 6 November 1994 was a Sunday, so "Mon" fails. A
    // one-digit day and a zone other than GMT are also refused.
    for (const char* bad : {"Mon, 06 Nov 1994 08:49:37 GMT", "Sun, 6 Nov 1994 08:49:37 GMT",
                            "Sun, 06 Nov 1994 08:49:37 UTC", "Sun, 31 Feb 1994 08:49:37 GMT",
                            "Sun, 06 Nox 1994 08:49:37 GMT", "Sun, 06 Nov 1994 25:49:37 GMT", ""}) {
        EXPECT_FALSE(TimeUtility::TryParseRFC1123(bad).has_value()) << bad;
        // Zero is also the valid result for the epoch itself, so a caller that must tell failure
        // apart needs TryParseRFC1123.
        EXPECT_EQ(TimeUtility::RFC1123StringToUnixTime(bad), 0) << bad;
    }
}
