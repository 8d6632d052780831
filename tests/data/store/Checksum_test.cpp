#include "data/store/Checksum.h"

#include <gtest/gtest.h>

#include "engine/codec/Digest.h"

namespace {

TEST(Checksum, DigestsAreRawBytes) {
    auto sha1 = Checksum::ComputeSHA1("abc");
    EXPECT_EQ(codec::toHex(sha1, true), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(Checksum::ComputeMD5("abc").size(), 16u);
    EXPECT_EQ(Checksum::ComputeSHA256("abc").size(), 32u);
}

}  // namespace
