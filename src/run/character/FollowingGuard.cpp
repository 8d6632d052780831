/*
 * Keeps a guard and a dog chasing behind the runner, plays their clips and stages the catch.
 * lateUpdate places the node distanceToCharacter behind the runner, while routines started by
 * CatchUp and ResetCatchUp change that distance over time. The runner's jumps and rolls start
 * delayed routines that set verticalSpeed, which lateUpdate turns into height. Initialize must
 * come before any clip can play, since it finds or makes the models, their players and the sound
 * source. CatchUp, CatchPlayer and Restart first stop the running routines, so that no older one
 * goes on writing the distance or the volume.
 */
#include "run/character/FollowingGuard.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleAnimator.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rng.h"
#include "engine/render/MeshRenderer.h"
#include "meta/progression/MissionsManager.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"

using eng::Vec3;

FollowingGuard::FollowingGuard() = default;
FollowingGuard::~FollowingGuard() {
    if (instance_ == this) instance_ = nullptr;
}

void FollowingGuard::awake() {
    // The first guard to wake stays the instance; a later one leaves it in place, and on its way
    // out each guard clears the pointer only if it is its own.
    if (instance_ == nullptr) instance_ = this;
    // Room for the longest clip name, so noting the clip of each dodge never grows the texts in play.
    lastGuardClip.reserve(kClipNameRoom);
    lastDogClip.reserve(kClipNameRoom);
}
void FollowingGuard::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

bool FollowingGuard::inRealTimeRace() const {
    const Game* g = Game::Instance();
    return g != nullptr && g->type_ == GameType::RealPVP;
}

void FollowingGuard::Initialize() {
    // Later calls must not get past this point: they would record the start poses again after the
    // models have moved.
    if (initialized_) return;
    initialized_ = true;
    // The order is fixed: index 0 is the dog and 1 the guard, here, for the two players below and
    // for the spots in CatchMove.
    const char* names[2] = {"Dog", "GuardModel"};
    for (int i = 0; i < 2; ++i) {
        eng::Node* n = node().findChild(names[i]);
        // A missing model gets an empty node, so the players below always have a node to sit on.
        if (n == nullptr) n = &world().create(names[i], &node());
        enemies[i] = n;
        enemiesStartPos[i] = n->xform().position();
        // The intro puts them back in the guard's own frame, wherever the guard's object has moved.
        enemiesIntroPos_[i] = n->xform().localPosition();
    }
    CollectEnemyRenderers();
    dogAnimation = &enemies[0]->getOrAdd<eng::ClipPlayer>();
    guardAnimation = &enemies[1]->getOrAdd<eng::ClipPlayer>();
    proximityLoop = &node().getOrAdd<eng::AudioSource>();
    proximityLoop->loop = true;
    proximityLoop->playOnAwake = false;
    proximityLoop->volume = guardProximityLoopVolume;
    // The catch sets first (runner, guard, dog), then the default lists in their fixed order.
    AddCatchClipsToRunner();
    for (const auto* sets : {&caughtLeft, &caughtRight})
        for (const CatchAnimationSet& s : *sets) {
            AddClip(*guardAnimation, s.guard);
            AddClip(*dogAnimation, s.dog);
        }
    const DefaultAnimations& a = defaultAnimations;
    for (const auto* l :
         {&a.jumpGuard, &a.hangtimeGuard, &a.landingGuard, &a.runGuard, &a.introGuard, &a.dodgeRigthGuard,
          &a.dodgeLeftGuard, &a.rollGuard, &a.catchupGuard, &a.deathByTrainGuard})
        for (const std::string& n : *l) AddClip(*guardAnimation, n);
    for (const auto* l : {&a.runDog, &a.jumpDog, &a.hangtimeDog, &a.landingDog, &a.introDog, &a.dodgeRightDog,
                          &a.dodgeLeftDog, &a.rollDog, &a.deathByTrainDog})
        for (const std::string& n : *l) AddClip(*dogAnimation, n);
    // A lane change queues the run after the dodge while the runs queued before still fade out: the
    // pair's players hold more queued copies than a player's few.
    for (eng::ClipPlayer* p : {guardAnimation, dogAnimation})
        if (p != nullptr) p->holdQueuedCopiesAside(kQueuedCopiesHeld);
    // Both subscriptions are skipped when there is no Game yet, so the Game has to exist before
    // the set-up for pauses and new runner models to be noticed.
    if (Game* g = Game::Instance()) {
        pause_ = g->OnPauseChange.subscribeScoped([this](bool p) { HandleOnPauseChange(p); });
        modelRecreated_ =
            g->OnCharacterModelRecreated.subscribeScoped([this] { Game_OnCharacterModelRecreated(); });
    }
}

