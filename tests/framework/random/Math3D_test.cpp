/*
 * Runs the 3D geometry helpers on inputs whose answers can be worked out by hand, then checks the
 * scratch nodes and the acceleration estimate. The first test collects its answers in one table,
 * whose rows partly depend on the rows before them, and compares them in a loop afterwards. The
 * other two tests use static members of the helper class, which outlive a single call: the scratch
 * nodes made by Init and the register of past positions. Engine time moves only through runFrame
 * there, so samples taken between two frames share one time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <type_traits>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "framework/random/MathUtil.h"

// Both names must mean the same class, so the tests below, which use only the second, cover the
// first as well.
static_assert(std::is_same_v<NORVAK::Common::Math::Math3D, NORVAK::Common::Math3D>);

namespace {

using eng::Quat;
using eng::Vec3;
using M = NORVAK::Common::Math3D;

// A float or a bool as the x of a vector, so one table holds every answer.
Vec3 num(float f) {
    return {f, 0.0f, 0.0f};
}
// NaN compares unequal to everything, itself included, so it would fail any near comparison; it is
// turned into 1 first. The upright rows need this, because a line without width has no slope.
Vec3 isNaN(float f) {
    return num(std::isnan(f) ? 1.0f : 0.0f);
}

TEST(Math3D, GeometryAnswersItsHandWorkedValues) {
    eng::Engine engine(std::make_unique<eng::VirtualClock>());
    eng::World& world = engine.world();
    // A camera 10 in front of the origin, looking along +z, on a 100 x 100 pixel screen: the origin
    // is at the screen's centre (50, 50).
    eng::Node& eye = world.create("Eye");
    eye.xform().setPosition({0.0f, 0.0f, -10.0f});
    eng::Camera& cam = eye.add<eng::Camera>();
    // The pointer at (80, 50) is 30 pixels from the upright line through the centre. For the
    // circle of radius 10 the distance runs to the rim, 30 - 10 = 20, and at (55, 50), 5 pixels
    // from the centre and so inside, it is 0.
    cam.pixelWidth = cam.pixelHeight = 100.0f;
    // Three helpers write into this node in turn. LookRotationExtended turns it so that its own +x
    // points along +z. PreciseAlign then brings its local point (0, 0, 1) to (10, 0, 0) without
    // any turn, which puts the node at (10, 0, -1). VectorsToTransform finally sets both place and
    // facing.
    eng::Node& node = world.create("Moved");
    node.xform().setPosition({5.0f, 5.0f, 5.0f});
    // Turns +z to +x. Taking 30 degrees off leaves 60, so forward becomes (sin 60, 0, cos 60) =
    // (0.866, 0, 0.5). As a parent at (5, 0, 0) it carries a child one unit ahead on +z to (6, 0,
    // 0).
    const Quat yaw90 = Quat::euler(0.0f, 90.0f, 0.0f);

    // Out parameters reused by many rows. For two planes, y = 2 and x = 3, a receives the shared
    // point (3, 2, 0) and b the direction (0, 0, -1) of the line where they meet. Parallel input
    // is reported through the return value alone; what a and b hold then is not checked.
    Vec3 a, b;
    Quat q;
    // The same quarter turn as yaw90 in matrix form: column 2 is where +z goes, column 1 where +y
    // goes, and column 3 is the position.
    eng::Mat4 m = eng::Mat4::identity();
    m.setColumn(0, {0.0f, 0.0f, -1.0f, 0.0f});
    m.setColumn(1, {0.0f, 1.0f, 0.0f, 0.0f});
    m.setColumn(2, {1.0f, 0.0f, 0.0f, 0.0f});
    m.setColumn(3, {7.0f, 8.0f, 9.0f, 1.0f});
    struct Row {
        const char* op;
        // Both are held by value, so a row keeps its answer when a later one overwrites a, b or q.
        // Units follow the helper: SignedVectorAngle answers in degrees, while AngleVectorPlane
        // and DotProductAngle answer in radians, 0.7853982 being 45 degrees.
        Vec3 got, want;
    };
    // The elements of a braced list are evaluated in order, and the table relies on it: a row
    // whose name starts with two spaces may read what the call above it left in a, b, q or node.
    // Moving such a row, or putting another call in between, changes what it tests. Helpers that
    // return nothing sit on the left of a comma operator, so the call runs first and the value it
    // wrote becomes the answer.
    const Row rows[] = {
        {"AddVectorLength", M::AddVectorLength({3, 4, 0}, 5), {6, 8, 0}},
        {"AddVectorLength of zero", M::AddVectorLength({}, 5), {}},
        {"SetVectorLength", M::SetVectorLength({0, 0, -2}, 3), {0, 0, -3}},
        {"SubtractRotation",
         M::GetForwardVector(M::SubtractRotation(yaw90, Quat::euler(0, 30, 0))),
         {0.8660254f, 0, 0.5f}},
        {"PlanePlaneIntersection",
         num(M::PlanePlaneIntersection(a, b, {0, 1, 0}, {0, 2, 0}, {1, 0, 0}, {3, 0, 0})), num(1)},
        {"  its point", a, {3, 2, 0}},
        {"  its direction", b, {0, 0, -1}},
        {"PlanePlaneIntersection parallel",
         num(M::PlanePlaneIntersection(a, b, {0, 1, 0}, {}, {0, 2, 0}, {0, 1, 0})), num(0)},
        {"LinePlaneIntersection",
         num(M::LinePlaneIntersection(a, {1, 5, 1}, {0, -2, 0}, {0, 1, 0}, {0, 1, 0})), num(1)},
        {"  its point", a, {1, 1, 1}},
        {"LinePlaneIntersection parallel",
         num(M::LinePlaneIntersection(a, {1, 5, 1}, {1, 0, 0}, {0, 1, 0}, {})), num(0)},
        {"LineLineIntersection", num(M::LineLineIntersection(a, {}, {1, 1, 0}, {2, 0, 0}, {0, 1, 0})),
         num(1)},
        {"  its point", a, {2, 2, 0}},
        {"LineLineIntersection parallel",
         num(M::LineLineIntersection(a, {}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0})), num(0)},
        {"ClosestPointsOnTwoLines",
         num(M::ClosestPointsOnTwoLines(a, b, {}, {1, 0, 0}, {3, 1, 5}, {0, 0, 2})), num(1)},
        {"  on line 1", a, {3, 0, 0}},
        {"  on line 2", b, {3, 1, 0}},
        {"ClosestPointsOnTwoLines parallel",
         num(M::ClosestPointsOnTwoLines(a, b, {}, {1, 0, 0}, {0, 1, 0}, {-3, 0, 0})), num(0)},
        {"ProjectPointOnLine", M::ProjectPointOnLine({1, 0, 0}, {0, 2, 0}, {5, 3, 0}), {1, 3, 0}},
        {"ProjectPointOnLineSegment", M::ProjectPointOnLineSegment({}, {4, 0, 0}, {2, 3, 0}), {2, 0, 0}},
        {"  beyond its second end", M::ProjectPointOnLineSegment({}, {4, 0, 0}, {6, 1, 0}), {4, 0, 0}},
        {"  before its first end", M::ProjectPointOnLineSegment({}, {4, 0, 0}, {-1, 1, 0}), {}},
        {"ProjectPointOnPlane", M::ProjectPointOnPlane({0, 2, 0}, {0, 1, 0}, {3, 5, 2}), {3, 1, 2}},
        {"ProjectVectorOnPlane", M::ProjectVectorOnPlane({0, 0, 3}, {1, 2, 3}), {1, 2, 0}},
        {"SignedDistancePlanePoint", num(M::SignedDistancePlanePoint({0, 2, 0}, {0, 1, 0}, {3, 5, 2})),
         num(4)},
        {"  below the plane", num(M::SignedDistancePlanePoint({0, 2, 0}, {0, 1, 0}, {0, -1, 0})), num(-2)},
        {"SignedDotProduct", num(M::SignedDotProduct({1, 0, 0}, {0, 0, 1}, {0, 1, 0})), num(-1)},
        {"SignedVectorAngle", num(M::SignedVectorAngle({1, 0, 0}, {0, 0, 1}, {0, 1, 0})), num(-90)},
        {"  the other way", num(M::SignedVectorAngle({1, 0, 0}, {0, 0, -1}, {0, 1, 0})), num(90)},
        {"AngleVectorPlane", num(M::AngleVectorPlane({1, 1, 0}, {0, 1, 0})), num(0.7853982f)},
        {"  in the plane", num(M::AngleVectorPlane({1, 0, 0}, {0, 3, 0})), num(0)},
        {"DotProductAngle", num(M::DotProductAngle({1, 0, 0}, {0, 1, 0})), num(1.5707964f)},
        {"DotProductAngle of zero", num(M::DotProductAngle({}, {0, 1, 0})), num(0)},
        {"PlaneFrom3Points", (M::PlaneFrom3Points(a, b, {}, {3, 0, 0}, {0, 0, 3}), a), {0, -1, 0}},
        {"  its point", b, {1, 0, 1}},
        {"PlaneFrom3Points on a line", (M::PlaneFrom3Points(a, b, {}, {1, 0, 0}, {2, 0, 0}), a), {}},
        {"QuaternionFromMatrix", M::GetForwardVector(M::QuaternionFromMatrix(m)), {1, 0, 0}},
        {"  its up", M::GetUpVector(M::QuaternionFromMatrix(m)), {0, 1, 0}},
        {"PositionFromMatrix", M::PositionFromMatrix(m), {7, 8, 9}},
        {"LookRotationExtended",
         (M::LookRotationExtended(node, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 1, 0}),
          node.xform().rotation() * Vec3{1, 0, 0}),
         {0, 0, 1}},
        {"TransformWithParent",
         (M::TransformWithParent(q, a, yaw90, {5, 0, 0}, Quat::identity(), {}, Quat::identity(), {0, 0, 1}),
          a),
         {6, 0, 0}},
        {"  its rotation", M::GetForwardVector(q), {1, 0, 0}},
        {"PreciseAlign",
         (M::PreciseAlign(node, {0, 0, 1}, {0, 1, 0}, {10, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, 1}),
          node.xform().position()),
         {10, 0, -1}},
        {"VectorsToTransform",
         (M::VectorsToTransform(node, {1, 2, 3}, {1, 0, 0}, {0, 1, 0}), node.xform().position()),
         {1, 2, 3}},
        {"  its facing", node.xform().forward(), {1, 0, 0}},
        {"PointOnWhichSideOfLineSegment on it",
         num(M::PointOnWhichSideOfLineSegment({}, {4, 0, 0}, {2, 0, 0})), num(0)},
        {"  beyond point 1", num(M::PointOnWhichSideOfLineSegment({}, {4, 0, 0}, {-1, 0, 0})), num(1)},
        {"  beyond point 2", num(M::PointOnWhichSideOfLineSegment({}, {4, 0, 0}, {5, 0, 0})), num(2)},
        {"MouseDistanceToLine", num(M::MouseDistanceToLine(cam, {80, 50}, {0, -1, 0}, {0, 1, 0})), num(30)},
        {"MouseDistanceToCircle", num(M::MouseDistanceToCircle(cam, {80, 50}, {}, 10)), num(20)},
        {"  inside it", num(M::MouseDistanceToCircle(cam, {55, 50}, {}, 10)), num(0)},
        {"IsPointInRectangle", num(M::IsPointInRectangle({1, 0, 1}, {}, {4, 0, 0}, {4, 0, 2}, {0, 0, 2})),
         num(1)},
        {"  outside", num(M::IsPointInRectangle({5, 0, 1}, {}, {4, 0, 0}, {4, 0, 2}, {0, 0, 2})), num(0)},
        {"IsLineInRectangle across it",
         num(M::IsLineInRectangle({-1, 0, 1}, {5, 0, 1}, {}, {4, 0, 0}, {4, 0, 2}, {0, 0, 2})), num(1)},
        {"  passing it by",
         num(M::IsLineInRectangle({-1, 0, 3}, {5, 0, 3}, {}, {4, 0, 0}, {4, 0, 2}, {0, 0, 2})), num(0)},
        {"AreLineSegmentsCrossing", num(M::AreLineSegmentsCrossing({}, {2, 0, 2}, {0, 0, 2}, {2, 0, 0})),
         num(1)},
        {"  short of it", num(M::AreLineSegmentsCrossing({}, {0.5f, 0, 0.5f}, {0, 0, 2}, {2, 0, 0})), num(0)},
        {"  parallel", num(M::AreLineSegmentsCrossing({}, {2, 0, 0}, {0, 0, 1}, {2, 0, 1})), num(0)},
        {"LinearFunction2DBasic", num(M::LinearFunction2DBasic(3, 2, 4)), num(6)},
        {"  upright", isNaN(M::LinearFunction2DBasic(3, 0, 4)), num(1)},
        {"LinearFunction2DFull", num(M::LinearFunction2DFull(4, 1, 1, 3, 5)), num(7)},
        {"  upright", isNaN(M::LinearFunction2DFull(4, 1, 1, 1, 5)), num(1)},
    };
    // All rows have been computed by now, so a failing one does not stop the rest. For a name that
    // starts with spaces, the helper is named in a row further up.
    for (const Row& r : rows) {
        EXPECT_NEAR(r.got.x, r.want.x, 1e-4f) << r.op;
        EXPECT_NEAR(r.got.y, r.want.y, 1e-4f) << r.op;
        EXPECT_NEAR(r.got.z, r.want.z, 1e-4f) << r.op;
    }
}

TEST(Math3D, ScratchNodesAreMadeOnceAndKeptAcrossScenes) {
    eng::Engine engine(std::make_unique<eng::VirtualClock>());
    M::Init(engine.world());
    ASSERT_TRUE(M::tempParent && M::tempChild);
    EXPECT_EQ(M::tempChild->parent(), M::tempParent.get());
    EXPECT_EQ(M::tempParent->scene(), eng::kKeptScene);
    // The raw address is kept to prove identity: a second Init that made a new node would still
    // pass the null check above.
    eng::Node* parent = M::tempParent.get();
    M::Init(engine.world());
    EXPECT_EQ(M::tempParent.get(), parent);
}

// x = t^2 moves at an acceleration of 2; three samples a frame apart give it, and two in one frame
// give nothing.
TEST(Math3D, LinearAccelerationOverTheLastSamples) {
    eng::Engine engine(std::make_unique<eng::VirtualClock>());
    // The register is static, so samples left by an earlier caller would count toward the three
    // needed here.
    M::positionRegister.clear();
    // Starts away from zero, so the check on y also proves that a successful call writes every
    // component it reports.
    Vec3 acc{9, 9, 9};
    const auto sample = [&] {
        const float t = eng::Time::time();
        return M::LinearAcceleration(acc, {t * t, 0, 0}, 3);
    };
    engine.runFrame();
    EXPECT_FALSE(sample());
    engine.runFrame();
    EXPECT_FALSE(sample());
    engine.runFrame();
    ASSERT_TRUE(sample());
    // With frames h apart the two mean speeds are 2t + h and 2t + 3h; they differ by 2h over a
    // time of h, which gives 2. The tolerance is wide because small differences of floats are
    // divided by a short frame time twice.
    EXPECT_NEAR(acc.x, 2.0f, 1e-2f);
    EXPECT_NEAR(acc.y, 0.0f, 1e-6f);
    EXPECT_FALSE(sample()) << "a second sample at the same time";
}

}  // namespace
