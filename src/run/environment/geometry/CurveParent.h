#pragma once
// Curve points authored as children of a curve parent, and the curve built from them.
//
// CurveParent builds its Curve from the active CurvePoint components on its object and below (the
// object first, then depth first), caches it, and rebuilds it only when the component has moved
// locally since (moving the points does not rebuild it) or when linear z is switched. Lookups by z
// work on the curve time range [0, 1].
//
// Ownership: each component belongs to its node; the cached curve and the z-lookup table belong to
// the curve parent. Main thread only.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "run/environment/geometry/Curve.h"

// A tangent handle below a curve point; marks the object, no fields.
class CurvePointTangent : public eng::Script {};

class CurvePoint : public eng::Script {
  public:
    float t = 0;
    bool smoothTangents = true;
    eng::Ref<eng::Node> customIn, customOut;  // optional tangent handles
    float weight = 50;                        // slope length factor and smoothing weight

    void remapReferences(const eng::CloneMap& map) override {
        customIn = map.map(customIn.get());
        customOut = map.map(customOut.get());
    }

    // The handles' local positions, else (0, 0, -1) and (0, 0, 1).
    eng::Vec3 TangentInPoint() const;
    eng::Vec3 TangentOutPoint() const;
    // "CurvePoint (" + t + ")".
    std::string GetName() const;
};

class CurveParent : public eng::Script {
  public:
    // Raised by GetTimeForLocalZ / GetTimeForWorldZ for a z outside the curve's range without the
    // clamp flag; callers check HasTimeForLocalZ / HasTimeForWorldZ first or ask for clamping.
    class ZOutOfRange : public std::out_of_range {
      public:
        using std::out_of_range::out_of_range;
    };

    bool _disableGizmos = false;
    eng::Color color = eng::Color::red();

    CurveParent() = default;
    // A copy builds its own curve, into key lists sized at the copy for the points below the copied
    // parent: a pooled curve cloned ahead fills its curve at its first wake without allocating.
    CurveParent(const CurveParent& o);

    const Curve& CachedCurve();
    float MinTime() { return CachedCurve().MinTime(); }
    float MaxTime() { return CachedCurve().MaxTime(); }
    void RecacheCurve();
    void ForceLinearZ(bool v);
    bool IsLinearZ() const { return _forceLinearZ; }
    // Replaces the cached curve's z by a straight line over time [0, 1] between its z at MinTime and
    // at MaxTime; the bounds stay as they were.
    void LinearizeZ();

    static Curve CreateCurve(const eng::Node& curvePointsParent);
    static Curve CreateCurve(const eng::Node& curvePointsParent, eng::Vec3 offset);

    eng::Vec3 GetLocalPositionForTime(float time);
    // The clamp flag is accepted and has no effect.
    eng::Vec3 GetWorldPositionForTime(float time, bool clampForInvalidTime = false);
    eng::Vec3 GetDerivativeForTime(float time);
    eng::Quat GetRotationForTime(float time, float timeOffset);

    bool HasTimeForLocalZ(float z);
    bool HasTimeForWorldZ(float z);
    // The first time of the scan 0, 0.00001, 0.00002, ... (single-precision steps up to 1) at which
    // z <= the z curve, or 0 when none; constant time with linear z. Out of range: 0 below the first
    // key's z and 1 otherwise with clampForInvalidTime, else throws ZOutOfRange.
    float GetTimeForLocalZ(float z, bool clampForInvalidTime);
    float GetTimeForWorldZ(float z, bool clampForInvalidTime);

    std::string GetDebugText();
    void DrawCurve(eng::Color color);

    // Number of single-precision steps of the z scan (0 to just below 1.00001).
    static int ScanStepCount();

  private:
    // Block maxima of the z curve over the scan times, so a lookup finds the first qualifying block by
    // binary search and scans only inside it; the times are the very floats the plain scan reaches.
    struct ZScanIndex {
        std::vector<float> blockStartTime;  // the accumulated time at each block's first step
        std::vector<float> prefixMax;       // highest z over every step up to the block's end
        std::vector<int> blockSteps;        // steps in the block
    };
    void BuildScanIndex();
    float ScanForZ(float z);

    eng::Vec3 _localPositionAtCaching;
    std::optional<Curve> _cachedCurve;
    // Key storage made at the copy, moved into the cached curve when it is first built.
    std::optional<Curve> _keyRoom;
    bool _forceLinearZ = false;
    std::unique_ptr<ZScanIndex> _scanIndex;  // built on the first lookup after a recache
};

namespace NORVAK::Common::Components::Renderers {

// Lays out copies of a marker template along a curve parent when it starts, under a new child
// "CurveNodes" of its own object.
class CurveParentRenderer : public eng::Script {
  public:
    eng::Ref<CurveParent> _curveParent;
    eng::Ref<eng::Node> _curveNode;  // marker template
    void start() override;
    void remapReferences(const eng::CloneMap& map) override { _curveParent = map.map(_curveParent.get()); }
};

}  // namespace NORVAK::Common::Components::Renderers
