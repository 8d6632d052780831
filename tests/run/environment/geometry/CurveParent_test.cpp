/*
 * Tests curves built from child points: evaluation, stored bounds, the search for the time at a
 * given z, and when the cached curve is rebuilt. A parent gathers its points into a curve and
 * answers later queries from that cache, so a change to a point shows only after a recache or
 * after the parent itself moves. The z search is compared with a slow linear scan and must agree
 * to the last bit.
 */
#include "run/environment/geometry/CurveParent.h"

#include <gtest/gtest.h>

#include "framework/EngineFixture.h"
#include "run/environment/geometry/GeometryTypes.h"

namespace {

// The lookup a plain scan gives, the reference for the indexed one.
float PlainScan(const eng::Curve& cz, float z) {
    // The time is a running float sum, so its rounding errors are part of the expected answer.
    // Computing it as index times step would give slightly different values and break the exact
    // comparisons. A z that is never reached gives 0.
    for (float time = 0; time <= 1; time += 0.00001f)
        if (z <= cz.evaluate(time)) return time;
    return 0;
}

class CurveParentTest : public EngineFixture {
  protected:
    // Points are attached after the parent component exists, so they have to be in place before
    // the first query caches the curve.
    CurveParent& Parent(std::vector<std::pair<float, eng::Vec3>> points, bool smooth = false) {
        eng::Node& n = world.create("Curve");
        CurveParent& cp = n.add<CurveParent>();
        for (auto& [t, p] : points) {
            eng::Node& c = world.create("Point", &n);
            c.xform().setLocalPosition(p);
            CurvePoint& pt = c.add<CurvePoint>();
            pt.t = t;
            pt.smoothTangents = smooth;
            pt.weight = 1;
        }
        return cp;
    }
};

}  // namespace

TEST(Curve, EvaluatesHermiteAndTheStoredSlopeDerivative) {
    Curve c;
    // Both slopes equal the rise of 10 over one unit of time, so the cubic becomes a straight
    // line: z is 5 at time 0.5 and the slope is 10 there.
    c.AddKey(0, {0, 0, 0}, {0, 0, 10}, {0, 0, 10});
    c.AddKey(1, {0, 0, 10}, {0, 0, 10}, {0, 0, 10});
    EXPECT_EQ(c.Evaluate(0.5f), eng::Vec3(0, 0, 5));
    EXPECT_EQ(c.EvaluateDerivative(0.5f), eng::Vec3(0, 0, 10));
    EXPECT_EQ(c.EvaluateDerivative(1.0f), eng::Vec3::zero()) << "the last key's time is outside";
    EXPECT_EQ(c.EvaluateDerivative(-0.1f), eng::Vec3::zero());
    EXPECT_EQ(c.Evaluate(2.0f), eng::Vec3(0, 0, 10)) << "clamped after the last key";
}

TEST(Curve, BoundsOnlyWiden) {
    Curve c;
    EXPECT_EQ(c.MinTime(), std::numeric_limits<float>::infinity());
    c.AddKey(0, {1, 2, 3});
    c.AddKey(1, {4, -2, 6});
    // The two keys span (1, -2, 3) to (4, 2, 6). Moving the second to the origin lowers the x and
    // z minimum to 0, but the old maximum time of 1 and the old coordinates stay in the bounds.
    c.MoveKey(1, 0.5f, {0, 0, 0});
    EXPECT_FLOAT_EQ(c.MinTime(), 0);
    EXPECT_FLOAT_EQ(c.MaxTime(), 1);
    EXPECT_EQ(c.MinCoords(), eng::Vec3(0, -2, 0));
    EXPECT_EQ(c.MaxCoords(), eng::Vec3(4, 2, 6));
}

TEST_F(CurveParentTest, PointWithoutHandlesGetsWeightedForwardSlopes) {
    eng::Node& n = world.create("Curve");
    CurveParent& cp = n.add<CurveParent>();
    eng::Node& c = world.create("Point", &n);
    // A turn of 90 degrees about y points the node's forward axis along x, so the whole slope
    // lands in the x curve and z gets none. The weight keeps its default, and the expected 50
    // depends on it.
    c.xform().setLocalRotation(eng::Quat::euler(0, 90, 0));
    CurvePoint& pt = c.add<CurvePoint>();
    pt.smoothTangents = false;
    const Curve& curve = cp.CachedCurve();
    ASSERT_EQ(curve.curveX.length(), 1);
    EXPECT_NEAR(curve.curveX.key(0).outTangent, 50, 1e-3);
    EXPECT_NEAR(curve.curveX.key(0).inTangent, 50, 1e-3);
    EXPECT_NEAR(curve.curveZ.key(0).outTangent, 0, 1e-3);
    EXPECT_EQ(pt.GetName(), "CurvePoint (0)");
}

