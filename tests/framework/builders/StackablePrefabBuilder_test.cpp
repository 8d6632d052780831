/*
 * Builds stacks from a start, a middle and an end template and checks where the clones land, both
 * through the builder directly and through the component that runs it. Each build makes one
 * container under the parent and puts the clones in it, and the tests read the positions back from
 * the container's children. Along Y the number of middles comes from a rounded-up division, along
 * Z from a gap that shrinks by one middle at a time. The remaining tests cover wrong template
 * counts, flat middles and directions without a case.
 */
#include "framework/builders/StackablePrefabBuilder.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <algorithm>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "framework/EngineFixture.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/builders/StackablePrefabBuilderComponent.h"
#include "framework/components/DeselectMeComponent.h"
#include "framework/core/SwitchDefaultException.h"

using namespace NORVAK::Common;
using Builders::StackablePrefabBuilder;
using Data::StackableBuildDirection;
using Data::StackablePrefabData;

class StackableTest : public EngineFixture {
  protected:
    StackableTest() {
        // The builder reports its errors through CDebugLog, which writes nothing while its switch
        // is off, so the checks on logged errors need it on.
        CDebugLog::SetSwitch([] { return true; });
    }
    ~StackableTest() override { CDebugLog::SetSwitch(nullptr); }

    // An inactive template whose renderer has the given size.
    eng::Node& segment(const char* name, eng::Vec3 size) {
        eng::Node& n = world.create(name);
        n.add<eng::MeshRenderer>().size = size;
        n.activate(false);
        return n;
    }
    // The sizes differ by axis on purpose: the heights are 1, 4 and 1, the depths 2, 4 and 1. A
    // build that reads the wrong axis or the wrong template therefore lands elsewhere.
    eng::Node& start = segment("Start", {1, 1, 2});
    eng::Node& mid = segment("Mid", {1, 4, 4});
    eng::Node& end = segment("End", {1, 1, 1});

    // The position in the list gives a template its role: start, middle, end.
    StackablePrefabData data(StackableBuildDirection d) { return {{&start, &mid, &end}, d}; }

    // Picks the container's children by name prefix and gives from minus their coordinate, in
    // child order. Axis 1 reads y, any other value z. Going down gives positive offsets, while a Z
    // build measured from 0 gives negative ones.
    static std::vector<float> offsets(const eng::Node& container, const char* prefix, int axis, float from) {
        std::vector<float> out;
        for (const auto& c : container.children())
            if (c->name().rfind(prefix, 0) == 0) {
                eng::Vec3 p = c->xform().position();
                out.push_back(from - (axis == 1 ? p.y : p.z));
            }
        return out;
    }
};

TEST_F(StackableTest, YBuildMakesCeilDistanceOverHeightMiddles) {
    struct Case {
        float distance;
        std::vector<float> below;  // middle offsets below the start segment
    } cases[] = {{10, {4, 8, 12}}, {8, {4, 8}}, {3, {4}}, {0, {}}};
    // A middle is 4 high, so a distance of 10 needs 2.5 and gets 3, the last one at 12 and thus
    // past the end segment at 10. A distance of 8 needs exactly 2, and 0 needs none, yet the end
    // segment is still placed.
    for (const Case& c : cases) {
        eng::Node& parent = world.create("parent");
        eng::Node& box = StackablePrefabBuilder(data(StackableBuildDirection::YDownToFloor))
                             .BuildAndAttach(parent, {0, 100, 0}, {0, 100 - c.distance, 0});
        EXPECT_EQ(box.name(), "StackablePrefabBuilder");
        EXPECT_EQ(box.parent(), &parent);
        EXPECT_EQ(box.get<Components::DeselectMeComponent>()->DeselectMeMode(),
                  Components::DeselectMeMode::EnabledRedirectToParent);
        EXPECT_EQ(offsets(box, "Mid", 1, 100), c.below) << c.distance;
        EXPECT_EQ(offsets(box, "End", 1, 100), std::vector<float>{c.distance});
    }
}

