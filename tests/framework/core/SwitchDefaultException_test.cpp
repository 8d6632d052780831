/*
 * Checks that Throw raises a std::runtime_error naming the missing case; FAIL catches a return
 * without one.
 */
#include "framework/core/SwitchDefaultException.h"

#include <gtest/gtest.h>

TEST(SwitchDefaultException, MessageNamesTheMissingCase) {
    try {
        NORVAK::Common::Exceptions::SwitchDefaultException::Throw("Left");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "SwitchDefaultException: Add case for 'Left'.");
    }
}
