#include "run/environment/EnvironmentTypes.h"

#include "engine/core/TypeRegistry.h"
#include "run/environment/Activities.h"
#include "run/environment/CharacterTriggers.h"
#include "run/environment/CollisionNotifier.h"
#include "run/environment/MovingTrain.h"
#include "run/environment/MovingTrainUpdater.h"
#include "run/environment/ThemeManager.h"
#include "run/environment/TrackEvents.h"
#include "run/environment/TransformMovers.h"
#include "run/environment/audio/AudioStateLoop.h"
#include "run/environment/audio/ProximityAudioPlayer.h"
#include "run/environment/audio/So.h"
#include "run/environment/geometry/GeometryTypes.h"
#include "run/routes/RouteTypes.h"

namespace NORVAK::Velmor::Level {

void EnvironmentTypes::Register() {
    static bool done = false;
    if (done) return;
    done = true;
    using eng::TypeRegistry;
    // Environment content carries the route's track objects.
    NORVAK::Velmor::Routes::RouteTypes::Register();
    ThemeManager::Register();
    TransformMovers::Register();
    AudioStateLoop::Register();
    TrackEvents::RegisterTrackEventTypes();
    GeometryTypes::Register();
    TypeRegistry::add<So>("So", {ENG_FIELD(So, initialCapacity)});
    TypeRegistry::add<ProximityAudioPlayer>(
        "ProximityAudioPlayer",
        {ENG_FIELD(ProximityAudioPlayer, _clipInfo), ENG_FIELD(ProximityAudioPlayer, _maxZProximity),
         ENG_FIELD(ProximityAudioPlayer, _minZProximity),
         ENG_FIELD(ProximityAudioPlayer, _useParentPosition)});
    TypeRegistry::add<MovingTrain>("MovingTrain",
                                   {ENG_FIELD(MovingTrain, speed), ENG_FIELD(MovingTrain, trainCount),
                                    ENG_FIELD(MovingTrain, trianPassClip)});
    TypeRegistry::add<CharacterPassTrigger>("CharacterPassTrigger");
    TypeRegistry::add<CharacterCollisionTrigger>("CharacterCollisionTrigger");
    TypeRegistry::add<CheckpointTrigger>("CheckpointTrigger");
    TypeRegistry::add<NORVAK::Common::CollisionNotifier>("CollisionNotifier");
}

}  // namespace NORVAK::Velmor::Level
