// The runner's modes as clips: jetpack (fly-ahead tilt, turbo head start), pogo stick, super sneakers,
// getting on and off the board, leaving the game, and the alternate routes entered through the air.
#include <cmath>

#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/math/Mathf.h"
#include "framework/values/pTween.h"
#include "meta/models/CharacterCustomization.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/CharacterRenderingEffects.h"
#include "meta/models/CharacterRig.h"
#include "run/character/Character.h"
#include "run/character/modifiers/SuperSneakers.h"
#include "run/character/states/JetpackState.h"
#include "run/character/states/PogoStickState.h"
#include "run/control/CharacterCamera.h"
#include "run/control/Game.h"
#include "run/rendering/CharacterRendering.h"
#include "run/routes/Route.h"

namespace NORVAK::Velmor::Characters {

namespace {
// A null renderer is accepted so that getters such as MeshJetpack() and get<MeshRenderer>() can be
// passed straight in for models that lack the part.
void setRenderer(eng::MeshRenderer* r, bool on) {
    if (r != nullptr) r->setEnabled(on);
}
}  // namespace

// Puts the plain running clips back into the lists that the jetpack and pogo stick overwrite,
// which makes it the common way out of those modes. It only fills the lists and starts no clip, so
// a caller follows it with OnRun, OverrideRollTransition or the hangtime handler.
void CharacterRendering::OnSwitchToRunning() {
    const Game* g = _game != nullptr ? _game : Game::Instance();
    AnimationClipLists& d = defaultAnimations;
    Animations& a = animations;
    // Either source is enough to pick the sneakers' run clips: the component's own check or the
    // game's flag. Only RUN differs with sneakers on; the lists below are filled with the defaults
    // in both cases.
    AssignClips(a.RUN, SuperSneakersActive() || (g != nullptr && g->HasSuperSneakers())
                           ? SuperSneaksAnimations.run
                           : d.run);
    AssignClips(a.LAND, d.landing);
    AssignClips(a.BIG_LAND, d.landing);
    AssignClips(a.SMALL_LAND, d.landing);
    AssignClips(a.SMALL_JUMP, d.jump);
    AssignClips(a.HIT_MID, d.hitMid);
    AssignClips(a.JUMP, d.jump);
    AssignClips(a.HANGTIME, d.hangtime);
    AssignClips(a.DOUBLEJUMP, d.doubleJump);
    AssignClips(a.DOUBLEHANGTIME, d.doubleHangtime);
    AssignClips(a.ROLL, d.roll);
    AssignClips(a.DODGE_LEFT, d.dodgeLeft);
    AssignClips(a.DODGE_RIGHT, d.dodgeRight);
    // Running without a board means the bound board must go. Passing null destroys it and clears
    // the player and the abilities bound with it.
    if (_cachedHoverboardGameObject) ToggleCustomHoverboard(nullptr, {});
}

void CharacterRendering::OnSwitchToRunningAfterAlternateRoute() {
    OnSwitchToRunning();
    if (OnBoard()) return;
    // A roll still in progress goes through the roll override rather than being replaced by the
    // run clip from OnRun.
    if (_isRolling)
        OverrideRollTransition();
    else
        OnRun();
}

// ---- jetpack --------------------------------------------------------------------------------------

void CharacterRendering::OnSwitchToJetpack(bool /*isHeadStart*/) {
    // Only RUN, the dodges and the two turbo lists are replaced; jump, landing and roll keep the
    // clips they had. JetpackOnStop undoes the change by way of the mode it returns to.
    Animations& a = animations;
    AssignClips(a.RUN, jetpackAnimations.run);
    AssignClips(a.DODGE_LEFT, jetpackAnimations.dodgeLeft);
    AssignClips(a.DODGE_RIGHT, jetpackAnimations.dodgeRight);
    AssignClips(a.TURBO_HEADSTART1, jetpackAnimations.turboHeadstart1);
    AssignClips(a.TURBO_HEADSTART2, jetpackAnimations.turboHeadstart2);
    if (CharacterModel* cm = _characterModel.get()) setRenderer(cm->MeshJetpack(), true);
    if (auto* fx = RenderingEffects()) fx->SetRightAndLeftParticlesActive(true);
    // The clip name is taken after the assignments above, so it comes from the jetpack's run list
    // and not from the previous mode's.
    _characterSafeAnimation.CrossFade(a.Run());
}

namespace {
eng::Node* jetpackParticles(CharacterRenderingEffects* effects) {
    return effects != nullptr ? effects->JetpackParticles() : nullptr;
}
}  // namespace

// Stores the pose that JetpackOnFlyAheadUpdate offsets and JetpackOnStop returns to, so it has to
// run before the first update. The rotation is stored as Euler angles so that x alone can be
// shifted later.
void CharacterRendering::JetpackOnFlyAheadStart() {
    if (eng::Node* p = jetpackParticles(RenderingEffects())) {
        _initRot = p->xform().rotation().eulerAngles();
        _initScale = p->xform().localScale();
    }
}

// Each step is computed from the stored start pose and not from the current one, so repeated calls
// don't add up. With k at 0.5 the x angle is the stored one minus 0.5 and the z scale is the
// stored one plus 1.
void CharacterRendering::JetpackOnFlyAheadUpdate(float ratio) {
    const float k = eng::mathf::lerp(0.0f, 1.0f, jetpackParticleOffsetCurve.evaluate(ratio));
    if (eng::Node* p = jetpackParticles(RenderingEffects())) {
        const eng::Vec3 e = _initRot - eng::Vec3{k, 0, 0};
        p->xform().setRotation(eng::Quat::euler(e.x, e.y, e.z));
        p->xform().setLocalScale(_initScale + eng::Vec3{0, 0, 2 * k});
    }
}

// Switches off what OnSwitchToJetpack switched on, then picks the next mode by priority: the board
// first, then super sneakers, then plain running.
void CharacterRendering::JetpackOnStop(bool /*isHeadstart*/) {
    if (auto* fx = RenderingEffects()) fx->SetRightAndLeftParticlesActive(false);
    // The fly-ahead steps stretch z by up to twice the curve value, so the stored scale is written
    // back for the next flight.
    if (eng::Node* p = jetpackParticles(RenderingEffects())) p->xform().setLocalScale(_initScale);
    if (CharacterModel* cm = _characterModel.get()) setRenderer(cm->MeshJetpack(), false);
    if (OnBoard()) {
        // The board passed in is the one already bound, which ToggleCustomHoverboard recognises
        // and doesn't destroy. The return skips the hangtime handler because the board switch
        // chooses its own ground or air clip.
        OnSwitchToHoverboard(_cachedHoverboardGameObject.get(), _currentBoardAbilities);
        return;
    }
    if (SuperSneakersActive())
        OnSwitchToSuperSneakers();
    else
        OnSwitchToRunning();
    // Called after either branch, so the hangtime handler gets the last word over an OnRun made by
    // the sneakers switch.
    Character_OnHangtime();
}

// Versions 1 and 2 each have a clip. Another value leaves the name empty, and then only the roll
// is ended and the camera call made.
void CharacterRendering::HandleOnTurboHeadstart(int version) {
    if (_isRolling) EndRollAnimation();
    std::string n;
    if (version == 2) {
        // The particle system is looked up by node name below the character, so renaming that node
        // silently drops the effect: each step of the lookup tolerates null.
        if (CharacterBase* c = _character.get())
            if (eng::Node* ps = c->node().findChild("TurboHeadstartParticleSystem"))
                if (auto* e = ps->get<eng::ParticleEmitter>()) e->play();
        n = animations.TurboHeadstart2();
    } else if (version == 1) {
        n = animations.TurboHeadstart1();
    }
    if (!n.empty()) {
        _characterSafeAnimation.CrossFade(n, 0.1f);
        // Queued behind the turbo clip so that the runner settles into the current RUN list, which
        // holds the jetpack clips once OnSwitchToJetpack has run.
        _characterSafeAnimation.CrossFadeQueued(animations.Run(), 0.2f);
    }
    CharacterCamera* camera = _characterCamera.get();
    if (camera != nullptr) camera->FOVGip(0.8f, 1.2f);
    // Without a clip there is no length to time the thrusters by, so they stay off.
    if (n.empty()) return;
    CharacterModel* cm = _characterModel.get();
    // The tween outlives this call, so it captures its own list of references and checks each one
    // again on every step, in case a node is gone by then.
    std::vector<eng::Ref<eng::Node>> thrusters;
    if (cm != nullptr)
        for (eng::Node* t : cm->JetpackThrusters()) {
            thrusters.emplace_back(t);
            setRenderer(t->get<eng::MeshRenderer>(), true);
        }
    // Ends an earlier thruster tween, which would otherwise go on writing the same scales and
    // switch the renderers off in the middle of this one.
    stopAllRoutines();
    const eng::ClipState* s = _characterSafeAnimation.GetAnimationState(n);
    // The tween lasts as long as the turbo clip, which keeps flames and animation together; a
    // missing clip state gives a length of 0.
    const float length = s != nullptr ? s->length() : 0.0f;
    eng::Ref<CharacterCamera> cam(camera);
    eng::Ref<JetpackState> js = _jetpackState;
    startRoutine(pTween::To(length, [this, thrusters, cam, js](float t) {
        JetpackOnFlyAheadUpdate(t);
        if (CharacterCamera* c = cam.get()) c->Shake(CameraShakeAmountForTurboHeadstart);
        // Grows over the first fifth, holds at 1 and shrinks over the last fifth: t = 0.1 gives
        // 0.5, t = 0.5 gives 1 and t = 0.9 gives 0.5 again.
        const float a = t < 0.2f ? 5 * t : t > 0.8f ? 5 * (1 - t) : 1.0f;
        // Adds a slow swell on top of the ramp. At t = 0.5 the sine term is about 0.17, so the
        // scale is about 1.17. At t = 1 the ramp is 0 but the term is still about 0.18, so scale
        // alone doesn't hide the flame.
        const float sc = std::fabs(a + 0.2f * std::sin(2 * t));
        // Read on every step from the jetpack state, not from the version argument. From level 2
        // up the flame is 2.5 times as wide in x; without a state it keeps equal axes.
        const bool strong = js && js->TurboHeadstart >= 2;
        for (const auto& th : thrusters) {
            eng::Node* node = th.get();
            if (node == nullptr) continue;
            node->xform().setLocalScale(strong ? eng::Vec3{2.5f * sc, sc, sc} : eng::Vec3{sc, sc, sc});
            // The last step hides the flames, so a tween that is stopped early leaves them to
            // ResetJetpackTrusters.
            if (t >= 1.0f) setRenderer(node->get<eng::MeshRenderer>(), false);
        }
    }));
}

// Hides the flames without waiting for the tween to end. A tween still running can't bring them
// back, since its steps only scale the nodes and switch renderers off.
void CharacterRendering::ResetJetpackTrusters() {
    if (CharacterModel* cm = _characterModel.get())
        for (eng::Node* t : cm->JetpackThrusters()) setRenderer(t->get<eng::MeshRenderer>(), false);
}

// ---- super sneakers and pogo stick ----------------------------------------------------------------

void CharacterRendering::OnSwitchToSuperSneakers() {
    // The board's clips take precedence, so sneakers picked up while riding change nothing here.
    if (OnBoard()) return;
    // The sneakers' run clips need no assignment of their own, because OnSwitchToRunning checks
    // for sneakers itself.
    OnSwitchToRunning();
    if (_isRolling)
        OverrideRollTransition();
    else
        OnRun();
}

void CharacterRendering::SuperSneakersOnStop() {
    if (OnBoard()) return;
    // The sneaker check is made again inside this call, so the default run clips return only if
    // both of its sources already report the sneakers as gone.
    OnSwitchToRunning();
    OnRun();
}

// Walks from model to rig to customization to outfit and gives null as soon as one link is
// missing. The result points into the outfit's own data and is not a copy, so it should be used at
// once and not kept.
const CharacterRendering::Names* CharacterRendering::OutfitExcludedAnimations() const {
    const CharacterModel* cm = _characterModel.get();
    const ::CharacterRig* rig = cm != nullptr ? cm->CharacterRig() : nullptr;
    const ::CharacterCustomization* custom = rig != nullptr ? rig->CharacterCustomization() : nullptr;
    const CharacterCustomizationBundle::OutfitInfo* outfit = custom != nullptr ? custom->OutfitInfo() : nullptr;
    return outfit != nullptr ? &outfit->ExcludedAnimationsNames : nullptr;
}

void CharacterRendering::PogostickOnStart() {
    Animations& a = animations;
    AssignClips(a.RUN, pogostickClips.run);
    AssignClips(a.DODGE_LEFT, pogostickClips.dodgeLeft);
    AssignClips(a.DODGE_RIGHT, pogostickClips.dodgeRight);
    // Unlike the jetpack, the pogo stick also replaces the hangtime clips. The outfit's exclusion
    // list goes along so that AssignClips can take it into account.
    AssignClips(a.HANGTIME, pogostickClips.hangtime, OutfitExcludedAnimations());
    CharacterModel* cm = _characterModel.get();
    if (cm != nullptr) setRenderer(cm->MeshPogostick(), true);
    setRenderer(_shadowMeshRenderer.get(), false);
    if (auto* fx = RenderingEffects()) fx->SetPogostickParticlesActive(true);
    // A teleport in progress may have the model detached, squeezed and wearing the effect
    // material. Its reset ends by playing clips again, so it comes before the crossfade below,
    // which then decides the clip.
    ResetTeleportFx();
    _characterSafeAnimation.CrossFade(a.Run());
}

// The particles belong to the launch and end as soon as the runner hangs in the air, before the
// mode itself stops.
void CharacterRendering::PogostickOnHangtime() {
    _characterSafeAnimation.CrossFade(animations.Hangtime(), 0.2f);
    if (auto* fx = RenderingEffects()) fx->SetPogostickParticlesActive(false);
}

// Same priority as JetpackOnStop, board before sneakers before running, with one more case for a
// jetpack that is active at that moment.
void CharacterRendering::PogostickOnStop() {
    if (CharacterModel* cm = _characterModel.get()) setRenderer(cm->MeshPogostick(), false);
    if (auto* fx = RenderingEffects()) fx->SetPogostickParticlesActive(false);
    if (OnBoard()) {
        OnSwitchToHoverboard(_cachedHoverboardGameObject.get(), _currentBoardAbilities);
        return;
    }
    const Game* g = _game != nullptr ? _game : Game::Instance();
    if (SuperSneakersActive()) {
        OnSwitchToSuperSneakers();
    } else {
        // The jetpack has its own RUN and dodge clips in the lists. Going on to OnSwitchToRunning
        // would overwrite them in mid-flight.
        if (g != nullptr && g->IsInJetpackMode()) return;
        OnSwitchToRunning();
    }
    Character_OnHangtime();
}

void CharacterRendering::IsInGame_OnChange(bool isInGame) {
    if (isInGame || IsRealPvp()) return;
    // Both stop handlers run whichever mode was active, since each copes with a missing model or
    // effects object. With a board bound, both go through the board switch, which keeps the same
    // board.
    JetpackOnStop(false);
    PogostickOnStop();
}

// ---- the board ------------------------------------------------------------------------------------

void CharacterRendering::OnSwitchToHoverboard(eng::Node* hoverBoard,
                                              std::vector<::Hoverboard::BoardAbility> abilities) {
    // Has to come first: it binds the board's player and rendering, which the clip choices and the
    // board crossfades below depend on.
    ToggleCustomHoverboard(hoverBoard, std::move(abilities));
    hangtimeAnimation = animations.Hangtime();
    // The name is taken once and handed to both players, so that runner and board play the same
    // clip.
    const std::string getOn = animations.GetOnBoard();
    _characterSafeAnimation.CrossFade(getOn, 0.1f);
    BoardCrossFade(getOn, 0.1f);
    const CharacterBase* c = _character.get();
    // In the air the runner fades on to hangtime at once while the board queues it behind the
    // get-on clip. On the ground both queue the run clip.
    if (c != nullptr && (c->IsFalling() || c->IsJumping())) {
        _characterSafeAnimation.CrossFade(hangtimeAnimation, 0.2f);
        BoardCrossFadeQueued(hangtimeAnimation, 0.2f);
    } else {
        const std::string run = animations.Run();
        _characterSafeAnimation.CrossFadeQueued(run, 0.2f);
        BoardCrossFadeQueued(run, 0.2f);
    }
}

// ---- alternate routes -----------------------------------------------------------------------------

void CharacterRendering::RouteManager_OnRouteCreated(NORVAK::Velmor::Routes::Route& route) {
    // Other kinds of route need no special clips, so they get no subscriptions.
    if (dynamic_cast<NORVAK::Velmor::Routes::AlternateRoute*>(&route) == nullptr) return;
    // Links of routes destroyed since are dropped here.
    std::erase_if(_alternateRoutes, [](const RouteLinks& l) { return !l.route; });
    using NORVAK::Velmor::Routes::Route;
    // The scoped subscriptions live in this struct, so erasing it from the list, or assigning an
    // empty one, ends them.
    RouteLinks links;
    links.route = &route;
    links.exited = route.OnCharacterExited.subscribeScoped(
        [this](Route& r, const NORVAK::Velmor::Routes::CharacterExitedEventArgs&) {
            // The entry is searched for by route because the vector may move its elements when it
            // grows or is purged; a pointer to the entry captured here could dangle.
            for (auto& l : _alternateRoutes)
                if (l.route.get() == &r) {
                    l.exited = {};
                    l.entrySkipped = {};
                }
            SwitchFromAlternateRoute(true);
        });
    links.destructing = route.OnDestructing.subscribeScoped([this](Route& r) {
        // Only subscriptions are released here. The entry stays in the list until the next
        // alternate route is created, when entries without a route are erased.
        for (auto& l : _alternateRoutes)
            if (l.route.get() == &r) {
                l.exited = {};
                l.destructing = {};
            }
    });
    links.entryStarted = route.OnCharacterEntryStarted.subscribeScoped(
        [this](Route&, const NORVAK::Velmor::Routes::CharacterEntryStartedEventArgs&) {
            SwitchToAlternateRoute();
        });
    links.entrySkipped = route.OnCharacterEntrySkipped.subscribeScoped(
        [this](Route&, const NORVAK::Velmor::Routes::CharacterEntrySkippedEventArgs& a) {
            // A skip before the transition began has changed no clip, so there is nothing to
            // switch back.
            if (a.HasCharacterStartedEntryTransition) SwitchFromAlternateRoute(false);
        });
    _alternateRoutes.push_back(std::move(links));
}

void CharacterRendering::SwitchToAlternateRoute() {
    // Kept in jumpAnimation as well as played, so the member names the clip that is actually
    // running.
    jumpAnimation = animations.RouteEnter();
    _characterSafeAnimation.CrossFade(jumpAnimation, 0.1f);
    // Entering a route borrows the pogo stick's particles; Character_OnEnterRouteEnd switches them
    // off.
    if (auto* fx = RenderingEffects()) fx->SetPogostickParticlesActive(true);
    _queuedHangtime = true;
    ResetTeleportFx();
}

void CharacterRendering::Character_OnEnterRouteEnd() {
    if (auto* fx = RenderingEffects()) fx->SetPogostickParticlesActive(false);
}

void CharacterRendering::OnRouteDone(bool isRouteDestructing) {
    // A route that ends because it is being destroyed must not change the runner's clips.
    if (!isRouteDestructing) SwitchFromAlternateRoute(false);
}

// Leaving on the ground restores the running clips at once. Leaving through the air keeps the
// lists, plays the trick unless the runner is rolling, and waits for the next hangtime event to
// clear the queued flag.
void CharacterRendering::SwitchFromAlternateRoute(bool isExitingFromAir) {
    if (!isExitingFromAir) {
        OnSwitchToRunningAfterAlternateRoute();
        return;
    }
    if (!(_character && _character->IsRolling())) {
        jumpAnimation = animations.BigAirTrick();
        if (_characterSafeAnimation.HasAnimationClip(jumpAnimation))
            _characterSafeAnimation.CrossFade(jumpAnimation, 0.3f);
    }
    // Once, after the normal hangtime handler: the trick's queued hangtime ends there.
    if (CharacterBase* c = _character.get())
        _afterRouteHangtime = c->OnHangtime.subscribeScoped([this] {
            _queuedHangtime = false;
            // Releasing its own subscription makes the handler run once. A second exit before that
            // replaces the waiting subscription, so two never pile up.
            _afterRouteHangtime = {};
        });
}

// ---- operations nothing calls yet (kept with the component) ---------------------------------------

eng::Routine CharacterRendering::RouteCelebrate_Coroutine() {
    const std::string clip = animations.RouteCelebrate();
    if (_characterSafeAnimation.HasAnimationClip(clip)) _characterSafeAnimation.CrossFade(clip, 0.1f);
    // The yield makes this function a coroutine; it ends at the next step, without waiting for the
    // clip.
    co_yield nullptr;
}

void CharacterRendering::SetPieceTransitionTriggerState_OnHangtime() {
    _characterSafeAnimation.CrossFade(animations.Hangtime(), 0.2f);
    SetPieceTransitionTriggerState_OnEnd();
}

void CharacterRendering::SetPieceTransitionTriggerState_OnEnd() {
    if (auto* fx = RenderingEffects()) fx->SetPogostickParticlesActive(false);
}

void CharacterRendering::StartGrind(int side) {
    // A side that matches none of the three indices leaves the name empty: no clip plays, but the
    // sparks below are still created.
    std::string clip;
    if (side == GrindIndexCornerGrindRight)
        clip = animations.WallGrindRight();
    else if (side == GrindIndexOnRail)
        clip = animations.Grind(_lastGrindAnimation);
    else if (side == GrindIndexCornerGrindLeft)
        clip = animations.WallGrindLeft();
    if (!clip.empty() && _characterSafeAnimation.HasAnimationClip(clip)) {
        // Above -10 there is time for the start clip, with the grind queued behind it: -4 takes
        // this path. A faster fall such as -15, or no character, goes straight to the grind clip.
        if (_character && _character->verticalSpeed > -10.0f) {
            _characterSafeAnimation.CrossFade(animations.StartGrind(), 0.1f);
            _characterSafeAnimation.CrossFadeQueued(clip, 0.1f);
        } else {
            _characterSafeAnimation.CrossFade(clip, 0.1f);
        }
        // Remembered for the next Grind call, which receives the previous name; EndGrind clears
        // it.
        _lastGrindAnimation = clip;
    }
    // One set of sparks serves the whole grind, however often StartGrind is called, until EndGrind
    // destroys it. If the template fails to load, the next call tries again.
    if (!_grindSparks && _character)
        if (auto tpl = eng::Resources::loadTemplate(_grindSparksPrefab)) {
            eng::Node& sparks = world().clone(*tpl, &_character->node());
            sparks.xform().setLocalPosition(eng::Vec3::zero());
            sparks.xform().setLocalRotation(eng::Quat::identity());
            sparks.xform().setLocalScale(eng::Vec3::one());
            _grindSparks = &sparks;
        }
}

void CharacterRendering::EndGrind() {
    _lastGrindAnimation.clear();
    if (eng::Node* s = _grindSparks.get()) world().destroy(*s);
    _grindSparks = nullptr;
}

void CharacterRendering::OnGrindExit(int side) {
    // Only the two corner grinds have an exit clip; leaving a rail plays nothing here.
    if (side == GrindIndexCornerGrindRight)
        _characterSafeAnimation.CrossFade(animations.WallGrindRightExit(), 0.1f);
    if (side == GrindIndexCornerGrindLeft)
        _characterSafeAnimation.CrossFade(animations.WallGrindLeftExit(), 0.1f);
}

// Side 1 is right and side 0 is left, here and in StopWallRide; other values are ignored.
void CharacterRendering::StartWallRide(int side) {
    if (side == 1) _characterSafeAnimation.CrossFade(animations.WallRideRight(), 0.2f);
    if (side == 0) _characterSafeAnimation.CrossFade(animations.WallRideLeft(), 0.2f);
}

void CharacterRendering::StopWallRide(int side) {
    if (side == 1) _characterSafeAnimation.CrossFade(animations.WallRideRightExit(), 0.1f);
    if (side == 0) _characterSafeAnimation.CrossFade(animations.WallRideLeftExit(), 0.1f);
}

}  // namespace NORVAK::Velmor::Characters
