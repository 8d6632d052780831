#pragma once
// World-space collision shapes and the exact queries on them: bounds, overlap, swept overlap, casts
// and the push-out a capsule needs when it starts inside something.
//
// Every shape is a convex "core" (a point, a segment or an oriented box) grown by a radius. The
// distance between two cores is convex in a translation of either one, which is what makes the casts
// exact: the first time of contact is found by minimising that distance over the path and then
// bisecting down to the first touch, so nothing thin is skipped however far the shape moves.
#include <optional>
#include <variant>

#include "engine/math/Bounds.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace eng {

struct SphereShape {
    Vec3 center;
    float radius = 0.5f;
};

// The segment a..b grown by radius (a == b is a sphere).
struct CapsuleShape {
    Vec3 a, b;
    float radius = 0.5f;
};

// Oriented box: half sizes along the axes of rot.
struct BoxShape {
    Vec3 center;
    Vec3 half{0.5f, 0.5f, 0.5f};
    Quat rot = Quat::identity();
};

using Shape = std::variant<SphereShape, CapsuleShape, BoxShape>;

Bounds boundsOf(const Shape& s);
Shape translated(const Shape& s, Vec3 by);

// Touching counts as overlapping.
bool overlaps(const Shape& a, const Shape& b);
// Whether a, moved from where it is along the straight path by `motion`, touches b at any point.
bool sweptOverlaps(const Shape& a, Vec3 motion, const Shape& b);

// A shape as the distance tests take it: a point or a segment (a == b for a point) grown by r, or an
// oriented box (c, h, normalised q and its inverse qi). Kept by callers that test one shape against
// many, so it is worked out once; the tests on cores give exactly what the tests on shapes give.
struct ShapeCore {
    bool box = false;
    Vec3 a, b;
    float r = 0;
    Vec3 c, h;
    Quat q, qi;
};
ShapeCore coreOf(const Shape& s);
// The core of translated(s, by), from the core of s.
ShapeCore translated(const ShapeCore& k, Vec3 by);
Bounds boundsOf(const ShapeCore& k);
bool sweptOverlaps(const ShapeCore& a, Vec3 motion, const ShapeCore& b);

struct ShapeHit {
    float distance = 0;  // along the cast direction; 0 when the caster starts touching
    Vec3 point;          // contact point on b (the caster's centre when it starts inside)
    Vec3 normal;         // unit, from b towards the caster; -dir when it starts inside
};
// Casts a sphere or capsule (a box caster answers nothing) along the unit direction dir, up to
// maxDistance. A caster that already touches b hits at distance 0.
std::optional<ShapeHit> cast(const Shape& caster, Vec3 dir, float maxDistance, const Shape& b);
// The same on cores (coreOf of both shapes), for a caster tested against many shapes: the answer is
// exactly the one the shapes give.
std::optional<ShapeHit> cast(const ShapeCore& caster, Vec3 dir, float maxDistance, const ShapeCore& b);

struct Push {
    Vec3 normal;  // unit direction to move the capsule out of b
    float depth;  // how far
};
// How to move a capsule out of b; nullopt when they are apart by more than slop.
std::optional<Push> pushOut(const CapsuleShape& c, const Shape& b, float slop = 0);
// The same on cores: c is the core of a capsule (a round core).
std::optional<Push> pushOut(const ShapeCore& c, const ShapeCore& b, float slop = 0);

}  // namespace eng