// Checks that the file exists before loading, so a missing clip comes back as null and AddClip can
// report it. With the folder "enemies" and the name "Guard_Run" it looks for "enemies/Guard_Run"
// with the extension ".clip.json".
std::shared_ptr<const eng::Clip> FollowingGuard::FindClip(const std::string& name) const {
    if (name.empty()) return nullptr;
    const std::string path = clipFolder + "/" + name;
    if (!eng::Resources::exists(path, ".clip.json")) return nullptr;
    return eng::Clip::load(path);
}

// Returns whether the player holds the clip afterwards. A name it already has is not loaded again,
// so lists may share clips and the set-up can pass them all through here.
bool FollowingGuard::AddClip(eng::ClipPlayer& player, const std::string& name) {
    if (name.empty() || player.has(name)) return player.has(name);
    std::shared_ptr<const eng::Clip> clip = FindClip(name);
    if (clip == nullptr) {
        eng::Log::error("Missing animation clip for enemies! ");
        return false;
    }
    player.addClip(std::move(clip), name);
    return true;
}

// Searches the runner's tree on every call instead of keeping the pointer, because the runner's
// model can be built anew with another player.
eng::ClipPlayer* FollowingGuard::RunnerAnimation() const {
    Character* c = Character::Instance();
    return c != nullptr ? c->node().findInTree<eng::ClipPlayer>(true) : nullptr;
}

void FollowingGuard::AddCatchClipsToRunner() {
    eng::ClipPlayer* runner = RunnerAnimation();
    if (runner == nullptr) return;  // no runner model yet: the model's re-creation brings them
    for (const auto* sets : {&caughtLeft, &caughtRight})
        for (const CatchAnimationSet& s : *sets) {
            // Skipping names the runner already has lets sets share an avatar clip, and leaves the
            // state of a clip added earlier untouched when this runs again.
            if (s.avatar.empty() || runner->has(s.avatar)) continue;
            if (!AddClip(*runner, s.avatar)) continue;
            // Kept off on its own layer until the catch starts it over the running clips.
            eng::ClipState* st = runner->state(s.avatar);
            st->setEnabled(false);
            st->setLayer(4);
        }
}

void FollowingGuard::Game_OnCharacterModelRecreated() {
    AddCatchClipsToRunner();
}

// Starts the follow values at the runner's own place, so the guard does not glide in from an old
// lane or height. Two roll events are taken: OnRoll only pulls the guard down after a delay, while
// OnRollGuard plays the roll clips.
void FollowingGuard::onEnable() {
    Character* c = Character::Instance();
    if (c == nullptr) return;
    lastGroundedSmooth = y = c->LastGroundedY;
    lastGroundedVelocity = 0.0f;
    x_ = ::SmoothDampFloat(c->TransformPosition().x, xSmoothTime);
    distanceToCharacter = distanceToCharacterMin;
    closeToCharacter = true;
    verticalSpeed = 0.0f;
    jump_ = c->OnJump.subscribeScoped([this](float h, bool s) { OnJump(h, s); });
    roll_ = c->OnRoll.subscribeScoped([this] { OnRollNoAnimation(); });
    rollGuard_ = c->OnRollGuard.subscribeScoped([this] { OnRoll(); });
    lane_ = c->OnChangeTrack.subscribeScoped(
        [this](CharacterBase::OnChangeTrackDirection d) { OnChangeTrack(static_cast<int>(d)); });
}