TEST_F(CurveParentTest, TimeForZMatchesThePlainScanExactly) {
    // The two middle points share z 40, which makes 40 the hard case: several times may fit, and
    // the search must return the first one the scan meets.
    CurveParent& cp =
        Parent({{0, {0, 0, 0}}, {0.3f, {0, 0, 40}}, {0.6f, {0, 0, 40}}, {1, {0, 0, 100}}}, true);
    const eng::Curve& cz = cp.CachedCurve().curveZ;
    for (float z : {0.0f, 0.001f, 3.7f, 20.0f, 39.99f, 40.0f, 41.0f, 77.7f, 99.999f, 100.0f})
        EXPECT_EQ(cp.GetTimeForLocalZ(z, false), PlainScan(cz, z)) << "z = " << z;
}

TEST_F(CurveParentTest, FlatStretchAnswersItsStart) {
    CurveParent& cp = Parent({{0, {0, 0, 0}}, {0.5f, {0, 0, 10}}, {1, {0, 0, 10}}});
    // Both later points lie at z 10. The answer must be the arrival at 0.5, not some time further
    // along; the tolerance covers the rounding of the summed steps.
    const float t = cp.GetTimeForLocalZ(10, false);
    EXPECT_NEAR(t, 0.5f, 1e-4);
    EXPECT_EQ(t, PlainScan(cp.CachedCurve().curveZ, 10));
}

TEST_F(CurveParentTest, LinearZAnswersWithoutScanningAndRangeChecksClampOrFail) {
    CurveParent& cp = Parent({{0, {0, 0, 20}}, {0.2f, {5, 0, 90}}, {1, {0, 0, 120}}});
    // With linear z only the ends count: z 70 between 20 and 120 gives (70 - 20) / 100 = 0.5,
    // although the middle point puts z 90 at time 0.2.
    cp.ForceLinearZ(true);
    EXPECT_FLOAT_EQ(cp.GetTimeForLocalZ(70, false), 0.5f);
    EXPECT_FLOAT_EQ(cp.GetLocalPositionForTime(0.5f).z, 70);

    cp.node().xform().setPosition({0, 0, 1000});
    // World z has the parent's 1000 taken off first: 1050 is local 50 and inside 20 to 120. World
    // 10 is local -990, which clamps to time 0 or throws, depending on the flag.
    EXPECT_TRUE(cp.HasTimeForWorldZ(1050));
    EXPECT_FLOAT_EQ(cp.GetTimeForWorldZ(10, true), 0);
    EXPECT_FLOAT_EQ(cp.GetTimeForWorldZ(5000, true), 1);
    EXPECT_THROW(cp.GetTimeForWorldZ(10, false), CurveParent::ZOutOfRange);
}

TEST_F(CurveParentTest, RebuildsOnlyWhenItMovesLocally) {
    CurveParent& cp = Parent({{0, {0, 0, 0}}, {1, {0, 0, 10}}});
    EXPECT_FLOAT_EQ(cp.CachedCurve().MaxCoords().z, 10);
    cp.node().child(1)->xform().setLocalPosition({0, 0, 50});
    EXPECT_FLOAT_EQ(cp.CachedCurve().MaxCoords().z, 10) << "points moving do not rebuild";
    // A change of the parent's own local position is what marks the cache as stale; the next read
    // then also picks up the point moved earlier.
    cp.node().xform().setLocalPosition({1, 0, 0});
    EXPECT_FLOAT_EQ(cp.CachedCurve().MaxCoords().z, 50);
}