TEST_F(StackableTest, ZBuildNeedsMoreThanTwiceTheStartDepthAndCountsGapsStrictly) {
    struct Case {
        float endZ;
        int ends, mids;
    } cases[] = {
        {4, 0, 0},   // exactly twice the start depth: start segment only
        {11, 1, 2},  // end segment at 10: gap 10 > 4, 6 > 4, then 2 stops
        {6, 1, 0},   // end segment at 5: gap 5 > 4 makes one... see below
    };
    // The end segment sits its own depth of 1 short of the target, so a target of 11 puts it at 10
    // and a target of 6 at 5. The middles fill the gap up to there, not up to the target.
    for (const Case& c : cases) {
        eng::Node& parent = world.create("parent");
        eng::Node& box = StackablePrefabBuilder(data(StackableBuildDirection::ZOnly))
                             .BuildAndAttach(parent, {0, 0, 0}, {0, 0, c.endZ});
        EXPECT_EQ(offsets(box, "End", 2, 0).size(), static_cast<std::size_t>(c.ends)) << c.endZ;
        if (c.endZ == 6) {
            EXPECT_EQ(offsets(box, "Mid", 2, 0).size(), 1u);  // 5 > 4 makes one, then 1 stops
            continue;
        }
        EXPECT_EQ(offsets(box, "Mid", 2, 0).size(), static_cast<std::size_t>(c.mids)) << c.endZ;
    }
}

TEST_F(StackableTest, ZBuildPlacesEndAndMiddlesByTheirOwnDepths) {
    eng::Node& parent = world.create("parent");
    eng::Node& box = StackablePrefabBuilder(data(StackableBuildDirection::ZOnly))
                         .BuildAndAttach(parent, {0, 0, 0}, {0, 0, 11});
    EXPECT_EQ(offsets(box, "End", 2, 0), std::vector<float>{-10});
    // The middles step by their own depth of 4, not by the start's depth of 2. After 8 a gap of 2
    // is left, too short for another one.
    EXPECT_EQ(offsets(box, "Mid", 2, 0), (std::vector<float>{-4, -8}));
}

TEST_F(StackableTest, TemplateCountOtherThanThreeIsLoggedAndAShortListFailsItsLookup) {
    eng::Node& extra = segment("Extra", {1, 1, 1});
    eng::Node& parent = world.create("parent");
    StackablePrefabData four{{&start, &mid, &end, &extra}, StackableBuildDirection::YDownToFloor};
    // The wrong count is only logged and the build goes on with the first three templates: a
    // distance of 10 still gives three middles, and the fourth template is ignored.
    eng::Node& box = StackablePrefabBuilder(four).BuildAndAttach(parent, {0, 10, 0}, {0, 0, 0});
    EXPECT_TRUE(
        logs.has(eng::LogLevel::Error, "see log --- Stackabel system CURRENTLY requires 3 Prefabs. Has : 4"));
    EXPECT_TRUE(offsets(box, "Extra", 1, 0).empty());
    EXPECT_EQ(offsets(box, "Mid", 1, 10).size(), 3u);

    StackablePrefabData two{{&start, &mid}, StackableBuildDirection::YDownToFloor};
    // Here the build also goes on after the log line, until the lookup of the third template
    // throws. The container is attached before that, which is why the parent ends up with two
    // children.
    EXPECT_THROW(StackablePrefabBuilder(two).BuildAndAttach(parent, {0, 10, 0}, {0, 0, 0}),
                 std::out_of_range);
    EXPECT_TRUE(
        logs.has(eng::LogLevel::Error, "see log --- Stackabel system CURRENTLY requires 3 Prefabs. Has : 2"));
    ASSERT_EQ(parent.childCount(), 2);  // the container of the short list stays, empty, under the parent
    EXPECT_EQ(parent.child(1)->childCount(), 0);
}

