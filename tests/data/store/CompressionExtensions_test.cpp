/*
 * Pins the container that Compress writes and that Decompress checks: a signature length byte, the
 * signature, a four-byte little-endian source length, then the compressed stream. The damage test
 * patches a good container at fixed offsets, which hold only while its signature is one letter
 * long. A last, separate test covers joining a list into text.
 */
#include "data/store/CompressionExtensions.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/store/StoreErrors.h"

namespace {

TEST(CompressionExtensions, EmptySourceHasTheKnownHeaderAndRoundTrips) {
    std::string c = CompressionExtensions::Compress("", "x");
    EXPECT_EQ(c.substr(0, 6), std::string("\x01\x78\x00\x00\x00\x00", 6));
    EXPECT_EQ(CompressionExtensions::Decompress(c, "x"), "");
    std::string big(100000, 'q');
    // Every seventh byte takes the low eight bits of its index, so the runs of q are broken up and
    // zero bytes occur inside the data.
    for (size_t i = 0; i < big.size(); i += 7) big[i] = static_cast<char>(i);
    EXPECT_EQ(CompressionExtensions::Decompress(CompressionExtensions::Compress(big, "iczvyp_jjmfjjk"), ""),
              big);
}

TEST(CompressionExtensions, SignatureMismatchNamesTheSignatureRead) {
    std::string c = CompressionExtensions::Compress("data", "abc");
    EXPECT_EQ(CompressionExtensions::Decompress(c, ""), "data");
    try {
        CompressionExtensions::Decompress(c, "abd");
        FAIL();
    } catch (const Tovrik::Common::IoError& e) {
        EXPECT_STREQ(e.what(), "Invalid file signature: abc");
    }
}

TEST(CompressionExtensions, DamagedContainersAreErrorsNotZeroFilledData) {
    std::string src(5000, 'a');
    for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<char>('a' + i % 23);
    // With a one-letter signature the length field is bytes 2 to 5. 5000 is 0x1388, so byte 2
    // holds 0x88 and the stream starts at byte 6.
    const std::string good = CompressionExtensions::Compress(src, "s");
    std::string lengthTooBig = good;
    lengthTooBig[2] = static_cast<char>(0x89);  // 5000 -> 5001
    std::string lengthTooSmall = good;
    lengthTooSmall[2] = static_cast<char>(0x87);
    std::string negative = good;
    // Byte 5 is the top byte of the length, so 0x80 sets its sign bit.
    negative[5] = static_cast<char>(0x80);
    std::string corrupt = good;
    corrupt[8] ^= 0x55;
    for (const std::string& bad : {good.substr(0, good.size() - 3), lengthTooBig, good.substr(0, 6),
                                   good.substr(0, 3), std::string()}) {
        EXPECT_ANY_THROW(CompressionExtensions::Decompress(bad, "s")) << bad.size();
    }
    // a negative length is an overflow; a stream longer than its stated length gives that many bytes
    EXPECT_THROW(CompressionExtensions::Decompress(negative, "s"), Tovrik::Common::OverflowError);
    EXPECT_EQ(CompressionExtensions::Decompress(lengthTooSmall, "s"), src.substr(0, 4999));
    // A flipped bit inside the stream either fails or yields other data, never success with the source.
    try {
        EXPECT_NE(CompressionExtensions::Decompress(corrupt, "s"), src);
    } catch (const std::exception&) {
    }
}

TEST(CompressionExtensions, ContentStringHasNoTrailingSeparator) {
    EXPECT_EQ(CompressionExtensions::ToContentString(std::vector<int>{1, 2, 3}, ", "), "1, 2, 3");
    EXPECT_EQ(CompressionExtensions::ToContentString(std::vector<int>{}, ", "), "");
}

}  // namespace
