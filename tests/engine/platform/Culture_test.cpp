/*
 * Checks how Culture turns UTC milliseconds since 1970 into text and back, with the time zone
 * given as an offset in minutes. Format and parse are tested with an explicit offset, the today
 * and general forms with the stored one. The stored offset and pattern and the WallClock override
 * are shared by the whole process, so every test begins with a CultureReset.
 */
#include "engine/platform/Culture.h"

#include <gtest/gtest.h>

#include "engine/platform/WallClock.h"

using eng::Culture;

namespace {
// The destructor also runs when an ASSERT leaves the test early, so a faked clock never reaches
// the next test.
struct CultureReset {
    CultureReset() { Culture::reset(); }
    ~CultureReset() {
        Culture::reset();
        eng::WallClock::clearOverride();
    }
};

// 2024-03-09 17:07:03.045 UTC, a Saturday.
constexpr int64_t kSample = 1710004023045;
}  // namespace

TEST(Culture, FormatsDatesAtAnOffset) {
    CultureReset reset;
    struct Case {
        int64_t utcMs;
        int offset;
        const char* pattern;
        const char* expected;
    };
    // An offset of 480 minutes takes 17:07 to 01:07 the next day. The row at 0 with offset -1
    // gives -60000 ms, which must round down to the day before; integer division in C++ would cut
    // it to day 0.
    const Case cases[] = {
        {kSample, 0, "M/d/yyyy", "3/9/2024"},
        {kSample, 0, "M/d/yyyy h:mm:ss tt", "3/9/2024 5:07:03 PM"},
        {kSample, 480, "M/d/yyyy h:mm:ss tt", "3/10/2024 1:07:03 AM"},  // UTC+8 is already tomorrow
        {kSample, -300, "yyyy-MM-dd HH:mm", "2024-03-09 12:07"},
        {kSample, 0, "dd.MM.yy HH:mm:ss.fff", "09.03.24 17:07:03.045"},
        {kSample, 0, "dddd, MMMM d 'at' h tt", "Saturday, March 9 at 5 PM"},
        {kSample, 0, "ddd MMM", "Sat Mar"},
        {kSample, 0, "yyyyMMdd", "20240309"},
        {0, 0, "M/d/yyyy h:mm:ss tt", "1/1/1970 12:00:00 AM"},  // midnight is 12 AM
        {0, -1, "M/d/yyyy HH:mm", "12/31/1969 23:59"},          // before the epoch
        {951782400000, 0, "M/d/yyyy", "2/29/2000"},             // leap day of a 400-year leap
        {4107542399999, 0, "M/d/yyyy HH:mm:ss.fff", "2/28/2100 23:59:59.999"},
        {4107542400000, 0, "M/d/yyyy", "3/1/2100"},  // 2100 has no leap day
        {kSample, 0, "\\d 'd' \"M\"", "d d M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(Culture::format(c.pattern, c.utcMs, c.offset), c.expected);
    }
}

TEST(Culture, TodayFollowsTheOffsetAcrossTheDayBoundary) {
    CultureReset reset;
    // 2024-12-31 23:30 UTC: still New Year's Eve in London, already 2025 in UTC+8.
    eng::WallClock::setNowUtcMs(1735687800000);
    Culture::setTimeZoneOffsetMinutes(0);
    EXPECT_EQ(Culture::todayShortDate(), "12/31/2024");
    EXPECT_EQ(Culture::generalDateTime(eng::WallClock::nowUtcMs()), "12/31/2024 11:30:00 PM");
    Culture::setTimeZoneOffsetMinutes(480);
    EXPECT_EQ(Culture::timeZoneOffsetMinutes(), 480);
    EXPECT_EQ(Culture::todayShortDate(), "1/1/2025");
    // Eight hours back is 15:30 UTC, which at UTC+8 is 23:30 on the 31st.
    eng::WallClock::advanceMs(-8 * 3600 * 1000);
    EXPECT_EQ(Culture::todayShortDate(), "12/31/2024");

    Culture::setShortDatePattern("yyyy/MM/dd");
    EXPECT_EQ(Culture::todayShortDate(), "2024/12/31");
}

TEST(Culture, ParsesWhatItFormats) {
    CultureReset reset;
    struct Case {
        const char* pattern;
        int offset;
    };
    const Case cases[] = {{"M/d/yyyy h:mm:ss tt", 0},
                          {"M/d/yyyy h:mm:ss tt", 480},
                          {"yyyy-MM-dd HH:mm:ss.fff", -90},
                          {"dd.MM.yyyy HH:mm:ss", 60},
                          {"dddd M/d/yyyy H:m:s.fff", 0}};
    for (const Case& c : cases) {
        // The last value is noon on 29 February 2000 plus 123 ms, covering 12 PM and a leap day.
        for (int64_t t : {kSample, int64_t{0}, int64_t{951825600123}}) {
            SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(t));
            const std::string text = Culture::format(c.pattern, t, c.offset);
            auto back = Culture::parse(text, c.pattern, c.offset);
            ASSERT_TRUE(back.has_value()) << text;
            // A pattern without 'f' writes no milliseconds, so 1710004023045 can only come back as
            // 1710004023000.
            const bool hasMs = std::string(c.pattern).find('f') != std::string::npos;
            EXPECT_EQ(*back, hasMs ? t : t - t % 1000);
        }
    }
}

TEST(Culture, RejectsTextsThatAreNotDates) {
    CultureReset reset;
    const char* pattern = "M/d/yyyy h:mm:ss tt";
    // Some of these are well formed but impossible: 30 February, month 13, and hours 13 and 0 on a
    // 12-hour clock.
    for (const char* text : {"", "garbage", "2/30/2024 1:00:00 AM", "13/1/2024 1:00:00 AM",
                             "1/1/2024 13:00:00 PM", "1/1/2024 0:00:00 AM", "1/1/2024 1:60:00 AM",
                             "1/1/2024 1:00:00 AM trailing", "1/1/2024", "1//2024 1:00:00 AM"}) {
        EXPECT_FALSE(Culture::parse(text, pattern, 0).has_value()) << text;
    }
    Culture::setTimeZoneOffsetMinutes(0);
    // A date alone is read as midnight at the stored offset.
    EXPECT_EQ(Culture::parseDateTime("3/9/2024"), int64_t{1709942400000});
    // The text has no milliseconds, so the sample's 45 are taken off.
    EXPECT_EQ(Culture::parseDateTime("3/9/2024 5:07:03 PM"), kSample - 45);
    EXPECT_FALSE(Culture::parseDateTime("not a date").has_value());
}