// Drops only the runner's events; the Game subscriptions made in Initialize stay while the guard
// is disabled.
void FollowingGuard::onDisable() {
    jump_.reset();
    roll_.reset();
    rollGuard_.reset();
    lane_.reset();
}

// Follows the runner with a smoothed x and a smoothed ground height, while z keeps an exact
// distance. In a real-time race the guard is not moved at all.
void FollowingGuard::lateUpdate() {
    if (inRealTimeRace()) return;
    const Character* c = Character::Instance();
    if (c == nullptr) return;
    const float dt = eng::Time::delta();
    const Vec3 runner = c->TransformPosition();
    x_.SmoothTime(xSmoothTime);
    x_.Target(runner.x);
    x_.Update(dt);
    const float ng = eng::mathf::smoothDamp(lastGroundedSmooth, c->LastGroundedY, lastGroundedVelocity,
                                            lastGroundedSmoothTime, eng::mathf::Infinity, dt);
    // A NaN result is dropped and the last height kept, because a stored NaN would spoil each
    // later smoothing step and the floor below.
    if (!std::isnan(ng)) lastGroundedSmooth = ng;
    // Gravity acts only above the smoothed ground, and the max keeps the guard from sinking
    // through it: at y 4 over ground 0, with speed -300 and a step of 0.02 s, the new height would
    // be -2 and becomes 0.
    if (y > lastGroundedSmooth) verticalSpeed -= gravity * dt;
    y = std::max(y + verticalSpeed * dt, lastGroundedSmooth);
    node().xform().setPosition(Vec3{x_.Value(), y, runner.z - distanceToCharacter});
}

// Jumps straight to one end of the distance range. The flag and the distance are set together
// because CatchUp and ResetCatchUp decide by the flag alone whether there is anything to do.
void FollowingGuard::Restart(bool close) {
    stopAllRoutines();
    closeToCharacter = close;
    distanceToCharacter = close ? distanceToCharacterMin : distanceToCharacterMax;
}

// An empty name leaves that model's current clip running, but is still noted as its last clip.
void FollowingGuard::playPair(const std::string& guardClip, const std::string& dogClip, float fade) {
    if (guardAnimation != nullptr && !guardClip.empty()) guardAnimation->crossFade(guardClip, fade);
    if (dogAnimation != nullptr && !dogClip.empty()) dogAnimation->crossFade(dogClip, fade);
    lastGuardClip = guardClip;
    lastDogClip = dogClip;
}

// Queued rather than played, so the run follows whatever clip was started just before; callers
// therefore start their own clip first.
void FollowingGuard::queueRun(float fade) {
    auto [g, d] = ReturnRandomAnimations(defaultAnimations.runGuard, defaultAnimations.runDog);
    if (guardAnimation != nullptr && !g.empty()) guardAnimation->crossFadeQueued(g, fade);
    if (dogAnimation != nullptr && !d.empty()) dogAnimation->crossFadeQueued(d, fade);
}

// Draws guard and dog independently, so their clips need not share an index. The results are
// references into the lists, or to a static empty text for an empty list, so they stay valid after
// the call only while the lists live unchanged.
std::pair<const std::string&, const std::string&> FollowingGuard::ReturnRandomAnimations(
    const std::vector<std::string>& g, const std::vector<std::string>& d) {
    static const std::string none;
    eng::Rng& r = eng::Rng::global();
    const std::string& a =
        g.empty() ? none : g[static_cast<std::size_t>(r.range(0, static_cast<int>(g.size())))];
    const std::string& b =
        d.empty() ? none : d[static_cast<std::size_t>(r.range(0, static_cast<int>(d.size())))];
    return {a, b};
}

