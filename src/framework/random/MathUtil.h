#pragma once
// Float range tests and clamps, 3D geometry, curve shapes for tweens, and an integer
// 3-vector.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace eng {
class Camera;
class Node;
class World;
}  // namespace eng

namespace NORVAK::Common::Math {

class MathUtil {
  public:
    // Ends included: ranges that only touch overlap.
    static bool AreRangesOverlapping(float range1Start, float range1End, float range2Start, float range2End);
    static bool IsValueInRange(float value, float min, float max, bool minInclusive, bool maxInclusive);
    // value / step truncated toward zero, times step; value itself for a step of 0.
    static float SnapValueStep(float value, float step);
    static float ClampMaxAboveChangedMin(float max, float min, float minPrev);
    static float ClampMinBelowChangedMax(float min, float max, float maxPrev);
};

}  // namespace NORVAK::Common::Math

namespace NORVAK::Common {

// 3D geometry on the engine's vectors, rotations and matrices. Lines are a point and a direction
// (any length), planes a normal (any length) and a point; angles are degrees unless said otherwise.
class Math3D {
  public:
    // Scratch state: a parent and a child node for callers that pose one under the other, and the
    // sample registers of LinearAcceleration (positions and rotations with their sample times).
    inline static eng::Ref<eng::Node> tempChild;
    inline static eng::Ref<eng::Node> tempParent;
    inline static std::vector<eng::Vec3> positionRegister;
    inline static std::vector<eng::Quat> rotationRegister;
    inline static std::vector<float> posTimeRegister;
    inline static std::vector<float> rotTimeRegister;
    inline static int positionSamplesTaken = 0;

    // Makes the scratch nodes (hidden, kept across scene loads, the child under the parent) unless
    // they still exist.
    static void Init(eng::World& world);

    static eng::Vec3 GetRightVector(const eng::Quat& q) { return q * eng::Vec3::right(); }
    static eng::Vec3 GetForwardVector(const eng::Quat& q) { return q * eng::Vec3::forward(); }
    static eng::Vec3 GetUpVector(const eng::Quat& q) { return q * eng::Vec3::up(); }

