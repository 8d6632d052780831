/*
 * Turns a tree of authored points into a curve and answers position, direction and z-to-time
 * questions about it. Queries go through CachedCurve, which refills the curve when the parent's
 * local position differs from the one noted at the last fill. Finding a time for a z is a division
 * when z is linear, else a stepped scan sped up by a table of block maxima. That table describes
 * the current z keys, so code that changes them must drop it.
 */
#include "run/environment/geometry/CurveParent.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

#include "engine/core/World.h"

namespace {

constexpr float kScanStep = 0.00001f;
constexpr int kScanBlock = 256;

std::string FloatText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

}  // namespace

eng::Vec3 CurvePoint::TangentInPoint() const {
    if (eng::Node* h = customIn.get()) return h->xform().localPosition();
    return {0, 0, -1};
}

eng::Vec3 CurvePoint::TangentOutPoint() const {
    if (eng::Node* h = customOut.get()) return h->xform().localPosition();
    return {0, 0, 1};
}

std::string CurvePoint::GetName() const {
    return "CurvePoint (" + FloatText(t) + ")";
}

const Curve& CurveParent::CachedCurve() {
    if (!_cachedCurve || !(node().xform().localPosition() == _localPositionAtCaching)) RecacheCurve();
    return *_cachedCurve;
}

namespace {
// Fills the curve from the points below the parent, over what the curve held: its key lists keep their
// storage, so recaching an activated coin curve allocates nothing once warm.
void FillCurve(Curve& curve, const eng::Node& curvePointsParent, eng::Vec3 offset) {
    // The bounds start inside out. With no points they stay so, and HasTimeForLocalZ then answers
    // false for every z.
    constexpr float inf = std::numeric_limits<float>::infinity();
    curve.curveX.clear();
    curve.curveY.clear();
    curve.curveZ.clear();
    curve.SetMinCoords({inf, inf, inf});
    curve.SetMaxCoords({-inf, -inf, -inf});
    curve.SetMinTime(inf);
    curve.SetMaxTime(-inf);
    // Main thread only, and filling never nests: one list serves every call.
    static std::vector<CurvePoint*> points;
    points.clear();
    curvePointsParent.findAllInTree<CurvePoint>(points, false);
    // The first fill of a curve takes its keys' room at once (z is made straight with two keys).
    const int keys = static_cast<int>(points.size());
    curve.curveX.reserve(keys);
    curve.curveY.reserve(keys);
    curve.curveZ.reserve(std::max(keys, 2));
    for (std::size_t i = 0; i < points.size(); ++i) {
        const CurvePoint& p = *points[i];
        const eng::Xform& xf = p.node().xform();
        const eng::Vec3 world = xf.position();
        // Subtracting the point's world position leaves a direction that carries rotation and
        // scale but no translation. An unturned, unscaled point with default handles and weight 50
        // gets (0, 0, 50) for both slopes.
        const eng::Vec3 in = (xf.transformPoint(-p.TangentInPoint()) - world) * p.weight;
        const eng::Vec3 out = (xf.transformPoint(p.TangentOutPoint()) - world) * p.weight;
        curve.AddKey(p.t, xf.localPosition() + offset, in, out);
        // Smoothing runs as soon as the key is in, while later points are still absent, so it can
        // draw only on the keys added so far.
        if (p.smoothTangents) curve.SmoothTangents(static_cast<int>(i), p.weight);
    }
}
}  // namespace

CurveParent::CurveParent(const CurveParent& o)
    : eng::Script(o), _disableGizmos(o._disableGizmos), color(o.color), _forceLinearZ(o._forceLinearZ) {
    if (!o.hasNode()) return;
    // Inactive points count too: the fill reads the active ones, and a reserve too large is harmless.
    static std::vector<CurvePoint*> points;
    points.clear();
    o.node().findAllInTree<CurvePoint>(points, true);
    const int keys = static_cast<int>(points.size());
    if (keys == 0) return;
    _keyRoom.emplace();
    _keyRoom->curveX.reserve(keys);
    _keyRoom->curveY.reserve(keys);
    _keyRoom->curveZ.reserve(std::max(keys, 2));
}