eng::Routine FollowingGuard::Tween(float duration, float from, float to, bool volume) {
    const float start = eng::Time::time();
    for (;;) {
        const float elapsed = eng::Time::time() - start;
        // Testing for "not less" makes a duration of 0 finish on its first step, without the
        // division. The last step uses t = 1, so the value ends on the target even when a frame
        // overshoots the duration.
        const bool last = !(elapsed < duration);
        const float t = last ? 1.0f : elapsed / duration;
        const float v = eng::mathf::smoothStep(from, to, t);
        if (volume) {
            if (proximityLoop != nullptr) proximityLoop->volume = v;
        } else {
            distanceToCharacter = v;
        }
        if (last) co_return;
        co_yield eng::NextFrame{};
    }
}

void FollowingGuard::CatchUp(float duration) {
    if (closeToCharacter) return;
    // The tween starts from the present distance, so a chase that interrupts a half-finished fall
    // back does not jump.
    const float from = distanceToCharacter;
    ShowEnemies(true);
    // Also ends a running FallBack, which would otherwise stop the sound and hide the models in
    // the middle of the new chase.
    stopAllRoutines();
    auto [g, d] = ReturnRandomAnimations(defaultAnimations.catchupGuard, {});
    if (guardAnimation != nullptr && !g.empty()) {
        guardAnimation->play(g);
        guardAnimation->playQueued("Guard_Run");
    }
    lastGuardClip = g;
    if (proximityLoop != nullptr) {
        const float at = proximityLoop->time();
        // Starts from a random point no later than the one already reached, and with a slightly
        // varied pitch, so repeated chases do not sound the same.
        proximityLoop->setTime(at > 0.0f ? eng::Rng::global().range(0.0f, at) : 0.0f);
        proximityLoop->play();
        proximityLoop->pitch = eng::Rng::global().range(0.9f, 1.05f);
    }
    startRoutine(Tween(duration, from, distanceToCharacterMin, false), "Distance");
    startRoutine(Tween(duration, 0.0f, guardProximityLoopVolume, true), "Volume");
    closeToCharacter = true;
}

void FollowingGuard::ResetCatchUp(float duration) {
    if (!node().isActiveInTree()) return;
    if (!closeToCharacter) return;
    startRoutine(FallBack(duration), "FallBack");
}

// The sound takes twice as long as the distance: with a duration of 1 s the guard is at its
// farthest after 1 s, but falls silent and is hidden after 2 s. The flag is cleared at the start,
// so CatchUp can break in at any point.
eng::Routine FollowingGuard::FallBack(float duration) {
    closeToCharacter = false;
    const float from = distanceToCharacter;
    startRoutine(Tween(duration, from, distanceToCharacterMax, false), "Distance");
    // The fade runs inside this routine: stopping the guard's routines stops both.
    const float start = eng::Time::time();
    const float fade = 2.0f * duration;
    for (;;) {
        const float elapsed = eng::Time::time() - start;
        const bool last = !(elapsed < fade);
        const float t = last ? 1.0f : elapsed / fade;
        if (proximityLoop != nullptr)
            proximityLoop->volume = eng::mathf::smoothStep(guardProximityLoopVolume, 0.0f, t);
        if (last) break;
        co_yield eng::NextFrame{};
    }
    if (proximityLoop != nullptr) proximityLoop->stop();
    const Game* g = Game::Instance();
    // After a death the models stay visible, since the catch or the train scene may still be
    // showing them.
    if (g == nullptr || !g->isDead) ShowEnemies(false);
}

