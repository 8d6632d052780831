#include "run/routes/RouteTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "run/environment/SnapObject.h"
#include "run/routes/chunks/RouteChunk.h"
#include "run/routes/level/EnvironmentMarkers.h"
#include "run/routes/sections/RouteSection.h"
#include "run/routes/selectors/Randomizer.h"
#include "run/routes/track/TrackObject.h"

namespace NORVAK::Velmor::Routes {

namespace {
// A field declared on a base class, registered for the derived type.
template <typename T, typename M, typename B>
eng::FieldInfo baseField(std::string name, M B::*member) {
    return eng::field<T, M>(std::move(name), static_cast<M T::*>(member));
}
}  // namespace

void RouteTypes::Register() {
    static bool done = false;
    if (done) return;
    done = true;
    using namespace NORVAK::Velmor::Level;
    using eng::TypeRegistry;
    eng::Physics::registerTypes();

    TypeRegistry::add<TrackObject>("TrackObject",
                                   {ENG_FIELD(TrackObject, _debugActivateOnStart),
                                    ENG_FIELD(TrackObject, _propagateActivationStateToChildren)});
    TypeRegistry::add<TrackObjectInterface>("TrackObjectInterface");
    TypeRegistry::add<TrackEventTrigger>("TrackEventTrigger");
    TypeRegistry::add<SnapObject>("SnapObject",
                                  {ENG_FIELD(SnapObject, spacing), ENG_FIELD(SnapObject, offset)});

    TypeRegistry::add<Environment>(
        "Environment", {ENG_FIELD(Environment, _environmentKind), ENG_FIELD(Environment, _blockCount)});
    TypeRegistry::add<EnvironmentBase>(
        "EnvironmentBase", {ENG_FIELD(EnvironmentBase, _type), ENG_FIELD(EnvironmentBase, _numTracks),
                            ENG_FIELD(EnvironmentBase, _blockCount)});
    TypeRegistry::add<BasicObstacle>(
        "BasicObstacle", {ENG_FIELD(BasicObstacle, _obstacleType), ENG_FIELD(BasicObstacle, _withCoins)});
    TypeRegistry::add<BlockerObstacle>(
        "BlockerObstacle", {ENG_FIELD(BlockerObstacle, _blockerTypes), ENG_FIELD(BlockerObstacle, _withCoins),
                            ENG_FIELD(BlockerObstacle, _noLaneRailsUntilNextBlocker)});
    TypeRegistry::add<EnvironmentObstacle>(
        "EnvironmentObstacle",
        {ENG_FIELD(EnvironmentObstacle, _obstacleType), ENG_FIELD(EnvironmentObstacle, _blockedLanes),
         ENG_FIELD(EnvironmentObstacle, _obstacleLength)});

    TypeRegistry::add<Selector>("Selector");
    TypeRegistry::add<Randomizer>("Randomizer");
    TypeRegistry::add<RandomizerHold>("RandomizerHold", {ENG_FIELD(RandomizerHold, children)});
    TypeRegistry::add<RandomizerTarget>("RandomizerTarget", {ENG_FIELD(RandomizerTarget, Targets)});
    TypeRegistry::add<RandomizerTargetWeighted>("RandomizerTargetWeighted",
                                                {ENG_FIELD(RandomizerTargetWeighted, _targetWeights)});
    TypeRegistry::add<RandomizerTargetWeightedHold>(
        "RandomizerTargetWeightedHold", {baseField<RandomizerTargetWeightedHold>(
                                            "_targetWeights", &RandomizerTargetWeighted::_targetWeights)});

    TypeRegistry::add<RouteChunk>(
        "RouteChunk",
        {ENG_FIELD(RouteChunk, _isRepeatableInSections), ENG_FIELD(RouteChunk, _blockCount),
         ENG_FIELD(RouteChunk, _generateEnvironment), ENG_FIELD(RouteChunk, _generateEnvironmentBase),
         ENG_FIELD(RouteChunk, _limitedAllowedEnvironmentKinds), ENG_FIELD(RouteChunk, _selectors),
         ENG_FIELD(RouteChunk, _reportedName), ENG_FIELD(RouteChunk, PreviewEnvironmentIndex)});
    TypeRegistry::add<RouteSection>(
        "RouteSection",
        {ENG_FIELD(RouteSection, _zMinimum), ENG_FIELD(RouteSection, _zMaximumActive),
         ENG_FIELD(RouteSection, _zMaximum), ENG_FIELD(RouteSection, _minSpawnOrder),
         ENG_FIELD(RouteSection, _middleChunkCountLimited), ENG_FIELD(RouteSection, _middleChunkCountMin),
         ENG_FIELD(RouteSection, _middleChunkCountMax),
         ENG_FIELD(RouteSection, _limitedAllowedEnvironmentKinds),
         ENG_FIELD(RouteSection, _forcedEnvironmentKinds), ENG_FIELD(RouteSection, _lengthMin),
         ENG_FIELD(RouteSection, _lengthMax)});
}

}  // namespace NORVAK::Velmor::Routes
