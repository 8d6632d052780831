/*
 * Flies the runner in one routine: take-off, a climb called the fly-ahead, level flight, then a
 * return to the running state. The landing position is chosen first and the flight time is worked
 * back from it, so both loops only compare elapsed time with a duration. Turbo requests raise a
 * flag that the level-flight loop picks up, which plans a new landing. Take-off holds a position
 * lock, pauses the modifiers and switches collisions off; landing and AbandonFlight each undo
 * this, and isActive tells whether there is anything to undo.
 */
#include "run/character/states/JetpackState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Colliders.h"
#include "framework/values/SmoothDamp.h"
#include "framework/values/pTween.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "run/character/Character.h"
#include "run/character/RovurirediZtate.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/character/states/PogoStickState.h"
#include "run/character/states/RunningState.h"
#include "run/control/CharacterCamera.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "run/pickups/coins/Coin.h"
#include "run/pickups/coins/CoinLayouts.h"
#include "run/rendering/CharacterRendering.h"
#include "run/routes/Route.h"
#include "run/routes/RouteManager.h"
#include "run/routes/builders/DefaultRouteBuilder.h"
#include "run/routes/level/GamePositionRoot.h"

using NORVAK::Velmor::Cameras::CharacterCamera;
using NORVAK::Velmor::Level::GamePositionRoot;
using NORVAK::Velmor::Routes::Route;
using NORVAK::Velmor::Routes::RouteManager;
using NORVAK::Velmor::Routes::Builders::DefaultRouteBuilder;

namespace {

bool IsHeadstartType(PowerupType t) {
    return t == PowerupType::headstart || t == PowerupType::turboHeadstart1 ||
           t == PowerupType::turboHeadstart2;
}

// The builder that lays the runner's route, when it is one that can lay a landing section. A flight
// over any other route (a race route) still lands at a chunk boundary, on whatever track is there.
DefaultRouteBuilder* LandingBuilder() {
    if (!RouteManager::IsInstantiated()) return nullptr;
    Route* route = RouteManager::Instance().CharacterRoute();
    return route != nullptr ? dynamic_cast<DefaultRouteBuilder*>(&route->Builder()) : nullptr;
}

float CameraAspect(const CharacterCamera* cam) {
    // Callers divide by the aspect, so a missing camera or a zero value gives 1.
    const float a = cam != nullptr ? cam->camera.aspect() : 1.0f;
    return a > 0.0f ? a : 1.0f;
}

// The extra view a speed board on the runner adds to the running view.
float SpeedBoardFov(const Game& game) {
    const Character* runner = game.GetCharacter();
    const RovurirediZtate* board = runner != nullptr ? runner->BoardState() : nullptr;
    if (board == nullptr || !board->isActive()) return 0.0f;
    // The high-speed test comes first, so a board that answers yes to both tests gets
    // HighSpeedFOV.
    if (board->IsHighSpeedBoard()) return game.HighSpeedFOV();
    if (board->IsSpeedBoard()) return game.SpeedFOV();
    return 0.0f;
}

float RunningFov() {
    const RunningState* r = RunningState::Instance();
    return r != nullptr ? r->cameraFOV : 60.0f;
}

}  // namespace

JetpackState::JetpackState() {
    _cameraData._cameraDataMode =
        NORVAK::Velmor::Cameras::CameraDataMode::CameraUpdateEnabled_DoNotUseMyCameraData;
    // Room for the handlers of the coin curves a laid track keeps awake: each registers at its first
    // wake, so a fresh run's first frames would otherwise grow the list a block at a time.
    _startHandlers.reserve(kStartHandlerRoom);
}

JetpackState::~JetpackState() {
    if (instance_ == this) instance_ = nullptr;
}

void JetpackState::awake() {
    CharacterState::awake();
    // The first state to wake keeps the place; a later one does not replace it.
    if (instance_ == nullptr) instance_ = this;
    SubscribeStageMenu();
    _revived = Game::OnGameRevived().subscribeScoped([this] { AbandonFlight(); });
    FindCeilingBurst();
    PrepareEndOfFlightPickups();
}

void JetpackState::onDestroy() {
    PvpBehaviour::onDestroy();
    if (instance_ == this) instance_ = nullptr;
}