void CurveParent::RecacheCurve() {
    if (!_cachedCurve) {
        if (_keyRoom)
            _cachedCurve.emplace(std::move(*_keyRoom));
        else
            _cachedCurve.emplace();
        _keyRoom.reset();
    }
    FillCurve(*_cachedCurve, node(), eng::Vec3::zero());
    _localPositionAtCaching = node().xform().localPosition();
    _scanIndex.reset();
    if (_forceLinearZ) LinearizeZ();
}

void CurveParent::ForceLinearZ(bool v) {
    // The flag is set first because RecacheCurve reads it. Switching it off brings the authored z
    // back, since the refill writes the z keys anew from the points.
    _forceLinearZ = v;
    RecacheCurve();
}

void CurveParent::LinearizeZ() {
    if (!_cachedCurve) RecacheCurve();
    Curve& c = *_cachedCurve;
    // Both ends must be read before the keys are cleared. With 10 and 110, the new keys rise by
    // 100 over time 0 to 1, whatever MinTime and MaxTime were.
    const float a = c.curveZ.evaluate(c.MinTime());
    const float b = c.curveZ.evaluate(c.MaxTime());
    // Over the old keys, keeping their storage.
    c.curveZ.clear();
    c.curveZ.addKey(eng::Keyframe{0, a, 0, b - a});
    c.curveZ.addKey(eng::Keyframe{1, b, b - a, 0});
    _scanIndex.reset();
}

Curve CurveParent::CreateCurve(const eng::Node& curvePointsParent) {
    return CreateCurve(curvePointsParent, eng::Vec3::zero());
}

Curve CurveParent::CreateCurve(const eng::Node& curvePointsParent, eng::Vec3 offset) {
    Curve curve;
    FillCurve(curve, curvePointsParent, offset);
    return curve;
}

eng::Vec3 CurveParent::GetLocalPositionForTime(float time) {
    return CachedCurve().Evaluate(time);
}

eng::Vec3 CurveParent::GetWorldPositionForTime(float time, bool /*clampForInvalidTime*/) {
    return node().xform().transformPoint(GetLocalPositionForTime(time));
}

eng::Vec3 CurveParent::GetDerivativeForTime(float time) {
    return CachedCurve().EvaluateDerivative(time);
}

eng::Quat CurveParent::GetRotationForTime(float time, float timeOffset) {
    const Curve& c = CachedCurve();
    const eng::Vec3 p0 = c.Evaluate(time - timeOffset);
    const eng::Vec3 p1 = c.Evaluate(time);
    // Looks along the chord from the earlier sample to this one, in the curve's local space.
    // Coinciding samples, as with a timeOffset of 0, give no direction to look along, so they take
    // the other branch.
    if (!(p1 - p0 == eng::Vec3::zero())) return eng::Quat::lookRotation(p1 - p0, eng::Vec3::up());
    return eng::Quat::fromToRotation(p0, p1);
}

bool CurveParent::HasTimeForLocalZ(float z) {
    const Curve& c = CachedCurve();
    return c.MinCoords().z <= z && z <= c.MaxCoords().z;
}

bool CurveParent::HasTimeForWorldZ(float z) {
    if (isDestroyed() || node().isDestroyed()) return false;
    // Removes just the node's z offset, not its rotation or scale: with the node at 200, world z
    // 250 is looked up as local 50.
    return HasTimeForLocalZ(z - node().xform().position().z);
}

int CurveParent::ScanStepCount() {
    static const int count = [] {
        int n = 0;
        for (float time = 0; time <= 1; time += kScanStep) ++n;
        return n;
    }();
    return count;
}

// Needs a cached curve. The running maximum never falls from block to block, which is what lets
// ScanForZ use a binary search. The last block may hold fewer than 256 steps, hence the stored
// counts.
void CurveParent::BuildScanIndex() {
    const eng::Curve& cz = _cachedCurve->curveZ;
    auto index = std::make_unique<ZScanIndex>();
    float best = -std::numeric_limits<float>::infinity();
    float time = 0;
    while (time <= 1) {
        index->blockStartTime.push_back(time);
        int steps = 0;
        for (; steps < kScanBlock && time <= 1; ++steps, time += kScanStep)
            best = std::max(best, cz.evaluate(time));
        index->blockSteps.push_back(steps);
        index->prefixMax.push_back(best);
    }
    _scanIndex = std::move(index);
}

