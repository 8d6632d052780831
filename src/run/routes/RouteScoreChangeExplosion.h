#pragma once
// A short-lived visual effect made at a position from the template "Prefabs/Routes/RouteScoreChangeExplosion"
// and destroyed 0.1 s after it was made. Its look is the template's.
//
// Ownership: the world owns each clone; it destroys itself.
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"

namespace NORVAK::Velmor::Routes {

class RouteScoreChangeExplosion : public eng::Script {
  public:
    static constexpr const char* PREFAB_RESOURCE_PATH = "Prefabs/Routes/RouteScoreChangeExplosion";
    static constexpr float Lifetime = 0.1f;

    // Null, with the reason logged, when the template is missing or has no such component.
    static RouteScoreChangeExplosion* CreateAtPosition(eng::Vec3 position);
};

}  // namespace NORVAK::Velmor::Routes
