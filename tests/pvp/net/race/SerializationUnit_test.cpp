#include "pvp/net/race/SerializationUnit.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/scene/HTransformUtil.h"

namespace {
using Bytes = SerializationUnit::Bytes;
}

TEST(SerializationUnit, UseSkillPackagesMatchTheirGoldenBytes) {
    struct Case {
        const char* name;
        Package_UseSkill package;
        Bytes golden;
    };
    Package_UseSkill peel;
    peel.m_targetId = 2;
    peel.m_skillId = 8;
    peel.m_senderPos = HTransformUtil::FromVector3({1.2345f, 0.0f, -3.5f});
    peel.m_skillIdIndex = 1;
    peel.m_triggerFpsSender = 99;  // never on the wire
    Package_UseSkill ai;
    ai.m_senderId = -1;
    ai.m_triggerFps = 37;
    const Case cases[] = {
        // Sender 0 and frame 0: no field 1, no field 4; every coordinate written, zeros included,
        // one entry each (not packed); -3500 as a ten-byte varint.
        {"zero sender and frame", peel, {0x10, 0x02, 0x18, 0x08, 0x28, 0xD2, 0x09, 0x28, 0x00, 0x28,
                                         0xD4, 0xE4, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01,
                                         0x30, 0x00, 0x30, 0x00, 0x30, 0x00, 0x38, 0x01}},
        {"an AI racer's negative id", ai, {0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                           0xFF, 0x01, 0x20, 0x25, 0x28, 0x00, 0x28, 0x00, 0x28,
                                           0x00, 0x30, 0x00, 0x30, 0x00, 0x30, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes wire = SerializationUnit::SerializeObject(c.package);
        EXPECT_EQ(wire, c.golden);
        const auto back = SerializationUnit::DeserializeObject<Package_UseSkill>(wire);
        ASSERT_TRUE(back.has_value());
        Package_UseSkill expected = c.package;
        expected.m_triggerFpsSender = 0;
        EXPECT_EQ(*back, expected);
    }
    EXPECT_EQ(peel.m_senderPos, (std::array<int32_t, 3>{1234, 0, -3500}));
}

// A prop aimed at every other racer carries four ints per racer (id, x, y, z) in its target positions,
// each written as its own entry, and reads back whole.
TEST(SerializationUnit, AMultiTargetUseKeepsEveryRacersGroup) {
    Package_UseSkill octopus;
    octopus.m_senderId = 1;
    octopus.m_targetId = 1;
    octopus.m_skillId = 16;
    octopus.m_triggerFps = 40;
    octopus.m_targetPos.clear();
    for (int32_t v : {2, 0, 0, 400000, 3, 1000, 0, -5}) octopus.m_targetPos.push_back(v);
    octopus.m_skillIdIndex = 1;
    const Bytes golden = {0x08, 0x01, 0x10, 0x01, 0x18, 0x10, 0x20, 0x28, 0x28, 0x00, 0x28,
                          0x00, 0x28, 0x00, 0x30, 0x02, 0x30, 0x00, 0x30, 0x00, 0x30, 0x80,
                          0xB5, 0x18, 0x30, 0x03, 0x30, 0xE8, 0x07, 0x30, 0x00, 0x30, 0xFB,
                          0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x38, 0x01};
    EXPECT_EQ(SerializationUnit::SerializeObject(octopus), golden);
    const auto back = SerializationUnit::DeserializeObject<Package_UseSkill>(golden);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, octopus);
    // More groups than a race can have are cut at the package's room, never beyond it.
    Package_UseSkill many = octopus;
    many.m_targetPos.clear();
    for (int i = 0; i < 40; ++i) many.m_targetPos.push_back(i);
    EXPECT_EQ(many.m_targetPos.size(), TargetPositions::kCapacity);
}

TEST(SerializationUnit, InitPacketMatchesItsGoldenBytesAndRoundTrips) {
    Package_InitParams p;
    Package_Asset& a = p.m_assetPlayer.m_assetData;
    a.m_viewId = 1001;
    a.m_ownPlayerId = 1;
    a.m_characterID = 3;
    a.m_name = "ab";
    a.m_EffectList = "1,2";
    const Bytes golden = {0x0A, 0x17, 0x0A, 0x15, 0xC8, 0x0C, 0xE9, 0x07, 0xD0, 0x0C, 0x01, 0xD8, 0x0C,
                          0x03, 0xEA, 0x0C, 0x02, 0x61, 0x62, 0xF2, 0x0C, 0x03, 0x31, 0x2C, 0x32};
    EXPECT_EQ(SerializationUnit::SerializeObject(p), golden);
    a.m_customizedVersion = 4;
    a.m_name = "速度";
    const auto back =
        SerializationUnit::DeserializeObject<Package_InitParams>(SerializationUnit::SerializeObject(p));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, p);
    // An empty packet is a complete message with every member at its default.
    const auto empty = SerializationUnit::DeserializeObject<Package_InitParams>(Bytes{});
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, Package_InitParams{});
}

TEST(SerializationUnit, BytesThatAreNoMessageGiveNothing) {
    const Bytes cases[] = {
        {0xFF},                                      // a truncated tag
        {0x0A, 0x05, 0x01},                          // a length beyond the end
        {0x08},                                      // a varint with no value
        {0x0A, 0x05, 0x0A, 0x03, 0xC0, 0x0C, 0x07},  // asset kind 7: no such asset
    };
    for (const Bytes& b : cases) {
        EXPECT_FALSE(SerializationUnit::DeserializeObject<Package_InitParams>(b).has_value());
    }
    EXPECT_FALSE(SerializationUnit::DeserializeObject<Package_UseSkill>(Bytes{0x28}).has_value());
}

TEST(SerializationUnit, BrotliBuffersRoundTripWithTheExpansionCapped) {
    Bytes text;
    for (int i = 0; i < 600; ++i) text.push_back(static_cast<std::uint8_t>('a' + i % 5));
    Bytes packed, unpacked;
    ASSERT_TRUE(SerializationUnit::CompressBuffer(text, packed));
    ASSERT_TRUE(SerializationUnit::DecompressBuffer(packed, unpacked));
    EXPECT_EQ(unpacked, text);
    // 2 MiB of zeros compress to a few bytes; expanding them is refused.
    Bytes bomb(2u << 20, 0), small;
    ASSERT_TRUE(SerializationUnit::CompressBuffer(bomb, small));
    EXPECT_LT(small.size(), 100u);
    EXPECT_FALSE(SerializationUnit::DecompressBuffer(small, unpacked));
    EXPECT_FALSE(SerializationUnit::DecompressBuffer(Bytes{1, 2, 3}, unpacked));
}
