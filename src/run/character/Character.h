#pragma once
// The local player's runner: the runner base plus the handling of every contact of its trigger capsule
// (covered sections, pickups, pass-detection triggers, bushes and solid obstacles), the rule that turns
// a solid contact into a hop, a stumble, a bounce back or a critical hit, the stumble with its decay,
// the kill switch for a runner that stopped moving forward, revive and run reset, tutorial
// checkpoints, and its own lane changes, jumps and rolls.
//
// Ownership: a scene component (the node owns it). When it wakes it adds what its node lacks: the
// capsule mover and the Body on its own node, the trigger capsule on a child "CharacterTrigger"
// tagged "Player" (the tag track volumes know the runner by).
// The run controller, the guard and the running state are scene objects it links to, never owns.
#include <set>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Colliders.h"
#include "pvp/opponents/PropRace.h"
#include "run/character/CharacterBase.h"
#include "run/character/CharacterStats.h"

class CharacterPickupParticles;
class FollowingGuard;
class Game;
class LongMagnet;
class Pickup;
class PickupEvent;

namespace NORVAK::Velmor::Routes {
class Route;
}

namespace NORVAK::Velmor::Characters {

class Character : public CharacterBase {
  public:
    enum class CriticalHitType : int32_t { Train = 0, Barrier = 1, MovingTrain = 2, None = 3 };

    Character();
    ~Character() override;
    Character(const Character&) = delete;
    Character& operator=(const Character&) = delete;

    // Set when the object wakes, else found in the scene on first use.
    static Character* Instance();
    void awake() override;
    void onDestroy() override;
    void onTriggerEnter(eng::Script& other) override;
    void onTriggerExit(eng::Script& other) override;

    void Initialize() override;
    void LogicUpdate(int fpsCount) override;
    void LogicLateUpdate(int fpsCount) override;
    // Empties the contact lists of the runner's trigger notifiers (its own and both magnets'), once a
    // step from the late tick.
    void ClearTriggerContacts();

    // ---- overrides ----
    eng::Routine ChangeTrackCoroutine(int move, float duration) override;
    void ChangeTrackBy(int trackDelta, float duration) override;
    void Jump() override;
    void Roll() override;
    bool IsRunningFromTrain() const override;
    bool IsRunningOnGround() const override;
    bool IsRunningAir() const override;
    // The end of an alternate route: raises OnRouteDone, then resets the power-up modifiers when the
    // route is being destroyed (otherwise they go on).
    void ResetAfterRoute(bool isRouteDestructing);
    // A scripted hop along a stretch of track: the height follows 4u(1 - u) x jumpHeight over the
    // stretch, u the share of it run divided by jumpsPerLaneSwitch; the landing is reported once past
    // 80 % and the routine ends the step after the stretch is run. A stretch of no length is over at
    // once, and no jumps per switch count as one, so the height stays finite.
    eng::Routine LaneSwitchJump(eng::Vec3 gamePositionStart, eng::Vec3 gamePositionEnd, float jumpHeight,
                                float jumpsPerLaneSwitch);
    // The race bump reaction of a stumble (nothing outside real-time races).
    void _DoStumble(StumbleType type, StumbleHorizontalHit h, StumbleVerticalHit v, eng::Collider* c,
                    bool critical) override;
    // The local player's id in the race room.
    int PlayerID() const override;
    // In a real-time race, once the racer's speed model has begun, its normal speed.
    float CurrentSpeed() const override;
    // The race speed model, a component on the runner's node (added at first use).
    HCharSpeedBase* charSpeed() override;
    bool IsLocalRacer() const override { return true; }
    // The player's own board customisation.
    const HoverboardCustomizationData* hoverboardCustomizationData() const override;

    // ---- contacts ----
    void OnCharacterTriggerEnter(eng::Collider& c);
    void OnCharacterTriggerExit(eng::Collider& c);
    void RaceObjectContact(const eng::Node& n, bool entered);
    // Raises the pickup's and the pickup event's notifications (either may be null) with the
    // runner's pickup feedback; used by contacts and by magnet pulls.
    void NotifyPickup(Pickup* pickup, PickupEvent* pickupEvent);
    // The runner's pickup feedback, found among its children or added to its node on first use.
    CharacterPickupParticles& PickupParticles();
    // The burst a mystery power-up plays when it gives a hoverboard (nothing without one).
    void PlayMysteryPowerupParticles();
    void RequestStumble(StumbleType t, StumbleHorizontalHit h, StumbleVerticalHit v, eng::Collider* c) {
        HandleStumble(t, h, v, c, false, false);
    }
    void RequestSafeStumble(StumbleType t, StumbleHorizontalHit h, StumbleVerticalHit v, eng::Collider* c) {
        HandleStumble(t, h, v, c, true, false);
        _isStumbling = false;
    }
    void StartStumble(bool safe);
    void StopStumble();
    void NotifyCriticalHit(eng::Collider* c);
    void NotifyOnCriticalHit(CriticalHitType t) { OnCriticalHit.invoke(t); }
    void TimeOut() { NotifyCriticalHit(nullptr); }
    void HitByTrainSequence();
    void KillSwitchOn();
    static ObstacleType ObstacleTagToType(const std::string& tag);

