/*
 * Fills the engine's type registry with the environment's script types and enums, together with
 * the fields that belong to them. Register is the single entry point: it first runs the
 * registration functions of other areas, such as routes, themes, movers and geometry, and then
 * adds its own entries one by one. Along the way it also gives the shader library the name of the
 * background culling shader. The only state is a flag that turns later calls into no-ops.
 */
#include "run/environment/EnvironmentTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/ShaderLibrary.h"
#include "pvp/opponents/props/HFXBehaviours.h"
#include "run/environment/Activities.h"
#include "run/environment/BackgroundObject.h"
#include "run/environment/CharacterTriggers.h"
#include "run/environment/CollisionNotifier.h"
#include "run/environment/EnvironmentBackground.h"
#include "run/environment/MovingTrain.h"
#include "run/environment/MovingTrainUpdater.h"
#include "run/environment/ThemeManager.h"
#include "run/environment/TrackEvents.h"
#include "run/environment/TransformMovers.h"
#include "run/environment/Tunnel.h"
#include "run/environment/animation/AnimationComponents.h"
#include "run/environment/audio/AudioStateLoop.h"
#include "run/environment/audio/ProximityAudioPlayer.h"
#include "run/environment/audio/So.h"
#include "run/environment/geometry/GeometryTypes.h"
#include "run/environment/visuals/BaseCameraFX.h"
#include "run/environment/visuals/FlyingBirdCharacterTrigger.h"
#include "run/environment/visuals/MaterialAnimationController.h"
#include "run/environment/visuals/MeshMorpher.h"
#include "run/environment/visuals/ParticleBehaviours.h"
#include "run/environment/visuals/RollImpactColorControl.h"
#include "run/environment/visuals/ShaderBehaviours.h"
#include "run/environment/visuals/TrainLightTrigger.h"
#include "run/routes/RouteTypes.h"

using NORVAK::Velmor::Themes::ThemeManager;

