/*
 * Numeric and geometric helpers: range tests, lines and planes in space, pointer distances on the
 * screen, rotations and simple curves. The segment tests build on ClosestPointsOnTwoLines and
 * PointOnWhichSideOfLineSegment, and the pointer distance to a line on ProjectPointOnLineSegment.
 * Functions that return bool and fill output vectors set these to zero first, so a caller must
 * check the result before using them. Two things last between calls: the node pair made by Init
 * and the samples gathered by LinearAcceleration.
 */
#include "framework/random/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

namespace NORVAK::Common::Math {

// Ends count as part of a range, so [0, 1] and [1, 2] overlap. Each test asks whether an end of
// one range lies in the other, which expects both ranges in ascending order.
bool MathUtil::AreRangesOverlapping(float range1Start, float range1End, float range2Start, float range2End) {
    return (range2Start <= range1Start && range1Start <= range2End) ||
           (range1Start <= range2Start && range2Start <= range1End) ||
           (range2Start <= range1End && range1End <= range2End) ||
           (range1Start <= range2End && range2End <= range1End);
}

// With min equal to max, a value can match only if both ends are inclusive. NaN never matches.
bool MathUtil::IsValueInRange(float value, float min, float max, bool minInclusive, bool maxInclusive) {
    const bool aboveMin = minInclusive ? min <= value : min < value;
    const bool belowMax = maxInclusive ? value <= max : value < max;
    return aboveMin && belowMax;
}

float MathUtil::SnapValueStep(float value, float step) {
    if (step == 0) return value;
    // Truncation rounds towards zero, so with step 5 both 7 and -7 shrink, to 5 and -5. The sign
    // of step cancels out.
    return std::trunc(value / step) * step;
}

// Used after an edit of a min/max pair: a raised min pushes max up with it, so min going from 3 to
// 8 turns a max of 5 into 8. If min did not change, max is returned as it is, even below min.
float MathUtil::ClampMaxAboveChangedMin(float max, float min, float minPrev) {
    return min != minPrev && max < min ? min : max;
}

// The mirror case: a changed max that falls below min pulls min down to it.
float MathUtil::ClampMinBelowChangedMax(float min, float max, float maxPrev) {
    return max != maxPrev && max < min ? max : min;
}

}  // namespace NORVAK::Common::Math

