#pragma once
// The common base of every runner on the track: the lane model (current, previous and target lane, the
// lateral lane x and one queued lane step), the position in game and world coordinates, the per-step
// forward, lateral and vertical movement, the vertical state that jumps, rolls and gravity work on,
// the ability flags power-ups switch on, and the events rendering, sound, the guard and missions
// follow. Movement states drive it once per logic step: SetCurrentSpeed, ApplyGravity, MoveForward.
//
// Ownership: a scene component (the node owns it). The capsule mover and the Body are components of
// the same node; the trigger capsule sits on a child node. All links are non-owning and are taken
// in Initialize; every one of them must live as long as the runner's node (they are its parts).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Curve.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "framework/events/Variable.h"
#include "framework/events/VariableBool.h"
#include "run/control/PvpBehaviour.h"

namespace eng {
struct RaycastHit;
class CapsuleMover;
class CapsuleCollider;
class Collider;
class Node;
}  // namespace eng

class CharacterModel;
class HCharSpeedBase;
class HoverboardCustomizationData;
class NetPlayerBehavior;
class RovurirediZtate;
class SuperSneakers;
enum class LogicalOperationType : uint8_t;

namespace NORVAK::Velmor::Characters {

class CharacterRendering;

class CharacterBase : public PvpBehaviour {
  public:
    enum class ObstacleType : int32_t {
        JumpHighBarrier = 0,
        JumpTrain = 1,
        RollBarrier = 2,
        JumpBarrier = 3,
        None = 4
    };
    enum class OnChangeTrackDirection : int32_t { Left = 0, Right = 1 };
    enum class StumbleType : int32_t { Normal = 0, Bush = 1, Side = 2 };
    enum class StumbleHorizontalHit : int32_t {
        Left = 0,
        LeftCorner = 1,
        Center = 2,
        RightCorner = 3,
        Right = 4
    };
    enum class StumbleVerticalHit : int32_t { Upper = 0, Middle = 1, Lower = 2 };
    enum class StumbleAniType : int32_t {
        Stumble = 0,
        StumbleMix = 1,
        StumbleLeftSide = 2,
        StumbleLeftCorner = 3,
        StumbleRightSide = 4,
        StumbleRightCorner = 5,
        HitMid = 6,
        HitUpper = 7,
    };
    // How a lane change off the track edge is answered.
    enum class StumbleState : int32_t {
        Standard = 0,  // an ordinary side stumble
        Safe = 1,      // a safe side stumble (inside an alternate route)
        None = 2,      // nothing at all
    };
    struct SuperSneakersJump {
        float StartGamePositionZ = 0, Length = 0, EndGamePositionZ = 0, StartGamePositionY = 0;
    };
    static const char* ToString(StumbleAniType t);
    // The same name as a text made at the program's start, for the stumble event's listeners.
    static const std::string& NameOf(StumbleAniType t);

    CharacterBase();
    ~CharacterBase() override;

    // ---- virtual operations (neutral defaults; the local runner overrides) ----
    virtual int PlayerID() const { return 0; }
    // The board customisation shown on this runner (a race dummy is given one); null when none.
    virtual const HoverboardCustomizationData* hoverboardCustomizationData() const;
    void hoverboardCustomizationData(const HoverboardCustomizationData& data);
    virtual float CurrentSpeed() const { return __currentSpeed; }
    virtual bool IsJumpingHigher() const;
    virtual void IsJumpingHigher(bool v) { _isJumpingHigher = v; }
    virtual bool IsTeleboard() const;
    virtual bool IsGliderboard() const;
    virtual bool IsVTol() const;
    virtual bool IsDoubleJumping() const;
    virtual void IsDoubleJumping(bool v) { _isDoubleJumping = v; }
    // Component set-up; derived runners call it from their own.
    virtual void Initialize();
    // The base lane change waits one frame and moves nothing.
    virtual eng::Routine ChangeTrackCoroutine(int move, float duration);
    virtual void ChangeTrackBy(int trackDelta, float duration);
    virtual void Roll();
    virtual void MoveForward();
    virtual void Jump();
    virtual bool IsRunningFromTrain() const { return false; }
    virtual bool IsRunningOnGround() const { return false; }
    virtual bool IsRunningAir() const { return false; }
    virtual void ApplyGravity();
    virtual void NotifyOnRevive() { OnRevive.invoke(); }
    virtual void _DoStumble(StumbleType, StumbleHorizontalHit, StumbleVerticalHit, eng::Collider*, bool) {}