void FollowingGuard::ShowEnemies(bool vis) {
    // Only showing is refused in a race; hiding still goes through.
    if (vis && inRealTimeRace()) return;
    isShowing = vis;
    // Ends the caught state whether showing or hiding, so lane changes are answered with dodges
    // again.
    caught = false;
    // The models come in below dog and guard when their own nodes wake, which may be after the set-up.
    if (enemyRenderers.empty()) CollectEnemyRenderers();
    // Switches the renderers' nodes one by one instead of the guard's own node.
    for (eng::Script* r : enemyRenderers) r->node().activate(vis);
}

// Rebuilds the list from nothing, so calling it again after the models have come in adds no
// duplicates.
void FollowingGuard::CollectEnemyRenderers() {
    enemyRenderers.clear();
    std::vector<eng::MeshRenderer*> meshes;
    node().findAllInTree(meshes, true);
    enemyRenderers.assign(meshes.begin(), meshes.end());
    std::vector<eng::ParticleRenderer*> particles;
    node().findAllInTree(particles, true);
    enemyRenderers.insert(enemyRenderers.end(), particles.begin(), particles.end());
}

void FollowingGuard::MuteProximityLoop() {
    if (proximityLoop != nullptr) proximityLoop->stop();
}

void FollowingGuard::HandleOnPauseChange(bool pause) {
    if (pause && proximityLoop != nullptr && proximityLoop->isPlaying()) proximityLoop->pause();
}

void FollowingGuard::PlayIntro() {
    // As far back as the close chase: nearer, the guard stands between the camera and the runner
    // until the run starts.
    const Character* c = Character::Instance();
    const float runnerZ = c != nullptr ? c->TransformPosition().z : 0.0f;
    // The larger distance wins: a minimum of 6 gives 10 behind the runner, a minimum of 15 gives
    // 15.
    node().xform().setPosition(Vec3{0.0f, 0.0f, runnerZ - std::max(distanceToCharacterMin, 10.0f)});
    for (int i = 0; i < 2; ++i)
        if (enemies[i] != nullptr)
            enemies[i]->xform().setLocalPose(enemiesIntroPos_[i], eng::Quat::identity());
    auto [g, d] = ReturnRandomAnimations(defaultAnimations.introGuard, defaultAnimations.introDog);
    if (guardAnimation != nullptr && !g.empty()) guardAnimation->play(g);
    if (dogAnimation != nullptr && !d.empty()) dogAnimation->play(d);
    lastGuardClip = g;
    lastDogClip = d;
    queueRun(0.2f);
}

void FollowingGuard::ResetModelRootPosition() {
    for (int i = 0; i < 2; ++i)
        if (enemies[i] != nullptr)
            enemies[i]->xform().setLocalPose(enemiesStartPos[i] + Vec3{0.0f, 0.0f, 8.0f},
                                             eng::Quat::identity());
}

// Shared by jumps and rolls. The runner is fetched after the wait, as it may be gone by then, and
// its JumpHeight is also read at that moment.
eng::Routine FollowingGuard::Delayed(float delay, bool jump) {
    co_yield eng::ScaledSeconds{delay};
    const Character* c = Character::Instance();
    if (c == nullptr) co_return;
    const float takeOff = c->CalculateJumpVerticalSpeed(c->JumpHeight);
    if (jump) {
        auto [g, d] = ReturnRandomAnimations(defaultAnimations.jumpGuard, defaultAnimations.jumpDog);
        playPair(g, d, 0.0f);
        queueRun(0.3f);
        // The guard takes off with 70% of the runner's speed: 200 becomes 140. A roll instead sets
        // the full speed downwards, -200, and the floor in lateUpdate ends the drop.
        verticalSpeed = 0.7f * takeOff;
    } else {
        verticalSpeed = -takeOff;
    }
}

