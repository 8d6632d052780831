/*
 * Checks that a rectangle owns its minimum edges but not its maximum ones, so neighbours sharing
 * an edge never both contain a point on it.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

using eng::Rect;
using eng::Vec2;

TEST(Rect, ContainsTheMinEdgesButNotTheMaxOnes) {
    Rect r{10, 20, 30, 40};
    struct Case {
        Vec2 p;
        bool in;
    };
    const Case cases[] = {
        {{10, 20}, true}, {{39.99f, 59.99f}, true}, {{40, 30}, false}, {{20, 60}, false}, {{9, 30}, false}};
    for (const auto& c : cases) EXPECT_EQ(r.contains(c.p), c.in) << c.p.x << "," << c.p.y;
    // It starts at the far corner: 40 - 30 = 10 and 60 - 40 = 20.
    Rect flipped{40, 60, -30, -40};  // same area, edited to a negative size
    EXPECT_TRUE(flipped.contains({10, 20}));
    EXPECT_EQ(flipped.xMin(), 10);
    EXPECT_TRUE(r.center().exactlyEquals({25, 40}));
    EXPECT_TRUE(r.overlaps(Rect::minMaxRect(39, 59, 50, 70)));
    EXPECT_FALSE(r.overlaps(Rect::minMaxRect(40, 20, 50, 70)));  // touching only
}