float CurveParent::ScanForZ(float z) {
    if (!_scanIndex) BuildScanIndex();
    const ZScanIndex& idx = *_scanIndex;
    // The first block whose running maximum reaches z holds the first qualifying step.
    auto it = std::lower_bound(idx.prefixMax.begin(), idx.prefixMax.end(), z);
    // With running maxima 5, 12, 12, 30, a z of 12 picks the second block and 13 the fourth. A z
    // inside the bounds can still exceed the sampled values, when the peak lies between two steps;
    // the answer is then 0.
    if (it == idx.prefixMax.end()) return 0;
    const std::size_t b = static_cast<std::size_t>(it - idx.prefixMax.begin());
    const eng::Curve& cz = _cachedCurve->curveZ;
    // Starting from the stored time and adding the same step repeats the floats the table was
    // built from; computing them as multiples of the step could round differently.
    float time = idx.blockStartTime[b];
    for (int s = 0; s < idx.blockSteps[b]; ++s, time += kScanStep)
        if (z <= cz.evaluate(time)) return time;
    return 0;
}

float CurveParent::GetTimeForLocalZ(float z, bool clampForInvalidTime) {
    // This call also refreshes the cache, so the direct uses of _cachedCurve below see a current
    // curve.
    if (HasTimeForLocalZ(z)) {
        const Curve& c = *_cachedCurve;
        // With bounds 10 and 110, z 35 gives 0.25. This matches the straight line as long as z is
        // lowest at its start and highest at its end.
        if (_forceLinearZ) return (z - c.MinCoords().z) / (c.MaxCoords().z - c.MinCoords().z);
        return ScanForZ(z);
    }
    if (clampForInvalidTime) {
        const eng::Curve& cz = _cachedCurve->curveZ;
        return cz.length() > 0 && z < cz.key(0).value ? 0.0f : 1.0f;
    }
    throw ZOutOfRange("CurveParent.GetTimeForZ(" + FloatText(z) +
                      ") failed. Use CurveParent.HasTimeForZ() first.");
}

float CurveParent::GetTimeForWorldZ(float z, bool clampForInvalidTime) {
    return GetTimeForLocalZ(z - node().xform().position().z, clampForInvalidTime);
}

std::string CurveParent::GetDebugText() {
    const Curve& c = CachedCurve();
    const eng::Vec3 world = node().xform().position();
    std::string s = "GetDebugText() For Curve at world position: " + VectorText(world) + " , " +
                    VectorText(node().xform().localPosition()) + "..." + "\n" + "\n";
    // The x keys set the row count, as linear z leaves two z keys however many points there are;
    // rows beyond them print z as 0.
    for (int i = 0; i < c.curveX.length(); ++i) {
        const eng::Vec3 l{c.curveX.key(i).value, i < c.curveY.length() ? c.curveY.key(i).value : 0,
                          i < c.curveZ.length() ? c.curveZ.key(i).value : 0};
        s += "i: " + std::to_string(i) + " l: " + VectorText(l) + " w: " + VectorText(l + world) + "\n";
    }
    return s + "\n";
}

void CurveParent::DrawCurve(eng::Color /*color*/) {}

namespace NORVAK::Common::Components::Renderers {

void CurveParentRenderer::start() {
    eng::Node* marker = _curveNode.get();
    CurveParent* parent = _curveParent.get();
    if (!marker || !parent) return;
    eng::Node& nodes = world().create("CurveNodes");
    nodes.setParent(&node(), false);
    const float maxTime = parent->MaxTime();
    constexpr float kStep = 0.0125f;
    for (float time = parent->MinTime(); time <= maxTime; time += kStep) {
        const eng::Vec3 pos = parent->GetWorldPositionForTime(time);
        // The offset equals the step, so each marker faces along the line from the previous
        // sample. The first one looks back to a time before MinTime.
        const eng::Quat rot = parent->GetRotationForTime(time, kStep);
        eng::Node& copy = world().clone(*marker, pos, rot, nullptr);
        copy.setParent(&nodes, false);
    }
}

}  // namespace NORVAK::Common::Components::Renderers
