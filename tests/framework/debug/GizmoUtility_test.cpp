/*
 * Checks debug shapes by reading back the line segments they record, and layout groups by reading
 * back their log of begins and ends. Drawing calls append to one static list, and groups share a
 * static depth and log, so tests clear these before they measure. A group opens in its constructor
 * and closes in Dispose or its destructor, whichever comes first, which ties the closing order to
 * C++ scope.
 */
#include "framework/debug/GizmoUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using eng::Vec3;
using Tovrik::Common::GizmoUtility;
using Tovrik::Common::OnGUIWrappers::GUIHorizontal;

namespace {
// Compares by component within 1e-5; the text tells which of many similar checks failed.
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5) << what;
}
}  // namespace

TEST(GizmoUtility, VerticalArrowTurnsItsHeadAboutTheRightVector) {
    GizmoUtility::Clear();
    GizmoUtility::DrawArrow({0, 0, 0}, {0, 5, 0});
    const auto& lines = GizmoUtility::Lines();
    // One shaft and two head rays.
    ASSERT_EQ(lines.size(), 3u);
    ExpectNear(lines[0].from, {0, 0, 0}, "shaft start");
    ExpectNear(lines[0].to, {0, 5, 0}, "shaft end");
    // d = (0,-1,0), side = right, n = d x side = (0,0,1): the rays turn in the x-y plane
    const float s = 0.5f * std::sin(25 * eng::mathf::Deg2Rad), c = 0.5f * std::cos(25 * eng::mathf::Deg2Rad);
    for (size_t i = 1; i < 3; ++i) {
        ExpectNear(lines[i].from, {0, 5, 0}, "rays start at the tip");
        EXPECT_NEAR(Vec3::distance(lines[i].from, lines[i].to), 0.5f, 1e-5) << "head a tenth of the length";
        EXPECT_NEAR(lines[i].to.y, 5 - c, 1e-5);
        // Either ray may come first, so only the size is checked here; the check after the loop
        // makes sure they lie on opposite sides.
        EXPECT_NEAR(std::abs(lines[i].to.x), s, 1e-5);
        EXPECT_NEAR(lines[i].to.z, 0, 1e-5);
    }
    EXPECT_NEAR(lines[1].to.x, -lines[2].to.x, 1e-5) << "one ray each side";
}

TEST(GizmoUtility, CircleAndBoxAreClosedOutlines) {
    struct Case {
        float radius;
        Vec3 center;
    };
    // Radius 0 is drawn too: still 16 segments, all shrunk to the centre point.
    for (const Case& c : {Case{2, {1, 1, 1}}, Case{0, {3, 0, 0}}}) {
        GizmoUtility::Clear();
        GizmoUtility::DrawCircle(c.center, c.radius);
        const auto& lines = GizmoUtility::Lines();
        ASSERT_EQ(lines.size(), 16u);
        ExpectNear(lines.front().from, c.center + Vec3(c.radius, 0, 0), "starts on +x");
        ExpectNear(lines.back().to, lines.front().from, "the last segment closes the circle");
        for (size_t i = 1; i < lines.size(); ++i) ExpectNear(lines[i].from, lines[i - 1].to, "joined");
        // Together with the joined ends, this puts every corner on the circle.
        for (const auto& l : lines) EXPECT_NEAR(Vec3::distance(l.to, c.center), c.radius, 1e-5);
    }
    GizmoUtility::Clear();
    GizmoUtility::DrawWireBox({0, 0, 0}, {2, 2, 2});
    ASSERT_EQ(GizmoUtility::Lines().size(), 12u);
    // Edges of length 2 show that the second argument is the full size, not half of it.
    for (const auto& l : GizmoUtility::Lines()) EXPECT_NEAR(Vec3::distance(l.from, l.to), 2, 1e-5);
    GizmoUtility::Clear();
}

TEST(GUIHorizontal, NestedScopesCloseInReverseOrder) {
    GUIHorizontal::ClearLog();
    {
        GUIHorizontal outer("outer", "box");
        EXPECT_EQ(GUIHorizontal::Depth(), 1);
        {
            GUIHorizontal inner("inner", "");
            EXPECT_EQ(GUIHorizontal::Depth(), 2);
        }
    }
    EXPECT_EQ(GUIHorizontal::Depth(), 0);
    // C++ destroys inner before outer, so the ends mirror the begins.
    EXPECT_EQ(GUIHorizontal::Log(),
              (std::vector<std::string>{"begin outer", "begin inner", "end inner", "end outer"}));
}

TEST(GUIHorizontal, EachFormKeepsItsStyleAndOptionsAndDisposeClosesOnce) {
    using Tovrik::Common::OnGUIWrappers::GUILayoutOption;
    const std::vector<GUILayoutOption> wide{{"Width", 200}, {"ExpandHeight", 1}};
    GUIHorizontal::ClearLog();
    {
        GUIHorizontal plain;
        GUIHorizontal options(wide);
        GUIHorizontal styled("box", wide);
        // Opened last and disposed by hand below, which leaves the other three open.
        GUIHorizontal captioned("Coins", "box", wide);
        EXPECT_EQ(GUIHorizontal::Depth(), 4);
        EXPECT_TRUE(plain.style().empty() && plain.layoutOptions().empty());
        EXPECT_EQ(options.layoutOptions(), wide);
        EXPECT_EQ(styled.style(), "box");
        EXPECT_TRUE(styled.text().empty());
        EXPECT_EQ(captioned.text(), "Coins");
        EXPECT_EQ(captioned.layoutOptions(), wide);
        captioned.Dispose();
        captioned.Dispose();
        EXPECT_EQ(GUIHorizontal::Depth(), 3) << "a second Dispose closes nothing more";
    }
    EXPECT_EQ(GUIHorizontal::Depth(), 0) << "the disposed group is not closed again by its scope";
    // Locals are destroyed in reverse order, so plain closes last, and it has no caption to follow
    // the word.
    EXPECT_EQ(GUIHorizontal::Log().back(), "end ");
    // There were three chances to close it, two Dispose calls and the destructor, but one end is
    // logged.
    EXPECT_EQ(std::count(GUIHorizontal::Log().begin(), GUIHorizontal::Log().end(), "end Coins"), 1);
}