TEST_F(StackableTest, FlatMiddleSegmentIsRefusedInsteadOfLoopingForever) {
    // A segment of height 0 would make the division by its height meaningless, and one of depth 0
    // would never shrink the gap. Both builds must leave out the middles and log one error each.
    eng::Node& flat = segment("Flat", {1, 0, 0});
    eng::Node& parent = world.create("parent");
    for (auto dir : {StackableBuildDirection::YDownToFloor, StackableBuildDirection::ZOnly}) {
        StackablePrefabData d{{&start, &flat, &end}, dir};
        eng::Node& box = StackablePrefabBuilder(d).BuildAndAttach(parent, {0, 10, 0}, {0, 0, 20});
        EXPECT_TRUE(offsets(box, "Flat", 1, 0).empty());
    }
    EXPECT_EQ(logs.count(eng::LogLevel::Error), 2);
}

TEST_F(StackableTest, UnknownDirectionRaisesTheSwitchError) {
    eng::Node& parent = world.create("parent");
    try {
        // 7 matches no enumerator, so the message can show only the number; a direction with a
        // name appears by that name, as ZOnly does in the component test below.
        StackablePrefabBuilder(data(static_cast<StackableBuildDirection>(7))).BuildAndAttach(parent, {}, {});
        FAIL() << "no error";
    } catch (const Exceptions::SwitchDefaultException& e) {
        EXPECT_STREQ(e.what(), "SwitchDefaultException: Add case for '7'.");
    }
}

TEST_F(StackableTest, ComponentBuildsDownToTheFloorBelowItsParent) {
    struct Case {
        float parentY, ownY, floorY;
    } cases[] = {{135, 150, 90}, {-10, 0, -90}, {90, 95, 90}};
    // The floors fit the parent's height rounded down to a multiple of 90: 135 gives 90, -10 gives
    // -90 and not 0, and 90 stays 90. The second case shows that the host's own height, 0, is not
    // what counts.
    for (const Case& c : cases) {
        eng::Node& parent = world.create("parent");
        parent.xform().setPosition({0, c.parentY, 0});
        eng::Node& host = world.create("host", &parent);
        host.xform().setPosition({2, c.ownY, 7});
        host.add<Components::StackablePrefabBuilderComponent>()._stackablePrefabData =
            data(StackableBuildDirection::YDownToFloor);
        frames(1);
        eng::Node* box = host.findChild("StackablePrefabBuilder");
        ASSERT_NE(box, nullptr);
        auto ends = offsets(*box, "End", 1, 0);
        ASSERT_EQ(ends.size(), 1u);
        // The offset is measured from 0, so its negative is the height of the end segment.
        EXPECT_FLOAT_EQ(-ends[0], c.floorY) << c.parentY;
        eng::Node* first = box->findChild("Start(Clone)");
        ASSERT_NE(first, nullptr);
        EXPECT_TRUE(first->xform().position() == eng::Vec3(2, c.ownY, 7));
    }
}

TEST_F(StackableTest, ComponentWithoutTemplatesOrWithZDirection) {
    eng::Node& empty = world.create("empty");
    empty.add<Components::StackablePrefabBuilderComponent>();
    eng::Node& zed = world.create("zed");
    zed.add<Components::StackablePrefabBuilderComponent>()._stackablePrefabData =
        data(StackableBuildDirection::ZOnly);
    frames(1);
    EXPECT_EQ(empty.childCount(), 0);
    EXPECT_EQ(zed.childCount(), 0);
    bool logged = false;
    // The error is raised during the frame but does not escape from it; it ends up in the log,
    // where the message may be only part of a line.
    for (const auto& l : logs.lines())
        logged |= l.text.find("SwitchDefaultException: Add case for 'ZOnly'.") != std::string::npos;
    EXPECT_TRUE(logged);
}
