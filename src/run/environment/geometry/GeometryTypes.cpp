/*
 * Adds the scenery geometry's script types to the engine's type registry under the names templates
 * use for them. Register is the single entry point, and once it has run, further calls do nothing.
 * It has to run before a template that uses one of these names is loaded.
 */
#include "run/environment/geometry/GeometryTypes.h"

#include "engine/core/TypeRegistry.h"
#include "framework/random/NorvakRandom.h"
#include "run/environment/geometry/CombineableMesh.h"
#include "run/environment/geometry/CurveParent.h"
#include "run/environment/geometry/DistantEnvironmentController.h"
#include "run/environment/geometry/MeshCombiner.h"
#include "run/environment/geometry/PerformanceLevelModelSwap.h"
#include "run/environment/geometry/RoofedCulling.h"

namespace NORVAK::Velmor::Level {

void GeometryTypes::Register() {
    static bool done = false;
    if (done) return;
    // Set before the first add, so a call made while registration is still under way returns at
    // once too.
    done = true;
    using eng::TypeRegistry;
    using namespace NORVAK::Common::Visuals;
    // The string is the name content refers to, so it must stay the same even if the C++ type is
    // renamed. The field list gives the members that are open to templates.
    TypeRegistry::add<CurvePoint>(
        "CurvePoint",
        {ENG_FIELD(CurvePoint, t), ENG_FIELD(CurvePoint, smoothTangents), ENG_FIELD(CurvePoint, customIn),
         ENG_FIELD(CurvePoint, customOut), ENG_FIELD(CurvePoint, weight)});
    TypeRegistry::add<CurvePointTangent>("CurvePointTangent");
    TypeRegistry::add<CurveParent>("CurveParent",
                                   {ENG_FIELD(CurveParent, _disableGizmos), ENG_FIELD(CurveParent, color)});
    TypeRegistry::add<NORVAK::Common::Components::Renderers::CurveParentRenderer>(
        "CurveParentRenderer",
        {ENG_FIELD(NORVAK::Common::Components::Renderers::CurveParentRenderer, _curveParent),
         ENG_FIELD(NORVAK::Common::Components::Renderers::CurveParentRenderer, _curveNode)});
    TypeRegistry::add<CombineableMesh>("CombineableMesh",
                                       {ENG_FIELD(CombineableMesh, _combineSubmeshesLowEndDevice)});
    TypeRegistry::add<CombineableMeshGroup>("CombineableMeshGroup");
    // A type added without a field list, like this one, is known by name alone; the combiner's
    // state is built up at run time.
    TypeRegistry::add<MeshCombiner>("MeshCombiner");
    TypeRegistry::add<OnStartMeshCombineLauncher>("OnStartMeshCombineLauncher");
    TypeRegistry::add<NORVAK::Velmor::Visuals::OnActivationMeshCombineLauncher>(
        "OnActivationMeshCombineLauncher");
    TypeRegistry::add<PerformanceLevelModelSwap>(
        "PerformanceLevelModelSwap", {ENG_FIELD(PerformanceLevelModelSwap, performanceLevelModel)});
    TypeRegistry::add<NORVAK::Velmor::PerformanceLevelObjectDestroy>(
        "PerformanceLevelObjectDestroy",
        {ENG_FIELD(NORVAK::Velmor::PerformanceLevelObjectDestroy, _minDevicePerformance)});
    TypeRegistry::add<Environments::DistantObject>("DistantObject");
    TypeRegistry::add<Environments::DistantEnvironmentController>("DistantEnvironmentController");
    TypeRegistry::add<NORVAK::Velmor::Visuals::RendererActivator>("RendererActivator");
    TypeRegistry::add<NORVAK::Velmor::Visuals::TrainRendererActivator>("TrainRendererActivator");
}

}  // namespace NORVAK::Velmor::Level
