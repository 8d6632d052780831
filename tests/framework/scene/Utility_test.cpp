/*
 * Tests version comparison and digit counting through tables of inputs and results, limits of int
 * included.
 */
#include "framework/scene/Utility.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

TEST(Utility, CompareVersionsPartByPart) {
    struct Case {
        const char* l;
        const char* r;
        // Missing parts count as 0. The result is the difference of the first unequal parts, 3 - 5
        // = -2, and it stops at INT_MAX instead of overflowing.
        int out;
    } cases[] = {{"1.2", "1.2.0", 0},
                 {"1.10", "1.9", 1},
                 {"2", "1.9.9", 1},
                 {"1.2.3", "1.2.5", -2},
                 {"1.2.5", "1.2.3", 2},
                 {"0", "0", 0},
                 {"2147483647", "-2147483648", INT_MAX}};
    for (const Case& c : cases) EXPECT_EQ(Utility::CompareVersions(c.l, c.r), c.out) << c.l << " vs " << c.r;
}

TEST(Utility, CompareVersionsRejectsPartsThatAreNotIntegers) {
    // Empty parts and numbers too large for an int are refused as well as letters.
    for (const char* bad : {"1.x", "1..2", "", "1.2a", "99999999999"})
        EXPECT_ANY_THROW(Utility::CompareVersions(bad, "1")) << bad;
    EXPECT_THROW(Utility::CompareVersions("1.beta", "1.0"), std::invalid_argument);
}

TEST(Utility, NumberOfDigitsOfTheAbsoluteValue) {
    struct Case {
        // The absolute value of INT_MIN does not fit in an int, so it is a case of its own.
        int n, digits;
    } cases[] = {{0, 1}, {10, 2}, {-9, 1}, {-123, 3}, {INT_MIN, 10}, {INT_MAX, 10}};
    for (const Case& c : cases) EXPECT_EQ(Utility::NumberOfDigits(c.n), c.digits) << c.n;
}
