/*
 * Checks the conversions between float colours and byte colours, both of which happen implicitly
 * by assignment. Floats are clamped to 0..1, scaled by 255 and rounded to nearest, and bytes must
 * come back unchanged after a trip through floats.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <cmath>

using eng::Color;
using eng::Color32;

TEST(Color, ConvertsToBytesWithClampingAndRounding) {
    struct Case {
        Color in;
        Color32 want;
    };
    // 0.5 * 255 = 127.5 goes up to 128 and 0.25 * 255 = 63.75 to 64. NaN has no nearest byte and
    // must give 0.
    const Case cases[] = {{{1, 0.5f, 0, 0.25f}, {255, 128, 0, 64}},
                          {{0.498f, 0.502f, 0.2f, 1}, {127, 128, 51, 255}},
                          {{2, -1, NAN, 1}, {255, 0, 0, 255}},
                          {Color::clear(), {0, 0, 0, 0}}};
    for (const auto& c : cases) {
        Color32 got = c.in;
        EXPECT_EQ(got, c.want) << int(got.r) << " " << int(got.g) << " " << int(got.b) << " " << int(got.a);
    }
}

TEST(Color, EveryByteSurvivesARoundTrip) {
    for (int v = 0; v < 256; ++v) {
        auto b = static_cast<uint8_t>(v);
        // Green runs downwards while red and blue run up, so swapped channels would show.
        Color32 in{b, static_cast<uint8_t>(255 - v), b, 7};
        Color f = in;
        EXPECT_EQ(Color32(f), in) << v;
    }
    Color f = Color32{255, 0, 51, 255};
    EXPECT_TRUE(f.exactlyEquals({1, 0, 0.2f, 1}));
}