// The controller may wake after its states (they are made first): whichever step finds it first
// subscribes.
void JetpackState::SubscribeStageMenu() {
    // Begin calls this again at each take-off, and the flag keeps the menu handler from being
    // subscribed twice.
    if (_stageMenuSubscribed) return;
    if (Game* g = Game::Instance()) {
        _stageMenu = g->OnStageMenuSequence.subscribeScoped([this] { HandleOnStageMenuSequence(); });
        _stageMenuSubscribed = true;
    }
}

void JetpackState::FindCeilingBurst() {
    // Searches again at each take-off until the emitter is found, since the runner may not exist
    // when this state wakes.
    if (_ceilingBrickExpolsion) return;
    if (Character* c = Character::Instance())
        if (eng::Node* puff = c->node().findChild("turboHeadstartPuff"))
            _ceilingBrickExpolsion = puff->get<eng::ParticleEmitter>();
}

// ---- turbo ----------------------------------------------------------------------------------------

void JetpackState::ActivateLongHeadstart() {
    // Requests are refused once the flight has passed its last turbo point. Before that they add
    // up: two requests during the climb reach the flight loop as one call with level 2.
    if (_deactivateTurboHeadstart) return;
    ++TurboHeadstart;
    _activateTurboHeadstart = true;
}

void JetpackState::ResetTurboHeadstart() {
    _canActivateLongHeadstart = false;
    // Landing leaves this flag set, and while it is set ActivateLongHeadstart ignores every
    // request, so it has to be cleared before turbo can be used again.
    _deactivateTurboHeadstart = false;
    _activateTurboHeadstart = false;
    TurboHeadstart = 0;
}

float JetpackState::FlyHeightForLevel(int level) const {
    if (level >= 2) return _turboHeadstart2FlyHeight;
    if (level == 1) return _turboHeadstart1FlyHeight;
    return flyHeight;
}

// Time left and maximum are set together, so a share worked out from the two starts again at 1.
void JetpackState::UpdatePowerupTimeLeft(float newTimeLeft) {
    if (_powerup) _powerup->timeLeft = newTimeLeft;
    _powerupTimeLeftMax = newTimeLeft;
}

// The result is the elapsed share: 0 at the start and 1 when the phase is over. With a duration of
// 2 and 0.5 seconds gone it is 0.25. A duration of zero or less gives 1, which ends the phase at
// once instead of dividing by zero.
float JetpackState::GetRatioRemainingForFlyAhead() const {
    if (!(flyAheadDuration > 0.0f)) return 1.0f;
    return (PvpBehaviour::Time::time() - _startTime) / flyAheadDuration;
}

// Elapsed share of the level flight, counted like the one above. UpdateHeadstart sets both
// _startTime and the duration anew, which takes the share back to 0.
float JetpackState::GetRatioRemainingForFlying() const {
    if (!(_jetpackDurationExtended > 0.0f)) return 1.0f;
    return (PvpBehaviour::Time::time() - _startTime) / _jetpackDurationExtended;
}

// A position on a boundary stays where it is: 2.3 chunk lengths become 3, exactly 2 stay 2.
int JetpackState::RoundUpToChunk(float z) {
    return static_cast<int>(std::ceil(z / static_cast<float>(ChunkLength))) * ChunkLength;
}

// Moves the planned end back by half the section's least length, so that the section lies around
// that point. With a planned end of 1000 and a length of 180 the adjusted end is 910. A
// lastSectionMinEndZ of 950 lies beyond that and is returned as it is, without rounding; one of
// 900 does not, so 910 is rounded up to a chunk boundary.
int JetpackState::PlanLandingTarget(float plannedEndZ, int landingSectionLengthMin, int lastSectionMinEndZ) {
    const float adjusted = plannedEndZ - static_cast<float>(landingSectionLengthMin / 2);
    if (static_cast<float>(lastSectionMinEndZ) > adjusted) return lastSectionMinEndZ;
    return RoundUpToChunk(adjusted);
}

// ---- start handlers -------------------------------------------------------------------------------