void FollowingGuard::OnJump(float, bool) {
    const Character* c = Character::Instance();
    if (c == nullptr) return;
    const float speed = c->CurrentSpeed();
    // The time the guard needs to reach the spot where the runner took off: 10 units at speed 100
    // give 0.1 s. A standing runner gives no delay, which avoids dividing by zero.
    const float delay = speed > 0.0f ? distanceToCharacter / speed : 0.0f;
    // The mission counts the jump only with the guard at its closest distance, not while it is
    // still catching up or falling back.
    if (distanceToCharacter <= distanceToCharacterMin)
        MissionsManager::Instance().PlayerDidThis(MissionTarget::GuardJump, 1);
    startRoutine(Delayed(delay, true), "Jump");
}

void FollowingGuard::OnRollNoAnimation() {
    const Character* c = Character::Instance();
    if (c == nullptr) return;
    const float speed = c->CurrentSpeed();
    startRoutine(Delayed(speed > 0.0f ? distanceToCharacter / speed : 0.0f, false), "Roll");
}

void FollowingGuard::OnRoll() {
    auto [g, d] = ReturnRandomAnimations(defaultAnimations.rollGuard, defaultAnimations.rollDog);
    playPair(g, d, 0.1f);
    queueRun(0.2f);
}

void FollowingGuard::OnChangeTrack(int direction) {
    // Once the catch has begun, a late lane change must not replace its clips.
    if (caught) return;
    const Character* c = Character::Instance();
    if (c == nullptr) return;
    if (c->IsGroundedNow()) {
        auto [g, d] =
            direction == 1
                ? ReturnRandomAnimations(defaultAnimations.dodgeRigthGuard, defaultAnimations.dodgeRightDog)
                : ReturnRandomAnimations(defaultAnimations.dodgeLeftGuard, defaultAnimations.dodgeLeftDog);
        playPair(g, d, 0.1f);
        const float speed = c->CurrentSpeedNormalized();
        // The dodge plays at the runner's normalized speed. The state is looked up by name and may
        // be missing, for instance when the list was empty.
        if (guardAnimation != nullptr)
            if (eng::ClipState* s = guardAnimation->state(g)) s->setSpeed(speed);
        if (dogAnimation != nullptr)
            if (eng::ClipState* s = dogAnimation->state(d)) s->setSpeed(speed);
    }
    // During a jump the run is left to Delayed, which queues it behind the jump clip. A runner
    // that is off the ground without jumping gets the run but no dodge.
    if (!c->IsJumping()) queueRun(0.1f);
}

eng::Routine FollowingGuard::CatchMove(float seconds) {
    const float start = eng::Time::time();
    for (;;) {
        const Character* c = Character::Instance();
        if (c == nullptr) co_return;
        const float elapsed = eng::Time::time() - start;
        const bool last = !(elapsed < seconds);
        const float t = last ? 1.0f : elapsed / seconds;
        // Each to its own spot beside the runner, on the side the catch comes from: at the runner's own
        // spot the models would stand inside each other.
        const Vec3 runner = c->TransformPosition();
        // The side mirrors both offsets: in a catch from the left the guard stands at minus
        // guardStandOff.x and the dog at plus dogStandOff.x from the runner.
        const float side = lastCatchFromLeft ? -1.0f : 1.0f;
        const Vec3 spots[2] = {runner + Vec3{-side * dogStandOff.x, dogStandOff.y, dogStandOff.z},
                               runner + Vec3{side * guardStandOff.x, guardStandOff.y, guardStandOff.z}};
        // Blends from where each model is now, not from where it started, so the steps add up: t =
        // 0.5 covers half of the way still left. The last step has t = 1 and lands on the spot
        // even if the runner has moved.
        for (int i = 0; i < 2; ++i)
            if (enemies[i] != nullptr)
                enemies[i]->xform().setPosition(Vec3::lerp(enemies[i]->xform().position(), spots[i], t));
        if (last) co_return;
        co_yield eng::NextFrame{};
    }
}