namespace NORVAK::Common {

using eng::Quat;
using eng::Vec3;

namespace {
namespace mathf = eng::mathf;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// The screen point of a world point, on the screen's plane.
Vec3 screenPoint(const eng::Camera& camera, Vec3 world) {
    const Vec3 p = camera.worldToScreenPoint(world);
    // With z at 0, as in the pointer points built below, lengths between them count x and y only.
    return {p.x, p.y, 0.0f};
}
}  // namespace

void Math3D::Init(eng::World& world) {
    // Once both nodes are set, further calls do nothing, so no second pair is created.
    if (tempChild && tempParent) return;
    eng::Node& parent = world.create("Math3D_TempParent");
    eng::Node& child = world.create("Math3D_TempChild", &parent);
    for (eng::Node* n : {&parent, &child}) n->setHideFlags(eng::HideFlags::HideAndDontSave);
    world.keepAcrossScenes(parent);
    tempParent = &parent;
    tempChild = &child;
}

// The size is added to the length: length 3 with size 2 gives 5, while size -4 gives a vector of
// length 1 pointing the other way.
Vec3 Math3D::AddVectorLength(Vec3 vector, float size) {
    return vector.normalized() * (vector.magnitude() + size);
}

Vec3 Math3D::SetVectorLength(Vec3 vector, float size) {
    return vector.normalized() * size;
}

// The result C satisfies A * C = B for unit quaternions, so the order of the factors matters.
Quat Math3D::SubtractRotation(Quat B, Quat A) {
    return Quat::inverse(A) * B;
}

bool Math3D::PlanePlaneIntersection(Vec3& linePoint, Vec3& lineVec, Vec3 plane1Normal, Vec3 plane1Position,
                                    Vec3 plane2Normal, Vec3 plane2Position) {
    linePoint = lineVec = Vec3::zero();
    const Vec3 along = Vec3::cross(plane1Normal, plane2Normal);
    // Towards the line within plane 2; its dot with plane 1's normal is |n1 x n2|^2.
    const Vec3 inPlane2 = Vec3::cross(plane2Normal, along);
    const float denominator = Vec3::dot(plane1Normal, inPlane2);
    // Both sides grow with the squared lengths of the normals, so the test depends only on the
    // angle: it fails when the squared sine is 1e-6 or less. Writing it as a negated greater-than
    // also rejects zero normals and NaN.
    if (!(denominator > 1e-6f * plane1Normal.sqrMagnitude() * plane2Normal.sqrMagnitude())) return false;
    const float t = Vec3::dot(plane1Normal, plane1Position - plane2Position) / denominator;
    linePoint = plane2Position + inPlane2 * t;
    // Not normalised: its length is the product of the normals' lengths and the sine of the angle
    // between them.
    lineVec = along;
    return true;
}

bool Math3D::LinePlaneIntersection(Vec3& intersection, Vec3 linePoint, Vec3 lineVec, Vec3 planeNormal,
                                   Vec3 planePoint) {
    intersection = Vec3::zero();
    const float denominator = Vec3::dot(lineVec, planeNormal);
    // Only an exact zero counts as parallel, and a line lying in the plane fails too. A nearly
    // parallel line passes and can give a very distant point.
    if (denominator == 0.0f) return false;
    intersection = linePoint + lineVec * (Vec3::dot(planePoint - linePoint, planeNormal) / denominator);
    return true;
}

bool Math3D::LineLineIntersection(Vec3& intersection, Vec3 linePoint1, Vec3 lineVec1, Vec3 linePoint2,
                                  Vec3 lineVec2) {
    intersection = Vec3::zero();
    const Vec3 between = linePoint2 - linePoint1;
    const Vec3 cross12 = Vec3::cross(lineVec1, lineVec2);
    const float planarFactor = Vec3::dot(between, cross12);
    // In one plane and not parallel.
    if (mathf::abs(planarFactor) >= 0.0001f || cross12.sqrMagnitude() <= 0.0001f) return false;
    // Counted in multiples of lineVec1 and not limited to [0, 1], as the lines are endless. From
    // the origin along (1,0,0), against a line through (2,-1,0) along (0,1,0), s is 2 and the
    // point is (2,0,0).
    const float s = Vec3::dot(Vec3::cross(between, lineVec2), cross12) / cross12.sqrMagnitude();
    intersection = linePoint1 + lineVec1 * s;
    return true;
}

bool Math3D::ClosestPointsOnTwoLines(Vec3& closestPointLine1, Vec3& closestPointLine2, Vec3 linePoint1,
                                     Vec3 lineVec1, Vec3 linePoint2, Vec3 lineVec2) {
    closestPointLine1 = closestPointLine2 = Vec3::zero();
    const float a = Vec3::dot(lineVec1, lineVec1);
    const float b = Vec3::dot(lineVec1, lineVec2);
    const float e = Vec3::dot(lineVec2, lineVec2);
    const float d = a * e - b * b;
    // d equals a * e times the squared sine of the angle, so the limit does not depend on the
    // lengths of the directions.
    if (!(d > 1e-9f * a * e)) return false;  // parallel, or a zero direction
    const Vec3 r = linePoint1 - linePoint2;
    const float c = Vec3::dot(lineVec1, r);
    const float f = Vec3::dot(lineVec2, r);
    // These factors make the connecting segment perpendicular to both lines. For the origin along
    // (1,0,0) and (2,3,4) along (0,1,0) they are 2 and -3, giving (2,0,0) and (2,0,4).
    closestPointLine1 = linePoint1 + lineVec1 * ((b * f - c * e) / d);
    closestPointLine2 = linePoint2 + lineVec2 * ((a * f - c * b) / d);
    return true;
}

Vec3 Math3D::ProjectPointOnLine(Vec3 linePoint, Vec3 lineVec, Vec3 point) {
    return linePoint + Vec3::project(point - linePoint, lineVec);
}

Vec3 Math3D::ProjectPointOnLineSegment(Vec3 linePoint1, Vec3 linePoint2, Vec3 point) {
    const Vec3 projected = ProjectPointOnLine(linePoint1, linePoint2 - linePoint1, point);
    // The side test needs a point on the line, so the projection is passed, not the original
    // point; beyond an end, that end is the nearest point.
    switch (PointOnWhichSideOfLineSegment(linePoint1, linePoint2, projected)) {
        case 1:
            return linePoint1;
        case 2:
            return linePoint2;
        default:
            return projected;
    }
}

Vec3 Math3D::ProjectPointOnPlane(Vec3 planeNormal, Vec3 planePoint, Vec3 point) {
    return planePoint + Vec3::projectOnPlane(point - planePoint, planeNormal);
}

Vec3 Math3D::ProjectVectorOnPlane(Vec3 planeNormal, Vec3 vector) {
    return Vec3::projectOnPlane(vector, planeNormal);
}

float Math3D::SignedDistancePlanePoint(Vec3 planeNormal, Vec3 planePoint, Vec3 point) {
    // Normalising the normal makes the result a true distance, positive on the side the normal
    // points to.
    return Vec3::dot(planeNormal.normalized(), point - planePoint);
}

// Positive when vectorB lies counter-clockwise from vectorA about the normal in right-handed axes:
// normal (0,0,1), A (1,0,0) and B (0,1,0) give 1, and B (0,-1,0) gives -1.
float Math3D::SignedDotProduct(Vec3 vectorA, Vec3 vectorB, Vec3 normal) {
    return Vec3::dot(Vec3::cross(normal, vectorA), vectorB);
}

float Math3D::SignedVectorAngle(Vec3 referenceVector, Vec3 otherVector, Vec3 normal) {
    const float angle = Vec3::angle(referenceVector, otherVector);
    // A product of exactly 0 keeps the angle positive, so opposite vectors are not given a
    // negative half turn.
    return SignedDotProduct(referenceVector, otherVector, normal) < 0.0f ? -angle : angle;
}

float Math3D::AngleVectorPlane(Vec3 vector, Vec3 normal) {
    // Rounding can push the dot product of two unit vectors just past 1, where acos would return
    // NaN.
    const float dot = mathf::clamp(Vec3::dot(vector.normalized(), normal.normalized()), -1.0f, 1.0f);
    // In radians: pi/2 along the normal, 0 within the plane, negative on the far side.
    return mathf::PI / 2 - mathf::acos(dot);
}

float Math3D::DotProductAngle(Vec3 vec1, Vec3 vec2) {
    return Vec3::angle(vec1, vec2) * mathf::Deg2Rad;
}

void Math3D::PlaneFrom3Points(Vec3& planeNormal, Vec3& planePoint, Vec3 pointA, Vec3 pointB, Vec3 pointC) {
    // The order of the points sets the direction: swapping B and C reverses the normal. Points on
    // one line give a zero cross product and so define no plane.
    planeNormal = Vec3::cross(pointB - pointA, pointC - pointA).normalized();
    planePoint = (pointA + pointB + pointC) / 3.0f;
}

Quat Math3D::QuaternionFromMatrix(const eng::Mat4& m) {
    const eng::Vec4 forward = m.column(2), up = m.column(1);
    return Quat::lookRotation({forward.x, forward.y, forward.z}, {up.x, up.y, up.z});
}

Vec3 Math3D::PositionFromMatrix(const eng::Mat4& m) {
    const eng::Vec4 p = m.column(3);
    return {p.x, p.y, p.z};
}

void Math3D::LookRotationExtended(eng::Node& node, Vec3 alignWithVector, Vec3 alignWithNormal,
                                  Vec3 customForward, Vec3 customUp) {
    const Quat target = Quat::lookRotation(alignWithVector, alignWithNormal);
    const Quat custom = Quat::lookRotation(customForward, customUp);
    // Read from right to left: the inverse takes the custom axes back to the standard forward and
    // up, then target turns those to the wanted directions.
    node.xform().setRotation(target * Quat::inverse(custom));
}

void Math3D::TransformWithParent(Quat& childRotation, Vec3& childPosition, Quat parentRotation,
                                 Vec3 parentPosition, Quat startParentRotation, Vec3 startParentPosition,
                                 Quat startChildRotation, Vec3 startChildPosition) {
    // The child's starting pose is expressed in the parent's starting frame, then applied to the
    // parent's present pose. With no rotation, a child at (1,0,0) whose parent moves from the
    // origin to (5,0,0) ends at (6,0,0). Scale plays no part.
    const Quat toParent = Quat::inverse(startParentRotation);
    childRotation = parentRotation * (toParent * startChildRotation);
    childPosition = parentPosition + parentRotation * (toParent * (startChildPosition - startParentPosition));
}

void Math3D::PreciseAlign(eng::Node& node, Vec3 alignWithVector, Vec3 alignWithNormal, Vec3 alignWithPosition,
                          Vec3 triangleForward, Vec3 triangleNormal, Vec3 trianglePosition) {
    // The rotation must come first, because the position of trianglePosition computed next depends
    // on it.
    LookRotationExtended(node, alignWithVector, alignWithNormal, triangleForward, triangleNormal);
    node.xform().translate(alignWithPosition - node.xform().transformPoint(trianglePosition), true);
}

void Math3D::VectorsToTransform(eng::Node& node, Vec3 positionVector, Vec3 directionVector,
                                Vec3 normalVector) {
    node.xform().setPose(positionVector, Quat::lookRotation(directionVector, normalVector));
}

// Returns 0 within the segment, ends included, 1 before linePoint1 and 2 beyond linePoint2. The
// far end is checked by distance from linePoint1, so the point must already lie on the line.
int Math3D::PointOnWhichSideOfLineSegment(Vec3 linePoint1, Vec3 linePoint2, Vec3 point) {
    const Vec3 lineVec = linePoint2 - linePoint1;
    const Vec3 pointVec = point - linePoint1;
    if (Vec3::dot(pointVec, lineVec) < 0.0f) return 1;
    return pointVec.sqrMagnitude() <= lineVec.sqrMagnitude() ? 0 : 2;
}

float Math3D::MouseDistanceToLine(const eng::Camera& camera, eng::Vec2 pointer, Vec3 linePoint1,
                                  Vec3 linePoint2) {
    const Vec3 at{pointer.x, pointer.y, 0.0f};
    const Vec3 nearest =
        ProjectPointOnLineSegment(screenPoint(camera, linePoint1), screenPoint(camera, linePoint2), at);
    return (nearest - at).magnitude();
}

float Math3D::MouseDistanceToCircle(const eng::Camera& camera, eng::Vec2 pointer, Vec3 point, float radius) {
    const Vec3 at{pointer.x, pointer.y, 0.0f};
    // The radius is in screen units. At a distance of 50 with radius 20 the result is 30; inside
    // the circle it is 0.
    return mathf::max(0.0f, (screenPoint(camera, point) - at).magnitude() - radius);
}

// The segment touches the rectangle if either end is inside or it crosses a side. The corners must
// be given in order around the edge, and everything is expected in one plane.
bool Math3D::IsLineInRectangle(Vec3 linePoint1, Vec3 linePoint2, Vec3 rectA, Vec3 rectB, Vec3 rectC,
                               Vec3 rectD) {
    return IsPointInRectangle(linePoint1, rectA, rectB, rectC, rectD) ||
           IsPointInRectangle(linePoint2, rectA, rectB, rectC, rectD) ||
           AreLineSegmentsCrossing(linePoint1, linePoint2, rectA, rectB) ||
           AreLineSegmentsCrossing(linePoint1, linePoint2, rectB, rectC) ||
           AreLineSegmentsCrossing(linePoint1, linePoint2, rectC, rectD) ||
           AreLineSegmentsCrossing(linePoint1, linePoint2, rectD, rectA);
}

bool Math3D::IsPointInRectangle(Vec3 point, Vec3 rectA, Vec3 rectB, Vec3 rectC, Vec3 rectD) {
    // A and C are opposite corners, and the sides from A to B and from A to D must meet at a right
    // angle. An offset perpendicular to the rectangle is not measured.
    const Vec3 centre = (rectA + rectC) * 0.5f;
    const Vec3 xSide = rectB - rectA, ySide = rectD - rectA;
    const Vec3 offset = point - centre;
    return mathf::abs(Vec3::dot(offset, xSide.normalized())) <= xSide.magnitude() / 2 &&
           mathf::abs(Vec3::dot(offset, ySide.normalized())) <= ySide.magnitude() / 2;
}

bool Math3D::AreLineSegmentsCrossing(Vec3 pointA1, Vec3 pointA2, Vec3 pointB1, Vec3 pointB2) {
    Vec3 onA, onB;
    // Parallel segments count as not crossing, even when they overlap, and so do segments of zero
    // length.
    if (!ClosestPointsOnTwoLines(onA, onB, pointA1, pointA2 - pointA1, pointB1, pointB2 - pointB1))
        return false;
    // The two points are not compared with each other, so the answer means a real crossing only
    // for segments in one plane.
    return PointOnWhichSideOfLineSegment(pointA1, pointA2, onA) == 0 &&
           PointOnWhichSideOfLineSegment(pointB1, pointB2, onB) == 0;
}

bool Math3D::LinearAcceleration(Vec3& vector, Vec3 position, int samples) {
    vector = Vec3::zero();
    samples = std::max(samples, 3);  // two speeds need three positions
    // A different sample count discards the history, so the result stays false until the registers
    // are full again.
    if (positionRegister.size() != static_cast<size_t>(samples)) {
        positionRegister.assign(static_cast<size_t>(samples), Vec3::zero());
        posTimeRegister.assign(static_cast<size_t>(samples), 0.0f);
        positionSamplesTaken = 0;
    }
    // Oldest first, newest last.
    std::rotate(positionRegister.begin(), positionRegister.begin() + 1, positionRegister.end());
    // Both registers turn together, so a position keeps the index of its time; the oldest entry
    // lands at the back and is overwritten.
    std::rotate(posTimeRegister.begin(), posTimeRegister.begin() + 1, posTimeRegister.end());
    positionRegister.back() = position;
    posTimeRegister.back() = eng::Time::time();
    if (positionSamplesTaken < samples) ++positionSamplesTaken;
    if (positionSamplesTaken < samples) return false;
    // Two samples at the same time would divide by zero below. The result stays false until such a
    // pair has moved out of the registers.
    for (size_t i = 1; i < posTimeRegister.size(); ++i)
        if (posTimeRegister[i] == posTimeRegister[i - 1]) return false;
    // The speed of the first and of the last step, each taken at its step's middle time.
    const size_t n = positionRegister.size();
    const Vec3 first =
        (positionRegister[1] - positionRegister[0]) / (posTimeRegister[1] - posTimeRegister[0]);
    const Vec3 last = (positionRegister[n - 1] - positionRegister[n - 2]) /
                      (posTimeRegister[n - 1] - posTimeRegister[n - 2]);
    // Time between the middles of the first and last steps. Positions 0, 1, 4 at times 0, 1, 2
    // give speeds 1 and 3, a span of 1 and an acceleration of 2.
    const float span =
        (posTimeRegister[n - 1] + posTimeRegister[n - 2] - posTimeRegister[1] - posTimeRegister[0]) / 2;
    vector = (last - first) / span;
    return true;
}

float Math3D::LinearFunction2DBasic(float x, float Qx, float Qy) {
    // The line runs through the origin and Q; with Qx at 0 it has no slope, hence NaN.
    return Qx == 0.0f ? kNaN : x * (Qy / Qx);
}

float Math3D::LinearFunction2DFull(float x, float Px, float Py, float Qx, float Qy) {
    // For P (1,2), Q (3,6) and x = 2 the result is 2 + 4 / 2 * 1 = 4; a vertical line gives NaN.
    return Qx == Px ? kNaN : Py + (Qy - Py) / (Qx - Px) * (x - Px);
}

}  // namespace NORVAK::Common