    // The vector made longer by size (shorter for a negative size); a zero vector stays zero.
    static eng::Vec3 AddVectorLength(eng::Vec3 vector, float size);
    // The vector's direction at length size; a zero vector stays zero.
    static eng::Vec3 SetVectorLength(eng::Vec3 vector, float size);
    // The rotation that turns A into B: A * result = B.
    static eng::Quat SubtractRotation(eng::Quat B, eng::Quat A);
    // The line where two planes meet; false (and zeros) for parallel planes.
    static bool PlanePlaneIntersection(eng::Vec3& linePoint, eng::Vec3& lineVec, eng::Vec3 plane1Normal,
                                       eng::Vec3 plane1Position, eng::Vec3 plane2Normal,
                                       eng::Vec3 plane2Position);
    // Where a line meets a plane; false (and zero) for a line parallel to the plane.
    static bool LinePlaneIntersection(eng::Vec3& intersection, eng::Vec3 linePoint, eng::Vec3 lineVec,
                                      eng::Vec3 planeNormal, eng::Vec3 planePoint);
    // Where two lines meet; false (and zero) for parallel lines or lines in different planes.
    static bool LineLineIntersection(eng::Vec3& intersection, eng::Vec3 linePoint1, eng::Vec3 lineVec1,
                                     eng::Vec3 linePoint2, eng::Vec3 lineVec2);
    // The point of each line nearest the other line; false (and zeros) for parallel lines.
    static bool ClosestPointsOnTwoLines(eng::Vec3& closestPointLine1, eng::Vec3& closestPointLine2,
                                        eng::Vec3 linePoint1, eng::Vec3 lineVec1, eng::Vec3 linePoint2,
                                        eng::Vec3 lineVec2);
    // The foot of the perpendicular from point to the endless line (linePoint for a zero direction).
    static eng::Vec3 ProjectPointOnLine(eng::Vec3 linePoint, eng::Vec3 lineVec, eng::Vec3 point);
    // The segment's point nearest point: the foot on the line, or the nearer end beyond the ends.
    static eng::Vec3 ProjectPointOnLineSegment(eng::Vec3 linePoint1, eng::Vec3 linePoint2, eng::Vec3 point);
    static eng::Vec3 ProjectPointOnPlane(eng::Vec3 planeNormal, eng::Vec3 planePoint, eng::Vec3 point);
    static eng::Vec3 ProjectVectorOnPlane(eng::Vec3 planeNormal, eng::Vec3 vector);
    // Distance of point from the plane, positive on the side the normal points to.
    static float SignedDistancePlanePoint(eng::Vec3 planeNormal, eng::Vec3 planePoint, eng::Vec3 point);
    // dot(normal x vectorA, vectorB): positive when B lies to the left of A seen against the normal.
    static float SignedDotProduct(eng::Vec3 vectorA, eng::Vec3 vectorB, eng::Vec3 normal);
    // The angle from referenceVector to otherVector, negative on the side SignedDotProduct calls right.
    static float SignedVectorAngle(eng::Vec3 referenceVector, eng::Vec3 otherVector, eng::Vec3 normal);
    // The angle between a vector and a plane, in radians: 0 in the plane, pi/2 along the normal.
    static float AngleVectorPlane(eng::Vec3 vector, eng::Vec3 normal);
    // The angle between two vectors, in radians, from their dot product (0 for a zero vector).
    static float DotProductAngle(eng::Vec3 vec1, eng::Vec3 vec2);
    // The plane through three points: the unit normal of (B - A) x (C - A) (zero when the points lie on
    // one line) and the triangle's centre.
    static void PlaneFrom3Points(eng::Vec3& planeNormal, eng::Vec3& planePoint, eng::Vec3 pointA,
                                 eng::Vec3 pointB, eng::Vec3 pointC);
    // The rotation whose forward and up are the matrix's third and second columns.
    static eng::Quat QuaternionFromMatrix(const eng::Mat4& m);
    // The matrix's translation (its fourth column).
    static eng::Vec3 PositionFromMatrix(const eng::Mat4& m);
    // Turns the node so that its own customForward and customUp point along alignWithVector and
    // alignWithNormal.
    static void LookRotationExtended(eng::Node& node, eng::Vec3 alignWithVector, eng::Vec3 alignWithNormal,
                                     eng::Vec3 customForward, eng::Vec3 customUp);
    // The pose of a child that was at startChild when its parent was at startParent, once the parent is
    // at parentRotation and parentPosition (all in world space, scale 1).
    static void TransformWithParent(eng::Quat& childRotation, eng::Vec3& childPosition,
                                    eng::Quat parentRotation, eng::Vec3 parentPosition,
                                    eng::Quat startParentRotation, eng::Vec3 startParentPosition,
                                    eng::Quat startChildRotation, eng::Vec3 startChildPosition);
    // Turns the node as LookRotationExtended does, then moves it so that its local point
    // trianglePosition lands on alignWithPosition.
    static void PreciseAlign(eng::Node& node, eng::Vec3 alignWithVector, eng::Vec3 alignWithNormal,
                             eng::Vec3 alignWithPosition, eng::Vec3 triangleForward, eng::Vec3 triangleNormal,
                             eng::Vec3 trianglePosition);
    // Places the node at position, facing direction with normal as its up.
    static void VectorsToTransform(eng::Node& node, eng::Vec3 positionVector, eng::Vec3 directionVector,
                                   eng::Vec3 normalVector);
    // For a point on the segment's line: 0 on the segment, 1 beyond linePoint1, 2 beyond linePoint2.
    static int PointOnWhichSideOfLineSegment(eng::Vec3 linePoint1, eng::Vec3 linePoint2, eng::Vec3 point);
    // Screen distance in pixels from the pointer (screen pixels, origin bottom-left) to the segment,
    // and to a circle of radius pixels around a point (0 inside it), as the camera shows them. There
    // is no mouse on every platform: the caller hands in the pointer (the mouse or a touch).
    static float MouseDistanceToLine(const eng::Camera& camera, eng::Vec2 pointer, eng::Vec3 linePoint1,
                                     eng::Vec3 linePoint2);
    static float MouseDistanceToCircle(const eng::Camera& camera, eng::Vec2 pointer, eng::Vec3 point,
                                       float radius);
    // Rectangles are their corners A, B, C, D in order around (C opposite A), with the points in
    // their plane: a segment is in one when an end is inside or it crosses a side.
    static bool IsLineInRectangle(eng::Vec3 linePoint1, eng::Vec3 linePoint2, eng::Vec3 rectA,
                                  eng::Vec3 rectB, eng::Vec3 rectC, eng::Vec3 rectD);
    static bool IsPointInRectangle(eng::Vec3 point, eng::Vec3 rectA, eng::Vec3 rectB, eng::Vec3 rectC,
                                   eng::Vec3 rectD);
    // Whether two segments of one plane cross (false for parallel ones).
    static bool AreLineSegmentsCrossing(eng::Vec3 pointA1, eng::Vec3 pointA2, eng::Vec3 pointB1,
                                        eng::Vec3 pointB2);
    // Takes a position sample at the game clock's time and answers the mean acceleration over the last
    // samples (at least 3) once that many were taken: false until then, or when two samples share a time.
    static bool LinearAcceleration(eng::Vec3& vector, eng::Vec3 position, int samples);
    // y at x on the line through the origin and Q, or through P and Q; NaN for an upright line.
    static float LinearFunction2DBasic(float x, float Qx, float Qy);
    static float LinearFunction2DFull(float x, float Px, float Py, float Qx, float Qy);
};

}  // namespace NORVAK::Common

