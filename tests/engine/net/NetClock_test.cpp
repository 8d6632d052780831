#include "engine/net/NetClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "testkit/HeldNetClock.h"

using net::NetClock;

namespace {

// The clock's reading at a whole microsecond, as nowSeconds() answers it.
double readingAt(long long us) {
    return static_cast<double>(us) / 1e6;
}

long long microsecondsOf(double reading) {
    return std::llround(reading * 1e6);
}

}  // namespace

// Just past a power of two seconds, each case finds the first microsecond at which the plain difference
// to the reading `span` earlier (before the power of two) reads long, or short, and measures there.
TEST(NetClock, SecondsSinceIsExactAcrossAPowerOfTwoWhereThePlainDifferenceIsNot) {
    testkit::HeldNetClock clock;
    const long long startUs = microsecondsOf(clock.now());
    long long edgeUs = 1'000'000;
    while (edgeUs <= startUs) edgeUs *= 2;
    // Only when the test is repeated many times over: each run moves the clock to the next power of two.
    if (edgeUs > (1LL << 32) * 1'000'000) GTEST_SKIP() << "the clock is past 2^32 s";
    // The half microsecond lands the advance on the power of two.
    clock.advance((static_cast<double>(edgeUs - startUs) + 0.5) / 1e6);
    ASSERT_EQ(microsecondsOf(clock.now()), edgeUs);

    enum class Plain { Long, Short };
    struct Case {
        long long spanUs;
        Plain plain;
    };
    const std::vector<Case> cases = {
        {1'000'000, Plain::Long}, {1'000'000, Plain::Short}, {250'000, Plain::Long},
        {250'000, Plain::Short},  {30'000'000, Plain::Long}, {30'000'000, Plain::Short},
        {2'500'001, Plain::Long}, {2'500'001, Plain::Short},
    };
    for (const Case& c : cases) {
        const bool wantLong = c.plain == Plain::Long;
        SCOPED_TRACE(testing::Message()
                     << c.spanUs << " us, plain difference " << (wantLong ? "long" : "short"));
        // The double nearest the span in seconds: what a limit written as 2.500001 or 30 is.
        const double limit = static_cast<double>(c.spanUs) / 1e6;
        long long nowUs = 0;
        double then = 0, plain = 0;
        bool off = false;
        for (int step = 0; step < 1000 && !off; ++step) {
            if (step > 0) clock.advance(1.5e-6);
            nowUs = microsecondsOf(clock.now());
            then = readingAt(nowUs - c.spanUs);
            plain = clock.now() - then;
            off = wantLong ? plain > limit : plain < limit;
        }
        // The limit has just been reached: the plain difference says passed to `>`, or not yet to `>=`.
        ASSERT_TRUE(off) << "no reading found where the plain difference is off that way";
        ASSERT_LT(nowUs - c.spanUs, edgeUs);
        ASSERT_GE(nowUs, edgeUs);

        EXPECT_EQ(NetClock::secondsSince(then), limit);
        EXPECT_TRUE(NetClock::secondsSince(then) >= limit);
        EXPECT_FALSE(NetClock::secondsSince(then) > limit);
        EXPECT_TRUE(NetClock::secondsSince(readingAt(nowUs - c.spanUs + 1)) < limit) << "a microsecond short";
        EXPECT_TRUE(NetClock::secondsSince(readingAt(nowUs - c.spanUs - 1)) > limit) << "a microsecond over";
    }

    // Times that are no reading compare as their plain difference: a time never set is far past, and
    // not a number passes no limit.
    EXPECT_GT(NetClock::secondsSince(std::numeric_limits<double>::lowest()), 1e300);
    EXPECT_FALSE(NetClock::secondsSince(std::numeric_limits<double>::quiet_NaN()) >= 0);
}
