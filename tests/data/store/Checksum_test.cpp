/*
 * Pins digests as raw bytes, and text digests as the digest of the text's encoded bytes.
 */
#include "data/store/Checksum.h"

#include <gtest/gtest.h>

#include "engine/codec/Digest.h"

namespace {

TEST(Checksum, DigestsAreRawBytes) {
    auto sha1 = Checksum::ComputeSHA1("abc");
    // SHA-1 gives 20 raw bytes, hence 40 hex digits here.
    EXPECT_EQ(codec::toHex(sha1, true), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(Checksum::ComputeMD5("abc").size(), 16u);
    EXPECT_EQ(Checksum::ComputeSHA256("abc").size(), 32u);
}

TEST(Checksum, TextDigestsHashTheTextInItsEncoding) {
    using E = Checksum::TextEncoding;
    const struct {
        std::string_view text;
        E encoding;
        // Cases with zero bytes pass a length, since a view built from a plain literal ends at the
        // first one.
        std::string_view bytes;
    } cases[] = {
        {"abc", E::UTF8, "abc"},
        {"ab", E::Unicode, std::string_view("a\0b\0", 4)},
        {"ab", E::BigEndianUnicode, std::string_view("\0a\0b", 4)},
        {"a", E::UTF32, std::string_view("a\0\0\0", 4)},
        {"a\xE5\x80\xBC", E::ASCII, "a?"},         // U+503C
        {"\xE5\x80\xBC", E::Unicode, "\x3C\x50"},  // U+503C
        {"\xF0\x9F\x98\x80", E::Unicode,
         std::string_view("\x3D\xD8\x00\xDE", 4)},  // U+1F600 as a surrogate pair
    };
    // U+1F600 less 0x10000 is 0xF600, giving surrogates D83D and DE00, stored low byte first. No
    // case expects a byte order mark.
    for (const auto& c : cases) {
        EXPECT_EQ(Checksum::EncodeText(c.text, c.encoding), c.bytes) << c.text;
        EXPECT_EQ(Checksum::ComputeSHA1(c.text, c.encoding), Checksum::ComputeSHA1(c.bytes));
        EXPECT_EQ(Checksum::ComputeMD5(c.text, c.encoding), Checksum::ComputeMD5(c.bytes));
        EXPECT_EQ(Checksum::ComputeSHA256(c.text, c.encoding), Checksum::ComputeSHA256(c.bytes));
    }
}

}  // namespace
