/*
 * Compares digests with published values, and a reusable SHA-1 hasher with the one-shot function.
 * The hasher is fed the same text cut in different ways and must answer alike each time. Hex
 * output is checked in both letter cases.
 */
#include "engine/codec/Digest.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace {

TEST(Digest, MatchesStandardTestVectors) {
    struct Case {
        std::string input;
        std::string sha1, sha256, md5;
    };
    const Case cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
         "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
         "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d",
         "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad",
         "900150983cd24fb0d6963f7d28e17f72"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(codec::sha1Hex(c.input), c.sha1) << c.input;
        EXPECT_EQ(codec::sha256Hex(c.input), c.sha256) << c.input;
        EXPECT_EQ(codec::md5Hex(c.input), c.md5) << c.input;
    }
    // Embedded zero bytes are hashed, not treated as the end of the text.
    EXPECT_NE(codec::sha1Hex(std::string("a\0b", 3)), codec::sha1Hex("a"));
}

// A kept hasher answers as the one-shot digest of the joined parts, however they are split, and its
// context carries nothing from one digest to the next.
TEST(Digest, KeptSha1HasherHashesItsPartsAsOneText) {
    codec::Sha1Hasher hasher;
    // The length passed with "\0z" keeps the zero byte, making 6 + 3000 + 2 = 3008 bytes.
    const std::string joined = "secret" + std::string(3000, 'p') + std::string("\0z", 2);
    // These views point into joined, which must stay alive and unchanged while they are used. The
    // last split has empty parts, which must add nothing.
    const std::vector<std::vector<std::string_view>> splits = {
        {joined},
        {std::string_view(joined).substr(0, 6), std::string_view(joined).substr(6)},
        {"", std::string_view(joined).substr(0, 1), "", std::string_view(joined).substr(1)},
    };
    // The second round repeats every split on a hasher that has already been used, so leftovers
    // from earlier digests would show.
    for (int round = 0; round < 2; ++round)
        for (const auto& parts : splits) {
            std::array<uint8_t, 20> d{};
            // The parts are passed as a braced list, whose length is fixed where it is written, so
            // each part count needs its own call.
            if (parts.size() == 1)
                d = hasher.digest({parts[0]});
            else if (parts.size() == 2)
                d = hasher.digest({parts[0], parts[1]});
            else
                d = hasher.digest({parts[0], parts[1], parts[2], parts[3]});
            EXPECT_EQ(codec::toHex(d), codec::sha1Hex(joined)) << parts.size() << " parts";
            EXPECT_EQ(codec::toHex(hasher.digest({"ab", "c"})), "a9993e364706816aba3e25717850c26c9cd0d89d");
        }
    // No parts at all hash as the empty text.
    EXPECT_EQ(codec::toHex(hasher.digest({})), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST(Digest, HexCanBeUpperCase) {
    // The zero byte must give two digits, "00".
    const uint8_t bytes[] = {0x00, 0xab, 0x9f};
    EXPECT_EQ(codec::toHex(bytes), "00ab9f");
    EXPECT_EQ(codec::toHex(bytes, true), "00AB9F");
}

}  // namespace
