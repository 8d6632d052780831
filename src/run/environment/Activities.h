#pragma once
// Pooled activities that track events spawn: a moving car that drives along its own forward, brakes
// behind a car ahead and turns at direction-change markers; a moving object that slides along its
// parent's z axis. Each follows the route chunk it is in and stops (back to its pool) when that chunk
// deactivates or the chunk it reaches is not built.
//
// Ownership: pooled objects; chunk and car links are weak handles, subscriptions scoped members.
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Colliders.h"
#include "run/environment/CollisionNotifier.h"
#include "run/environment/TrackEvents.h"
#include "run/routes/placeholders/PlaceholderLifecycle.h"

namespace NORVAK::Velmor::Level::TrackEvents {

class Activity : public eng::Script {
  public:
    bool Running() const { return _running; }
    void CheckInitialize() {
        if (!_initialized) Initialize();
    }
    void Run() {
        CheckInitialize();
        _running = true;
    }
    virtual void Initialize() { _initialized = true; }
    virtual void Prepare(IActivityInitializer& initializer) = 0;
    virtual void Stop() { _running = false; }
    virtual void Execute() = 0;

    void start() override { CheckInitialize(); }
    void update() override {
        if (_running) Execute();
    }

  protected:
    bool _initialized = false;
    bool _running = false;
};

class MovingCarActivity;

namespace CarActivities {

class ITurnable {
  public:
    virtual ~ITurnable() = default;
    virtual void Init(MovingCarActivity& activity) = 0;
    virtual void Turn() = 0;
    virtual void StartTurning(eng::Collider& trigger) = 0;
    virtual void Reset() = 0;
};

// A marker on a turn trigger: the pose a car turns into.
class MovingCarDirectionChange : public eng::Script {
  public:
    void remapReferences(const eng::CloneMap& map) override {
        _targetDirection = map.map(_targetDirection.get());
    }
    eng::Ref<eng::Node> _targetDirection;
    eng::Node* TargetDirection() const { return _targetDirection.get(); }
};

// Turns toward the marker's pose over the car's progress toward it: halfway heading first, then the
// target heading; progress above 0.99 counts as arrived.
class LerpedTurn : public eng::Script, public ITurnable {
  public:
    void Init(MovingCarActivity& activity) override;
    void Turn() override;
    void StartTurning(eng::Collider& trigger) override;
    void Reset() override {
        _turnTrigger.reset();
        _turning = false;
    }
    bool Turning() const { return _turning; }
    float Progress() const { return _colliderPassProgress; }
    eng::Quat HalfWayRotation() const { return _turnHalfWayRotation; }
    eng::Vec3 HalfWayForward() const { return _turnHalfWayDirectionForward; }

  protected:
    eng::Ref<MovingCarActivity> _movingCarActivity;
    bool _turning = false;
    float _colliderPassProgress = 0;
    eng::Ref<eng::Collider> _turnTrigger;
    eng::Ref<eng::Node> _turnTarget;
    eng::Quat _turnStartRotation, _turnTargetRotation, _turnHalfWayRotation;
    float _distanceStartToTarget = 0;
    eng::Vec3 _vectStartToTarget, _dirToTarget, _turnStartPoint, _turnTargetDirectionForward,
        _turnHalfWayDirectionForward, _turnHalfWayDirectionUp;
};

// Slows the car to half speed at the middle of the turn.
class DeceleratedLerpedTurn : public LerpedTurn {
  public:
    void Turn() override;
};

}  // namespace CarActivities

class MovingCarActivity : public Activity {
  public:
    MovingCarActivity() = default;
    // Pooled copies keep the authored braking trigger (remapped to their own) and start uninitialised.
    MovingCarActivity(const MovingCarActivity& o)
        : Activity(o),
          _brakingTrigger(o._brakingTrigger),
          _carPlaceholderLifecycle(o._carPlaceholderLifecycle) {
        _initialized = false;
        _running = false;
    }
    void remapReferences(const eng::CloneMap& map) override {
        _brakingTrigger = map.map(_brakingTrigger.get());
        _carPlaceholderLifecycle = map.map(_carPlaceholderLifecycle.get());
    }
    float Speed() const { return _speed; }
    float Acceleration = 1;
    bool Braking() const { return _braking; }
    MovingCarActivity* CarAhead() const { return _carAhead.get(); }

    void Initialize() override;
    void Prepare(IActivityInitializer& initializer) override;
    void Stop() override;
    void Execute() override;
    void UpdateCurrentChunk();
    void Brake();
    eng::Vec3 GapStartPoint() const;
    eng::Vec3 GapEndPoint() const;
    void RouteChunk_OnDeactivate();
    void BrakingTrigger_OnEnter(eng::Collider& other);
    void BrakingTrigger_OnExit(eng::Collider& other);
    void onTriggerEnter(eng::Script& other) override;

    eng::Ref<NORVAK::Common::CollisionNotifier> _brakingTrigger;
    // Spawns the car's visible body when prepared and despawns it when stopped (none: no body).
    eng::Ref<NORVAK::Velmor::Placeholders::PlaceholderLifecycle> _carPlaceholderLifecycle;

  private:
    void FollowChunk(Routes::RouteChunk* chunk);

    CarActivities::ITurnable* _turnableBehaviour = nullptr;
    float _speed = 0;
    float _brakeStartSpeed = 0, _brakeStartDistance = 0;
    bool _braking = false;
    bool _carAheadMoveOpposite = false;
    eng::Ref<MovingCarActivity> _carAhead;
    eng::Ref<eng::BoxCollider> _collider;
    eng::Ref<Routes::RouteChunk> _routeChunk;
    eng::ScopedConnection _chunkDeactivate, _brakeEnter, _brakeExit;
};

class MovingObjectActivity : public Activity {
  public:
    MovingObjectActivity() = default;
    MovingObjectActivity(const MovingObjectActivity& o) : Activity(o), _movingObject(o._movingObject) {
        _initialized = false;
        _running = false;
    }
    void remapReferences(const eng::CloneMap& map) override { _movingObject = map.map(_movingObject.get()); }
    // The visible body, spawned when prepared and despawned when stopped (none: no body).
    eng::Ref<NORVAK::Velmor::Placeholders::PlaceholderLifecycle> _movingObject;
    float Speed() const { return _speed; }
    void Prepare(IActivityInitializer& initializer) override;
    void Stop() override;
    void Execute() override;
    void UpdateCurrentChunk();
    void RouteChunk_OnDeactivate() {
        if (_running) Stop();
    }

  private:
    float _speed = 0;
    eng::Ref<Routes::RouteChunk> _routeChunk;
    eng::ScopedConnection _chunkDeactivate;
};

}  // namespace NORVAK::Velmor::Level::TrackEvents