TEST_F(CurveParentTest, RecachingStartsFromTheCurrentPointsOnly) {
    CurveParent& cp = Parent({{0, {0, 0, 0}}, {0.5f, {0, 0, 4}}, {1, {0, 0, 10}}});
    ASSERT_EQ(cp.CachedCurve().curveZ.length(), 3);
    cp.node().child(2)->xform().setLocalPosition({0, 0, 6});
    cp.node().child(1)->activate(false);  // a switched-off point is left out
    // Needed because neither moving nor switching off a point refreshes the cache. The old maximum
    // of 10 must vanish too, so the bounds have to start afresh and not widen from the previous
    // curve.
    cp.RecacheCurve();
    const Curve& c = cp.CachedCurve();
    EXPECT_EQ(c.curveZ.length(), 2);
    EXPECT_FLOAT_EQ(c.MaxCoords().z, 6) << "nothing of the old keys is kept";
    EXPECT_FLOAT_EQ(c.MaxTime(), 1);
    EXPECT_FLOAT_EQ(cp.GetLocalPositionForTime(1).z, 6);
}

TEST_F(CurveParentTest, DebugTextListsKeysLocallyAndInTheWorld) {
    CurveParent& cp = Parent({{0, {1, 0, 0}}});
    cp.node().xform().setPosition({0, 0, 2});
    EXPECT_EQ(cp.GetDebugText(),
              "GetDebugText() For Curve at world position: (0.0, 0.0, 2.0) , (0.0, 0.0, 2.0)...\n\n"
              "i: 0 l: (1.0, 0.0, 0.0) w: (1.0, 0.0, 2.0)\n\n");
}

TEST_F(CurveParentTest, RendererPlacesEightyOneMarkersOverTheUnitRange) {
    CurveParent& cp = Parent({{0, {0, 0, 0}}, {1, {0, 0, 10}}});
    eng::Node& marker = world.create("Marker");
    marker.activate(false);
    eng::Node& r = world.create("Renderer");
    r.activate(false);
    auto& renderer = r.add<NORVAK::Common::Components::Renderers::CurveParentRenderer>();
    renderer._curveParent = &cp;
    renderer._curveNode = &marker;
    r.activate(true);
    frames(1);
    eng::Node* nodes = r.findChild("CurveNodes");
    ASSERT_NE(nodes, nullptr);
    EXPECT_EQ(nodes->childCount(), 81);
    // Steps of 0.0125 need 80 intervals, hence 81 markers, to cover 0 to 1. Marker 40 stands at
    // time 0.5.
    EXPECT_EQ(nodes->child(40)->xform().localPosition(), cp.GetWorldPositionForTime(40 * 0.0125f));
}

// A copy takes its key room from the copied parent's points; the copy's curve must be the one a parent
// built from scratch gives, also after the copy gains more points than it had room for.
TEST_F(CurveParentTest, CopyBuildsTheSameCurveAsAFreshParentWithinAndBeyondItsKeyRoom) {
    NORVAK::Velmor::Level::GeometryTypes::Register();  // the copy copies the curve's components
    const std::vector<std::pair<float, eng::Vec3>> points = {
        {0.0f, {0, 0, 0}}, {0.4f, {1, 2, 10}}, {1.0f, {-1, 0, 25}}};
    CurveParent& source = Parent(points, true);
    eng::Node& copyNode = world.clone(source.node());
    CurveParent& copy = *copyNode.get<CurveParent>();
    CurveParent& fresh = Parent(points, true);
    for (float t : {0.0f, 0.2f, 0.5f, 0.9f, 1.0f}) {
        EXPECT_EQ(copy.GetLocalPositionForTime(t), fresh.GetLocalPositionForTime(t)) << t;
        EXPECT_EQ(copy.GetDerivativeForTime(t), fresh.GetDerivativeForTime(t)) << t;
    }
    // Two more points than the copy's room: each parent gets the same ones and recaches.
    for (CurveParent* cp : {&copy, &fresh}) {
        for (auto [t, p] : {std::pair{0.6f, eng::Vec3{2, 1, 15}}, std::pair{0.8f, eng::Vec3{0, 3, 20}}}) {
            // These children come after the point at time 1, so the order of the children no
            // longer matches the order of their times.
            eng::Node& c = world.create("Point", &cp->node());
            c.xform().setLocalPosition(p);
            CurvePoint& pt = c.add<CurvePoint>();
            pt.t = t;
            pt.weight = 1;
        }
        cp->RecacheCurve();
    }
    // Times 0.65 and 0.85 fall in the stretches next to the added points, where a lost or
    // misplaced key would show.
    for (float t : {0.0f, 0.5f, 0.65f, 0.85f, 1.0f})
        EXPECT_EQ(copy.GetLocalPositionForTime(t), fresh.GetLocalPositionForTime(t)) << t;
    EXPECT_FLOAT_EQ(copy.MaxTime(), fresh.MaxTime());
}