void JetpackState::RegisterStartHandler(std::function<void(bool)> handler, const eng::Object* owner) {
    // Calling an empty std::function throws, so one is never stored.
    if (!handler) return;
    StartHandler h;
    h.handler = std::move(handler);
    // Kept apart from the reference because a destroyed owner also reads as null: without the
    // flag, a handler registered without an owner would look the same as one whose owner is gone.
    h.owned = owner != nullptr;
    if (owner != nullptr) h.owner = eng::Ref<const eng::Object>(owner);
    _startHandlers.push_back(std::move(h));
}

void JetpackState::NotifyStart(bool isHeadStart) {
    OnStart.invoke(isHeadStart);
    // Handlers of destroyed owners go first, so the list does not grow with every chunk ever made.
    std::erase_if(_startHandlers, [](const StartHandler& h) { return h.owned && h.owner.get() == nullptr; });
    // A handler may register another: only those present when the notification began are called.
    const std::size_t n = _startHandlers.size();
    // The size is tested again at each turn in case a handler shortens the list.
    for (std::size_t i = 0; i < n && i < _startHandlers.size(); ++i) {
        // An owner can also be destroyed by a handler called earlier in this same pass.
        if (_startHandlers[i].owned && _startHandlers[i].owner.get() == nullptr) continue;
        // Called through a copy: a handler that registers another may make the vector reallocate,
        // which would destroy the function while it runs.
        std::function<void(bool)> h = _startHandlers[i].handler;
        h(isHeadStart);
    }
}

// ---- field of view --------------------------------------------------------------------------------

void JetpackState::TweenFieldOfView(float endFov, bool landing) {
    CharacterCamera* cam = CharacterCamera::Instance();
    if (cam == nullptr || !node().isActiveInTree()) return;
    // Only one tween may write the field of view, so the one still running under this name is
    // stopped first.
    stopRoutines("FieldOfView");
    // The tween runs on over later frames, so it holds references it can test rather than plain
    // pointers.
    eng::Ref<CharacterCamera> camRef(cam);
    eng::Ref<JetpackState> self(this);
    const float aspect = CameraAspect(cam);
    startRoutine(pTween::To(trasitionTime, cam->camera.fieldOfView, endFov,
                            [camRef, self, landing, aspect](float v) {
                                CharacterCamera* c = camRef.get();
                                if (c == nullptr) return;
                                const Game* g = Game::Instance();
                                const CharacterState* s = g != nullptr ? g->GetCharacterState() : nullptr;
                                // Any other state than running or flying takes the plain running view.
                                if (landing && s != RunningState::Instance() && s != self.get())
                                    c->camera.fieldOfView = RunningFov() / aspect;
                                else
                                    c->camera.fieldOfView = v;
                            }),
                 "FieldOfView");
}

// The highest turbo level reached decides, then the plain head start. A jetpack flight gets 0, and
// Begin then leaves the speed alone.
float JetpackState::LandingBoostFraction() const {
    PlayerInfoPowerups& p = PlayerInfo::Instance().Powerups();
    if (TurboHeadstart >= 2) return p.GetPowerupLandSpeed(PowerupType::turboHeadstart2);
    if (TurboHeadstart == 1) return p.GetPowerupLandSpeed(PowerupType::turboHeadstart1);
    if (IsHeadStart) return p.GetPowerupLandSpeed(PowerupType::headstart);
    return 0.0f;
}

// ---- the flight -----------------------------------------------------------------------------------

