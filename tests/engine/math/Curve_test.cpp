#include "engine/math/Curve.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

eng::Curve autoCurve(std::initializer_list<std::pair<float, float>> pts) {
    eng::Curve c;
    for (auto [t, v] : pts) c.addKey(t, v);
    return c;
}

TEST(Curve, HermiteValuesMatchHandWorkedOnes) {
    struct Case {
        const char* what;
        std::function<eng::Curve()> make;
        float t;
        float expected;
    };
    const Case cases[] = {
        // Flat slopes: 3u^2 - 2u^3 at u = 0.25.
        {"flat ends, quarter", [] { return eng::Curve::easeInOut(0, 0, 1, 1); }, 0.25f, 0.15625f},
        {"flat ends, middle", [] { return eng::Curve::easeInOut(0, 0, 1, 1); }, 0.5f, 0.5f},
        // d = 2, m0 = 2: 2*2*h10(0.5) + 4*h01(0.5) = 0.5 + 2.
        {"slope scaled by span",
         [] {
             return eng::Curve({{0, 0, 0, 2}, {2, 4, 0, 0}});
         },
         1.0f, 2.5f},
        {"linear", [] { return eng::Curve::linear(1, 10, 3, 20); }, 2.5f, 17.5f},
        {"clamped before",
         [] {
             return eng::Curve({{0, 0, 0, 2}, {2, 4, 0, 0}});
         },
         -1.0f, 0.0f},
        {"clamped after",
         [] {
             return eng::Curve({{0, 0, 0, 2}, {2, 4, 0, 0}});
         },
         9.0f, 4.0f},
        // Automatic: middle slope (4 - 0) / 2 = 2, ends flat: h01(0.5) + 2*h11(0.5) = 0.5 - 0.25.
        {"auto Catmull-Rom slope",
         [] {
             return autoCurve({{0, 0}, {1, 1}, {2, 4}});
         },
         0.5f, 0.25f},
        // A plateau key is not between its neighbours: flat, so the first segment stays at 0.
        {"auto plateau stays flat",
         [] {
             return autoCurve({{0, 0}, {1, 0}, {2, 5}});
         },
         0.5f, 0.0f},
        // Catmull-Rom would give 5; limited to 3 x 0.1: 0.1*h01 + 0.3*h11 at u = 0.5.
        {"auto slope limited",
         [] {
             return autoCurve({{0, 0}, {1, 0.1f}, {2, 10}});
         },
         0.5f, 0.0125f},
        {"single key",
         [] {
             return autoCurve({{3, 7}});
         },
         0.0f, 7.0f},
        {"empty", [] { return eng::Curve(); }, 1.0f, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.make().evaluate(c.t), c.expected, 1e-5f) << c.what;
}

TEST(Curve, AutomaticSlopesFollowLaterKeysAndKeysStayOrdered) {
    eng::Curve c;
    c.addKey(2, 4);
    c.addKey(0, 0);
    EXPECT_FLOAT_EQ(c.key(0).outTangent, 0);
    c.addKey(1, 1);  // inserted between: its own and no other slope changes
    ASSERT_EQ(c.length(), 3);
    EXPECT_FLOAT_EQ(c.key(1).time, 1);
    EXPECT_FLOAT_EQ(c.key(1).inTangent, 2);
    c.addKey(1, 3);  // same time replaces the key
    EXPECT_EQ(c.length(), 3);
    EXPECT_FLOAT_EQ(c.key(1).outTangent, 2);
    c.addKey(1, 1, 5, 5);  // explicit slopes are kept
    c.addKey(3, 9);
    EXPECT_FLOAT_EQ(c.key(1).inTangent, 5);
    EXPECT_FLOAT_EQ(c.key(2).inTangent, 4);  // (9 - 1) / 2, limit 3 x 3
}

TEST(Curve, DerivativeAndSmoothing) {
    eng::Curve c = eng::Curve::linear(0, 0, 2, 6);
    EXPECT_NEAR(c.derivative(1), 3, 1e-5f);
    EXPECT_EQ(c.derivative(2), 0);  // outside [first, last)
    eng::Curve k({{0, 0, 0, 0}, {1, 1, 1, 3}, {2, 0, 0, 0}});
    k.smoothTangents(1);
    EXPECT_FLOAT_EQ(k.key(1).inTangent, 2);
    EXPECT_FLOAT_EQ(k.key(1).outTangent, 2);
}

// A segment kept between evaluations must never change the answer, whatever moved the time since.
TEST(Curve, KeptSegmentGivesTheValueOfAFullSearch) {
    const eng::Curve walk = autoCurve({{0, 0}, {0.2f, 1}, {0.5f, -2}, {0.9f, 4}, {1.3f, 0.5f}, {2, 3}});
    const eng::Curve stepped({{0, 1, 0, INFINITY}, {0.5f, 2, 0, 0}, {1, 5, 0, 0}});
    struct Case {
        const char* what;
        const eng::Curve* curve;
        int startSegment;
        std::vector<float> times;
    };
    const std::vector<Case> cases = {
        {"forward in frame steps", &walk, 1, {0.01f, 0.03f, 0.05f, 0.19f, 0.21f, 0.23f, 0.6f, 0.61f}},
        {"a loop wraps back to the start", &walk, 1, {1.9f, 1.95f, 0.02f, 0.04f}},
        {"a seek jumps several keys", &walk, 1, {0.1f, 1.5f, 0.3f, 1.99f}},
        {"a reversed speed walks back", &walk, 5, {1.8f, 1.2f, 0.8f, 0.45f, 0.15f}},
        {"times on the keys and outside", &walk, 1, {-1, 0, 0.2f, 0.5f, 0.9f, 2, 3, 0.2f}},
        {"a garbage start", &walk, 99, {0.7f, 0.1f}},
        {"a negative start", &walk, -4, {1.0f, 1.6f}},
        {"steps hold their left value", &stepped, 2, {0.1f, 0.6f, 0.49f, 0.99f}},
    };
    for (const Case& c : cases) {
        int segment = c.startSegment;
        for (float t : c.times) {
            const float kept = c.curve->evaluate(t, segment);
            const float full = c.curve->evaluate(t);
            EXPECT_EQ(std::bit_cast<std::uint32_t>(kept), std::bit_cast<std::uint32_t>(full))
                << c.what << " at " << t;
            EXPECT_TRUE(segment >= 0 && segment <= c.curve->length()) << c.what;
        }
    }
    // A segment kept from a longer curve still works once the curve has fewer keys.
    eng::Curve shrinking = walk;
    int segment = 0;
    shrinking.evaluate(1.9f, segment);
    shrinking.removeKey(4);
    shrinking.removeKey(3);
    EXPECT_EQ(shrinking.evaluate(1.0f, segment), shrinking.evaluate(1.0f));
}

}  // namespace
