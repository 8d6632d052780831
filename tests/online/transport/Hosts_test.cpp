/*
 * Checks the back-off kept per host in state shared by the whole process, which is why each test
 * clears it first. One form of BackOff doubles between two bounds, the others take a duration or a
 * date.
 */
#include "online/transport/Hosts.h"

#include <gtest/gtest.h>

using Tovrik::HTTP::DateTime;
using Tovrik::HTTP::Internal::Hosts;

TEST(Hosts, ExponentialBackOffDoublesBetweenMinimumAndMaximum) {
    Hosts::ClearForTesting();
    std::vector<double> seen;
    for (int i = 0; i < 7; ++i) {
        Hosts::BackOff("a.example", 1, 30);
        seen.push_back(Hosts::Peek("a.example").lastBackOffDuration);
    }
    // Each call doubles the last duration, so the sixth would be 32 and is held at 30.
    EXPECT_EQ(seen, (std::vector<double>{1, 2, 4, 8, 16, 30, 30}));
    EXPECT_NEAR(Hosts::GetBackOffSeconds("a.example"), 30, 0.5);
    // A minimum above the maximum: always the maximum.
    Hosts::BackOff("b.example", 10, 3);
    EXPECT_EQ(Hosts::Peek("b.example").lastBackOffDuration, 3);
}

TEST(Hosts, HostsAreIndependentAndCaseSensitive) {
    Hosts::ClearForTesting();
    Hosts::BackOff("Host.example", 5.0);
    EXPECT_GT(Hosts::GetBackOffSeconds("Host.example"), 4);
    EXPECT_EQ(Hosts::GetBackOffSeconds("host.example"), 0);
    EXPECT_EQ(Hosts::GetBackOffSeconds("other.example"), 0);
    Hosts::DontBackOff("Host.example");
    EXPECT_EQ(Hosts::GetBackOffSeconds("Host.example"), 0);
    // Lifting the back-off also puts the stored time back to the earliest date, so nothing of the
    // five seconds remains.
    EXPECT_EQ(Hosts::Peek("Host.example").backOffUntil, DateTime::min());
    // DontBackOff leaves a missing entry missing; a past date blocks nothing and remembers 0.
    Hosts::DontBackOff("never.example");
    Hosts::BackOff("past.example", DateTime(std::chrono::system_clock::now() - std::chrono::hours(1)));
    EXPECT_EQ(Hosts::GetBackOffSeconds("past.example"), 0);
    EXPECT_EQ(Hosts::Peek("past.example").lastBackOffDuration, 0);
}