float pMath::Bell(float x) {
    // The last argument is 1 at x = 0.5, 0.5 at x = 0.25 and 0 at x = 0 and x = 1, so the curve is
    // symmetric about 0.5.
    return eng::mathf::smoothStep(0, 1, 1 - 2 * std::fabs(x - 0.5f));
}

float pMath::Lerp(float xFrom, float xTo, float x, float yFrom, float yTo) {
    // Maps 15 in 10 to 20 onto 50 in 0 to 100. The x bounds may descend but must differ, as their
    // difference is the divisor.
    return yFrom + (yTo - yFrom) * eng::mathf::clamp01((x - xFrom) / (xTo - xFrom));
}

float pMath::Square(float x) {
    // Period 1: 0 in the first half, 1 in the second. Subtracting the floor keeps the pattern
    // below zero, where -0.25 becomes 0.75 and gives 1.
    return x - std::floor(x) < 0.5f ? 0.0f : 1.0f;
}

namespace NORVAK::Common::Utilities {

int64_t Vector3i::Manhatten(Vector3i a, Vector3i b) {
    // Widening before the subtraction keeps differences beyond the 32-bit range from overflowing.
    // From (1,2,3) to (4,0,3) the sum is 3 + 2 + 0 = 5.
    return std::llabs(int64_t{a.x} - b.x) + std::llabs(int64_t{a.y} - b.y) + std::llabs(int64_t{a.z} - b.z);
}

std::string Vector3i::ToString() const {
    return "[Vector3i] (" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z) + ")";
}

}  // namespace NORVAK::Common::Utilities
