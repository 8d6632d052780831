/*
 * Carries pooled cars and sliding objects along the chain of route chunks, from the Prepare that
 * places them under a start node to the Stop that hands them back to their pool. Prepare comes
 * before Run, since it sets the speed and the chunk to follow; update then calls Execute once a
 * frame. Execute checks the chunk first, because that check may stop the activity, and moves last.
 * For cars, the trigger callbacks just record a braking or turning state, which later Execute
 * calls turn into speed and heading.
 */
#include "run/environment/Activities.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "framework/analytics/SDebug.h"
#include "framework/pools/PoolManager.h"
#include "run/routes/chunks/RouteChunk.h"
#include "run/routes/level/GamePositionRoot.h"

using NORVAK::Components::Utilities::PoolManager;

namespace NORVAK::Velmor::Level::TrackEvents {

namespace {

// The chunk an activity at game z moves into, or null when it stays (or has no neighbour there).
Routes::RouteChunk* NextChunk(Routes::RouteChunk& chunk, float z) {
    // Both limits count as inside: in a chunk from 100 to 200, z = 200 gives null and z = 200.5
    // gives Next. One call moves on by one chunk at most, so a longer step is made up over later
    // calls.
    if (z < chunk.GamePositionStartZ()) return chunk.Previous;
    if (chunk.GamePositionEnd().z < z) return chunk.Next;
    return nullptr;
}

void DespawnBody(NORVAK::Velmor::Placeholders::PlaceholderLifecycle* body) {
    if (!body) return;
    body->InitializeCheck();
    body->DespawnInstances();
}

void Parent(eng::Node& activity, eng::Node& parent) {
    // The local pose is cleared because a pooled node may still have the pose of its last use.
    activity.setParent(&parent, false);
    activity.xform().setLocalPose(eng::Vec3::zero(), eng::Quat::identity());
}

}  // namespace

// --- car ---

void MovingCarActivity::Initialize() {
    // The base version is not called, so the flag is set here; without it CheckInitialize would
    // subscribe to the trigger again on its next call.
    _initialized = true;
    Acceleration = 1;
    _collider = node().get<eng::BoxCollider>();
    if (NORVAK::Common::CollisionNotifier* n = _brakingTrigger.get()) {
        _brakeEnter = n->TriggerEnter([this](eng::Collider& c) { BrakingTrigger_OnEnter(c); });
        _brakeExit = n->TriggerExit([this](eng::Collider& c) { BrakingTrigger_OnExit(c); });
    }
    // The copy constructor leaves this pointer out, so a pooled copy looks up the behaviour on its
    // own node. If there is none, a LerpedTurn is added, so the pointer is set once Initialize is
    // done.
    auto* turn = dynamic_cast<CarActivities::ITurnable*>(node().get<CarActivities::LerpedTurn>());
    if (!turn) turn = &node().add<CarActivities::LerpedTurn>();
    _turnableBehaviour = turn;
    _turnableBehaviour->Init(*this);
}

void MovingCarActivity::FollowChunk(Routes::RouteChunk* chunk) {
    // The old subscription goes first, so at most one chunk can stop the car. Null leaves it
    // following nothing.
    _chunkDeactivate.reset();
    _routeChunk = chunk;
    if (chunk) _chunkDeactivate = chunk->SubscribeDeactivate([this] { RouteChunk_OnDeactivate(); });
}

void MovingCarActivity::Prepare(IActivityInitializer& initializer) {
    // A freshly spawned car can be prepared before its start step has run, and Stop refuses an
    // uninitialised car. The reference cast below throws std::bad_cast for an initializer of
    // another kind.
    CheckInitialize();
    auto& init = dynamic_cast<IMoveObjectActivityInitializer&>(initializer);
    Parent(node(), init.Transform());
    _speed = init.Speed();
    FollowChunk(init.RouteChunk());
    _running = false;
    _braking = false;
    if (_turnableBehaviour) _turnableBehaviour->Reset();
    if (auto* body = _carPlaceholderLifecycle.get()) body->Spawn();
}

void MovingCarActivity::Execute() {
    UpdateCurrentChunk();
    if (!_running) return;  // it reached an unbuilt chunk and went back to its pool
    // Turning and braking come before the step, so this frame already moves with the new heading
    // and speed.
    if (_turnableBehaviour) _turnableBehaviour->Turn();
    if (_braking) Brake();
    eng::Xform& x = node().xform();
    x.setPosition(x.position() + x.forward() * (_speed * eng::Time::delta() * Acceleration));
}

void MovingCarActivity::UpdateCurrentChunk() {
    Routes::RouteChunk* chunk = _routeChunk.get();
    if (!chunk) return;
    Routes::RouteChunk* next = NextChunk(*chunk, GamePositionRoot::Get().GetGamePosition(node()).z);
    if (!next) return;
    // The left chunk can no longer stop the car from here on. If the next one is unbuilt, no new
    // subscription is made and Stop clears the link set below.
    FollowChunk(nullptr);
    _routeChunk = next;
    if (next->IsBuilt()) {
        node().setParent(&next->node(), true);
        FollowChunk(next);
    } else {
        Stop();
    }
}

eng::Vec3 MovingCarActivity::GapStartPoint() const {
    const eng::BoxCollider* c = _collider.get();
    const eng::Xform& x = node().xform();
    if (!c) return x.position();
    // For a box 4 long and 2 wide this adds 0.5 * (4 + 2) = 3 units along forward: half the length
    // plus half the width.
    return x.position() + eng::Vec3{0, 0, c->center.z} + x.forward() * (0.5f * (c->size.z + c->size.x));
}

eng::Vec3 MovingCarActivity::GapEndPoint() const {
    const MovingCarActivity* ahead = _carAhead.get();
    if (!ahead) return GapStartPoint();
    // Picks the end of the other car that faces this one: its rear when both drive the same way,
    // its front when it is oncoming.
    const float s = _carAheadMoveOpposite ? 1.0f : -1.0f;
    const float ownLength = _collider ? _collider->size.z : 0.0f;
    return ahead->node().xform().position() + ahead->node().xform().forward() * (s * ownLength * 0.5f);
}

void MovingCarActivity::BrakingTrigger_OnEnter(eng::Collider& other) {
    MovingCarActivity* car = other.node().findInParents<MovingCarActivity>(true);
    if (!car || car == this) return;
    _carAhead = car;
    // A negative dot product means the headings differ by more than 90 degrees. This flag and
    // _carAhead must be set before the distance is taken, since GapEndPoint reads both.
    _carAheadMoveOpposite = eng::Vec3::dot(node().xform().forward(), car->node().xform().forward()) < 0;
    _braking = true;
    _brakeStartDistance = eng::Vec3::distance(GapStartPoint(), GapEndPoint());
    _brakeStartSpeed = _speed;
}

void MovingCarActivity::BrakingTrigger_OnExit(eng::Collider& other) {
    if (other.node().findInParents<CarActivities::MovingCarDirectionChange>(true)) return;
    MovingCarActivity* car = other.node().findInParents<MovingCarActivity>(true);
    if (car && car != this) _braking = false;
}

void MovingCarActivity::Brake() {
    MovingCarActivity* ahead = _carAhead.get();
    if (!ahead || !ahead->Running()) _braking = false;
    if (!ahead) return;
    const float gap = eng::Vec3::distance(GapStartPoint(), GapEndPoint());
    // With a start distance of 10 and a gap of 5, f is 0.5, so a car that began at 20 behind one
    // doing 10 now does 15. A start distance of zero skips the division and takes the other car's
    // speed.
    const float f = _brakeStartDistance > 0 ? eng::mathf::clamp01(gap / _brakeStartDistance) : 0.0f;
    _speed = eng::mathf::lerp(ahead->Speed(), _brakeStartSpeed, f);
    if (_speed < 1) {
        _speed = 0;
        _braking = false;
    } else if (gap < 1 || _speed - ahead->Speed() < 1) {
        // Braking stays on here, so later speed changes of the car ahead are still followed.
        _speed = ahead->Speed();
    }
}

void MovingCarActivity::onTriggerEnter(eng::Script& other) {
    auto* c = dynamic_cast<eng::Collider*>(&other);
    if (c && c->node().compareTag("TrackEventTrigger") && _turnableBehaviour)
        _turnableBehaviour->StartTurning(*c);
}

void MovingCarActivity::RouteChunk_OnDeactivate() {
    if (_running) Stop();
}

void MovingCarActivity::Stop() {
    if (!_initialized) {
        SDebug::LogError("Stop called on uninitialized MovingCarActivity", &node());
        return;
    }
    _running = false;
    _braking = false;
    _carAhead.reset();
    if (_turnableBehaviour) _turnableBehaviour->Reset();
    if (NORVAK::Common::CollisionNotifier* n = _brakingTrigger.get()) n->ClearFrame();
    FollowChunk(nullptr);
    DespawnBody(_carPlaceholderLifecycle.get());
    // Comes last: the pool may hand the node out again, so the body, the chunk subscription and
    // the car link must be gone by then.
    PoolManager::Despawn(node());
}

// --- moving object ---

void MovingObjectActivity::Prepare(IActivityInitializer& initializer) {
    CheckInitialize();
    auto& init = dynamic_cast<IMoveObjectActivityInitializer&>(initializer);
    Parent(node(), init.Transform());
    _speed = init.Speed();
    _chunkDeactivate.reset();
    _routeChunk = init.RouteChunk();
    if (Routes::RouteChunk* c = _routeChunk.get())
        _chunkDeactivate = c->SubscribeDeactivate([this] { RouteChunk_OnDeactivate(); });
    if (auto* body = _movingObject.get()) body->Spawn();
}

void MovingObjectActivity::Execute() {
    UpdateCurrentChunk();
    if (!_running) return;
    eng::Xform& x = node().xform();
    // Works on the local position, so the object's own rotation does not affect its path.
    x.setLocalPosition(x.localPosition() + eng::Vec3{0, 0, 1} * (_speed * eng::Time::delta()));
}

void MovingObjectActivity::UpdateCurrentChunk() {
    Routes::RouteChunk* chunk = _routeChunk.get();
    if (!chunk) return;
    Routes::RouteChunk* next = NextChunk(*chunk, GamePositionRoot::Get().GetGamePosition(node()).z);
    if (!next) return;
    _chunkDeactivate.reset();
    _routeChunk = next;
    if (next->IsBuilt()) {
        node().setParent(&next->node(), true);
        _chunkDeactivate = next->SubscribeDeactivate([this] { RouteChunk_OnDeactivate(); });
    } else {
        Stop();
    }
}

void MovingObjectActivity::Stop() {
    if (!_initialized) {
        SDebug::LogError("Stop called on uninitialized MovingObjectActivity", &node());
        return;
    }
    _running = false;
    _chunkDeactivate.reset();
    DespawnBody(_movingObject.get());
    PoolManager::Despawn(node());
}

// --- turns ---

namespace CarActivities {

void LerpedTurn::Init(MovingCarActivity& activity) {
    _movingCarActivity = &activity;
}

void LerpedTurn::StartTurning(eng::Collider& trigger) {
    auto* marker = trigger.node().get<MovingCarDirectionChange>();
    // Ignoring the current trigger and any trigger met during a turn keeps the captured start pose
    // fixed until that turn ends.
    if (!marker || _turnTrigger.get() == &trigger || _turning) return;
    eng::Node* target = marker->TargetDirection();
    if (!target) return;
    const eng::Xform& own = node().xform();
    _turning = true;
    _turnTrigger = &trigger;
    _turnTarget = target;
    _turnStartPoint = own.position();
    _turnStartRotation = own.rotation();
    _turnTargetDirectionForward = target->xform().forward();
    _turnTargetRotation = target->xform().rotation();
    _vectStartToTarget = target->xform().position() - own.position();
    _distanceStartToTarget = _vectStartToTarget.magnitude();
    _dirToTarget = _vectStartToTarget.normalized();
    _turnHalfWayDirectionUp = (own.up() + target->xform().up()).normalized();
    // A target behind the car that also faces more than 90 degrees away is headed for directly.
    // Otherwise the halfway heading leans away from the target's forward: from the origin facing
    // +z, with a target at (10, 0, 10) facing +x, it is about (0.51, 0, 0.71) before normalizing,
    // some 36 degrees instead of 45.
    const float angle = eng::Quat::angle(own.rotation(), _turnTargetRotation);
    const float d = eng::Vec3::dot(own.forward(), _dirToTarget);
    if (angle > 90 && d < 0)
        _turnHalfWayDirectionForward = _dirToTarget;
    else
        _turnHalfWayDirectionForward = (_dirToTarget - _turnTargetDirectionForward * 0.2f).normalized();
    _turnHalfWayRotation = eng::Quat::lookRotation(_turnHalfWayDirectionForward, _turnHalfWayDirectionUp);
}

void LerpedTurn::Turn() {
    if (!_turning) return;
    eng::Xform& x = node().xform();
    // Progress is the distance covered along the straight line from start to target, so sideways
    // drift does not count. A target at the start point counts as reached at once.
    float p = _distanceStartToTarget > 0
                  ? eng::Vec3::dot(x.position() - _turnStartPoint, _dirToTarget) / _distanceStartToTarget
                  : 1.0f;
    if (p > 0.99f) p = 1;
    _colliderPassProgress = p;
    if (p < 0.5f)
        x.setRotation(eng::Quat::lerp(_turnStartRotation, _turnHalfWayRotation, 2 * p));
    else
        x.setRotation(eng::Quat::lerp(_turnHalfWayRotation, _turnTargetRotation, 2 * (p - 0.5f)));
    // Clearing the trigger lets the same marker start another turn later.
    if (_colliderPassProgress >= 1) {
        _turning = false;
        _turnTrigger.reset();
    }
}

void DeceleratedLerpedTurn::Turn() {
    // The base runs first because it updates the progress read here. Progress 0.25, 0.5 and 0.75
    // give factors 0.75, 0.5 and 0.75, and Execute applies them in the same frame's step.
    LerpedTurn::Turn();
    if (_turning)
        if (MovingCarActivity* car = _movingCarActivity.get())
            car->Acceleration = 1 - eng::mathf::pingPong(_colliderPassProgress, 0.5f);
}

}  // namespace CarActivities

}  // namespace NORVAK::Velmor::Level::TrackEvents
