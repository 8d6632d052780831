/*
 * Round-trips raw deflate and gzip data, then checks that cut, altered or too large streams give
 * no value.
 */
#include "engine/codec/Deflate.h"

#include <gtest/gtest.h>

namespace {

std::string sample() {
    std::string s;
    // The 97 different lines repeat, giving long-distance matches to pack.
    for (int i = 0; i < 5000; ++i) s += "line " + std::to_string(i % 97) + "\n";
    return s;
}

TEST(Deflate, RawAndGzipRoundTrip) {
    for (const std::string& data : {std::string(), std::string("x"), sample()}) {
        EXPECT_EQ(codec::inflateRaw(codec::deflateRaw(data), data.size()), data);
        EXPECT_EQ(codec::gunzip(codec::gzip(data, 9), data.size()), data);
    }
}

TEST(Deflate, RawStreamHasNoHeader) {
    // An empty raw stream at the default level is the single final stored/fixed block 03 00.
    EXPECT_EQ(codec::deflateRaw(""), std::string("\x03\x00", 2));
}

TEST(Deflate, TruncatedCorruptOrOversizedStreamsFail) {
    const std::string data = sample();
    const std::string packed = codec::deflateRaw(data);
    EXPECT_FALSE(codec::inflateRaw(packed.substr(0, packed.size() / 2), data.size()));
    // Even one missing byte counts as failure, not as a shorter result.
    EXPECT_FALSE(codec::inflateRaw(packed.substr(0, packed.size() - 1), data.size()));
    EXPECT_FALSE(codec::inflateRaw("\xff\xff\xff\xff", 100));
    EXPECT_FALSE(codec::inflateRaw("", 100));
    EXPECT_FALSE(codec::inflateRaw(packed, data.size() - 1));
    // A raw stream lacks the gzip header, so gunzip refuses it.
    EXPECT_FALSE(codec::gunzip(packed, data.size()));
    std::string gz = codec::gzip(data);
    // The trailer is four CRC bytes, then four size bytes; offset size - 6 is the third CRC byte.
    gz[gz.size() - 6] ^= 0x01;  // CRC of the trailer no longer matches
    EXPECT_FALSE(codec::gunzip(gz, data.size()));
}

}  // namespace
