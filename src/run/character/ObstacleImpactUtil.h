#pragma once
// Where a runner touched an obstacle: across it, along it, at which height of the runner, and whether
// it came in from below. Stateless; every box is a collider's world-space axis-aligned box.
#include <cstdint>

#include "engine/math/Bounds.h"
#include "engine/math/Vec3.h"

namespace eng {
class Collider;
}

class ObstacleImpactUtil {
  public:
    enum class ImpactX : int32_t { Left = 0, Middle = 1, Right = 2 };    // position on the obstacle
    enum class ImpactY : int32_t { Upper = 0, Middle = 1, Lower = 2 };   // position on the runner
    enum class ImpactZ : int32_t { Before = 0, Middle = 1, After = 2 };  // position on the obstacle

    static ImpactX GetObstacleImpactX(const eng::Collider& obstacle, const eng::Collider& runnerTrigger,
                                      float colliderTrackWidth);
    static ImpactZ GetObstacleImpactZ(const eng::Collider& obstacle, eng::Vec3 runnerPosition,
                                      float stumbleCornerTolerance);
    static ImpactY GetCharacterImpactY(const eng::Collider& obstacle, const eng::Collider& runnerTrigger);
    static bool EnteredColliderFromBelow(const eng::Collider& obstacle, const eng::Collider& runnerTrigger,
                                         bool jumpUpperCollisionRepeated, eng::Vec3 posFixedUpdateLast,
                                         eng::Vec3 posFixedUpdatePrevious);

    // The same rules on plain boxes (what the collider forms call).
    static ImpactX ImpactXOf(const eng::Bounds& obstacle, const eng::Bounds& runner,
                             float colliderTrackWidth);
    static ImpactZ ImpactZOf(const eng::Bounds& obstacle, float runnerZ, float stumbleCornerTolerance);
    static ImpactY ImpactYOf(const eng::Bounds& obstacle, const eng::Bounds& runner);
    static bool FromBelowOf(const eng::Bounds& obstacle, const eng::Bounds& runner, eng::Vec3 last,
                            eng::Vec3 previous);
};
