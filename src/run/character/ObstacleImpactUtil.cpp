/*
 * Sorts a runner's hit on an obstacle into zones by comparing two axis-aligned boxes. The collider
 * forms fetch the boxes and hand them to the plain-box forms, which hold the arithmetic. Nothing
 * is stored between calls, so their order does not matter.
 */
#include "run/character/ObstacleImpactUtil.h"

#include <algorithm>

#include "engine/physics/Colliders.h"

using eng::Bounds;
using eng::Vec3;

ObstacleImpactUtil::ImpactX ObstacleImpactUtil::ImpactXOf(const Bounds& o, const Bounds& r, float width) {
    const float lo = std::max(r.min().x, o.min().x);
    const float hi = std::min(r.max().x, o.max().x);
    // Middle of the x overlap, measured from the obstacle's low edge. Obstacle 0 to 10 and width
    // 10 give t = 3.3: a runner at 6 to 8 has p = 7, above 6.7, so Right; at 5 to 7 it has p = 6,
    // so Middle.
    const float p = (lo + hi) * 0.5f - o.min().x;
    // The zone width is taken in double precision on purpose: the edge cases sit a hundredth apart.
    const double t = static_cast<double>(width) * 0.33;
    const double pd = static_cast<double>(p);
    if (pd > static_cast<double>(o.size().x) - t) return ImpactX::Right;  // right first: it wins overlaps
    if (pd >= t) return ImpactX::Middle;
    return ImpactX::Left;
}

ObstacleImpactUtil::ImpactZ ObstacleImpactUtil::ImpactZOf(const Bounds& o, float z, float tol) {
    const float depth = o.max().z - o.min().z;
    // With tol 2 and the obstacle starting at z = 0, depth 40 is After above 38, while depth 10 is
    // After above 5, Middle from 2 to 5 and Before below 2.
    const float back = depth > 30.0f ? tol : depth * 0.5f;
    if (z > o.max().z - back) return ImpactZ::After;
    if (z >= o.min().z + tol) return ImpactZ::Middle;
    return ImpactZ::Before;
}

ObstacleImpactUtil::ImpactY ObstacleImpactUtil::ImpactYOf(const Bounds& o, const Bounds& r) {
    const float lo = std::max(r.min().y, o.min().y);
    const float hi = std::min(r.max().y, o.max().y);
    const float height = r.size().y;
    // Runner 0 to 2 high, obstacle 0 to 0.8: the overlap's middle is 0.4, so f = 0.2, Lower.
    const float f = ((lo + hi) * 0.5f - r.min().y) / height;
    if (f < 0.33f) return ImpactY::Lower;
    if (f < 0.66f) return ImpactY::Middle;
    return ImpactY::Upper;
}

bool ObstacleImpactUtil::FromBelowOf(const Bounds& o, const Bounds& r, Vec3 last, Vec3 previous) {
    const Vec3 head = r.max() - Vec3{r.size().x * 0.5f, 0.0f, r.size().z * 0.5f};
    const Vec3 d = (o.min() - head).normalized();
    // Crossing with -x gives (0, -d.z, d.y), so sideways movement drops out and the result is d.y
    // * m.z > d.z * m.y. With d along (0, 1, 4), level movement (0, 0, 1) gives 1 > 0, true;
    // rising (0, 0.5, 1) gives 1 > 2, false. No movement gives false.
    const Vec3 c = Vec3::cross(d, Vec3{-1.0f, 0.0f, 0.0f});
    const Vec3 m = last - previous;
    return Vec3::dot(c, m * -1.0f) < 0.0f;
}

ObstacleImpactUtil::ImpactX ObstacleImpactUtil::GetObstacleImpactX(const eng::Collider& obstacle,
                                                                   const eng::Collider& runner, float width) {
    return ImpactXOf(obstacle.bounds(), runner.bounds(), width);
}
ObstacleImpactUtil::ImpactZ ObstacleImpactUtil::GetObstacleImpactZ(const eng::Collider& obstacle, Vec3 pos,
                                                                   float tol) {
    return ImpactZOf(obstacle.bounds(), pos.z, tol);
}
ObstacleImpactUtil::ImpactY ObstacleImpactUtil::GetCharacterImpactY(const eng::Collider& obstacle,
                                                                    const eng::Collider& runner) {
    return ImpactYOf(obstacle.bounds(), runner.bounds());
}
bool ObstacleImpactUtil::EnteredColliderFromBelow(const eng::Collider& obstacle, const eng::Collider& runner,
                                                  bool, Vec3 last, Vec3 previous) {
    return FromBelowOf(obstacle.bounds(), runner.bounds(), last, previous);
}
