/*
 * Encodes and decodes known pairs both ways, including bytes that are not text, and checks that
 * malformed input yields no value.
 */
#include "engine/codec/Base64.h"

#include <gtest/gtest.h>

namespace {

TEST(Base64, RoundTripsRfcVectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0\xff", 2), "AP8="},
    };
    for (const auto& [plain, text] : cases) {
        EXPECT_EQ(codec::base64Encode(plain), text);
        EXPECT_EQ(codec::base64Decode(text), plain) << text;
    }
}

TEST(Base64, RejectsMalformedText) {
    // Covers wrong amounts of padding, a character outside the alphabet, data after the padding, a
    // leading space and padding in mid-group.
    for (const char* bad : {"Zg=", "Zg===", "Z===", "Zm9v!A==", "Zg==Zg==", " Zm9", "Zm=v"}) {
        EXPECT_FALSE(codec::base64Decode(bad).has_value()) << bad;
    }
}

}  // namespace
