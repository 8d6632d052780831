#include "engine/platform/MappedCode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Constants, a table of pointers the loader relocates at start-up, and data written since: each read
// back as it was once the executable's read-only pages are let go, and the code below still runs.
const char kMappedCodeText[] = "a constant of the executable";
const char* const kMappedCodeTable[] = {"first", "second"};
int mappedCodeCounter = 41;

int mappedCodeTwice(int v) {
    return v * 2;
}

}  // namespace

TEST(MappedCode, ReleasedPagesReadAndRunAsBefore) {
    ++mappedCodeCounter;
    const std::string text(kMappedCodeText);
#if defined(__linux__)
    EXPECT_GT(eng::releaseMappedCode(), 0u);
#else
    eng::releaseMappedCode();
#endif
    EXPECT_EQ(std::string(kMappedCodeText), text);
    EXPECT_STREQ(kMappedCodeTable[1], "second");
    EXPECT_EQ(mappedCodeCounter, 42);
    EXPECT_EQ(mappedCodeTwice(21), 42);
    // a second time, with everything mapped again since the first
    eng::releaseMappedCode();
    EXPECT_STREQ(kMappedCodeTable[0], "first");
    EXPECT_EQ(mappedCodeCounter, 42);
}