eng::Routine JetpackState::Begin() {
    Game* game = Game::Instance();
    Character* c = Character::Instance();
    // Leaves before the lock is taken or anything is switched off, so there is nothing to undo.
    if (game == nullptr || c == nullptr) co_return;
    const eng::Vec3 up = eng::Vec3::up();

    // Take-off.
    GamePositionRoot::Get().AddLock(*this);
    // Set together with the lock, since AbandonFlight releases the lock only while this is true.
    isActive = true;
    if (auto* rendering = c->Rendering()) rendering->ResetTeleportFx();
    c->IsGrounded.Value(false);

    const PowerupType type = powerupType;
    GameStats* stats = GameStats::Instance();
    // Head starts do not count as picked-up power-ups.
    if (!IsHeadstartType(type)) stats->set_pickedUpPowerups(stats->pickedUpPowerups() + 1);
    _powerup = stats->TriggerPowerup(type);

    NotifyStart(IsHeadStart);

    if (CharacterModifierCollection* m = game->Modifiers()) m->PauseInJetpackMode();
    c->StopStumble();
    if (PogoStickState* pogo = PogoStickState::Instance(); pogo != nullptr && pogo->isActive) {
        // Ends a pogo-stick flight that this one interrupts. The flag goes down before OnStop, so
        // its listeners already find the flight over.
        pogo->isActive = false;
        pogo->OnStop.invoke();
    }
    CoinLineManager::Instance().ClearTopLevelLines();
    FindCeilingBurst();
    SubscribeStageMenu();

    CharacterCamera* cam = CharacterCamera::Instance();
    const eng::Vec3 runnerWorld = c->TransformPosition();
    const eng::Vec3 camStart = cam != nullptr ? cam->Position() : runnerWorld;
    eng::Vec3 startOffset = camStart - runnerWorld;
    // Only the sideways and height parts are kept; the depth part is blended in from 0 to that of
    // cameraOffset during the climb.
    startOffset.z = 0.0f;
    const RunningState* running = RunningState::Instance();
    const float startAim = running != nullptr ? running->cameraAimOffset : cameraAimOffset;
    const float startHeight = runnerWorld.y;

    // Both loops set the runner's position directly, so the movement capsule stays off until
    // landing. The trigger comes back earlier, when level flight begins.
    if (eng::CapsuleMover* cc = c->CharacterController()) cc->setEnabled(false);
    if (eng::CapsuleCollider* t = c->CharacterTrigger()) t->setEnabled(false);

    SmoothDampFloat camX(camStart.x, smoothCameraXDuration);
    _newflyHeight = c->GamePosition().y;

    PlayerInfoPowerups& table = PlayerInfo::Instance().Powerups();
    float S = 0.0f;
    float F = 0.0f;
    if (IsHeadStart) {
        const float D = table.GetPowerupDuration(type);
        S = table.GetPowerupSpeed(type);
        OnActivateTurboHeadstart.invoke();
        // Without a speed in the table the head start flies at the level speed times speedup, and
        // at least at 1, so the divisions by S below are valid.
        if (!(S > 0.0f)) S = std::max(game->CurrentLevelSpeed() * speedup, 1.0f);
        _headStartSpeed = S;
        // The table's duration covers the climb too, so the climb is taken off here. With D 5, a
        // fly-ahead of 1 and S 100 this leaves 400 units and F is 4 seconds; adding the 100 units
        // of climb below gives D times S again.
        _headStartDistance = (D - flyAheadDuration) * S;
        F = _headStartDistance / S;
        TweenFieldOfView((RunningFov() + megaHeadstartFOV) / std::clamp(CameraAspect(cam), 0.56f, 1.78f),
                         false);
    } else {
        // For a jetpack the record's time counts as level flight alone, and the climb comes on top
        // of it. Without a record only the climb is planned.
        F = _powerup ? _powerup->timeLeft : 0.0f;
        S = game->CurrentLevelSpeed() * speedup;
        // A standing runner still flies: at least one unit a second, so the flight has an end.
        if (!(S > 0.0f)) S = 1.0f;
    }
    _jetpackSpeed = S;
    _flyAheadDistance = S * flyAheadDuration;

    // Where to land: on a chunk boundary where the builder lays the landing section.
    const float z0 = c->GamePosition().z;
    // From z0 100 at speed 200, with a fly-ahead of 1 second and 4 seconds of flight, the planned
    // end is 100 + 200 + 800 = 1100.
    const float plannedEnd = z0 + _flyAheadDistance + S * F;
    int target = 0;
    if (DefaultRouteBuilder* builder = LandingBuilder()) {
        const int lengthMin =
            builder->JetpackEndSection() != nullptr ? builder->JetpackEndSection()->LengthMin() : 0;
        target = PlanLandingTarget(plannedEnd, lengthMin, builder->GetLastSectionMinEndGamePosition());
        builder->EnqueueJetpackEndSection(target);
    } else {
        target = RoundUpToChunk(plannedEnd);
    }
    // The two start out equal, but a turbo head start later moves only the landing position.
    _targetGamePositionZ = target;
    _landingGamePositionZ = target;
    PlacePickups(static_cast<float>(target));

    // Land a little before the section, more so the faster the runner went.
    const float correctedDistance =
        static_cast<float>(target) - z0 - stopBeforeLandingChunkDistance * c->CurrentSpeedNormalized();
    // Time from take-off to landing, climb included, as both phases fly at S. With a target of
    // 1200, z0 100, a stop distance of 50 and a normalized speed of 0.5 the distance is 1075; at S
    // 215 that takes 5 seconds, and a fly-ahead of 1 leaves 4 for level flight.
    const float C = correctedDistance / S;
    _jetpackDurationExtended = C - flyAheadDuration;
    if (!IsHeadStart)
        SpawnCoins(runnerWorld.z + _flyAheadDistance + coinOffset, _jetpackDurationExtended * S - coinOffset,
                   flyHeight);

    _startTime = PvpBehaviour::Time::time();
    c->SetCurrentSpeed(S);
    // Rounding the target changed the flight's length, so the record gets the corrected time and
    // runs out with the flight.
    if (!IsHeadStart) UpdatePowerupTimeLeft(C);

    const eng::Vec3 flyStartPosition = cam != nullptr ? cam->Position() : camStart;
    const eng::Vec3 flyStartTarget = cam != nullptr ? cam->Target() : camStart;
    OnFlyAheadStart.invoke();
    bool burstPlayed = false;

    // Fly-ahead: rise to flight height while the camera swings into place.
    for (;;) {
        // The controller, runner and camera are fetched again at each step, because any of them
        // may have gone while the routine was suspended.
        game = Game::Instance();
        c = Character::Instance();
        cam = CharacterCamera::Instance();
        if (game == nullptr || c == nullptr) co_return;
        const float r = GetRatioRemainingForFlyAhead();
        // Tested before anything moves, so the step that ends the climb goes straight on to level
        // flight without a yield in between.
        if (r >= 1.0f) break;
        const float dt = PvpBehaviour::Time::deltaTime();
        // Eases both ends of the climb: a quarter of the time gives about 0.16 of the rise, half
        // the time gives half.
        const float s = eng::mathf::smoothStep(0.0f, 1.0f, r);
        // Turbo can be requested from the first step of the climb, but the request waits for the
        // level-flight loop.
        _canActivateLongHeadstart = true;
        const eng::Vec3 offset = eng::Vec3::lerp(startOffset, cameraOffset, s);
        const float aim = eng::mathf::lerp(startAim, cameraAimOffset, s);
        const float z = c->GamePosition().z + S * dt;
        const eng::Vec3 pivot =
            Route::GetPosition(c->x, z) + up * (startHeight + (flyHeight - startHeight) * s);
        c->SetGamePosition(pivot);
        // The update runs before the new target is set, so the camera follows the position of the
        // step before. It aims at 0.9 of the runner's sideways position: 18 when the runner is at
        // 20.
        camX.Update(dt);
        camX.Target(0.9f * c->GamePosition().x);
        const eng::Vec3 base{camX.Value(), pivot.y, c->TransformPosition().z};
        const float w = flyAhead.cameraMovement.evaluate(r);
        if (cam != nullptr) {
            eng::Vec3 p = eng::Vec3::lerp(flyStartPosition, base + offset, w);
            eng::Vec3 t = eng::Vec3::lerp(flyStartTarget, base + up * aim, w);
            // Camera and target share the damped x, so the view does not turn sideways during lane
            // changes.
            p.x = t.x = camX.Value();
            cam->Position(p);
            cam->Target(t);
        }
        OnFlyAheadUpdate.invoke(r);
        // Happens at most once per flight, at the first step that finds the runner above
        // VelmorMaxY while still inside. Without an emitter the runner is still made to leave.
        if (!burstPlayed && pivot.y > c->VelmorMaxY && c->IsInsideVelmor()) {
            if (eng::ParticleEmitter* burst = _ceilingBrickExpolsion.get()) {
                burst->node().activate(true);
                burst->play();
            }
            burstPlayed = true;
            c->ForceLeaveVelmor();
        }
        game->UpdateMeters();
        co_yield nullptr;
    }

    // The flight proper: straight ahead at the level's height.
    if (eng::CapsuleCollider* t = c->CharacterTrigger()) t->setEnabled(true);
    // The clock restarts because _jetpackDurationExtended leaves the climb out.
    _startTime = PvpBehaviour::Time::time();
    for (;;) {
        game = Game::Instance();
        c = Character::Instance();
        cam = CharacterCamera::Instance();
        if (game == nullptr || c == nullptr) co_return;
        const float f = GetRatioRemainingForFlying();
        if (f >= 1.0f) break;
        const float dt = PvpBehaviour::Time::deltaTime();
        // The hide event is invoked at every step between the two marks. In a flight of 10 seconds
        // that is from second 8 until second 9, when the flag is set and turbo requests are
        // refused.
        if (f > 0.8f && !_deactivateTurboHeadstart) OnHidTurboHeadstartButtons.invoke();
        if (f > 0.9f && !_deactivateTurboHeadstart) {
            _deactivateTurboHeadstart = true;
            OnDeactivateTurboHeadstart.invoke();
        }
        // A request accepted earlier is still honoured if this very step closed the turbo. The
        // call restarts the clock and changes _jetpackSpeed, which the next line already uses.
        if (_activateTurboHeadstart) {
            ExtraHeadstart(TurboHeadstart);
            _activateTurboHeadstart = false;
        }
        const float z = c->GamePosition().z + _jetpackSpeed * dt;
        float h = flyHeight;
        if (TurboHeadstart >= 1) {
            const float levelHeight = FlyHeightForLevel(TurboHeadstart);
            if (_newflyHeight < levelHeight) {
                // From height 60, with a changeHeightSpeed of 100 and a step of 0.02, the next
                // height is 62. Past the limit clamp returns levelHeight itself, so the exact
                // comparison below holds from the next step on.
                _newflyHeight = std::clamp(c->GamePosition().y + dt * changeHeightSpeed, 0.0f, levelHeight);
                h = _newflyHeight;
            } else if (_newflyHeight == levelHeight) {
                h = levelHeight;
            }
        }
        c->SetGamePosition(Route::GetPosition(c->x, z) + up * h);
        camX.Update(dt);
        camX.Target(0.9f * c->GamePosition().x);
        if (cam != nullptr) {
            const eng::Vec3 wp = c->TransformPosition();
            // The camera now keeps the full offset without blending, and goes on with the same
            // damped x, so its sideways position does not jump between the phases.
            eng::Vec3 p = wp + cameraOffset;
            p.x = camX.Value();
            cam->Position(p);
            cam->Target(eng::Vec3{camX.Value(), wp.y, wp.z} + up * cameraAimOffset);
        }
        game->UpdateMeters();
        co_yield nullptr;
    }

    // Landing: hand back to running and fall from flight height.
    _canActivateLongHeadstart = false;
    _activateTurboHeadstart = false;
    // Cleared before the events below, so that an AbandonFlight call from a listener finds nothing
    // to do and the lock is not released twice.
    isActive = false;
    if (cam != nullptr) cam->ResetShake();
    if (eng::CapsuleMover* cc = c->CharacterController()) cc->setEnabled(true);
    c->verticalSpeed = c->CalculateJumpVerticalSpeed(0.0f);
    // Only a head start widened the view at take-off, so only it needs the way back.
    if (IsHeadStart) TweenFieldOfView((RunningFov() + SpeedBoardFov(*game)) / CameraAspect(cam), true);
    // Must be read before TurboHeadstart is cleared, since the level picks the table row.
    const float boost = LandingBoostFraction();
    if (boost > 0.0f) game->ChangeCurrentSpeed(game->speed.rampUpDuration * boost);
    TurboHeadstart = 0;
    game->SetCharacterState(RunningState::Instance());
    if (CharacterModifierCollection* m = game->Modifiers()) m->Resume();
    OnStop.invoke(IsHeadStart);
    // Released last, so the state change and the OnStop listeners still run with the lock held.
    GamePositionRoot::Get().RemoveLock(*this);
}

