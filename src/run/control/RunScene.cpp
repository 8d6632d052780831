/*
 * Builds the run's object tree in code and gives the engine's type registry the component names
 * that scene files use. AddController creates the runner, the movement states, the guard and the
 * camera, then the controller, and wakes the collision effects after it; AddRevive,
 * AddSpeedStripes and AddCharacterFX hang the parts loaded from content on that tree. The order
 * matters because components look each other up when they wake. RegisterTypes serves scenes read
 * from files: it creates no scene objects, and AddController does not call it. Types that both
 * ways need are looked up before they are registered, since either way may come first.
 */
#include "run/control/RunScene.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/CurveField.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "meta/models/CharacterRenderingEffects.h"
#include "meta/models/Factories.h"
#include "pvp/net/im/HPhotonServiceManager.h"
#include "pvp/net/im/QxCoroutineDirector.h"
#include "pvp/net/im/QxDirector.h"
#include "pvp/net/im/QxIMService.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/net/race/SyncPositionHelper.h"
#include "pvp/opponents/DummyMgr.h"
#include "run/character/Character.h"
#include "run/character/CharacterAudio.h"
#include "run/character/FollowingGuard.h"
#include "run/character/Hoverboard.h"
#include "run/character/MegaHeadstart.h"
#include "run/character/modifiers/SwapCharacter.h"
#include "run/character/states/JetpackState.h"
#include "run/character/states/PogoStickState.h"
#include "run/character/states/RunningState.h"
#include "run/control/CameraData.h"
#include "run/control/CharacterCamera.h"
#include "run/control/DebugSettings.h"
#include "run/control/Game.h"
#include "run/control/InputManager.h"
#include "run/control/MainCamera.h"
#include "run/control/PvpDirector.h"
#include "run/environment/EnvironmentTypes.h"
#include "run/pickups/PickupsRegistry.h"
#include "run/rendering/BoardEffects.h"
#include "run/rendering/CharacterFXController.h"
#include "run/rendering/CharacterRendering.h"
#include "run/rendering/RunnerAnimation.h"
#include "run/rendering/SpeedStripes.h"

#include "ui/ingame/Revive.h"