    // ---- real-time race ----
    // The race speed model; none for the base.
    virtual HCharSpeedBase* charSpeed() { return nullptr; }
    // Whether this runner is the local player's (race messages go out only for it).
    virtual bool IsLocalRacer() const { return false; }
    // Whether this runner is a race dummy (another racer shown on this phone): its collision is on
    // only near the local runner.
    virtual bool IsRaceDummy() const { return false; }
    // The stretch around the local runner's game z in which a race dummy moves with collision.
    static constexpr float kDummyCollisionAhead = 2000.0f, kDummyCollisionBehind = 800.0f;
    // More than 20 units above the ground of the route the runner is in, in that route's own frame (a
    // raised route's ground is not the track's); without a route, above world height 20.
    bool IsAboveGroundOfCharacterRoute() const;
    // Only in a real-time race: the game z has reached the race route's length.
    bool isPVPFinished() const;
    // Attaches the race network component with its view and owner ids; FreePhotonModule removes it.
    void InitPhotonModule(int _viewId, int _ownId);
    void FreePhotonModule();
    NetPlayerBehavior* NetPlayer() const { return _netPlayerBehavior.get(); }
    // A fatal hit on the generated track in a real-time race: the runner drops and its race speed
    // takes the full bump.
    void CriticalHitGeneratedEnvironment();

    // ---- operations ----
    void SetCurrentSpeed(float speed) { __currentSpeed = speed; }
    void InitialTrackIndex(int index);
    void ForceChangeTrack(int movement, float duration);
    void CachePositions();
    void SetGamePosition(eng::Vec3 gamePosition);
    float CalculateJumpVerticalSpeed(float jumpHeight) const;
    float JumpLength(float speed, float jumpHeight) const;
    bool AllowDoubleJump() const { return IsDoubleJumping() && _willSecondJump; }
    void EndRoll();
    void ExpandColliders();
    void MoveDrop();
    void NotifyOnRoll();
    void NotifyOnLanding();
    void NotifyOnChangeTrack(OnChangeTrackDirection d) { OnChangeTrack.invoke(d); }
    void NotifyOnStumble(const std::string& ani, StumbleType t, StumbleHorizontalHit h, StumbleVerticalHit v,
                         const std::string& colliderName, bool safe) {
        OnStumble.invoke(ani, t, h, v, colliderName, safe);
    }
    void NotifyOnResetTeleportFX() { OnResetTeleportFX.invoke(); }
    void NotifyOnTutorialMoveBackToCheckPoint(float duration) {
        OnTutorialMoveBackToCheckPoint.invoke(duration);
    }
    void NotifyOnTutorialStartFromCheckPoint() { OnTutorialStartFromCheckPoint.invoke(); }
    void NotifyOnHitByTrain() { OnHitByTrain.invoke(); }
    void NotifyOnJumpIfHitByTrain() { OnJumpIfHitByTrain.invoke(); }
    void NotifyOnJump(float jumpHeight, bool willPlaySound) { OnJump.invoke(jumpHeight, willPlaySound); }
    void NotifyOnDoubleJump() { OnDoubleJump.invoke(); }
    void NotifyOnHangtime() { OnHangtime.invoke(); }
    void NotifyOnJumpOverTrain() { OnJumpOverTrain.invoke(); }
    void NotifyOnTeleboard(eng::Vec3 offset, float duration, float speed) {
        OnTeleboardStart.invoke(duration, offset, speed);
    }

