/*
 * Compresses text and unpacks it again under an output cap, which must be at least the full
 * unpacked size. Damaged streams have to give no value instead of partial data. Empty input is
 * valid in both directions.
 */
#include "engine/codec/Brotli.h"

#include <gtest/gtest.h>

#include <string>

TEST(Brotli, RoundTripAndTheOutputCap) {
    std::string text;
    // Only seven different phrases repeat here, which is why the packed size can be held to under
    // a quarter.
    for (int i = 0; i < 200; ++i) text += "lane change " + std::to_string(i % 7) + ";";
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto packed = codec::brotliCompress(data, text.size());
    ASSERT_TRUE(packed.has_value());
    EXPECT_LT(packed->size(), text.size() / 4);
    const auto unpacked = codec::brotliDecompress(packed->data(), packed->size(), text.size());
    ASSERT_TRUE(unpacked.has_value());
    EXPECT_EQ(std::string(unpacked->begin(), unpacked->end()), text);
    // One byte less than the whole is refused rather than cut.
    EXPECT_FALSE(codec::brotliDecompress(packed->data(), packed->size(), text.size() - 1).has_value());
}

TEST(Brotli, CorruptTruncatedOrTrailingStreamsFail) {
    const std::string text(2000, 'x');
    const auto packed =
        codec::brotliCompress(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    ASSERT_TRUE(packed.has_value());
    // Without its last byte the stream never finishes. The cap of 1 << 20 is far above the 2000
    // bytes, so it cannot be the cause of the refusal.
    codec::ByteBuffer truncated(packed->begin(), packed->end() - 1);
    EXPECT_FALSE(codec::brotliDecompress(truncated.data(), truncated.size(), 1 << 20).has_value());
    codec::ByteBuffer trailing = *packed;
    trailing.push_back(0);
    EXPECT_FALSE(codec::brotliDecompress(trailing.data(), trailing.size(), 1 << 20).has_value());
    const codec::ByteBuffer garbage{0xFF, 0xFF, 0xFF, 0xFF, 0x00};
    EXPECT_FALSE(codec::brotliDecompress(garbage.data(), garbage.size(), 1 << 20).has_value());
}

TEST(Brotli, EmptyInputGivesAStreamThatDecodesToNothing) {
    // A null pointer is accepted together with size 0.
    const auto packed = codec::brotliCompress(nullptr, 0);
    ASSERT_TRUE(packed.has_value());
    const auto unpacked = codec::brotliDecompress(packed->data(), packed->size(), 0);
    ASSERT_TRUE(unpacked.has_value());
    EXPECT_TRUE(unpacked->empty());
}
