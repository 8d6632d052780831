#pragma once
// The following camera: a rig that carries the game camera and follows the runner with the camera
// record of the current movement state (an aim point and a camera point, each an offset from the
// runner smoothed per axis, and a field of view). It blends height and pitch after each record change,
// keeps the aim low in normal jumps, dips in tunnels, shakes on hits, gulps the field of view on turbo
// headstarts and measures its own forward speed. The scene's main camera shows its view. It works in the
// engine's late step, on engine frame time, after the run logic has moved the runner. Outside runs it shows
// the menu placement.
//
// Ownership: a scene component (the node is the rig and owns it); the engine camera is a member. The
// runner and the states are non-owning links; the current record belongs to its state (or to the
// camera itself for the menu record) and must outlive its use here.
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Curve.h"
#include "engine/math/Vec3.h"
#include "engine/render/Camera.h"
#include "framework/values/SmoothDamp.h"
#include "run/control/CameraData.h"
#include "run/control/SceneInstance.h"
#include "run/environment/geometry/Curve.h"

namespace NORVAK::Velmor::Characters::States {
class CharacterState;
}

namespace NORVAK::Velmor::Cameras {

class CharacterCamera : public eng::Script {
  public:
    CharacterCamera();
    ~CharacterCamera() override;
    CharacterCamera(const CharacterCamera&) = delete;
    CharacterCamera& operator=(const CharacterCamera&) = delete;
    // The cached camera, or the scene's one camera, initialised before it is returned (a caller may
    // reach it before its wake).
    static CharacterCamera* Instance() {
        CharacterCamera* c = FindSceneInstance(instance_);
        if (c != nullptr && !c->_initialized) c->Initialize();
        return c;
    }
    // The one-time set-up, from the wake or from Instance, whichever comes first.
    void Initialize();
    void awake() override;
    void start() override;
    void onDestroy() override;
    void lateUpdate() override;
    // Puts the scene's main camera (tag "MainCamera", the one the screen shows) at this rig's view:
    // the rig's pose times the camera's local pose, and its field of view. While a camera clip plays
    // (the clip player below), its node's local pose is an offset of that view, its position added to
    // the camera's local position and its turn made after the camera's own, and its animated value
    // kFieldOfViewScale scales the field of view; with no clip playing the view is the camera's. Done
    // after every late step once a camera record is current; before that the scene's authored view
    // stands.
    void ApplyToSceneCamera();
    // Where the rig's camera is in the world: the rig's pose times the camera's local position.
    eng::Vec3 CameraWorldPosition() const;

    using StatePtr = NORVAK::Velmor::Characters::States::CharacterState*;
    void SetCurrentCharacterState(StatePtr next);
    void Game_OnCharacterStateChanged(StatePtr oldState, StatePtr newState);
    void CharacterModifierCollection_OnChanged();
    void SetCameraDataForcefully(const CameraData& record);
    void SetCameraDataForcefully(const CameraData& record, eng::Vec3 localPosition, eng::Quat localRotation);
    static CameraData GetDefaultCameraData() { return CameraData{}; }
    CameraData GetDefaultCameraDataForMenu() const;
    void ZeroCameraPosition();
    void Shake();
    void Shake(float intensity);
    void ResetShake() { _shake = {}; }
    void FOVGip(float time, float multiplier);
    void EnterCameraModifierCollider(float colliderLength);
    void ExitCameraModifierCollider() { offsetDeltaCurve.reset(); }
    // Whether a tunnel's camera offset is in force.
    bool HasCameraModifierCollider() const { return offsetDeltaCurve.has_value(); }
    // The menu view: the camera at a local position with a pitch, the menu record current.
    void SetMenuPlacement(eng::Vec3 localPosition, float pitchDegrees);
    // The default record forced at a local position with a pitch, the rig at the origin (a debug view).
    void SetDefaultPlacement(eng::Vec3 localPosition, float pitchDegrees);
    // Cross-fades the camera's clip player (the first among the rig's children, found on first use) to
    // the clip; the clip asked last and its fade are kept. A rig without a player, or a player without
    // that clip, plays nothing.
    void CrossFade(const std::string& clip, float fade);
    eng::ClipPlayer* cameraAnimation();
    // The length of a clip of the camera's clip player in seconds, or nullopt without that clip.
    std::optional<float> ClipLength(std::string_view clip);