    // ---- run lifecycle ----
    void Reset();
    void InitForRun();
    void Revive();
    void SetLastCheckpointGamePositionZ(float z) { _lastCheckpointGamePositionZ = z; }
    float LastCheckpointGamePositionZ() const { return _lastCheckpointGamePositionZ; }
    void SetBackToCheckPoint(float zoomTime);
    void ForceLeaveVelmor();
    float GetTrackX() const;
    // The route transitions, told to whoever listens.
    void EnterRoute() { RaiseOnEnterRoute(); }
    void RaiseOnEnterRoute() { OnEnterRoute.invoke(); }
    void EnterRouteEnd() { RaiseOnEnterRouteEnd(); }
    void RaiseOnEnterRouteEnd() { OnEnterRouteEnd.invoke(); }
    void ExitRoute() { RaiseExitRoute(); }
    void RaiseExitRoute() { OnExitRoute.invoke(); }

    // ---- local moves ----
    void JumpAdvanced(float jumpHeight, bool willPlaySound, bool willPlayAnimation);
    void ToggleDust(bool active) { RaiseOnToggleDust(active); }
    void RaiseOnToggleDust(bool active) { OnToggleDust.invoke(active); }
    void MoveWithGravity();
    void CheckInAirJump();
    void DebugSuperJump();

    // ---- properties ----
    bool IsStumbling() const { return _isStumbling; }
    void IsStumbling(bool v) { _isStumbling = v; }
    bool IsChangingTracks() const { return _trackMovement != 0; }
    float OffsetFromFloorY() const { return _offsetFromFloorY; }
    // The long magnet (on the super sneakers' object), found on first use; none without one.
    ::LongMagnet* LongMagnet();
    float LastGamePositionZ() const { return _lastGamePositionZ; }
    int KillSwitchUpdates() const { return _killSwitchUpdates; }
    eng::Bounds Bounds() const;
    float CharacterColliderLeadingZ() const { return Bounds().max().z; }
    // The model's blob shadow (hidden, and false, while the runner has no model).
    bool IsVisibleShadow() const;
    void IsVisibleShadow(bool visible);
    bool HasPendingStumble() const { return static_cast<bool>(_lastCornerStumbleCollider); }

    eng::Event<CriticalHitType> OnCriticalHit;
    eng::Event<> OnRollGuard;
    eng::Event<ObstacleType> OnPassedObstacle;

    // Tuning (construction defaults).
    float ColliderTrackWidth = 17.0f;
    float stumbleCornerTolerance = 15.0f;
    float stumbleDecayTime = 5.0f;
    float _minCornerStumbleToHitTime = 1.0f;
    // A runner without its rendering (which ends rolls with the roll clip) ends a roll after this long
    // (run clock).
    float rollDuration = 0.8f;
    // Template content: the particle system played by PlayMysteryPowerupParticles, or none.
    eng::Node* MysteryPowerupParticleSystem = nullptr;

  private:
    // The race speed model of the local racer.
    eng::Ref<HCharSpeed> _charSpeed;

    void ensureParts();
    bool CollectPickup(eng::Collider& c);
    void HandleStumble(StumbleType t, StumbleHorizontalHit h, StumbleVerticalHit v, eng::Collider* c,
                       bool safe, bool critical);
    void ObstacleRule(eng::Collider& c);
    void bounceBack();
    void applySqueeze(bool squeezed);
    bool hoverboardActive() const;
    eng::Routine StumbleDecay(float seconds);
    eng::Routine CheckpointMove(float zoomTime, float newX);
    eng::Routine ToggleDustWithDelay(float delay);

    static inline eng::Ref<Character> _instance;
    Game* _game = nullptr;
    FollowingGuard* _followingGuard = nullptr;
    bool _isStumbling = false;
    float _offsetFromFloorY = 0.0f;
    eng::Vec3 _posFixedUpdateLast, _posFixedUpdatePrevious;
    eng::Vec3 __previousFixedUpdateTransformPosition, __previousPreviousFixedUpdateTransformPosition;
    float _lastGamePositionZ = 0.0f;
    float _rollTimeLeft = 0.0f;
    int _killSwitchUpdates = 5;
    eng::Vec3 _characterControllerCenter;
    float _characterControllerHeight = 0.0f;
    eng::Vec3 _characterColliderCenter;
    float _characterColliderHeight = 0.0f;
    std::set<int> velmorColliders;  // collider ids: a volume may go away while the runner is inside
    std::string _lastHitTag;
    ObstacleType _lastObstacleTriggerType = ObstacleType::None;
    int _lastObstacleTriggerTrackIndex = 0;
    float _lastCheckpointGamePositionZ = 0.0f;
    float _lastCornerStumbleTime = 0.0f;
    eng::Ref<eng::Collider> _lastCornerStumbleCollider;  // may despawn with its chunk
    eng::ScopedConnection squeeze_, inGame_;
    eng::Ref<CharacterPickupParticles> _pickupParticles;
    eng::Ref<::LongMagnet> _longMagnet;
    // Every alternate route the route manager creates is followed until it is destroyed; the runner
    // drops the links of destroyed routes when the next one is created.
    struct AlternateRouteLinks {
        eng::Ref<eng::Script> route;
        eng::ScopedConnection entered, entrySkipped, destructing;
    };
    void RouteManager_OnRouteCreated(NORVAK::Velmor::Routes::Route& route);
    eng::Routine ResetAfterRouteNextFrame();
    eng::ScopedConnection routeCreated_;
    std::vector<AlternateRouteLinks> alternateRoutes_;
    // Counts the runner's moves, passed obstacles, crashes and stumbles into the run statistics; last,
    // so it lets go of the runner's events before they go.
    CharacterStats _characterStats;
};

}  // namespace NORVAK::Velmor::Characters

using NORVAK::Velmor::Characters::Character;
using NORVAK::Velmor::Characters::CharacterBase;