    // ---- properties ----
    float CurrentSpeedNormalized() const;
    int TrackIndexCurrent() const { return __trackIndex; }
    void TrackIndexCurrent(int v) {
        if (v == __trackIndex) return;
        __trackIndexPrevious = __trackIndex;
        __trackIndex = v;
    }
    int TrackIndexPrevious() const { return __trackIndexPrevious; }
    int TrackIndexTarget() const { return _trackIndexTarget; }
    int TrackMovement() const { return _trackMovement; }
    int TrackMovementNext() const { return _trackMovementNext; }
    eng::Vec3 GamePosition() const { return _gamePosition; }
    eng::Vec3 TransformPosition() const { return _transformPosition; }
    bool IsJumping() const { return __isJumping; }
    void IsJumping(bool v) { __isJumping = v; }
    bool IsFalling() const { return _isFalling; }
    void IsFalling(bool v) { _isFalling = v; }
    bool IsRolling() const { return _isRolling; }
    void IsRolling(bool v) { _isRolling = v; }
    bool IsInsideVelmor() const { return _isInsideVelmor; }
    void IsInsideVelmor(bool v) { _isInsideVelmor = v; }
    StumbleState CurrentStumbleState() const { return _stumbleState; }
    void CurrentStumbleState(StumbleState s) { _stumbleState = s; }
    const std::optional<SuperSneakersJump>& SuperSneakersJumpRecord() const { return _superSneakersJump; }
    // Drops a super-sneakers jump not yet flown out (a race's board ends under it).
    void ClearSuperSneakersJump() { _superSneakersJump.reset(); }
    eng::CapsuleMover* CharacterController() const { return _characterController; }
    eng::CapsuleCollider* CharacterTrigger() const { return _characterTrigger; }
    VariableBool& SqueezeCollider() { return _squeezeCollider; }
    // The runner's board state (taken, or added, in Initialize).
    RovurirediZtate* BoardState() const { return _rovurirediZtate; }
    // The super-sneakers power-up of the scene (found at set-up, or on first use when it came later).
    ::SuperSneakers* SuperSneakers() const;
    void SuperSneakers(::SuperSneakers* sneakers);
    // The rendering on the runner's node, or none (a runner made without one).
    CharacterRendering* Rendering() const;
    // Destroys the avatar and has the rendering build the current character and outfit anew.
    void RecreateCharacterModel();
    // The local rotation of the visible model's object (identity while the runner has no model).
    eng::Quat GetCharacterModelLocalRotation() const;
    void SetCharacterModelLocalRotation(const eng::Quat& rotation);
    void ResetCharacterModelLocalRotation();
    eng::Node* CharacterRoot() const { return _characterRoot.get(); }
    float TrackIndexPosition() const { return _trackIndexPosition; }
    bool IsGroundedNow() const;  // the capsule mover's own ground contact

    // ---- events (multicast, in subscription order) ----
    eng::Event<OnChangeTrackDirection> OnChangeTrack;
    eng::Event<const std::string&, StumbleType, StumbleHorizontalHit, StumbleVerticalHit, const std::string&,
               bool>
        OnStumble;
    eng::Event<> OnRevive;
    eng::Event<> OnResetTeleportFX;
    eng::Event<float> OnTutorialMoveBackToCheckPoint;
    eng::Event<> OnTutorialStartFromCheckPoint;
    eng::Event<> OnHitByTrain;
    eng::Event<float, bool> OnJump;
    eng::Event<> OnDoubleJump;
    eng::Event<> OnJumpIfHitByTrain;
    eng::Event<> OnRoll;
    eng::Event<> OnHangtime;
    eng::Event<float, eng::Vec3, float> OnTeleboardStart;
    eng::Event<bool> OnRouteDone;
    eng::Event<> OnEnterRoute, OnEnterRouteEnd, OnExitRoute;
    eng::Event<CharacterBase&> OnLanding;
    eng::Event<CharacterBase&> OnLandingEnd;
    eng::Event<bool> OnToggleDust;
    // The race room screens show effect skills on a preview model through the runner's rendering.
    eng::Event<CharacterModel*, const std::vector<int>&> OnShowEffectSkillforUIEvent;
    void OnShowEffectSkillforUI(CharacterModel* model, const std::vector<int>& showEffect) {
        if (!OnShowEffectSkillforUIEvent.empty()) OnShowEffectSkillforUIEvent.invoke(model, showEffect);
    }
    eng::Event<> OnJumpOverTrain;
    eng::Event<> OnVTolEnd;

