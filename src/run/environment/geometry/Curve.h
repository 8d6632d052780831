#pragma once
// A 3D path over a time parameter: three independent keyframe curves, one per coordinate, clamped
// before the first and after the last key. The time and coordinate bounds record every key ever added
// or moved and only widen (moving a key never narrows them), so a z lookup may see a range wider than
// the keys now span.
//
// Value type, no engine state; main thread only like every run-world helper.
#include <limits>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Vec3.h"

class Curve {
  public:
    eng::Curve curveX, curveY, curveZ;

    eng::Vec3 MinCoords() const { return _minCoords; }
    void SetMinCoords(eng::Vec3 v) { _minCoords = v; }
    eng::Vec3 MaxCoords() const { return _maxCoords; }
    void SetMaxCoords(eng::Vec3 v) { _maxCoords = v; }
    float MinTime() const { return _minTime; }
    void SetMinTime(float t) { _minTime = t; }
    float MaxTime() const { return _maxTime; }
    void SetMaxTime(float t) { _maxTime = t; }

    // Keys with the keyframe curve's automatic slopes.
    void AddKey(float t, eng::Vec3 value);
    // Keys with the given per-coordinate slopes.
    void AddKey(float t, eng::Vec3 value, eng::Vec3 inTangent, eng::Vec3 outTangent);
    // Replaces key `index` of each coordinate curve (slopes 0 in the short form); a bad index leaves
    // the curves as they are but still widens the bounds.
    void MoveKey(int index, float t, eng::Vec3 value, eng::Vec3 inTangent, eng::Vec3 outTangent);
    void MoveKey(int index, float t, eng::Vec3 value);
    void UpdateMinMaxTime(float t);
    void UpdateMinMaxCoords(eng::Vec3 v);
    // Smooths the slopes of key `index` on all three curves (the weight is accepted for callers that
    // pass one; the keyframe curve's smoothing does not use it).
    void SmoothTangents(int index, float weight);

    eng::Vec3 Evaluate(float t) const;
    // Derivative with respect to the segment parameter u, with the slopes used as stored (not scaled
    // by the segment length): zero outside [first key, last key) and where all inputs are zero.
    eng::Vec3 EvaluateDerivative(float t) const;

    // Editor drawing: no drawing backend in headless runs; kept for callers.
    void DrawGizmos(eng::Color color) const;

  private:
    static constexpr float kInf = std::numeric_limits<float>::infinity();
    eng::Vec3 _minCoords{kInf, kInf, kInf};
    eng::Vec3 _maxCoords{-kInf, -kInf, -kInf};
    float _minTime = kInf;
    float _maxTime = -kInf;
};

// The engine's text form of a vector, "(x.x, y.y, z.z)" with one decimal.
std::string VectorText(eng::Vec3 v);