void JetpackState::ReadyFlightRoutine() {
    // A routine runs nothing before its first step: this one only takes its frame and gives it back.
    const eng::Routine unstarted = Begin();
}

// Level 0 changes nothing, and levels above 2 count as 2.
void JetpackState::ExtraHeadstart(int level) {
    if (level == 1)
        UpdateHeadstart(PowerupType::turboHeadstart1);
    else if (level >= 2)
        UpdateHeadstart(PowerupType::turboHeadstart2);
}

// Plans the rest of the flight anew from the runner's present position. With D 6, a fly-ahead of 1
// and S 200 the new distance is 1000 units. The duration is then worked out from the rounded
// target, so the runner reaches it just as the time runs out. Without a runner the old plan stays
// in force.
void JetpackState::UpdateHeadstart(PowerupType type) {
    Character* c = Character::Instance();
    if (c == nullptr) return;
    PlayerInfoPowerups& table = PlayerInfo::Instance().Powerups();
    const float D = table.GetPowerupDuration(type);
    float S = table.GetPowerupSpeed(type);
    // Without a speed in the table the flight keeps its present speed, or 1 if it has none.
    if (!(S > 0.0f)) S = _jetpackSpeed > 0.0f ? _jetpackSpeed : 1.0f;
    _headStartTopSpeed = S;
    _headStartDistance = (D - flyAheadDuration) * S;
    _startTime = PvpBehaviour::Time::time();
    _jetpackSpeed = S;
    const float z = c->GamePosition().z;
    const int target = RoundUpToChunk(z + _headStartDistance);
    if (DefaultRouteBuilder* builder = LandingBuilder()) builder->EnqueueJetpackEndSection(target);
    // Only the landing and its pickups move: the coin curves are still kept from the take-off's target on.
    _landingGamePositionZ = target;
    _jetpackDurationExtended = (static_cast<float>(target) - z) / S;
    UpdatePowerupTimeLeft(_jetpackDurationExtended);
    PlacePickups(static_cast<float>(target));
}