    // ---- tuning (construction defaults; the scene may override) ----
    static constexpr float DEBUG_JUMP_HEIGHT = 100.0f;
    static constexpr float _verticalSpeed_jumpTolerance = -30.0f;
    static constexpr float _HEIGHT_CONSIDERED_IS_ABOVE_ROUTES_GROUND = 20.0f;
    float _trainJumpSampleLength = 10.0f;
    float verticalFallSpeedLimit = -1.0f;
    float _glideTime = 0.1f;
    eng::Curve _glideVerticalSpeed = eng::Curve::linear(0, 0, 1, 1);
    float superSneakersJumpApexRatio = 0.5f;
    float jumpHeightNormal = 20.0f;
    float gliderGravity = 0.01f;
    float gravity = 200.0f;
    float jumpHeightSuperSneakers = 40.0f;
    // Height fraction of a super-sneakers jump along its length (scene content; a bell by default).
    eng::Curve superSneakersJumpCurve;
    float _characterAngle = 45.0f;

    // ---- state ----
    float verticalSpeed = 0.0f;
    bool inAirJump = false;
    float JumpHeight = 0.0f;
    float x = 0.0f;
    float LastGroundedY = 0.0f;
    float sameLaneTimeStamp = 0.0f;
    float VelmorMaxY = 0.0f;
    bool StopColliding = false;
    float runningTime = 0.0f;
    bool _movedSinceLastFixedUpdate = true;
    bool _jumpUpperCollision = false;
    float _jumpUpperCollisionColliderMinY = 0.0f;
    bool _jumpUpperCollisionEvaded = true;
    bool _isTeleboard = false, _isGliderboard = false, _isVTol = false;
    // Race props holding the runner still and making it drop, one entry (the prop's kind, 0 for none)
    // per hold, so each prop's end takes off its own hold.
    std::vector<int> stopRunningFlag;
    std::vector<int> dropMovingFlag;
    bool isStopRunning() const { return !stopRunningFlag.empty(); }
    bool isDropMoving() const { return !dropMovingFlag.empty(); }
    Variable<bool> IsGrounded{false};

  protected:
    // A board is on this runner.
    bool boardOn() const;
    void startLaneChange(int move, float duration);
    // Sends a race operation to the other racers, in a real-time race and for the local runner only.
    void SendRaceOperation(LogicalOperationType op, const std::string& param1 = {},
                           const std::string& param2 = {});

    eng::Ref<NetPlayerBehavior> _netPlayerBehavior;

    float __currentSpeed = 0.0f;
    RovurirediZtate* _rovurirediZtate = nullptr;
    mutable eng::Ref<::SuperSneakers> _superSneakers;
    std::shared_ptr<const HoverboardCustomizationData> _hoverboardCustomizationData;
    eng::CapsuleCollider* _characterTrigger = nullptr;
    eng::CapsuleMover* _characterController = nullptr;
    // The model's root, which shows the lane-change lean; the runner's own node while it has no model.
    eng::Ref<eng::Node> _characterRoot;
    std::optional<SuperSneakersJump> _superSneakersJump;
    bool _startedJumpFromGround = false;
    float _trainJumpSampleZ = 0.0f;
    bool _trainJump = false;
    float _glideTimeLeft = 0.0f;
    bool _vTolEnded = false;
    bool _willSecondJump = false;
    float _originaljumpHeightSuperSneakers = 40.0f;
    int _trackMovement = 0;
    int _trackMovementNext = 0;
    VariableBool _squeezeCollider;
    StumbleState _stumbleState = StumbleState::Standard;
    int _initialTrackIndex = 1;
    float _characterRotation = 0.0f;
    int _trackIndexTarget = 0;
    float _trackIndexPosition = 0.0f;
    int __trackIndexPrevious = 0;
    int __trackIndex = 0;
    eng::Vec3 _gamePosition;
    eng::Vec3 _transformPosition;
    std::vector<eng::RaycastHit> _trainJumpHits;  // ApplyGravity's cast results, kept between steps
    bool _isFalling = false;
    bool _isJumpingHigher = false;
    bool _isDoubleJumping = false;
    bool __isJumping = false;
    bool _isRolling = false;
    bool _isInsideVelmor = false;
};

}  // namespace NORVAK::Velmor::Characters
