// A racer's model is put where a screen asks: ResetTransform takes the position in the world, then
// moves it in the parent's units, and sets the turn and size locally.
#include "pvp/home/RealPvpPlayerTools.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/core/Xform.h"
#include "engine/math/Quat.h"

namespace {

// Each row gives the parent's position and scale, the two vectors handed to ResetTransform, and
// where the model must end up both in the world and under its parent. Checking both spaces shows
// which units the offset was applied in.
struct ResetCase {
    const char* name;
    eng::Vec3 parentPosition, parentScale;
    eng::Vec3 newPosition, offset;
    eng::Vec3 worldAfter, localAfter;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ResetCase; failures then print the row's name instead of raw bytes.
void PrintTo(const ResetCase& c, std::ostream* os) {
    *os << c.name;
}

void ExpectNear(eng::Vec3 a, eng::Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

class ResetTransform : public ::testing::TestWithParam<ResetCase> {};

TEST_P(ResetTransform, PlacesInTheWorldThenMovesInTheParentsUnits) {
    const ResetCase& c = GetParam();
    eng::Engine engine;
    eng::Node& parent = engine.world().create("Anchor");
    parent.xform().setLocalPosition(c.parentPosition);
    parent.xform().setLocalScale(c.parentScale);
    eng::Node& model = engine.world().create("Model", &parent);
    // Starts from a turn other than the wanted one, so a reset that added to the old rotation or
    // left it alone would fail below.
    model.xform().setLocalEulerAngles({30, 0, 0});
    RealPvpPlayerTools::ResetTransform(model.xform(), c.newPosition, c.offset, {9, 160, 0}, {20, 20, 20});
    ExpectNear(model.xform().position(), c.worldAfter, "world position");
    ExpectNear(model.xform().localPosition(), c.localAfter, "local position");
    const eng::Quat turn = model.xform().localRotation();
    const eng::Quat wanted = eng::Quat::euler(9, 160, 0);
    // A quaternion and its negative are the same rotation, so the absolute dot product of two unit
    // quaternions is 1 when the turns match, whichever sign comes back.
    EXPECT_NEAR(std::abs(turn.x * wanted.x + turn.y * wanted.y + turn.z * wanted.z + turn.w * wanted.w), 1.0f,
                1e-4f)
        << "the turn replaces the old one";
    ExpectNear(model.xform().localScale(), {20, 20, 20}, "local scale");
}

// With the parent scaled by 2, world x 4 is local 2; the offset of 1 makes it local 3, which is
// world 6. An offset in world units would give 5. Row names become test name suffixes, so keep
// them unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResetTransform,
    ::testing::Values(
        ResetCase{"AtTheParentsOrigin", {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {1, 0, 0}, {2, 2, 3}, {2, 2, 3}},
        ResetCase{"UnderAMovedParent", {10, 0, 0}, {1, 1, 1}, {1, 2, 3}, {0, 1, 0}, {1, 3, 3}, {-9, 3, 3}},
        ResetCase{"TheOffsetIsInTheParentsUnits",
                  {0, 0, 0},
                  {2, 2, 2},
                  {4, 0, 0},
                  {1, 0, 0},
                  {6, 0, 0},
                  {3, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
