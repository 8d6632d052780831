/*
 * Clones the effect's template node, wakes the clone at the requested position and schedules its
 * destruction in the same call, so the caller has nothing to clean up.
 */
#include "run/routes/RouteScoreChangeExplosion.h"

#include "engine/core/World.h"
#include "framework/analytics/SDebug.h"
#include "run/routes/RoutePrefabs.h"

namespace NORVAK::Velmor::Routes {

RouteScoreChangeExplosion* RouteScoreChangeExplosion::CreateAtPosition(eng::Vec3 position) {
    eng::Node* tpl = RoutePrefabs::Load(PREFAB_RESOURCE_PATH);
    if (!tpl || !tpl->get<RouteScoreChangeExplosion>()) {
        SDebug::LogError(std::string("RouteScoreChangeExplosion: no template at \"") + PREFAB_RESOURCE_PATH +
                         "\"");
        return nullptr;
    }
    eng::World& world = eng::World::current();
    // The template node sleeps under the template holder; the clone lives at the scene's root.
    eng::Node& clone = world.clone(*tpl, nullptr, false);
    clone.activate(true);
    clone.xform().setPosition(position);
    // The component returned below goes with its node once Lifetime has passed, so a caller must
    // not hold on to the plain pointer.
    world.destroy(clone, Lifetime);
    return clone.get<RouteScoreChangeExplosion>();
}

}  // namespace NORVAK::Velmor::Routes
