/*
 * Keeps a path as separate x, y and z keyframe curves and computes positions and slopes along it.
 * Adding or moving a key changes the three curves in step and then widens the recorded bounds.
 * Evaluate asks each curve on its own, while EvaluateDerivative finds one segment on z and uses
 * its key indices for x and y too.
 */
#include "run/environment/geometry/Curve.h"

#include <algorithm>
#include <cstdio>

void Curve::AddKey(float t, eng::Vec3 value) {
    curveX.addKey(t, value.x);
    curveY.addKey(t, value.y);
    curveZ.addKey(t, value.z);
    UpdateMinMaxTime(t);
    UpdateMinMaxCoords(value);
}

void Curve::AddKey(float t, eng::Vec3 value, eng::Vec3 inTangent, eng::Vec3 outTangent) {
    curveX.addKey(t, value.x, inTangent.x, outTangent.x);
    curveY.addKey(t, value.y, inTangent.y, outTangent.y);
    curveZ.addKey(t, value.z, inTangent.z, outTangent.z);
    UpdateMinMaxTime(t);
    UpdateMinMaxCoords(value);
}

void Curve::MoveKey(int index, float t, eng::Vec3 value, eng::Vec3 inTangent, eng::Vec3 outTangent) {
    curveX.moveKey(index, eng::Keyframe{t, value.x, inTangent.x, outTangent.x});
    curveY.moveKey(index, eng::Keyframe{t, value.y, inTangent.y, outTangent.y});
    curveZ.moveKey(index, eng::Keyframe{t, value.z, inTangent.z, outTangent.z});
    UpdateMinMaxTime(t);
    UpdateMinMaxCoords(value);
}

void Curve::MoveKey(int index, float t, eng::Vec3 value) {
    MoveKey(index, t, value, eng::Vec3::zero(), eng::Vec3::zero());
}

void Curve::UpdateMinMaxTime(float t) {
    // The bounds start reversed, at plus and minus infinity, so the first key sets both ends: time
    // 2 gives 2 to 2, and a key at 5 then gives 2 to 5.
    _minTime = std::min(_minTime, t);
    _maxTime = std::max(_maxTime, t);
}

void Curve::UpdateMinMaxCoords(eng::Vec3 v) {
    _minCoords = eng::Vec3::min(_minCoords, v);
    _maxCoords = eng::Vec3::max(_maxCoords, v);
}

void Curve::SmoothTangents(int index, float /*weight*/) {
    curveX.smoothTangents(index);
    curveY.smoothTangents(index);
    curveZ.smoothTangents(index);
}

eng::Vec3 Curve::Evaluate(float t) const {
    return {curveX.evaluate(t), curveY.evaluate(t), curveZ.evaluate(t)};
}

eng::Vec3 Curve::EvaluateDerivative(float t) const {
    // The segment is found on z; the three curves are built key by key together, so they share times.
    const int n = curveZ.length();
    for (int i = 1; i < n; ++i) {
        const float t0 = curveZ.key(i - 1).time, t1 = curveZ.key(i).time;
        // Half-open, so a time exactly on an inner key belongs to the segment that starts there.
        // Two keys at the same time form an empty segment that never matches, which keeps the
        // division by t1 - t0 below from being by zero.
        if (!(t0 <= t && t < t1)) continue;
        // Should x or y have fewer keys than z, a default keyframe stands in for the one out of
        // range.
        auto at = [](const eng::Curve& c, int k) { return k < c.length() ? c.key(k) : eng::Keyframe{}; };
        const eng::Vec3 p0{at(curveX, i - 1).value, at(curveY, i - 1).value, at(curveZ, i - 1).value};
        const eng::Vec3 p1{at(curveX, i).value, at(curveY, i).value, at(curveZ, i).value};
        const eng::Vec3 m0{at(curveX, i - 1).outTangent, at(curveY, i - 1).outTangent,
                           at(curveZ, i - 1).outTangent};
        const eng::Vec3 m1{at(curveX, i).inTangent, at(curveY, i).inTangent, at(curveZ, i).inTangent};
        if (p0 == eng::Vec3::zero() && p1 == eng::Vec3::zero() && m0 == eng::Vec3::zero() &&
            m1 == eng::Vec3::zero())
            return eng::Vec3::zero();
        // The sum below is the derivative of a cubic Hermite segment. Halfway, at u 0.5, the
        // weights are -1.5 for p0, 1.5 for p1 and -0.25 for each slope: from 0 to 10 with both
        // slopes 10 that gives 15 - 2.5 - 2.5 = 10.
        const float u = (t - t0) / (t1 - t0);
        return p0 * (6 * u * u - 6 * u) + m0 * (3 * u * u - 4 * u + 1) + p1 * (6 * u - 6 * u * u) +
               m1 * (3 * u * u - 2 * u);
    }
    // Also reached with fewer than two keys, when there is no segment to search.
    return eng::Vec3::zero();
}

void Curve::DrawGizmos(eng::Color /*color*/) const {}

std::string VectorText(eng::Vec3 v) {
    char buf[96];
    // For example (1.0, 2.5, -3.0). snprintf stops at the buffer size, so extremely large
    // coordinates are cut off rather than written past the end.
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return buf;
}