void FollowingGuard::CatchPlayer(float pos) {
    const Game* g = Game::Instance();
    if (g != nullptr && g->IsInPogostickMode()) return;
    MuteProximityLoop();
    stopAllRoutines();
    caught = true;
    auto pick = [&](const std::vector<CatchAnimationSet>& list) {
        // A debug index within the list replaces the random pick; an index outside it is ignored.
        // An empty list gives -1.
        if (debugCatchAnimationToPlay >= 0 && debugCatchAnimationToPlay < static_cast<int>(list.size()))
            return debugCatchAnimationToPlay;
        return list.empty() ? -1 : eng::Rng::global().range(0, static_cast<int>(list.size()));
    };
    const int left = pick(caughtLeft);
    const int right = pick(caughtRight);
    // A position below 20 is caught from the left, and exactly 20 from the right.
    lastCatchFromLeft = pos < 20.0f;
    lastCatchIndex = lastCatchFromLeft ? left : right;
    const std::vector<CatchAnimationSet>& list = lastCatchFromLeft ? caughtLeft : caughtRight;
    if (lastCatchIndex < 0) return;  // no catch sets in the scene: nothing to play
    const CatchAnimationSet& set = list[static_cast<std::size_t>(lastCatchIndex)];
    playPair(set.guard, set.dog, 0.2f);
    // An offset of 50 gives 2 s. The same time goes to the listeners and to CatchMove, so the
    // models arrive just when the runner's clip is due.
    const float catchUpTime = set.catchAvatarAnimationPlayOffset / 25.0f;
    OnCatchPlayer.invoke(set.avatar, catchUpTime, set.waitTimeBeforeScreen);
    startRoutine(CatchMove(catchUpTime), "Catch");
}

void FollowingGuard::HitByTrainSequence() {
    MuteProximityLoop();
    startRoutine(TrainSequence(), "Train");
}

// Runs on fixed waits: the models close in for 0.2 s, the dog's clip starts at 0.2 s, the runner
// begins to sink at 0.6 s and the guard's clip starts at 0.8 s. The slide is a routine of its own,
// so it goes on after this one ends.
eng::Routine FollowingGuard::TrainSequence() {
    if (GameStats* s = GameStats::Instance()) s->set_guardHitScreen(s->guardHitScreen() + 1);
    startRoutine(CatchMove(0.2f), "Catch");
    co_yield eng::ScaledSeconds{0.2f};
    // Copied: the guard's clip is played after two waits.
    const auto [guardClip, d] =
        ReturnRandomAnimations(defaultAnimations.deathByTrainGuard, defaultAnimations.deathByTrainDog);
    const std::string g = guardClip;
    if (dogAnimation != nullptr && !d.empty()) dogAnimation->play(d);
    lastDogClip = d;
    co_yield eng::ScaledSeconds{0.4f};
    startRoutine(SlideRunnerDown(1.0f), "SlideDown");
    co_yield eng::ScaledSeconds{0.2f};
    if (guardAnimation != nullptr && !g.empty()) guardAnimation->play(g);
    lastGuardClip = g;
}

eng::Routine FollowingGuard::SlideRunnerDown(float seconds) {
    Character* c = Character::Instance();
    if (c == nullptr) co_return;
    const Vec3 from = c->GamePosition();
    // Only the height changes; x and z stay as they were when the slide began. From height 0 over
    // 1 s, the runner is at -2.5 after half a second.
    const Vec3 to{from.x, -5.0f, from.z};
    const float start = eng::Time::time();
    for (;;) {
        // Fetched again each frame, because the runner can go away between two steps.
        c = Character::Instance();
        if (c == nullptr) co_return;
        const float elapsed = eng::Time::time() - start;
        const bool last = !(elapsed < seconds);
        // Placed, not moved: the runner passes through the ground without collisions.
        c->SetGamePosition(Vec3::lerp(from, to, last ? 1.0f : elapsed / seconds));
        if (last) co_return;
        co_yield eng::NextFrame{};
    }
}