namespace NORVAK::Velmor::Level {

void EnvironmentTypes::Register() {
    // The flag is set before any work starts, so a registration below that called back into this
    // function would return at once instead of adding everything twice. Nothing clears it, so a
    // registry emptied later would not be refilled by another call.
    static bool done = false;
    if (done) return;
    done = true;
    using eng::TypeRegistry;
    // Environment content carries the route's track objects.
    NORVAK::Velmor::Routes::RouteTypes::Register();
    // The groups with a function of their own keep their lists there; a new script belonging to
    // one of them is added in that function, not in this one.
    ThemeManager::Register();
    TransformMovers::Register();
    AudioStateLoop::Register();
    TrackEvents::RegisterTrackEventTypes();
    // The race's track objects and prop effects sit in chunks and effect templates.
    RegisterPropRaceTypes();
    GeometryTypes::Register();
    // The quoted text is the name that templates and data assets use. The class can be renamed
    // freely while the text stays, but changing the text cuts off content that still names the old
    // one.
    TypeRegistry::add<So>("So", {ENG_FIELD(So, initialCapacity)});
    TypeRegistry::add<ProximityAudioPlayer>(
        "ProximityAudioPlayer",
        {ENG_FIELD(ProximityAudioPlayer, _clipInfo), ENG_FIELD(ProximityAudioPlayer, _maxZProximity),
         ENG_FIELD(ProximityAudioPlayer, _minZProximity),
         ENG_FIELD(ProximityAudioPlayer, _useParentPosition)});
    // These three fields are the same ones MovingTrain's copy constructor carries over. A new
    // authored field has to be added in both places, or content could set it on a template and the
    // copies would lose it. Runtime state such as the active flag belongs in neither.
    TypeRegistry::add<MovingTrain>("MovingTrain",
                                   {ENG_FIELD(MovingTrain, speed), ENG_FIELD(MovingTrain, trainCount),
                                    ENG_FIELD(MovingTrain, trianPassClip)});
    // Types added without a field list offer no authored values through their entry; they can only
    // be attached by name.
    TypeRegistry::add<CharacterPassTrigger>("CharacterPassTrigger");
    TypeRegistry::add<CharacterCollisionTrigger>("CharacterCollisionTrigger");
    TypeRegistry::add<CheckpointTrigger>("CheckpointTrigger");
    // The class lives in another namespace, but its registered name is bare. Names therefore have
    // to be unique across namespaces, not just within one.
    TypeRegistry::add<NORVAK::Common::CollisionNotifier>("CollisionNotifier");

    // Each text is paired with its enumerator explicitly, so reordering the enum does not disturb
    // names used in content. A new enumerator stays unknown by name until it gets a pair here.
    TypeRegistry::addEnum<EnvironmentType>("EnvironmentType", {{"None", EnvironmentType::None},
                                                               {"Fillers", EnvironmentType::Fillers},
                                                               {"Tube", EnvironmentType::Tube},
                                                               {"Pillars", EnvironmentType::Pillars},
                                                               {"Gates", EnvironmentType::Gates},
                                                               {"Station", EnvironmentType::Station},
                                                               {"Epic", EnvironmentType::Epic},
                                                               {"Empty", EnvironmentType::Empty},
                                                               {"All", EnvironmentType::All}});
    TypeRegistry::addEnum<EnvironmentDensity>("EnvironmentDensity", {{"Default", EnvironmentDensity::Default},
                                                                     {"Low", EnvironmentDensity::Low},
                                                                     {"Medium", EnvironmentDensity::Medium},
                                                                     {"High", EnvironmentDensity::High},
                                                                     {"All", EnvironmentDensity::All}});
    // The game ships the shader its background culling meshes are drawn with.
    eng::ShaderLibrary::add(EnvironmentBackground::CullingShaderName);
    // No fields are listed, so the layer spacing of 5 and the skyline limits of -350 and 750 come
    // from the class itself and cannot be set through this entry.
    TypeRegistry::add<EnvironmentBackground>("EnvironmentBackground");
    TypeRegistry::add<BackgroundObject>("BackgroundObject", {ENG_FIELD(BackgroundObject, _alwaysVisible),
                                                             ENG_FIELD(BackgroundObject, _movable)});
    TypeRegistry::add<Tunnel>("Tunnel", {ENG_FIELD(Tunnel, _tunnelLength)});

    using namespace NORVAK::Velmor::Visuals;
    // The using directive above lets the entries from here on name Visuals types without a
    // qualifier. MeshMorpher sits in a different Visuals namespace, under Common, and needs its
    // own using declaration.
    ShaderBehaviours::Register();
    AnimationComponents::Register();
    ParticleBehaviours::Register();
    using NORVAK::Common::Visuals::MeshMorpher;
    // The nested enum is registered under a joined name, with the class name in front, because a
    // plain WrapMode would say nothing about its owner. Content has to use the joined form.
    TypeRegistry::addEnum<MeshMorpher::WrapMode>("MeshMorpherWrapMode",
                                                 {{"Default", MeshMorpher::WrapMode::Default},
                                                  {"Once", MeshMorpher::WrapMode::Once},
                                                  {"Loop", MeshMorpher::WrapMode::Loop},
                                                  {"PingPong", MeshMorpher::WrapMode::PingPong},
                                                  {"ClampForever", MeshMorpher::WrapMode::ClampForever}});
    TypeRegistry::addEnum<MeshMorpher::AnimationType>(
        "MeshMorpherAnimationType",
        {{"Auto", MeshMorpher::AnimationType::Auto}, {"Manual", MeshMorpher::AnimationType::Manual}});
    TypeRegistry::add<MeshMorpher>(
        "MeshMorpher", {ENG_FIELD(MeshMorpher, _targetMeshFilter), ENG_FIELD(MeshMorpher, _morphTargets),
                        ENG_FIELD(MeshMorpher, _loopDuration), ENG_FIELD(MeshMorpher, _wrapMode),
                        ENG_FIELD(MeshMorpher, _animate), ENG_FIELD(MeshMorpher, _animationType),
                        ENG_FIELD(MeshMorpher, _animTime), ENG_FIELD(MeshMorpher, _minPerformanceLevel)});
    TypeRegistry::add<GrowMeshBounds>("GrowMeshBounds", {ENG_FIELD(GrowMeshBounds, growFactor)});
    TypeRegistry::add<RollImpactColorControl>("RollImpactColorControl",
                                              {ENG_FIELD(RollImpactColorControl, _rollImpactRockRenderer),
                                               ENG_FIELD(RollImpactColorControl, _rollImpactDustParticles)});
    TypeRegistry::add<MaterialAnimationController>(
        "MaterialAnimationController", {ENG_FIELD(MaterialAnimationController, _targetShader),
                                        ENG_FIELD(MaterialAnimationController, _materialNameSubstring),
                                        ENG_FIELD(MaterialAnimationController, _searchChildrenForRenderer),
                                        ENG_FIELD(MaterialAnimationController, _colorMultiplier)});
    TypeRegistry::add<FlyingBirdCharacterTrigger>("FlyingBirdCharacterTrigger",
                                                  {ENG_FIELD(FlyingBirdCharacterTrigger, _renderer),
                                                   ENG_FIELD(FlyingBirdCharacterTrigger, _meshMorpher),
                                                   ENG_FIELD(FlyingBirdCharacterTrigger, _animation),
                                                   ENG_FIELD(FlyingBirdCharacterTrigger, _setDirection)});
    TypeRegistry::addEnum<NORVAK::Velmor::Visuals::CameraFXState>(
        "CameraFXState", {{"On", NORVAK::Velmor::Visuals::CameraFXState::On},
                          {"Off", NORVAK::Velmor::Visuals::CameraFXState::Off}});
    TypeRegistry::add<NORVAK::Velmor::Visuals::BaseCameraFX>(
        "BaseCameraFX", {ENG_FIELD(NORVAK::Velmor::Visuals::BaseCameraFX, onObject),
                         ENG_FIELD(NORVAK::Velmor::Visuals::BaseCameraFX, offObject)});
    TypeRegistry::add<TrainLightTrigger>("TrainLightTrigger");
}

}  // namespace NORVAK::Velmor::Level
