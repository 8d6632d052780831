// The daily word's countdown shows the hours of the day, minutes and seconds after its caption, and
// zeros once the word has expired.
#include "ui/celebration/UIDailyTimer.h"

#include <gtest/gtest.h>

TEST(UIDailyTimer, ShowsTheClockOfTheTimeLeftAfterItsCaption) {
    struct Case {
        long long seconds;
        const char* text;
    };
    for (const Case& c : {Case{3661, "T 01:01:01"}, Case{59, "T 00:00:59"}, Case{25 * 3600 + 5, "T 01:00:05"},
                          Case{0, "T 00:00:00"}, Case{-40, "T 00:00:00"}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(UIDailyTimer::Text("T", c.seconds), c.text);
    }
}
