#pragma once
// The movement state of every flight: the jetpack power-up and the headstarts fired from the HUD,
// which can be boosted twice more while they fly (turbo levels 1 and 2). A flight rises to its height
// over a fly-ahead, flies straight ahead at that height while lanes can still be changed, and hands
// back to running just before the landing section it asked the route builder to lay at a chunk
// boundary. While it flies the runner neither collides nor triggers pickups, the modifiers that pause
// in flight are suspended and the floating origin holds still. A jetpack lays a weaving line of coins
// in the air; a headstart waits for the runner with three pickups, one per lane.
//
// Ownership: a scene component (the node owns it). The three end-of-flight copies are world objects
// it made and links by weak handle; the coins it lays are the coin manager's, listed by weak handle
// until the next stage menu. Links to the runner, the controller and the camera are non-owning.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/CurveField.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/math/Vec3.h"
#include "meta/progression/PowerupType.h"
#include "run/character/states/CharacterState.h"
#include "run/control/SceneInstance.h"
#include "run/environment/audio/AudioClipInfo.h"

struct ActivePowerup;
class PickupDefault;
namespace eng {
class Node;
class ParticleEmitter;
}  // namespace eng
namespace NORVAK::Velmor::Coins {
class Coin;
}

class JetpackState : public NORVAK::Velmor::Characters::States::CharacterState {
  public:
    struct FlyAheadInfo {
        // Warps the fly-ahead camera move: evaluated at the elapsed fraction, the interpolation factor.
        eng::Curve cameraMovement = eng::Curve::easeInOut(0.0f, 0.0f, 1.0f, 1.0f);
        ENG_RECORD(FlyAheadInfo, ENG_FIELD(FlyAheadInfo, cameraMovement))
    };

    static constexpr int TURBO_HEADSTART_MAX_GEARS = 3;
    static constexpr float _coinStayInTrackDistance = 60.0f;
    static constexpr float _coinSpacingInZ = 30.0f;
    static constexpr int ChunkLength = 180;

    JetpackState();
    ~JetpackState() override;
    static JetpackState* Instance() { return FindSceneInstance(instance_); }
    void awake() override;
    void start() override {
        PvpBehaviour::start();
        SubscribeStageMenu();
    }
    void onDestroy() override;

    eng::Routine Begin() override;
    void HandleSwipe(SwipeDir swipeDir) override;
    bool WillPauseActiveModifiers() const override { return true; }
    const char* Name() const override { return "JetpackState"; }

    // ---- turbo headstarts ----
    bool CanActivateLongHeadstart() const { return _canActivateLongHeadstart; }
    // Ignored once turbo requests are closed for this flight; otherwise one level up, applied at the
    // next flight step.
    void ActivateLongHeadstart();
    void ResetTurboHeadstart();

    // ---- the flight's plan ----
    int TargetGamePositionZ() const { return _targetGamePositionZ; }
    float JetpackDurationExtended() const { return _jetpackDurationExtended; }
    float PowerupTimeLeftMax() const { return _powerupTimeLeftMax; }
    float JetpackSpeed() const { return _jetpackSpeed; }
    float FlyAheadDistance() const { return _flyAheadDistance; }
    const std::shared_ptr<ActivePowerup>& Powerup() const { return _powerup; }
    void UpdatePowerupTimeLeft(float newTimeLeft);
    // Elapsed fractions of the current phase.
    float GetRatioRemainingForFlyAhead() const;
    float GetRatioRemainingForFlying() const;
    // The flight height of a turbo level (0, 1 or 2).
    float FlyHeightForLevel(int level) const;

    // Where a flight that would end at plannedEndZ lands: the planned end less half the landing
    // section's least length, rounded up to a chunk boundary, unless the route is already laid
    // beyond that point (then the end of what is laid).
    static int PlanLandingTarget(float plannedEndZ, int landingSectionLengthMin, int lastSectionMinEndZ);
    static int RoundUpToChunk(float z);

    void HandleOnStageMenuSequence();
    // Ends a flight that lost its routine (the slot was taken by a death): collisions, modifiers and
    // the floating origin back, OnStop raised. Nothing when no flight is under way.
    void AbandonFlight();

    // Called, in registration order, with the headstart flag right after OnStart. A handler with an
    // owner is dropped once its owner is destroyed (chunk content registers with its own script).
    void RegisterStartHandler(std::function<void(bool)> handler, const eng::Object* owner = nullptr);
    int StartHandlerCount() const { return static_cast<int>(_startHandlers.size()); }