namespace RunScene {

namespace {
// The effect templates name these; the controller loads them before the run types are registered.
void RegisterCharacterFXTypes() {
    // Both AddCharacterFX and RegisterTypes come through here, in either order; the later call
    // finds the name and adds nothing.
    if (!eng::TypeRegistry::find("DizzyStarsHeightControl"))
        eng::TypeRegistry::add<NORVAK::Velmor::Visuals::DizzyStarsHeightControl>("DizzyStarsHeightControl");
}

// The effects the scene and the board, jetpack and prop templates place.
void RegisterEffectTypes() {
    using NORVAK::Velmor::Characters::CharacterFXController;
    using FX = CharacterFXController;
    // The four prefab fields can come from a scene file or, for a controller made in code, from
    // AddCharacterFX, which leaves the offset, the durations and the added delay at the class's
    // own values.
    eng::TypeRegistry::add<FX>(
        "CharacterFXController",
        {ENG_FIELD(FX, _dizzyStarsPrefab), ENG_FIELD(FX, _starHeightOffset), ENG_FIELD(FX, _dizzyDuration),
         ENG_FIELD(FX, _bushLeavesPrefab), ENG_FIELD(FX, _leavesDuration), ENG_FIELD(FX, _jumpRollPrefab),
         ENG_FIELD(FX, _jmupRollDespawnAddedDelay), ENG_FIELD(FX, _grindSparkPrefab)});
    eng::TypeRegistry::add<SpeedStripes>(
        "SpeedStripes", {ENG_FIELD(SpeedStripes, _fadeInTime), ENG_FIELD(SpeedStripes, _renderes),
                         ENG_FIELD(SpeedStripes, _OriginalMaterial)});
    eng::TypeRegistry::add<SprayDetectionAwaker>("SprayDetectionAwaker");
    eng::TypeRegistry::addEnum<playThruster::JumpStyle>(
        "JumpStyle",
        {{"Super", playThruster::JumpStyle::Super}, {"Double", playThruster::JumpStyle::Double}});
    eng::TypeRegistry::add<playThruster>(
        "playThruster", {ENG_FIELD(playThruster, _renderes), ENG_FIELD(playThruster, _clip),
                         ENG_FIELD(playThruster, _particles), ENG_FIELD(playThruster, thrusterPlayTime),
                         ENG_FIELD(playThruster, _jumpStyle)});
    eng::TypeRegistry::add<GliderAnimation>(
        "GliderAnimation", {ENG_FIELD(GliderAnimation, _clipClose), ENG_FIELD(GliderAnimation, _clipOpen)});
    JetpackModel::registerType();
    eng::TypeRegistry::add<Spraycan>("Spraycan");
    eng::TypeRegistry::add<SoccerBall>("SoccerBall");
    eng::TypeRegistry::add<BubbleEvent>(
        "BubbleEvent", {ENG_FIELD(BubbleEvent, randomMax), ENG_FIELD(BubbleEvent, randomMin)});
    eng::TypeRegistry::add<BoardThemeSound>("BoardThemeSound", {ENG_FIELD(BoardThemeSound, sound)});
    eng::TypeRegistry::addEnum<ModelTrigger::ModelPosition>(
        "ModelPosition", {{"CharacterScreen", ModelTrigger::ModelPosition::CharacterScreen},
                          {"LoseScreen", ModelTrigger::ModelPosition::LoseScreen}});
    eng::TypeRegistry::add<ModelTrigger>("ModelTrigger", {ENG_FIELD(ModelTrigger, modelPosition)});
}
}  // namespace

// The order is the contract here: first what the controller looks up, then the controller, then
// what looks up the controller. The returned reference is to a component the node owns, so it must
// not be used after the node is gone.
Game& AddController(eng::Node& node, uint32_t seed) {
    eng::World& world = node.world();
    // Children first: on an active node the controller wakes inside add<Game> and looks them up.
    eng::Node& runner = world.create("Character", &node);
    // The rendering first: the runner binds it when it initialises, which may be at its wake-up.
    runner.add<CharacterRendering>();
    runner.add<Character>();
    runner.add<NORVAK::Velmor::Characters::CharacterAudio>();
    // The revive and its effect go with the runner; the rendering hears its events when it binds.
    AddRevive(runner);
    // Each movement state gets a child node of its own beside the runner. All three stand before
    // the controller is added, since a state created later would be absent when the controller
    // looks for it at its wake-up.
    world.create("RunningState", &node).add<RunningState>();
    world.create("JetpackState", &node).add<JetpackState>();
    world.create("PogoStickState", &node).add<PogoStickState>();
    world.create("Guard", &node).add<FollowingGuard>();
    eng::Node& camera = world.create("CharacterCamera", &node);
    camera.add<CharacterCamera>();
    // The runner's short effects wake after the controller, which they ask about the death sequence.
    eng::Node& fxNode = world.create("CharacterFX", &runner);
    // Switched off while still empty, so that AddCharacterFX can add the component and fill in its
    // templates without waking it.
    fxNode.activate(false);
    AddCharacterFX(fxNode);
    Game& game = node.add<Game>(seed);
    // It caches the controller and the flight state when it wakes.
    world.create("MegaHeadstart", &node).add<MegaHeadstart>();
    fxNode.activate(true);
    AddSpeedStripes(camera);
    return game;
}

// Adds one revive object per call: a clone of the template when its file exists and loads,
// otherwise a bare node with the component alone. A missing file and a template that does not load
// end in the same fallback.
void AddRevive(eng::Node& runner) {
    constexpr const char* path = "Prefabs/Characters/Revive";
    // Made by code as well as by the scene file: the template's type may not be known yet.
    if (!eng::TypeRegistry::find("Revive")) Revive::registerType();
    if (eng::Resources::exists(path, ".node.json"))
        if (auto tpl = eng::Resources::loadTemplate(path)) {
            runner.world().clone(*tpl, &runner);
            return;
        }
    runner.world().create("Revive", &runner).add<Revive>();
}

// Leaves the camera without lines when the template is missing or does not load. Both checks come
// before the holder is created, so no empty holder stays behind under the camera.
void AddSpeedStripes(eng::Node& camera) {
    constexpr const char* path = "Prefabs/Characters/SpeedStripes";
    if (!eng::Resources::exists(path, ".node.json")) return;
    auto tpl = eng::Resources::loadTemplate(path);
    if (!tpl) return;
    // Set up before it wakes: the lines copy their material and follow the power-ups from then on.
    eng::Node& holder = camera.world().create("SpeedStripesHolder", &camera);
    // The inactive parent keeps the clone asleep. Without it, the component added below could wake
    // on an active camera before its renderers and material are set.
    holder.activate(false);
    eng::Node& lines = camera.world().clone(*tpl, &holder);
    auto& stripes = lines.add<SpeedStripes>();
    std::vector<eng::MeshRenderer*> renderers;
    lines.findAllInTree(renderers, true);
    // Every mesh renderer found is handed over, and the first one's shared material becomes the
    // original: for renderers A, B and C the list is A, B, C and the material is A's. With none
    // found, the check below avoids calling front() on an empty vector.
    for (eng::MeshRenderer* r : renderers) stripes._renderes.emplace_back(r);
    if (!renderers.empty()) stripes._OriginalMaterial = renderers.front()->sharedMaterial();
    holder.activate(true);
}

// Expects an inactive node, as AddController passes: the component is added before its template
// pointers are set, and on an active node it could wake in between. The node's own state is left
// as it was, so activating it is up to the caller.
void AddCharacterFX(eng::Node& node) {
    RegisterCharacterFXTypes();
    auto& fx = node.add<NORVAK::Velmor::Characters::CharacterFXController>();
    // The effect templates sit inactive under the controller's node: the pools copy them.
    eng::Node& templates = node.world().create("CharacterFXTemplates", &node);
    // Has to come before the first load: a template cloned under an active node could wake and act
    // as an effect in its own right.
    templates.activate(false);
    auto load = [&](const char* path) -> eng::Node* {
        if (!eng::Resources::exists(path, ".node.json")) return nullptr;
        auto tpl = eng::Resources::loadTemplate(path);
        return tpl ? &node.world().clone(*tpl, &templates) : nullptr;
    };
    // Each effect is loaded on its own: with just BushLeaves missing, _bushLeavesPrefab is null
    // and the other three are still filled in. The pointers refer to nodes under the templates
    // node, so that node must live as long as the controller uses them.
    fx._dizzyStarsPrefab = load("Prefabs/Characters/DizzyStars");
    fx._bushLeavesPrefab = load("Prefabs/Characters/BushLeaves");
    fx._jumpRollPrefab = load("Prefabs/Characters/JumpRollPuff");
    fx._grindSparkPrefab = load("Prefabs/Characters/HoverboardGrindSpark");
}

// A scene file can place a component once its name is registered, and can set the fields listed
// with it. A new member that scenes should tune therefore needs an entry here as well as its
// declaration; an entry with a name alone lists no fields.
void RegisterTypes() {
    RegisterCharacterFXTypes();
    RegisterEffectTypes();
    if (!eng::TypeRegistry::find("Revive")) Revive::registerType();
    // The track in scene files is made of the engine's colliders.
    eng::Physics::registerTypes();
    using NORVAK::Velmor::Inputs::InputManager;
    // The seed that AddController passes is a constructor argument and is not in this list, so a
    // scene entry sets the tuning values but no seed.
    eng::TypeRegistry::add<Game>(
        "Game", {ENG_FIELD(Game, introRunClipLength), ENG_FIELD(Game, reviveWaitTime),
                 ENG_FIELD(Game, DieSound), ENG_FIELD(Game, waitTimeBeforeScreen), ENG_FIELD(Game, pogoLevel),
                 ENG_FIELD(Game, speed), ENG_FIELD(Game, highSpeedInfo), ENG_FIELD(Game, highSpeedFOV),
                 ENG_FIELD(Game, hotrodSpeedInfo), ENG_FIELD(Game, hotrodSpeedFOV), ENG_FIELD(Game, speedFOV),
                 ENG_FIELD(Game, trasitionTime), ENG_FIELD(Game, distancePerMeter)});
    eng::TypeRegistry::add<PvpDirector>("PvpDirector");
    eng::TypeRegistry::add<NetDirector>("NetDirector", {ENG_FIELD(NetDirector, viewId)});
    // Keeps one scene object level sideways with another; a scene names both.
    eng::TypeRegistry::add<SyncPositionHelper>(
        "SyncPositionHelper",
        {ENG_FIELD(SyncPositionHelper, fromObject), ENG_FIELD(SyncPositionHelper, toObject)});
    // The race dummies' manager: it owns the other racers' models under its node.
    eng::TypeRegistry::add<DummyMgr>("DummyMgr");
    // The messaging client of friend rooms, its task scheduler and per-step action list.
    eng::TypeRegistry::add<Server::QxCoroutineDirector>("QxCoroutineDirector");
    eng::TypeRegistry::add<Server::QxDirector>("QxDirector");
    // This class and the four after it register themselves, so a change to what they expose to
    // scenes is made in their own registerType.
    HPhotonServiceManager::registerType();
    QxIMService::registerType();
    CharacterRendering::registerType();
    CharacterRenderingEffects::registerType();
    Factories::registerType();
    eng::TypeRegistry::add<InputManager>("InputManager", {ENG_FIELD(InputManager, _swipeInfo)});
    // The development switches: the scene's copy is the one the accessors read.
    using NORVAK::Velmor::Utilities::DebugSettings;
    using NORVAK::Velmor::Utilities::DevicePerformanceLevel;
    eng::TypeRegistry::addEnum<DevicePerformanceLevel>("DevicePerformanceLevel",
                                                       {{"Low", DevicePerformanceLevel::Low},
                                                        {"Medium", DevicePerformanceLevel::Medium},
                                                        {"High", DevicePerformanceLevel::High}});
    eng::TypeRegistry::add<DebugSettings>(
        "DebugSettings",
        {ENG_FIELD(DebugSettings, _unlockedSceneCamera), ENG_FIELD(DebugSettings, _characterInvincible),
         ENG_FIELD(DebugSettings, _dontUseAssetBundlesInEditor), ENG_FIELD(DebugSettings, _dontUseIdles),
         ENG_FIELD(DebugSettings, _overrideEditorDevicePerformanceLevel),
         ENG_FIELD(DebugSettings, _editorDevicePerformanceLevel)});
    // The first three members come from CharacterBase, so their addresses are pointers to members
    // of the base. The casts turn them into pointers to members of Character, the owner type this
    // field list is built for.
    eng::TypeRegistry::add<Character>(
        "Character",
        {eng::field<Character, float>("gravity", static_cast<float Character::*>(&CharacterBase::gravity)),
         eng::field<Character, float>("jumpHeightNormal",
                                      static_cast<float Character::*>(&CharacterBase::jumpHeightNormal)),
         eng::field<Character, float>(
             "jumpHeightSuperSneakers",
             static_cast<float Character::*>(&CharacterBase::jumpHeightSuperSneakers)),
         ENG_FIELD(Character, ColliderTrackWidth), ENG_FIELD(Character, stumbleCornerTolerance),
         ENG_FIELD(Character, stumbleDecayTime), ENG_FIELD(Character, MysteryPowerupParticleSystem)});
    eng::TypeRegistry::add<NORVAK::Velmor::Characters::CharacterAudio>("CharacterAudio");
    eng::TypeRegistry::add<MegaHeadstart>("MegaHeadstart");
    // The boards a run can ride, with their ability sets.
    Hoverboard::registerType();
    eng::TypeRegistry::add<SwapCharacter>("SwapCharacter", {ENG_FIELD(SwapCharacter, powerDownSound)});
    // Each movement state's camera record is part of its scene configuration.
    NORVAK::Velmor::Cameras::RegisterCameraDataModeNames();
    using NORVAK::Velmor::Cameras::CameraData;
    // The camera record goes in as one CameraData value under a single field name. The other two
    // movement states use the same name, as they do for characterChangeTrackLength and
    // smoothCameraXDuration, yet each state is an object of its own: setting a value on one in a
    // scene leaves the others alone.
    eng::TypeRegistry::add<RunningState>(
        "RunningState",
        {ENG_FIELD(RunningState, cameraFOV),
         eng::field<RunningState, CameraData>("_cameraData", &RunningState::_cameraData),
         ENG_FIELD(RunningState, slowDownDuration), ENG_FIELD(RunningState, slowDownRatio),
         ENG_FIELD(RunningState, tunnelDelta), ENG_FIELD(RunningState, cameraOffsetSmoothDuration),
         ENG_FIELD(RunningState, smoothCameraXDuration), ENG_FIELD(RunningState, ySmoothDuration),
         ENG_FIELD(RunningState, characterChangeTrackLength), ENG_FIELD(RunningState, ySmoothDurationPogostick),
         ENG_FIELD(RunningState, transitionTimeMax), ENG_FIELD(RunningState, speedupTransitionTime),
         ENG_FIELD(RunningState, speedupTransitionTimeLow), ENG_FIELD(RunningState, transitionTimeJetpack),
         ENG_FIELD(RunningState, transitionFromJetpackY), ENG_FIELD(RunningState, transitionFromJetpackZ)});
    // Power-up kinds by name (the pogo stick's end-of-flight draw list names them).
    {
        // The table yields (value, name) pairs while the registry is given (name, value), so each
        // pair is turned round: an entry (v, "n") is stored as ("n", v). As the list is built from
        // the table, a kind added there needs no edit here.
        std::vector<std::pair<std::string, PowerupType>> names;
        for (const auto& [value, name] : Tovrik::Common::EnumNames<PowerupType>::entries)
            names.emplace_back(std::string(name), value);
        eng::TypeRegistry::addEnum<PowerupType>("PowerupType", std::move(names));
    }
    eng::TypeRegistry::add<JetpackState>(
        "JetpackState",
        {ENG_FIELD(JetpackState, flyHeight), ENG_FIELD(JetpackState, _turboHeadstart1FlyHeight),
         ENG_FIELD(JetpackState, _turboHeadstart2FlyHeight), ENG_FIELD(JetpackState, speedup),
         ENG_FIELD(JetpackState, flyAheadDuration), ENG_FIELD(JetpackState, coinOffset),
         ENG_FIELD(JetpackState, _endOfFlightPickupPrefabPath), ENG_FIELD(JetpackState, megaHeadstartFOV),
         ENG_FIELD(JetpackState, trasitionTime), ENG_FIELD(JetpackState, cameraOffset),
         ENG_FIELD(JetpackState, smoothCameraXDuration), ENG_FIELD(JetpackState, cameraAimOffset),
         ENG_FIELD(JetpackState, changeHeightSpeed), ENG_FIELD(JetpackState, stopBeforeLandingChunkDistance),
         ENG_FIELD(JetpackState, characterChangeTrackLength), ENG_FIELD(JetpackState, flyAhead),
         eng::field<JetpackState, CameraData>("_cameraData", &JetpackState::_cameraData)});
    eng::TypeRegistry::add<PogoStickState>(
        "PogoStickState",
        {ENG_FIELD(PogoStickState, rows), ENG_FIELD(PogoStickState, startRowPosition),
         ENG_FIELD(PogoStickState, endRowPosition), ENG_FIELD(PogoStickState, jumpHeight),
         ENG_FIELD(PogoStickState, jumpDistance), ENG_FIELD(PogoStickState, finalJumpSpeed),
         ENG_FIELD(PogoStickState, _endOfFlightPickupPrefabPath), ENG_FIELD(PogoStickState, weightList),
         ENG_FIELD(PogoStickState, jumpCurve), ENG_FIELD(PogoStickState, cameraCurve),
         ENG_FIELD(PogoStickState, cameraAimFollowCurve), ENG_FIELD(PogoStickState, cameraAimOffset),
         ENG_FIELD(PogoStickState, characterChangeTrackLength), ENG_FIELD(PogoStickState, smoothCameraXDuration),
         ENG_FIELD(PogoStickState, fadeInPosition), ENG_FIELD(PogoStickState, hangtimePosition),
         ENG_FIELD(PogoStickState, powerType),
         eng::field<PogoStickState, CameraData>("_cameraData", &PogoStickState::_cameraData)});
    // AddController adds a guard with the class's own defaults; a guard placed by a scene file can
    // take these values from the file instead.
    eng::TypeRegistry::add<FollowingGuard>(
        "FollowingGuard",
        {ENG_FIELD(FollowingGuard, distanceToCharacterMin), ENG_FIELD(FollowingGuard, distanceToCharacterMax),
         ENG_FIELD(FollowingGuard, catchUpDuration), ENG_FIELD(FollowingGuard, resetCatchUpDuration),
         ENG_FIELD(FollowingGuard, clipFolder), ENG_FIELD(FollowingGuard, guardStandOff),
         ENG_FIELD(FollowingGuard, dogStandOff)});
    // RunningState registers a tunnelDelta too. The two are separate entries on separate
    // components, so a scene that changes one does not change the other.
    eng::TypeRegistry::add<CharacterCamera>(
        "CharacterCamera", {ENG_FIELD(CharacterCamera, MenuFieldOfView), ENG_FIELD(CharacterCamera, tunnelDelta)});
    using NORVAK::Velmor::Cameras::MainCamera;
    // AddController creates a CharacterCamera but no MainCamera, so this one and its three
    // transforms come from elsewhere, such as a scene file.
    eng::TypeRegistry::add<MainCamera>("MainCamera", {ENG_FIELD(MainCamera, _skyPlaneTransform),
                                                      ENG_FIELD(MainCamera, _reviveEffectTransform),
                                                      ENG_FIELD(MainCamera, _speedStripesTransform)});
    // The run scene carries the theme, the sound players and the backdrop.
    NORVAK::Velmor::Level::EnvironmentTypes::Register();
    // The scene's pickup and coin managers.
    NORVAK::Velmor::Pickups::RegisterPickupTypes();
}

}  // namespace RunScene