// ---- gestures and the menu ------------------------------------------------------------------------

void JetpackState::HandleSwipe(SwipeDir swipeDir) {
    // Mirrored before the direction is tested, so a devil turns a left swipe into a move to the
    // right. Up and down do nothing in flight.
    swipeDir = RaceSwipe(swipeDir);
    Character* c = Character::Instance();
    if (c == nullptr || c->isStopRunning()) return;
    const Game* g = Game::Instance();
    const bool race = g != nullptr && g->type_ == GameType::RealPVP;
    // Uses this state's own track length in place of the two lengths of the base class.
    const float duration = LaneChangeDuration(characterChangeTrackLength, c->CurrentSpeed(), race);
    if (swipeDir == SwipeDir::Left)
        c->ChangeTrackBy(-1, duration);
    else if (swipeDir == SwipeDir::Right)
        c->ChangeTrackBy(1, duration);
}

// The positions, coins and pickups are cleared even when no flight is on; only the last call
// depends on one.
void JetpackState::HandleOnStageMenuSequence() {
    _targetGamePositionZ = 0;
    _landingGamePositionZ = 0;
    DespawnCoins();
    ResetPickups();
    AbandonFlight();
}

void JetpackState::AbandonFlight() {
    // After a normal landing this returns at once, so a revive or the menu cannot release a lock
    // that is no longer held.
    if (!isActive) return;
    // A flight cut short (the duel's clock ran out, then a revive or the menu) must not leave the
    // runner without collisions, the modifiers suspended, or the floating origin held.
    isActive = false;
    _canActivateLongHeadstart = false;
    _activateTurboHeadstart = false;
    if (Character* c = Character::Instance()) {
        if (eng::CapsuleMover* cc = c->CharacterController()) cc->setEnabled(true);
        // Needed if the flight was cut off in the climb, when the trigger is still off.
        if (eng::CapsuleCollider* t = c->CharacterTrigger()) t->setEnabled(true);
    }
    if (Game* g = Game::Instance())
        if (CharacterModifierCollection* m = g->Modifiers()) m->Resume();
    GamePositionRoot::Get().RemoveLock(*this);
    OnStop.invoke(IsHeadStart);
}