// The same class under the maths namespace.
namespace NORVAK::Common::Math {
using NORVAK::Common::Math3D;
}  // namespace NORVAK::Common::Math

class pMath {
  public:
    // 0 at 0 and 1, 1 at 0.5, smooth and symmetric; 0 outside [0, 1].
    static float Bell(float x);
    static float Lerp(float xFrom, float xTo, float x, float yFrom, float yTo);
    static float Square(float x);
};

// The key under which the real-time race room events carry their command code.
struct PtConst {
    static constexpr const char* KEY_CMD = "CMD";
};

namespace NORVAK::Common::Utilities {

struct Vector3i {
    int32_t x = 0, y = 0, z = 0;

    constexpr Vector3i() = default;
    constexpr Vector3i(int32_t x_, int32_t y_, int32_t z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3i zero() { return {0, 0, 0}; }
    static constexpr Vector3i forward() { return {0, 0, 1}; }
    static constexpr Vector3i back() { return {0, 0, -1}; }
    static constexpr Vector3i up() { return {0, 1, 0}; }
    static constexpr Vector3i down() { return {0, -1, 0}; }
    static constexpr Vector3i right() { return {1, 0, 0}; }
    static constexpr Vector3i left() { return {-1, 0, 0}; }

    // Component-wise with 32-bit wrap-around.
    friend Vector3i operator+(Vector3i a, Vector3i b) {
        return {Wrap(int64_t{a.x} + b.x), Wrap(int64_t{a.y} + b.y), Wrap(int64_t{a.z} + b.z)};
    }
    friend Vector3i operator-(Vector3i a, Vector3i b) {
        return {Wrap(int64_t{a.x} - b.x), Wrap(int64_t{a.y} - b.y), Wrap(int64_t{a.z} - b.z)};
    }
    friend Vector3i operator*(Vector3i a, int32_t s) {
        return {Wrap(int64_t{a.x} * s), Wrap(int64_t{a.y} * s), Wrap(int64_t{a.z} * s)};
    }
    friend constexpr bool operator==(Vector3i a, Vector3i b) = default;

    // ((17 x 23 + x) x 23 + y) x 23 + z with wrap-around.
    int32_t GetHashCode() const {
        uint32_t h = 17u * 23u + static_cast<uint32_t>(x);
        h = h * 23u + static_cast<uint32_t>(y);
        h = h * 23u + static_cast<uint32_t>(z);
        return static_cast<int32_t>(h);
    }
    eng::Vec3 AsVector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    operator eng::Vec3() const { return AsVector3(); }
    // Wide: three differences of 32-bit fields overflow a 32-bit sum (up to 3 x (2^32 - 1)).
    static int64_t Manhatten(Vector3i a, Vector3i b);
    std::string ToString() const;

  private:
    static int32_t Wrap(int64_t v) {
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
    }
};

}  // namespace NORVAK::Common::Utilities

template <>
struct std::hash<NORVAK::Common::Utilities::Vector3i> {
    size_t operator()(const NORVAK::Common::Utilities::Vector3i& v) const {
        return static_cast<size_t>(static_cast<uint32_t>(v.GetHashCode()));
    }
};
