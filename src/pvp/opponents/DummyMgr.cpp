/*
 * Simulates racers as dummies: DummyMgr keeps one per player id and passes the logic and render
 * steps on to them. A logic step runs the driver, the speed model, the current state's coroutine
 * and the driver's late step; a render step advances lane changes and timers, closes in on
 * streamed positions and places the model. The lane fields and x describe the sideways place, and
 * gamePosition.x is derived from x. Dummies must be created before InitialTrackIndex and
 * StartRunning, which work on those already in the list.
 */
#include "pvp/opponents/DummyMgr.h"

#include <algorithm>
#include <cmath>

#include "data/store/EnumNames.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quat.h"
#include "engine/math/Rng.h"
#include "engine/rt/RoomClient.h"
#include "framework/random/MathUtil.h"
#include "meta/catalogue/Characters.h"
#include "meta/models/CharacterModel.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/opponents/ai/DummyAI.h"
#include "run/character/Character.h"
#include "run/character/Hoverboard.h"
#include "run/control/PvpDirector.h"
#include "run/control/SceneInstance.h"
#include "run/rendering/CharacterRendering.h"
#include "run/routes/Route.h"
#include "run/routes/level/GamePositionRoot.h"

using NORVAK::Velmor::Level::GamePositionRoot;

namespace {
// A clock that reads 0 gives the fixed step too, so the race loops keep advancing. FPS_INTERVAL is
// in milliseconds: a value of 50 would give 0.05 s.
float tickSeconds() {
    // Without an engine (a tool stepping the dummies itself) the race's own step.
    const float dt = eng::Engine::hasCurrent() ? PvpBehaviour::Time::deltaTime() : 0.0f;
    return dt > 0.0f ? dt : static_cast<float>(PvpBehaviour::FPS_INTERVAL) / 1000.0f;
}
float laneX(int lane) {
    return static_cast<float>(NORVAK::Velmor::Routes::Route::GetTrackX(lane));
}
// The game x of lane x: the route's position of it, as the local runner stands (lane x 20, the middle
// lane, is game x 0). Lane x itself drawn as a position would put every racer a lane to the right.
float gameX(float laneSpaceX) {
    return NORVAK::Velmor::Routes::Route::GetPosition(laneSpaceX, 0.0f).x;
}
bool finite3(eng::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// Seconds from `earlier` to `later` on the service clock, across its wrap: the shorter way round.
double clockSeconds(double later, double earlier) {
    // With a wrap of W, an earlier time of W - 1 and a later one of 1 differ by 2 - W; that is
    // below -W / 2, so W is added and the result is 2 seconds.
    double d = later - earlier;
    if (d > NetDirector::kServerTimeWrap / 2.0) d -= NetDirector::kServerTimeWrap;
    if (d < -NetDirector::kServerTimeWrap / 2.0) d += NetDirector::kServerTimeWrap;
    return d;
}
}  // namespace

// ------------------------------------------------------------------------------------------ states

eng::Routine DummyState::Begin(Dummy& d) {
    (void)d;
    co_return;
}

eng::Routine DummyRunningState::Begin(Dummy& d) {
    // The first step: the race's start.
    d.runningTime = 0.0f;
    d._charSpeed.Begin();
    d.aiBegun = true;
    if (d._dummyAI) d._dummyAI->Begin();
    d.animation = "run";
    d.lastGroundedY = d.gamePosition.y;
    // Puts the racer on the start line in its own lane, whatever its position was before the
    // start.
    d.gamePosition = {gameX(d.x), 0.0f, 0.0f};
    for (;; co_yield nullptr) {
        const float dt = tickSeconds();
        d.runningTime += dt;
        // A drop goes first and moves the racer down only. A racer that is merely stopped gets
        // neither forward movement nor gravity, so one held in the air stays there until it is let
        // go.
        if (d.isDropMoving()) {
            d.MoveDrop(dt);
        } else if (!d.isStopRunning()) {
            d.MoveForward(dt);
            d.ApplyGravity(dt);
        }
        const bool finished =
            d.gamePosition.z > PVPModuleMgr::ROUTE_LEGNGTH || PVPModuleMgr::IsFinishGame(d._playerID);
        if (!finished) continue;
        // The speed model goes idle before the state changes, because the end state moves the
        // racer at a rate of its own.
        d._charSpeed.ChangeState(HCharSpeedState::Idle, 0.0f, 1);
        d._charSpeed.UpdateState(HCharSpeedState::Idle, 0, 0.0f);
        // The end state's routine takes over after this step.
        d.ChangeCharacterState(DummyStateType::PVPEnd);
        // Results are posted here for AI racers only. The flag limits that to one post per race,
        // and Initialize clears it for the next.
        if (d.isAIMode() && !d.aiFinishPosted) {
            d.aiFinishPosted = true;
            NetDirector::Rule_PostZ(d._uid, d.gamePosition.z);
            NetDirector::PostRoom_EndGame(10.0, d._playerID, d._uid);
        }
    }
}

// An ordinary function, not a coroutine: the fields are set as soon as the state is entered. They
// must be, since CheckCharacterState keeps this object and hands it out again for a later race.
eng::Routine DummyPVPEndState::Begin(Dummy& d) {
    phase_ = Phase::RunOut;
    runOut_ = eng::Rng::global().range(0.1f, 0.35f);
    elapsed_ = 0.0f;
    return Run(d);
}

eng::Routine DummyPVPEndState::Run(Dummy& d) {
    // The run-out: falling to the ground while it runs on.
    for (;; co_yield nullptr) {
        const float dt = tickSeconds();
        elapsed_ += dt;
        // Falls 500 units a second and stops at the ground. With 120 units a second forward, a
        // run-out of 0.1 to 0.35 s covers about 12 to 42 units, plus what the last tick adds.
        const float vertical = d.gamePosition.y > 0.0f ? -500.0f * dt : 0.0f;
        d.gamePosition.y = std::max(0.0f, d.gamePosition.y + vertical);
        d.gamePosition.z += 120.0f * dt;
        if (elapsed_ >= runOut_) break;
    }
    d.animation = "QingZhu_ZD";
    phase_ = Phase::Cheer;
    elapsed_ = 0.0f;
    co_yield nullptr;
    // The cheer holds the racer in place until 1.133 s have passed, counted from the elapsed_
    // reset above.
    for (;; co_yield nullptr) {
        elapsed_ += tickSeconds();
        if (elapsed_ >= 1.133f) break;
    }
    // Facing back along the track, the character's race idles of the end; when it has none left to
    // play, its own finish clip. The dummy may be gone by then: it is looked up again.
    d.characterRotation = 180.0f;
    phase_ = Phase::Idle;
    const int id = d._playerID;
    const auto finish = [id] {
        if (Dummy* dummy = DummyMgr::GetDummyByID(id))
            dummy->animation =
                "PVPComplete" + std::to_string(PVPModuleMgr::GetsexualAnim(dummy->_characterID));
    };
    // With no body there are no idles to wait for, so the finish clip is chosen at once.
    if (CharacterModel* cm = d.body())
        cm->StartIdleAnimations_RealPVP(CharacterModel::CharacterIdleTypeInRealPVP::End, finish);
    else
        finish();
    // Phase::Done is reached one logic step after the idles were started; it does not wait for
    // them to end.
    co_yield nullptr;
    phase_ = Phase::Done;
}

// ------------------------------------------------------------------------------------------- dummy

Dummy::Dummy() {
    // Room for the props that hold or drop the racer, so the first hit of a race grows no list in its
    // frame.
    stopRunningProps.reserve(4);
    dropMovingProps.reserve(4);
}

Dummy::~Dummy() {
    // The driver's colliders and subscriptions, and the speed effect, go before the node they live on.
    _dummyAI.reset();
    _charSpeed.ClearFX();
    // Undoes AttachModel: the root leaves GamePositionRoot before it is destroyed, so no offset is
    // applied to a dead node. A dummy without a model has nothing to remove.
    if (eng::Node* m = model_.get()) {
        GamePositionRoot::Get().RemoveOffsetTransform(*m);
        m->world().destroy(*m);
    }
}

// A number that has no name in the character enumeration gives "nick".
std::string Dummy::characterName() const {
    const auto name = Tovrik::Common::EnumToName(static_cast<Characters::CharacterType>(_characterID));
    return name ? std::string(*name) : std::string("nick");
}

// Serves a new dummy and a reused one alike. The identity fields are set before Initialize, which
// dresses an existing body from them. The driver is built once around this object and later only
// initialised again; DummyMgr holds dummies by unique_ptr, so their addresses stay the same as its
// list grows.
void Dummy::CreateDummy(int id, int character, int board, int outfit, const std::string& name, bool ai,
                        const std::string& uid, const std::string& boardData) {
    _playerID = id;
    _characterID = character;
    _hoverboardID = board;
    _customizedVersion = outfit;
    _nickName = name;
    _isAIMode = ai;
    _uid = uid;
    hoverboardData = boardData;
    Initialize();
    animation = "StartIdle";
    // A new dummy has no body yet and skips this; AttachModel starts the same idles once the body
    // exists.
    if (CharacterModel* cm = body_.get())
        cm->StartIdleAnimations_RealPVP(CharacterModel::CharacterIdleTypeInRealPVP::Start, {});
    if (!_dummyAI)
        _dummyAI = std::make_unique<DummyAI>(*this);
    else
        _dummyAI->Init();
}

// The level is recorded for every dummy but passed on only in AI mode, although the other dummies
// have a driver too.
void Dummy::InitAILevel(int level) {
    aiLevel = level;
    if (_dummyAI && _isAIMode) _dummyAI->InitAILevel(level);
}

// Returns the race state to its start values and keeps the model, the state objects and the
// driver.
void Dummy::Initialize() {
    _characterState = nullptr;
    SetCurrentRoutine(eng::Routine{});
    // The lane numbers, the fractional position, x and gamePosition.x all describe one place. They
    // are set together, so that the first dodge starts from where the racer is drawn.
    currentLane = trackIndexTarget = _initialTrackIndex;
    trackIndexPosition = static_cast<float>(_initialTrackIndex);
    _trackMovement = _trackMovementNext = 0;
    tween_ = Tween{};
    x = laneX(_initialTrackIndex);
    JumpHeight = jumpHeightNormal;
    verticalSpeed = 0.0f;
    isJumping = isRolling = false;
    stopRunningProps.clear();
    dropMovingProps.clear();
    stream_.reset();
    hoverboard_.reset();
    aiBegun = aiFinishPosted = false;
    gamePosition = {gameX(x), 0.0f, 0.0f};
    // A reused dummy shows the racer it now stands for.
    if (CharacterModel* cm = body_.get()) cm->InitializeCharacter(_characterID, _customizedVersion, false);
    // Init followed by End leaves the speed model stopped until the running state calls Begin.
    _charSpeed.Init(*this);
    _charSpeed.End();
}

// Creates a state on first use and keeps it for the dummy's life. It has to outlive the routine it
// started, since DummyPVPEndState::Run goes on using the object's fields between steps. Types
// other than the two handled here give null, which ChangeCharacterState ignores.
DummyState* Dummy::CheckCharacterState(DummyStateType type) {
    if (type != DummyStateType::DummyRunning && type != DummyStateType::PVPEnd) return nullptr;
    auto it = dicCharacterState.find(type);
    if (it != dicCharacterState.end()) return it->second.get();
    std::unique_ptr<DummyState> s;
    if (type == DummyStateType::DummyRunning)
        s = std::make_unique<DummyRunningState>();
    else
        s = std::make_unique<DummyPVPEndState>();
    return dicCharacterState.emplace(type, std::move(s)).first->second.get();
}

void Dummy::ChangeCharacterState(DummyStateType type) {
    DummyState* s = CheckCharacterState(type);
    if (s == nullptr) return;
    _characterState = s;
    SetCurrentRoutine(s->Begin(*this));
}

// A state can ask for a change from inside its own routine, as the running state does at the
// finish. Assigning _currentEnumerator then would destroy the coroutine while it is executing, so
// the new routine waits in nextEnumerator_ until the step has returned.
void Dummy::SetCurrentRoutine(eng::Routine routine) {
    if (steppingEnumerator_)
        nextEnumerator_ = std::move(routine);
    else
        _currentEnumerator = std::move(routine);
}

void Dummy::LogicUpdate(int fpsCount) {
    if (_dummyAI) _dummyAI->LogicUpdate(fpsCount);
    _charSpeed.LogicUpdate(fpsCount);
    if (_currentEnumerator.valid()) {
        // Clears the flag when the scope ends, also if the step throws; a flag left on would park
        // every later routine.
        struct Stepping {
            bool& on;
            explicit Stepping(bool& flag) : on(flag) { on = true; }
            ~Stepping() { on = false; }
        };
        {
            const Stepping stepping(steppingEnumerator_);
            _currentEnumerator.step();
        }
        // The new routine takes its first step at the next LogicUpdate, not in this one.
        if (nextEnumerator_) {
            _currentEnumerator = std::move(*nextEnumerator_);
            nextEnumerator_.reset();
        }
    }
    // Runs after the routine, so the driver sees the position reached in this step.
    if (_dummyAI) _dummyAI->LogicLateUpdate(fpsCount);
}

// Timers and lane changes advance first and PlaceModel comes last, so the model shows this frame's
// values.
void Dummy::RenderUpdate(float deltaTime, double now) {
    StepTween(deltaTime);
    if (stumbleLeft > 0.0f) stumbleLeft = std::max(0.0f, stumbleLeft - deltaTime);
    if (hitClipLeft_ > 0.0f) {
        hitClipLeft_ = std::max(0.0f, hitClipLeft_ - deltaTime);
        // The clamp above makes the exact comparison with 0 valid. If another move has replaced
        // the hit clip since, its animation is left alone.
        if (hitClipLeft_ == 0.0f && animation == hitClip_) animation = "run";
    }
    if (stream_ && characterState() == DummyStateType::DummyRunning) {
        // Along and above the track; sideways the lane model rules (every dodge resynchronises it).
        const eng::Vec3 target = *StreamedPositionAt(now);
        const float dy = target.y - gamePosition.y, dz = target.z - gamePosition.z;
        const float gap = std::sqrt(dy * dy + dz * dz);
        // The racer covers at most this distance per frame: a gap of 10 at 100 units a second and
        // 0.05 s gives a step of 5 and a share of 0.5. A gap of 0 takes the first branch below and
        // avoids the division. After a first sample the estimated speed is 0, so this correction
        // leaves any gap as it is.
        const float step = stream_->estimatedSpeed * std::max(0.0f, deltaTime);
        const float share = gap <= step ? 1.0f : step / gap;
        gamePosition.y += dy * share;
        gamePosition.z += dz * share;
    }
    PlaceModel();
}

// Limits the lane to 0..2 and drops any lane change in progress; height and distance are left as
// they are.
void Dummy::InitialTrackIndex(int lane) {
    _initialTrackIndex = std::clamp(lane, 0, 2);
    currentLane = trackIndexTarget = _initialTrackIndex;
    trackIndexPosition = static_cast<float>(_initialTrackIndex);
    tween_ = Tween{};
    _trackMovement = _trackMovementNext = 0;
    x = laneX(_initialTrackIndex);
    gamePosition.x = gameX(x);
}

// Starts a lane change of step lanes, taking d seconds per lane. Repeating the direction already
// under way only remembers one further step, which StepTween starts on arrival. The opposite
// direction takes over at once from the current fractional position.
void Dummy::ChangeTrackBy(int step, float d) {
    if (step == _trackMovement && step != 0) {
        _trackMovementNext = step;
        return;
    }
    tween_ = Tween{};
    _trackMovement = step;
    _trackMovementNext = 0;
    const int newLane = step + trackIndexTarget;
    // A step off the track, such as one to the right from lane 2, starts no movement and leaves
    // trackIndexTarget alone.
    if (newLane < 0 || newLane > 2) return;
    tween_.active = true;
    tween_.newLane = newLane;
    tween_.perLane = d;
    tween_.startPosition = trackIndexPosition;
    tween_.startX = x;
    tween_.targetX = laneX(newLane);
    // The difference of the two comparisons is the sign of the move: 1 to the right, -1 to the
    // left, 0 for the same lane.
    tween_.direction = static_cast<float>((newLane > trackIndexTarget) - (newLane < trackIndexTarget));
    tween_.startRotation = characterRotation;
    // Measured from the fractional position: turning back to lane 0 from 0.5 takes half of d, so
    // the sideways pace stays the same.
    tween_.duration = std::fabs(static_cast<float>(newLane) - trackIndexPosition) * d;
    trackIndexTarget = newLane;
    animation = step >= 0 ? "dodgeRight" : "dodgeLeft";
    // A change with no distance or time is completed now, and StepTween sets t to 1 without
    // dividing by the duration.
    if (tween_.duration <= 0.0f) StepTween(0.0f);
}

void Dummy::StepTween(float dt) {
    if (!tween_.active) return;
    tween_.t = tween_.duration > 0.0f ? std::min(1.0f, tween_.t + dt / tween_.duration) : 1.0f;
    const float t = tween_.t;
    trackIndexPosition = eng::mathf::lerp(tween_.startPosition, static_cast<float>(tween_.newLane), t);
    x = eng::mathf::lerp(tween_.startX, tween_.targetX, t);
    // The lean of this move is added to whatever rotation was left when it began, and that
    // remainder fades to 0 as t reaches 1.
    characterRotation = pMath::Bell(t) * tween_.direction * maxCharacterAngle +
                        eng::mathf::lerp(tween_.startRotation, 0.0f, t);
    if (t < 1.0f) return;
    tween_.active = false;
    currentLane = tween_.newLane;
    // Must be cleared before the remembered step is started: ChangeTrackBy would otherwise see the
    // same direction still under way and only remember it again.
    _trackMovement = 0;
    if (_trackMovementNext != 0) ChangeTrackBy(_trackMovementNext, tween_.perLane);
}

// x changes in the render step, so gamePosition.x follows a lane change with the next logic step
// that moves the racer.
void Dummy::MoveForward(float dt) {
    gamePosition.z += CurrentSpeed() * dt;
    gamePosition.x = gameX(x);
}

void Dummy::ApplyGravity(float dt) {
    // Resting on the ground needs both tests: a racer at height 0 with upward speed has to go on
    // and rise.
    if (gamePosition.y <= 0.0f && verticalSpeed <= 0.0f) {
        gamePosition.y = 0.0f;
        verticalSpeed = 0.0f;
        return;
    }
    // Height changes by the old speed before gravity reduces it. At speed 100, gravity 200 and a
    // 0.05 s step the racer rises 5 units and the speed becomes 90.
    gamePosition.y += verticalSpeed * dt;
    verticalSpeed -= gravity * dt;
    if (gamePosition.y > 0.0f) return;
    gamePosition.y = 0.0f;
    verticalSpeed = 0.0f;
    // Landing ends a jump. A roll under way keeps its animation until EndRoll.
    if (isJumping) {
        isJumping = false;
        lastGroundedY = 0.0f;
        if (!isRolling) animation = "run";
    }
}

// Here gravity serves as a steady speed in units per second, not as an acceleration, and
// verticalSpeed plays no part in the fall.
void Dummy::MoveDrop(float dt) {
    gamePosition.y -= gravity * dt;
    // Down (or as good as): the props that made it drop let go, and it runs on from the ground. Without
    // this a racer hit in the air fell through the track for the rest of the race.
    if (gamePosition.y < 0.81f) {
        // A racer let go at 0.5 keeps that height, and ApplyGravity brings it down the rest of the
        // way.
        gamePosition.y = std::max(0.0f, gamePosition.y);
        verticalSpeed = 0.0f;
        dropMovingProps.clear();
    }
}

void Dummy::Jump() {
    isJumping = true;
    // The take-off speed that peaks at JumpHeight: height 20 and gravity 200 give the root of
    // 8000, about 89.4, and 89.4 squared over 400 is 20 again.
    verticalSpeed = std::sqrt(2.0f * JumpHeight * gravity);
    // Lifted slightly so that tests for y above 0 count the racer as airborne at once; a Roll that
    // comes before the next gravity step then pushes it down.
    if (gamePosition.y <= 0.0f) gamePosition.y = 0.001f;
    animation = "jump";
}

void Dummy::Roll() {
    isRolling = true;
    // A roll in the air brings the racer down at once.
    if (gamePosition.y > 0.0f) verticalSpeed = -std::sqrt(2.0f * JumpHeight * gravity);
    animation = "roll";
}

void Dummy::EndRoll() {
    isRolling = false;
    if (!isJumping) animation = "run";
}

// Replays one operation on this dummy. Each call is recorded and counted, including those that
// move nothing, such as Run and the hoverboard operations.
void Dummy::ChangeAniState(LogicalOperationType op) {
    const float s = CurrentSpeed();
    // Seconds per lane for a dodge: 0.2 at speed 100, and 1 at speed 20 or below. The lower bound
    // also avoids a division by 0 while the racer stands still.
    const float d = 20.0f / std::max(s, 20.0f);
    lastAniState = op;
    ++replayedOperations;
    switch (op) {
        case LogicalOperationType::None:
        case LogicalOperationType::Run:
        case LogicalOperationType::OnHoverboard:
        case LogicalOperationType::DisHoverboard:
            return;
        case LogicalOperationType::DodgeLeft:
            ChangeTrackBy(-1, d);
            return;
        case LogicalOperationType::DodgeRight:
            ChangeTrackBy(+1, d);
            return;
        case LogicalOperationType::Jump:
            Jump();
            return;
        case LogicalOperationType::Roll:
            Roll();
            return;
        case LogicalOperationType::EndRoll:
            EndRoll();
            return;
        case LogicalOperationType::Landing:
            if (!isRolling) animation = "run";
            return;
        case LogicalOperationType::Stumble:
        case LogicalOperationType::StumbleMix:
        case LogicalOperationType::StumbleLeftSide:
        case LogicalOperationType::StumbleLeftCorner:
        case LogicalOperationType::StumbleRightSide:
        case LogicalOperationType::StumbleRightCorner:
        case LogicalOperationType::HitMid:
        case LogicalOperationType::HitUpper:
            // The operation's name becomes the animation, which ClipOf later turns into a clip;
            // stumbleLeft is counted down by RenderUpdate.
            animation = LogicalOperationName(op);
            stumbleLeft = kStumbleSeconds;
            return;
    }
}

void Dummy::InitPhotonModule(int viewId, int ownId) {
    netPlayerBehavior = NetView{viewId, ownId, {}};
    eng::Log::info("name:Dummy" + std::to_string(_playerID) + " ViewId:" + std::to_string(viewId) +
                   "  OwnId:" + std::to_string(ownId));
}

// Takes one position sample of a remote racer. False means it was refused and nothing changed. An
// accepted sample replaces the last one; when the racer is close, RenderUpdate closes the gap over
// the next frames, and when it is far off, it is moved here at once.
bool Dummy::TakeStreamedPosition(eng::Vec3 position, double sentAt, float forwardSpeed, double now,
                                 double roundTrip) {
    // Comes before the limits below, because a NaN compares false with everything and would pass
    // them.
    if (!finite3(position) || !std::isfinite(sentAt) || !std::isfinite(forwardSpeed) ||
        !std::isfinite(roundTrip))
        return false;
    if (std::fabs(position.x) > kMostStreamedCoordinate || std::fabs(position.y) > kMostStreamedCoordinate ||
        std::fabs(position.z) > kMostStreamedCoordinate || std::fabs(forwardSpeed) > kMostStreamedSpeed)
        return false;
    // A late or repeated sample is dropped, so the racer is not pulled back to an older place. The
    // comparison holds across the clock's wrap.
    if (stream_ && clockSeconds(sentAt, stream_->sentAt) <= 0.0) return false;
    float estimated = 0.0f;
    if (stream_) {
        // Assumes one send interval between samples: 12 units apart at a rate of 10 a second would
        // mean 120 units a second. It must be worked out before stream_ is overwritten below.
        estimated = eng::Vec3::distance(position, stream_->position) *
                    static_cast<float>(rt::RoomClient::kDefaultSerializationRate);
    }
    stream_ =
        StreamSample{position, sentAt, std::max(0.0f, forwardSpeed), std::max(0.0, roundTrip), estimated};
    const eng::Vec3 target = *StreamedPositionAt(now);
    if (eng::Vec3::distance(target, gamePosition) > kTeleportDistance) {
        // There at once, sideways on the lane nearest the racer, with no lane change left running.
        const float laneWidth = laneX(1) - laneX(0);
        // Goes back from game x to lane x by removing the offset that gameX adds. With lanes at 0,
        // 20 and 40 and an offset of -20, a target at 7 becomes 27, and 27 / 20 rounds to lane 1.
        const float laneSpaceX = target.x - gameX(0.0f);
        const int lane = std::clamp(static_cast<int>(std::lround((laneSpaceX - laneX(0)) / laneWidth)), 0, 2);
        currentLane = trackIndexTarget = lane;
        trackIndexPosition = static_cast<float>(lane);
        if (tween_.active) characterRotation = 0.0f;  // the lean of a lane change cut short
        tween_ = Tween{};
        _trackMovement = _trackMovementNext = 0;
        x = laneX(lane);
        gamePosition = {gameX(x), target.y, target.z};
    }
    return true;
}

// Extends the last sample along the track; x and y stay as sent. The age is limited to
// 0..kMaxExtrapolationSeconds and the round trip is added after that. A sample 0.2 s old with a
// round trip of 0.1 s and speed 100 is moved 30 units ahead, if the limit is not below 0.2.
std::optional<eng::Vec3> Dummy::StreamedPositionAt(double now) const {
    if (!stream_) return std::nullopt;
    const double ahead =
        std::clamp(clockSeconds(now, stream_->sentAt), 0.0, kMaxExtrapolationSeconds) + stream_->roundTrip;
    eng::Vec3 p = stream_->position;
    p.z += stream_->forwardSpeed * static_cast<float>(ahead);
    return p;
}

eng::Node* Dummy::model() const {
    return model_.get();
}

// Builds the scene objects once; for a reused dummy this returns at once, as Initialize has
// already dressed the body again. The root and the driver's colliders are set up even when the
// template is missing, and the dummy then races without a body.
void Dummy::AttachModel(eng::Node& parent) {
    if (model_) return;
    eng::Node& root = parent.world().create("Dummy" + std::to_string(_playerID), &parent);
    model_ = &root;
    GamePositionRoot::Get().AddOffsetTransform(root);
    if (_dummyAI) _dummyAI->AttachColliders(root);
    auto tpl = eng::Resources::exists("Prefabs/Characters/RunnerModel", ".node.json")
                   ? eng::Resources::loadTemplate("Prefabs/Characters/RunnerModel")
                   : nullptr;
    eng::Node* body = tpl ? &root.world().clone(*tpl, &root) : nullptr;
    if (body == nullptr) return;
    body->xform().setLocalPosition(eng::Vec3::zero());
    CharacterModel* cm = body->get<CharacterModel>();
    if (cm == nullptr) cm = &body->add<CharacterModel>();
    cm->InitializeCharacter(_characterID, _customizedVersion, false);
    body_ = cm;
    // The effect objects of the runner's templates, all hidden until the racer's list is known.
    effectSkills_ = std::make_unique<CharacterEffectSkills>();
    // The effect lists are copied from the local runner's rendering and have to be in place before
    // Initialize. Without a local runner they stay as created.
    if (const auto* own = NORVAK::Velmor::Characters::Character::Instance())
        if (const auto* rendering = own->Rendering()) {
            effectSkills_->effectsSkillList = rendering->effectsSkillList;
            effectSkills_->effectsSkillUIList = rendering->effectsSkillUIList;
        }
    effectSkills_->Initialize(*cm, false);
    if (eng::ClipPlayer* clips = cm->CharacterAnimation()) {
        using NORVAK::Velmor::Characters::CharacterRendering;
        for (CharacterRendering::ClipList& list : CharacterRendering::ReadOnFootClipLists()) {
            for (const auto& clip : list.second)
                if (clip && !clips->has(clip->name())) clips->addClip(clip, clip->name());
            // The first clip of each list is the one ClipOf gives for that list's name.
            if (list.second.front()) clipOfList_.emplace_back(list.first, list.second.front()->name());
        }
    }
    // Waiting for the start: the character's race idles of the start.
    cm->StartIdleAnimations_RealPVP(CharacterModel::CharacterIdleTypeInRealPVP::Start, {});
    PlaceModel();
}

// Has no effect until AttachModel has created a body, so it must be called after that.
void Dummy::ResetEffectSkill(const std::vector<int>& listEffect) {
    if (effectSkills_ && body_) effectSkills_->ResetEffectSkill(&listEffect);
}

// Without a local runner there is nobody to overlap, and the body stays shown.
void Dummy::PlaceModel() {
    const NORVAK::Velmor::Characters::Character* own = NORVAK::Velmor::Characters::Character::Instance();
    PlaceModel(own != nullptr ? std::optional<eng::Vec3>(own->GamePosition()) : std::nullopt);
}

// Compares x and z alone: a racer jumping above the runner still counts as standing in it.
bool Dummy::StandsInRunner(eng::Vec3 racer, eng::Vec3 runner) {
    return std::fabs(racer.x - runner.x) < kBodyWidth && std::fabs(racer.z - runner.z) < kBodyDepth;
}

bool Dummy::bodyShown() const {
    const CharacterModel* cm = body_.get();
    return cm != nullptr && cm->node().isActiveSelf();
}

void Dummy::PlaceModel(std::optional<eng::Vec3> runner) {
    eng::Node* m = model_.get();
    if (m == nullptr) return;
    m->xform().setPosition(GamePositionRoot::Get().GetWorldPosition(gamePosition));
    m->xform().setLocalRotation(eng::Quat::euler(0.0f, characterRotation, 0.0f));
    CharacterModel* cm = body_.get();
    if (cm != nullptr) {
        // The body is hidden while it overlaps the local runner. Only the body node is switched;
        // the root, which was given to the driver for its colliders, stays active.
        const bool shown = !(runner.has_value() && StandsInRunner(gamePosition, *runner));
        if (cm->node().isActiveSelf() != shown) cm->node().activate(shown);
    }
    eng::ClipPlayer* clips = cm != nullptr ? cm->CharacterAnimation() : nullptr;
    if (clips == nullptr || animation == shownAnimation_) return;
    // Recorded even when no clip is found, so an unknown name is looked up once and the clip
    // already playing continues.
    shownAnimation_ = animation;
    if (const std::string& clip = ClipOf(animation); !clip.empty()) clips->crossFade(clip, 0.2f);
}

// Shows a hit animation and lets RenderUpdate return to "run" after the given seconds. A negative
// time means the clip's own length, or kStumbleSeconds when the clip is not there. With 0 no
// countdown runs, and the animation stays until something else changes it. Passing "run" cancels a
// hit.
void Dummy::PlayHitClip(const std::string& clipList, float seconds) {
    animation = clipList;
    shownAnimation_.clear();  // a second hit starts the clip again
    hitClip_.clear();
    hitClipLeft_ = 0.0f;
    if (clipList == "run") return;
    if (seconds < 0.0f) {
        const CharacterModel* cm = body_.get();
        const eng::ClipPlayer* clips = cm != nullptr ? cm->CharacterAnimation() : nullptr;
        const eng::ClipState* s = clips != nullptr ? clips->state(ClipOf(clipList)) : nullptr;
        seconds = s != nullptr ? s->length() : kStumbleSeconds;
    }
    hitClip_ = clipList;
    hitClipLeft_ = seconds;
}

// Finds the clip for an animation name: "DodgeLeft" matches a list called "dodgeLeft", and a name
// that matches no list may still be a clip of its own. An empty result means there is none. The
// reference may be to the argument itself, so it must not outlive the name passed in.
const std::string& Dummy::ClipOf(const std::string& name) const {
    static const std::string none;
    if (name.empty()) return none;
    // The operations and the AI name their moves as the table names its lists, bar the first letter.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const auto& [list, clip] : clipOfList_)
        if (list.size() == name.size() && list[0] == lower(name[0]) &&
            std::equal(list.begin() + 1, list.end(), name.begin() + 1))
            return clip;
    const CharacterModel* cm = body_.get();
    const eng::ClipPlayer* clips = cm != nullptr ? cm->CharacterAnimation() : nullptr;
    return clips != nullptr && clips->has(name) ? name : none;
}

// ----------------------------------------------------------------------------------------- manager

DummyMgr::DummyMgr() = default;
DummyMgr::~DummyMgr() {
    // An instance that has since been replaced by another must not clear the newer one's pointer.
    if (_instance == this) _instance = nullptr;
}

void DummyMgr::awake() {
    _instance = this;
}

void DummyMgr::onDestroy() {
    // Runs ~Dummy for each racer, which takes its node out of the scene, before the base class is
    // torn down.
    dicDummys.clear();
    PvpBehaviour::onDestroy();
    if (_instance == this) _instance = nullptr;
}

// Prefers the scene's manager. The fallback has no node, so CreateDummy attaches no model to what
// it keeps, and its dummies are not carried over when a scene manager appears.
DummyMgr& DummyMgr::Instance() {
    if (DummyMgr* m = FindSceneInstance(_instance)) return *m;
    // No race scene: the dummies are kept without models.
    static DummyMgr detached;
    return detached;
}

void DummyMgr::LogicUpdate(int fpsCount) {
    for (auto& [id, d] : dicDummys) d->LogicUpdate(fpsCount);
}

void DummyMgr::RenderUpdate(float deltaTime) {
    // Read once, so that all dummies are placed for the same moment.
    const double now = NetDirector::ServerTime();
    for (auto& [id, d] : dicDummys) d->RenderUpdate(deltaTime, now);
}

void DummyMgr::StepDummies(int fpsCount) {
    Instance().LogicUpdate(fpsCount);
}

void DummyMgr::RenderDummies(float deltaTime, double now) {
    for (auto& [id, d] : Instance().dicDummys) d->RenderUpdate(deltaTime, now);
}

// The effect list is only stored here; showing it takes a separate call to ResetEffectSkill.
Dummy& DummyMgr::CreateDummy(int playerID, const RealPvpRankPlayer& p, bool isAIMode) {
    Dummy& d = CreateDummy(playerID, p.role, p.skids, p.theme, p.nickName, isAIMode, p.uid, p.hoverboardData);
    d.EffectList = p.EffectList;
    return d;
}

// An id already in the list has its dummy set up again, so an id has one entry and earlier
// pointers to that dummy stay valid.
Dummy& DummyMgr::CreateDummy(int playerID, int characterID, int hoverboardID, int customizedVersion,
                             const std::string& name, bool isAIMode, const std::string& uid,
                             const std::string& hoverboardData) {
    DummyMgr& m = Instance();
    Dummy* d = GetDummyByID(playerID);
    if (d == nullptr) {
        m.dicDummys.emplace_back(playerID, std::make_unique<Dummy>());
        d = m.dicDummys.back().second.get();
    }
    d->CreateDummy(playerID, characterID, hoverboardID, customizedVersion, name, isAIMode, uid,
                   hoverboardData);
    if (m.hasNode()) d->AttachModel(m.node());
    return *d;
}

Dummy* DummyMgr::GetDummyByID(int playerID) {
    for (const auto& [id, d] : Instance().dicDummys)
        if (id == playerID) return d.get();
    return nullptr;
}

// Gives the first dummy with this uid in order of creation, or null.
Dummy* DummyMgr::GetDummyByUID(const std::string& uid) {
    for (const auto& [id, d] : Instance().dicDummys)
        if (d->_uid == uid) return d.get();
    return nullptr;
}

// Destroys the dummies and their models. Pointers from the lookups are dead afterwards, and a call
// from inside a dummy's own update would destroy the object being updated.
void DummyMgr::ClearDummy() {
    Instance().dicDummys.clear();
}

void DummyMgr::InitialTrackIndex() {
    const PvpDirector* director = PvpDirector::Shared();
    const bool onePlayer = director != nullptr && director->roomType() == NetDirectorTypes::tRoomType::KP1;
    // Counts the dummies in list order. In a KP1 room the lane depends on this count alone; in
    // other rooms the player's index in the director's list is passed as well.
    int i = 0;
    for (auto& [id, d] : Instance().dicDummys) {
        d->InitialTrackIndex(StartingLane(onePlayer, i, onePlayer ? 0 : NetDirector::PlayerIndexAtList(id)));
        ++i;
    }
}

void DummyMgr::StartKaiChang() {
    for (auto& [id, d] : Instance().dicDummys) {
        // The idles are stopped first; the clip for the new animation is started by the next
        // PlaceModel.
        if (CharacterModel* cm = d->body()) cm->StopIdleAnimations_RealPVP();
        d->animation = "KaiChang";
    }
}

void DummyMgr::StartRunning() {
    // The running routine is only installed here; the reset to the start line happens in its first
    // logic step.
    for (auto& [id, d] : Instance().dicDummys) d->ChangeCharacterState(DummyStateType::DummyRunning);
}

void DummyMgr::OnHoverboard() {
    // One board is read once and given to every dummy.
    const int board = static_cast<int>(Hoverboard::GetCurrentActiveHoverboard());
    for (auto& [id, d] : Instance().dicDummys) d->OnHoverboard(board);
}

// The closest racer strictly ahead of localZ, or null: with racers at 90, 120 and 150 and localZ
// at 100 it is the one at 120. Of two at the same distance the earlier in the list wins.
Dummy* DummyMgr::GetNearestFrontDummy(float localZ) {
    Dummy* best = nullptr;
    for (const auto& [id, d] : Instance().dicDummys)
        if (d->gamePosition.z > localZ && (best == nullptr || d->gamePosition.z < best->gamePosition.z))
            best = d.get();
    return best;
}

// The leader of all dummies, provided it is past the start line and ahead of localZ: with the same
// three racers, 100 gives the one at 150 and 160 gives null.
Dummy* DummyMgr::GetFrontestDummy(float localZ) {
    Dummy* best = nullptr;
    for (const auto& [id, d] : Instance().dicDummys)
        if (d->gamePosition.z > 0.0f && (best == nullptr || d->gamePosition.z > best->gamePosition.z))
            best = d.get();
    return best != nullptr && localZ < best->gamePosition.z ? best : nullptr;
}
