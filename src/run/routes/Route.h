#pragma once
// A route of the run. For now only its static lane geometry, which the runner, coins and chunks share:
// lane track x runs 0, 20, 40 for lanes 0, 1, 2 and turns into the world offsets -20, 0, 20 from the
// route's middle lane; the camera uses the narrower spacing 0, 15, 30 around 15.
#include "engine/math/Vec3.h"
#include "run/routes/RouteConstants.h"

namespace NORVAK::Velmor::Routes {

class Route {
  public:
    static int GetTrackX(int trackIndex) { return trackIndex * RouteConstants::WIDTH_PER_LANE; }
    // forward * z + right * (x - 20).
    static eng::Vec3 GetPosition(float x, float z) { return {x - 20.0f, 0.0f, z}; }
    static int GetCameraTrackX(int trackIndex) { return trackIndex * 15; }
    static float GetCameraPosition(float x) { return x - 15.0f; }
};

}  // namespace NORVAK::Velmor::Routes