    // The clips the run plays on the camera (a race's speed bands play HCharSpeed::kCameraClips):
    // the pan into a run, the menu's idle and the pull-back after a race's death.
    static constexpr const char* kStartPan = "startPan";
    static constexpr const char* kMenuIdle = "menuIdle";
    static constexpr const char* kEndPan = "endPan";
    // A race's intro and countdown views, by the local racer's lane index (0 left, 1 middle, 2 right).
    static constexpr const char* kRaceIntroClips[3] = {"camera_startscenes_l_1", "camera_startscenes_z_1",
                                                       "camera_startscenes_r_1"};
    static constexpr const char* kRaceReadyClips[3] = {"camera_startscenes_l_2", "camera_startscenes_z_2",
                                                       "camera_startscenes_r_2"};
    // The camera clips' animated value that scales the field of view shown (1 at rest).
    static constexpr std::string_view kFieldOfViewScale = "fieldOfViewScale";

    // The race-finish effect: the rig's child "PVPFinishFX" (scene content), shown or hidden; nothing
    // when the scene has none. Hidden when the camera starts.
    void PlayPVPFinishFX();
    void StopPVPFinishFX();
    eng::Node* PVPFinishFX() const { return _pvpFinishFX.get(); }
    const CameraData* CurrentCameraData() const { return _currentCameraData; }
    eng::Vec3 Position() const { return _position; }
    eng::Vec3 Target() const { return _target; }
    void Position(eng::Vec3 p) { _position = p; }
    void Target(eng::Vec3 t) { _target = t; }
    float Speed() const { return _speed; }
    // The rig's z at the last speed step (at initialisation before the first).
    float LastZ() const { return _lastZ; }
    // For tests: the speed when no camera data drives the camera (lateUpdate leaves it alone then).
    void SetSpeedForTests(float s) { _speed = s; }
    eng::Vec3 CameraPositionValue() const { return _cameraPosition.Value(); }
    eng::Vec3 CameraTargetValue() const { return _cameraTarget.Value(); }
    eng::Vec3 ShakeOffset() const { return _shake; }
    bool IsGipping() const { return _fovGipping; }

    eng::Camera camera;
    StatePtr followed = nullptr;
    int stateChanges = 0;
    int modifierChanges = 0;
    std::string lastCrossFade;
    float lastFade = 0.0f;
    bool animationEnabled = false;
    float MenuFieldOfView = 74.5714f;
    float tunnelDelta = -20.0f;
    float _cameraModifierY = 0.5f;
    float _cameraModifierX = 0.75f;

  private:
    void Follow();
    void take(const CameraData& record);
    eng::Routine ShakeRoutine();
    eng::Routine GipRoutine(float time, float multiplier);

    static inline eng::Ref<CharacterCamera> instance_;
    const CameraData* _currentCameraData = nullptr;
    CameraData _menuData;
    const CameraData _defaultData = GetDefaultCameraData();
    eng::Vec3 _position, _target;
    float _speed = 0.0f;
    float _previousCameraEndYPosition = 0.0f, _previousCameraEndXRotation = 0.0f;
    float _lastZ = 0.0f;
    bool _initialized = false;
    eng::Vec3 _shake, _diff;
    bool _fovGipping = false;
    NORVAK::Common::Data::SmoothDampVector3B _cameraTarget, _cameraPosition;
    bool _hasSuperSneakers = false;
    float _cameraModifierColliderStartGamePositionZ = 0.0f, _cameraModifierColliderEndGamePositionZ = 0.0f;
    std::optional<::Curve> offsetDeltaCurve;  // the tunnel's offset over the distance into it
    float _tweenTimeTransform = 0.0f;
    float _lastDeltaYFactor = 0.0f;
    eng::Ref<eng::Node> _pvpFinishFX;
    eng::Ref<eng::ClipPlayer> _cameraAnimation;
};

}  // namespace NORVAK::Velmor::Cameras

using NORVAK::Velmor::Cameras::CharacterCamera;
