/*
 * Tests hierarchy paths, name-based lookups and the packing of floats into integer thousandths.
 * Path and lookup tests build nodes in a fixture world, whereas the packing tests need no world.
 * Packing scales by 1000 and truncates, and unpacking multiplies by 0.001.
 */
#include "framework/scene/HTransformUtil.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "../EngineFixture.h"
#include "engine/render/MeshRenderer.h"

using HTransformUtilTest = EngineFixture;

TEST_F(HTransformUtilTest, PathsRunFromBelowTheRootOrFromTheTopLevel) {
    eng::Node& root = world.create("root");
    eng::Node& a = world.create("A", &root);
    eng::Node& b = world.create("B", &a);
    eng::Node& c = world.create("C", &b);
    eng::Node& other = world.create("other");
    EXPECT_EQ(HTransformUtil::GetPath(c, &root), "A/B/C");
    EXPECT_EQ(HTransformUtil::GetPath(a, &root), "A");
    // `other` is not above C, so the walk never meets it and the path includes the top-level node.
    // That equals passing null.
    EXPECT_EQ(HTransformUtil::GetPath(c, &other), "root/A/B/C");
    EXPECT_EQ(HTransformUtil::GetPath(c, nullptr), "root/A/B/C");
    EXPECT_EQ(HTransformUtil::GetPath(root, &root), "");
    // Into a kept string: the same path, over whatever it held.
    std::string kept = "a much longer path than any of these";
    // The buffer starts longer than any result, so leftover characters would show up as a
    // mismatch.
    for (const eng::Node* n : {&c, &a, &root}) {
        HTransformUtil::GetPath(kept, *n, &other);
        EXPECT_EQ(kept, HTransformUtil::GetPath(*n, &other));
    }
}

TEST_F(HTransformUtilTest, FindAndIsChildLookOnlyWhereTheySay) {
    eng::Node& root = world.create("root");
    eng::Node& a = world.create("A", &root);
    eng::Node& b = world.create("B", &a);
    b.add<eng::MeshRenderer>();
    EXPECT_EQ(HTransformUtil::Find<eng::MeshRenderer>(root, "A/B"), b.get<eng::MeshRenderer>());
    // A exists but carries no renderer. That answers null, just as a path that leads nowhere does.
    EXPECT_EQ(HTransformUtil::Find<eng::MeshRenderer>(root, "A"), nullptr);
    EXPECT_EQ(HTransformUtil::Find<eng::MeshRenderer>(root, "A/missing"), nullptr);
    EXPECT_TRUE(HTransformUtil::IsChild(b, "root"));
    // The name is looked for among the ancestors, so a node does not match its own name.
    EXPECT_FALSE(HTransformUtil::IsChild(b, "B"));
    eng::Node& lone = world.create("lone");
    EXPECT_FALSE(HTransformUtil::IsChild(lone, "lone"));
}

TEST(HTransformUtil, PacksFloatsAsTruncatedThousandths) {
    // Truncation goes toward zero: -0.0019 becomes -1.9 and then -1. Values too large for an int,
    // such as 1e9 times 1000, stop at its limits, and NaN gives 0.
    struct Case {
        float in;
        int out;
    } cases[] = {{1.2345f, 1234},
                 {-0.0019f, -1},
                 {0.0f, 0},
                 {-2.5f, -2500},
                 {1e9f, std::numeric_limits<int>::max()},
                 {-1e9f, std::numeric_limits<int>::min()},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) EXPECT_EQ(HTransformUtil::ToInt(c.in), c.out) << c.in;
    EXPECT_FLOAT_EQ(HTransformUtil::ToFloat(1500), 1.5f);
}

TEST(HTransformUtil, VectorsRoundTripAndShortArraysGiveZero) {
    auto packed = HTransformUtil::FromVector3({1.5f, -0.002f, 0});
    EXPECT_EQ(HTransformUtil::ToString(packed), "1500,-2,0");
    // The expected value uses the same multiplication, because exact equality with the literals
    // 1.5 and -0.002 could fail on rounding.
    EXPECT_TRUE(HTransformUtil::ToVector3(packed).exactlyEquals(eng::Vec3{1500, -2, 0} * 0.001f));
    // Fewer than three entries give the zero vector, and a fourth is ignored.
    std::vector<int> two{5, 6}, four{1000, 2000, 3000, 4000};
    EXPECT_TRUE(HTransformUtil::ToVector3(two).exactlyEquals(eng::Vec3::zero()));
    EXPECT_TRUE(HTransformUtil::ToVector3({}).exactlyEquals(eng::Vec3::zero()));
    EXPECT_TRUE(HTransformUtil::ToVector3(four).exactlyEquals(eng::Vec3{1000, 2000, 3000} * 0.001f));
    EXPECT_EQ(HTransformUtil::ToString({}), "");
}
