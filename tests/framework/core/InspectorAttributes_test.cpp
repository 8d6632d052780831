/*
 * Checks how label colours are unpacked from an integer, and the defaults and limits the other
 * attributes hold.
 */
#include "framework/core/InspectorAttributes.h"

#include <gtest/gtest.h>

TEST(HLabelAttribute, PackedColoursIgnoreTheTopByte) {
    struct Case {
        int packed;
        eng::Color expected;
    } cases[] = {{0xFF8000, {1.0f, 128.0f / 255.0f, 0.0f, 1.0f}},
                 {0x12FF8000, {1.0f, 128.0f / 255.0f, 0.0f, 1.0f}},
                 {static_cast<int>(0xFF0000FFu), {0, 0, 1, 1}}};
    // In 0x12FF8000 the 0x12 is dropped, FF gives red 1, 80 gives green 128/255 and 00 gives blue
    // 0. The last case is negative as an int, and its sign must not reach any channel.
    for (const Case& c : cases) {
        HLabelAttribute a("Speed", c.packed);
        EXPECT_EQ(a.text, "Speed");
        EXPECT_FLOAT_EQ(a.color.r, c.expected.r);
        EXPECT_FLOAT_EQ(a.color.g, c.expected.g);
        EXPECT_FLOAT_EQ(a.color.b, c.expected.b);
        EXPECT_FLOAT_EQ(a.color.a, 1.0f);
    }
    HLabelAttribute plain;
    EXPECT_FLOAT_EQ(plain.color.g, 0.804f);
    EXPECT_TRUE(plain.text.empty());
}

TEST(HTipAttribute, NoLabelTableMeansAnEmptyTooltip) {
    EXPECT_EQ(HTipAttribute("tip.speed").tooltip, "");
    MinMaxRangeAttribute range(0.5f, 2.0f);
    EXPECT_FLOAT_EQ(range.minLimit, 0.5f);
    EXPECT_FLOAT_EQ(range.maxLimit, 2.0f);
}