    // ---- flight coins and end-of-flight pickups ----
    // Makes the three end-of-flight copies once a template is known (wake-up, or the first take-off).
    void PrepareEndOfFlightPickups();
    // Hides the pickups; for a headstart shows them at the game z, one kind per lane.
    void PlacePickups(float gamePositionZ);
    void ResetPickups();
    void SetActiveEndOfFlightPickups(int i, bool isActive);
    // The coin line: world z from startZ over length, at height, weaving between the lanes.
    void SpawnCoins(float startZ, float length, float height);
    // Spawns along the coin line a coin a frame; a flight's coins are all spawned long before the
    // next flight can lay its line anew.
    eng::Routine SpawnCoinCurve(float startZ, float length, float height);
    // Room for the coin line and its coins of the longest flight the run can make (the jetpack's
    // longest duration at the fastest speed), taken at the run's start rather than in its frames.
    void ReadyFlightCoins();
    // The flight's routine frame, made and dropped unstarted at the run's start: the spare it leaves
    // serves the first pickup in play, which otherwise took the heap inside its frame.
    void ReadyFlightRoutine();
    void DespawnCoins();
    const eng::Curve& CoinLineCurve() const { return _coinLineCurve; }
    int DynamicSpawnedCoinCount() const { return static_cast<int>(_dynamicSpawnedCoins.size()); }
    eng::Node* EndOfFlightPickup(int i) const;
    // The burst played when a flight breaks out of a covered section (the runner's "turboHeadstartPuff").
    eng::ParticleEmitter* CeilingBurst() const { return _ceilingBrickExpolsion.get(); }
    // The pickups of copy i in hierarchy order (null entries for destroyed ones).
    std::vector<PickupDefault*> EndOfFlightPickupList(int i) const;

    // ---- events ----
    eng::Event<bool> OnStart, OnStop;
    eng::Event<> OnFlyAheadStart;
    eng::Event<float> OnFlyAheadUpdate;
    eng::Event<> OnActivateTurboHeadstart, OnHidTurboHeadstartButtons, OnDeactivateTurboHeadstart;

    // ---- set by the caller before the state becomes current ----
    bool IsHeadStart = false;
    PowerupType powerupType = PowerupType::jetpack;
    // Turbo level of the current headstart: 0, 1 or 2.
    int TurboHeadstart = 0;

    // ---- tuning (construction defaults; the scene may override) ----
    float megaHeadstartFOV = 10.0f;
    float trasitionTime = 1.0f;
    eng::Vec3 cameraOffset{0.0f, 33.0f, 0.0f};
    float smoothCameraXDuration = 0.05f;
    float cameraAimOffset = 20.0f;
    float speedup = 2.0f;
    float flyHeight = 95.0f;
    float _turboHeadstart1FlyHeight = 105.0f;
    float _turboHeadstart2FlyHeight = 120.0f;
    float changeHeightSpeed = 50.0f;
    float coinOffset = 200.0f;
    float flyAheadDuration = 1.5f;
    float stopBeforeLandingChunkDistance = 50.0f;
    float characterChangeTrackLength = 60.0f;
    FlyAheadInfo flyAhead;
    // The end-of-flight template: a link to a template node, or its resource path.
    eng::Ref<eng::Node> _endOfFlightPickupPrefab;
    std::string _endOfFlightPickupPrefabPath;
    // Declared for the scene; the flight reads none of them.
    float cameraOffsetSmoothDuration = 1.0f;
    float cameraFOV = 60.0f;
    float ySmoothDuration = 0.5f;
    float stopBeforeLandingChunkDistance1 = 50.0f;
    float stopBeforeLandingChunkDistance2 = 50.0f;
    float characterAngle = 45.0f;
    eng::Curve fisso;
    AudioClipInfo powerDownSound;
    eng::Vec3 headstartLongStartPosition{};
    eng::Vec3 startPosition{};

    // True from take-off until landing.
    bool isActive = false;

  private:
    void SubscribeStageMenu();
    void FindCeilingBurst();
    void ExtraHeadstart(int level);
    void UpdateHeadstart(PowerupType type);
    void NotifyStart(bool isHeadStart);
    void TweenFieldOfView(float endFov, bool landing);
    float LandingBoostFraction() const;

    static inline eng::Ref<JetpackState> instance_;

    std::shared_ptr<ActivePowerup> _powerup;
    float _powerupTimeLeftMax = 0.0f;
    float _startTime = 0.0f;
    float _jetpackSpeed = 0.0f;
    float _flyAheadDistance = 0.0f;
    float _jetpackDurationExtended = 0.0f;
    int _targetGamePositionZ = 0;
    // Where the landing section is asked for now: the take-off's target until a turbo level moves it.
    int _landingGamePositionZ = 0;
    float _headStartSpeed = 0.0f, _headStartTopSpeed = 0.0f, _headStartDistance = 0.0f;
    bool _canActivateLongHeadstart = false;
    bool _activateTurboHeadstart = false;
    bool _deactivateTurboHeadstart = false;
    float _newflyHeight = 0.0f;
    eng::Ref<eng::ParticleEmitter> _ceilingBrickExpolsion;

    struct StartHandler {
        std::function<void(bool)> handler;
        eng::Ref<const eng::Object> owner;
        bool owned = false;
    };
    static constexpr std::size_t kStartHandlerRoom = 256;
    std::vector<StartHandler> _startHandlers;

    std::vector<eng::Ref<NORVAK::Velmor::Coins::Coin>> _dynamicSpawnedCoins;
    std::array<eng::Ref<eng::Node>, 3> _endOfFlightPickups;
    std::vector<std::vector<eng::Ref<PickupDefault>>> _pickupLists;
    bool _pickupsPrepared = false;
    eng::Curve _coinLineCurve;
    eng::ScopedConnection _stageMenu, _revived;
    bool _stageMenuSubscribed = false;
};
