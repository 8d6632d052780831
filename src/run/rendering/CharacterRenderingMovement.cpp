// The runner's movement as clips: running, lane changes, jumps, hangtime, landings, rolls, stumbles,
// the crash, the revive, the train hit, the guard's catch and the tutorial's rewinds.
#include <algorithm>
#include <iterator>

#include "engine/core/Time.h"
#include "engine/physics/CapsuleMover.h"
#include "framework/values/pTween.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/CharacterRenderingEffects.h"
#include "pvp/net/PVPModuleMgr.h"
#include "run/character/Character.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/character/modifiers/CoinMagnet.h"
#include "run/character/modifiers/SuperSneakers.h"
#include "run/character/states/JetpackState.h"
#include "run/character/states/PogoStickState.h"
#include "run/control/CharacterCamera.h"
#include "run/control/Game.h"
#include "run/rendering/CharacterRendering.h"
#include "run/routes/level/GamePositionRoot.h"

namespace NORVAK::Velmor::Characters {

// ---- words of the handlers ------------------------------------------------------------------------

bool CharacterRendering::OnBoard() const {
    // The runner rides while a board is bound to the board player.
    return _cachedHoverboardGameObject.get() != nullptr;
}

namespace {
// A flight state that reports its own activity is asked; otherwise the run's current mode tells.
template <typename State>
bool stateActive(const State* s, bool (Game::*inMode)() const) {
    // The choice is made per state type at compile time: a type without an isActive member takes
    // the other branch, and the test on it is never compiled.
    if constexpr (requires { s->isActive; }) {
        return s != nullptr && s->isActive;
    } else {
        (void)s;
        // For such a type the state pointer plays no part: a null state can still count as active
        // while the game is in the mode. With no game running the answer is false.
        const Game* g = Game::Instance();
        return g != nullptr && (g->*inMode)();
    }
}
}  // namespace

bool CharacterRendering::JetpackActive() const {
    return stateActive(_jetpackState.get(), &Game::IsInJetpackMode);
}

bool CharacterRendering::PogoActive() const {
    return stateActive(_pogoStickState.get(), &Game::IsInPogostickMode);
}

// A missing modifier reads as inactive, so callers need no null check of their own.
bool CharacterRendering::SuperSneakersActive() const {
    const SuperSneakers* s = _superSneakers.get();
    return s != nullptr && s->isActive;
}

// Without a character the factor is a neutral 1.
float CharacterRendering::RunnerSpeed() const {
    return _character ? _character->CurrentSpeedNormalized() : 1.0f;
}

// Callers pass the runner's clip name and it is translated to the board's name here. This and the
// three variants below do nothing when the board has no animation, so they can be called without
// testing first.
void CharacterRendering::BoardCrossFade(const std::string& name, float fade) {
    if (BoardHasAnimation()) _rovurirediZafeAnimation.CrossFade(GetHoverboardAnimationName(name), fade);
}
void CharacterRendering::BoardCrossFade(const std::string& name) {
    if (BoardHasAnimation()) _rovurirediZafeAnimation.CrossFade(GetHoverboardAnimationName(name));
}
void CharacterRendering::BoardCrossFadeQueued(const std::string& name, float fade) {
    if (BoardHasAnimation()) _rovurirediZafeAnimation.CrossFadeQueued(GetHoverboardAnimationName(name), fade);
}
void CharacterRendering::BoardCrossFadeQueued(const std::string& name) {
    if (BoardHasAnimation()) _rovurirediZafeAnimation.CrossFadeQueued(GetHoverboardAnimationName(name));
}

// ---- running and lanes ----------------------------------------------------------------------------

void CharacterRendering::OnRun() {
    // A runner who is falling, jumping, rolling or dead keeps the current clip; OnLanding and the
    // roll routine bring the run clip back themselves.
    CharacterBase* c = _character.get();
    if (c == nullptr || c->IsFalling() || c->IsJumping() || c->IsRolling() || _isDeath) return;
    const std::string run = animations.Run();
    // Set before the grounded test, so the run clip has the current speed even when no fade is
    // started here.
    SetSpeed(run, RunnerSpeed());
    if (!c->IsGroundedNow()) return;
    // Super sneakers override the speed set just above and hold the run clip at 1.
    if (SuperSneakersActive()) SetSpeed(run, 1);
    _characterSafeAnimation.CrossFade(run);
    BoardCrossFade(run);
}

void CharacterRendering::OnChangeTrack(CharacterBase::OnChangeTrackDirection direction) {
    CharacterBase* c = _character.get();
    if (c == nullptr) return;
    const bool jetpack = JetpackActive();
    const bool pogo = PogoActive();
    const bool board = OnBoard();
    // On a board or a jetpack the dodge and run clips play at a fixed 1; on foot they follow the
    // runner's speed.
    const float speed = board || jetpack ? 1.0f : RunnerSpeed();
    // The local runner must be on the ground or on a jetpack to show a dodge; a remote runner
    // shows it in the air too. Pogo and death block it for both.
    if ((c->IsGrounded.Value() || jetpack || !IsLocalRunner()) && !pogo && !_isDeath) {
        const std::string dodge = direction == CharacterBase::OnChangeTrackDirection::Right
                                      ? animations.DodgeRight()
                                      : animations.DodgeLeft();
        SetSpeed(dodge, speed);
        // A jump clip that is still playing is not cut off by the dodge; the board below fades to
        // its dodge regardless.
        if (!_characterSafeAnimation.IsPlaying(jumpAnimation)) _characterSafeAnimation.CrossFade(dodge, 0.2f);
        if (board) BoardCrossFade(dodge, 0.2f);
    }
    // In a jump no run is queued, since the hangtime and landing handlers choose the clips that
    // follow.
    if (c->IsJumping()) return;
    const std::string run = animations.Run();
    SetSpeed(run, speed);
    const Game* g = _game != nullptr ? _game : Game::Instance();
    const bool boardModifier =
        g != nullptr && g->Modifiers() != nullptr && g->Modifiers()->IsActive(g->Modifiers()->Hoverboard());
    // The run is queued behind the dodge instead of replacing it. An active hoverboard modifier
    // gives it the longer fade, 0.4 against 0.02.
    _characterSafeAnimation.CrossFadeQueued(run, boardModifier ? 0.4f : 0.02f);
    if (board) BoardCrossFadeQueued(run, 0.02f);
}

// ---- jumps ----------------------------------------------------------------------------------------

void CharacterRendering::OnJump() {
    // Passing the normal height selects the full jump clip in the overload below, and so does the
    // 0 used when there is no character.
    OnJump(_character ? _character->jumpHeightNormal : 0.0f, false);
}

void CharacterRendering::OnJump(float jumpHeight, bool /*willPlaySound*/) {
    // Clearing the roll first makes the waiting OnRollPlayAnimation routine finish at its next
    // step, and tells the character that its roll is over.
    if (_isRolling) EndRollAnimation();
    const bool board = OnBoard();
    if (board) {
        // The first name is the jump and the second its matching hangtime. If the second is
        // missing, hangtimeAnimation is left empty, which Character_OnHangtime takes as the sign
        // to use the common hangtime clip.
        const Names pair = animations.HoverboardJump();
        jumpAnimation = pair.size() > 0 ? pair[0] : animations.Jump();
        hangtimeAnimation = pair.size() > 1 ? pair[1] : std::string{};
    } else {
        const float normal = _character ? _character->jumpHeightNormal : 0.0f;
        // A jump counts as small at up to half the normal height, and a height of 0 counts as
        // full. With a normal height of 20, a jump of 12 plays Jump and one of 10 plays SmallJump.
        jumpAnimation =
            jumpHeight == 0.0f || jumpHeight > normal / 2 ? animations.Jump() : animations.SmallJump();
    }
    _characterSafeAnimation.CrossFade(jumpAnimation, FaceLengthJumpAnimation);
    if (board) BoardCrossFade(jumpAnimation, FaceLengthJumpAnimation);
}

// Always takes the full jump clip, whatever the intensity, and leaves the roll, the board and
// hangtimeAnimation as they are.
void CharacterRendering::OnJump(int /*intensity*/) {
    jumpAnimation = animations.Jump();
    _characterSafeAnimation.CrossFade(jumpAnimation, FaceLengthJumpAnimation);
}

void CharacterRendering::OnDoubleJump() {
    // Remembered until the next Character_OnHangtime that is not cut short by a roll, which uses
    // it to pick the double jump's hangtime and then clears it.
    _isDoublejump = true;
    if (auto* fx = RenderingEffects()) fx->PlayDoubleJumpThruster();
    const bool board = OnBoard();
    if (board) {
        const Names pair = animations.HoverboardJump();
        jumpAnimation = pair.size() > 0 ? pair[0] : animations.DoubleJump();
        hangtimeAnimation = pair.size() > 1 ? pair[1] : std::string{};
    } else {
        jumpAnimation = animations.DoubleJump();
    }
    // Play starts the clip without a fade time, unlike the first jump, while the board still
    // fades.
    _characterSafeAnimation.Play(jumpAnimation);
    if (board) BoardCrossFade(jumpAnimation, FaceLengthJumpAnimation);
}

void CharacterRendering::Character_OnHangtime() {
    // A roll in the air keeps its own clip. The double jump flag is not cleared on this path, so
    // it still counts for a later hangtime.
    if (_character && _character->IsRolling()) return;
    if (_isDoublejump) {
        // The double jump's own hangtime.
        _isDoublejump = false;
        std::string n;
        // On a board the hangtime paired with the jump wins; on foot, or with no paired clip, the
        // double jump's own clip is used and stored for later.
        if (OnBoard() && !hangtimeAnimation.empty()) {
            n = hangtimeAnimation;
        } else {
            n = animations.DoubleHangtime();
            hangtimeAnimation = n;
        }
        _characterSafeAnimation.CrossFade(n, 0.3f);
        BoardCrossFade(n, 0.3f);
        return;
    }
    // Only a rider whose jump supplied a hangtime keeps it; otherwise the stored name is replaced,
    // so one left from an earlier board jump is not reused on foot.
    if (!OnBoard() || hangtimeAnimation.empty()) hangtimeAnimation = animations.Hangtime();
    // With queued hangtime, the clip waits behind a jump that is still playing; in every other
    // case it fades in over 0.3 at once.
    if (_queuedHangtime && _characterSafeAnimation.IsPlaying(jumpAnimation))
        _characterSafeAnimation.CrossFadeQueued(hangtimeAnimation);
    else
        _characterSafeAnimation.CrossFade(hangtimeAnimation, 0.3f);
    if (BoardHasAnimation()) {
        // The board goes by the flag alone and does not look at whether the runner's jump clip is
        // still playing.
        if (_queuedHangtime)
            BoardCrossFadeQueued(hangtimeAnimation);
        else
            BoardCrossFade(hangtimeAnimation, 0.3f);
    }
}

void CharacterRendering::OnLanding(CharacterBase& character) {
    std::string run = animations.Run();
    // Done before the roll check below, so a landing inside a roll still sets the speed of the run
    // clip that the roll has queued.
    SetSpeed(run, SuperSneakersActive() || IsRealPvp() ? 1.0f : RunnerSpeed());
    // The roll routine has already queued the run behind its clip, so a landing clip here would
    // cut the roll short.
    if (character.IsRolling()) return;
    if (!OnBoard()) {
        const float v = character.verticalSpeed;
        // Vertical speed is negative on the way down. A fall no faster than 20 goes straight back
        // to running with no landing clip.
        if (v >= -20.0f) {
            _characterSafeAnimation.CrossFade(run, 0.1f);
            return;
        }
        // The faster the fall, the heavier the clip: -30 gives SmallLand, -100 gives Land and -200
        // gives BigLand. The limits belong to the lighter side, so exactly -40 is still SmallLand
        // and exactly -150 is still Land.
        const std::string land = v < -150.0f  ? animations.BigLand()
                                 : v < -40.0f ? animations.Land()
                                              : animations.SmallLand();
        _characterSafeAnimation.CrossFade(land, 0.05f);
        _characterSafeAnimation.CrossFadeQueued(run, 0.1f);
        return;
    }
    std::string land;
    // Above the route's ground the rider grinds: the grind clip takes the place of the run, and
    // its landing clip is found by adding a suffix, so a grind named "x" lands with "x_land".
    if (character.IsAboveGroundOfCharacterRoute()) {
        run = animations.Grind(std::string{});
        land = run + "_land";
    } else {
        land = animations.Land();
    }
    // The built name may have no clip on this avatar. The landing is then skipped, and the run or
    // grind is queued all the same.
    if (_characterSafeAnimation.HasAnimationClip(land)) _characterSafeAnimation.CrossFade(land, 0.1f);
    _characterSafeAnimation.CrossFadeQueued(run, 0.2f);
    if (BoardHasAnimation()) {
        BoardCrossFade(land, 0.1f);
        BoardCrossFadeQueued(run, 0.2f);
    }
}

// ---- rolls ----------------------------------------------------------------------------------------

void CharacterRendering::OnRoll() {
    startRoutine(OnRollPlayAnimation(), "OnRollPlayAnimation");
}

// Starts the roll with the run queued behind it, then stays alive to find the moment the roll is
// over. It ends when the clip's length has passed, when its state is gone or disabled, or when
// something else clears _isRolling, as a jump does.
eng::Routine CharacterRendering::OnRollPlayAnimation() {
    _isRolling = true;
    const std::string roll = animations.Roll();
    const std::string run = animations.Run();
    SetSpeed(run, SuperSneakersActive() ? 1.0f : RunnerSpeed());
    _characterSafeAnimation.CrossFade(roll, 0.1f);
    if (OnBoard()) {
        _characterSafeAnimation.CrossFadeQueued(run, 0.2f);
        if (BoardHasAnimation()) {
            BoardCrossFade(roll, 0.1f);
            BoardCrossFadeQueued(run, 0.2f);
        }
    } else {
        _characterSafeAnimation.CrossFadeQueued(run, 0.1f);
    }
    const eng::ClipState* state = _characterSafeAnimation.GetAnimationState(roll);
    // The end is fixed once on the game clock: a roll started at 10.0 with a clip of 0.8 ends at
    // 10.8. Without a state the length is 0, so the loop ends on its first pass.
    const double end = eng::Time::time() + (state != nullptr ? state->length() : 0.0f);
    for (;;) {
        // Looked up again at each step and not kept across the yield, because the state may
        // disappear while the routine waits.
        state = _characterSafeAnimation.GetAnimationState(roll);
        if (eng::Time::time() >= end || state == nullptr || !state->enabled() || !_isRolling) {
            EndRollAnimation();
            co_return;
        }
        co_yield nullptr;
    }
}

// Shared by the routine and by OnJump. Clearing the flag is what stops a routine that is still
// waiting, and EndRoll brings the character's own state into line with the animation.
void CharacterRendering::EndRollAnimation() {
    _isRolling = false;
    if (CharacterBase* c = _character.get()) c->EndRoll();
}

// Only queues the run behind whatever is playing, with the roll routine's fades of 0.1 on foot and
// 0.2 on a board. It neither stops the roll nor changes _isRolling.
void CharacterRendering::OverrideRollTransition() {
    if (!OnBoard()) {
        _characterSafeAnimation.CrossFadeQueued(animations.Run(), 0.1f);
        return;
    }
    const std::string run = animations.Run();
    _characterSafeAnimation.CrossFadeQueued(run, 0.2f);
    if (BoardHasAnimation()) BoardCrossFadeQueued(run, 0.2f);
}

// ---- hits -----------------------------------------------------------------------------------------

void CharacterRendering::OnStumble(const std::string& strAniType, CharacterBase::StumbleType,
                                   CharacterBase::StumbleHorizontalHit, CharacterBase::StumbleVerticalHit,
                                   const std::string&, bool) {
    using A = CharacterBase::StumbleAniType;
    // Ties each stumble type to the operation sent in a race and to its fade time. A new type
    // needs a row here and a case in the switch below.
    static constexpr struct {
        A type;
        LogicalOperationType op;
        float fade;
    } kRows[] = {
        {A::Stumble, LogicalOperationType::Stumble, 0.05f},
        {A::StumbleMix, LogicalOperationType::StumbleMix, 0.05f},
        {A::StumbleLeftSide, LogicalOperationType::StumbleLeftSide, 0.2f},
        {A::StumbleLeftCorner, LogicalOperationType::StumbleLeftCorner, 0.2f},
        {A::StumbleRightSide, LogicalOperationType::StumbleRightSide, 0.2f},
        {A::StumbleRightCorner, LogicalOperationType::StumbleRightCorner, 0.07f},
        {A::HitMid, LogicalOperationType::HitMid, 0.07f},
        {A::HitUpper, LogicalOperationType::HitUpper, 0.07f},
    };
    // The type arrives as text and is compared with each row's name. Text that matches no row
    // sends nothing and plays no hit clip, but the run is still queued at the end.
    const auto* row = std::find_if(std::begin(kRows), std::end(kRows), [&](const auto& r) {
        return strAniType == CharacterBase::ToString(r.type);
    });
    const bool race = IsRealPvp();
    if (row != std::end(kRows)) {
        // Only the local runner reports a stumble, so showing a remote runner's stumble sends
        // nothing back.
        if (race && IsLocalRunner()) PVPModuleMgr::SendPVPLogicalOperation(row->op, {}, {});
        // The clip's name is passed on as the list holds it: a stumble inside a frame copies no text.
        const std::string* clip = nullptr;
        switch (row->type) {
            case A::Stumble:
                clip = &Animations::PickRandomAnimationName(animations.STUMBLE);
                break;
            case A::StumbleMix:
                clip = &Animations::PickRandomAnimationName(animations.STUMBLE_MIX);
                break;
            case A::StumbleLeftSide:
                clip = &Animations::PickRandomAnimationName(animations.STUMBLE_LEFT_SIDE);
                break;
            case A::StumbleLeftCorner:
                clip = &Animations::PickRandomAnimationName(animations.STUMBLE_LEFT_CORNER);
                break;
            case A::StumbleRightSide:
                clip = &Animations::PickRandomAnimationName(animations.STUMBLE_RIGHT_SIDE);
                break;
            case A::StumbleRightCorner:
                clip = &Animations::PickRandomAnimationName(animations.STUMBLE_RIGHT_CORNER);
                break;
            // The one case that depends on the mode: a real race takes the clip from the bump list
            // instead of the hit list.
            case A::HitMid:
                clip = &Animations::PickRandomAnimationName(race ? animations.BUMP_OBSTACLE
                                                                 : animations.HIT_MID);
                break;
            case A::HitUpper:
                clip = &Animations::PickRandomAnimationName(animations.HIT_UPPER);
                break;
        }
        // Every row in the table has a case, so this stands in only for a row added without one.
        // It is static so that no string is built on each stumble.
        static const std::string none;
        _characterSafeAnimation.CrossFade(clip != nullptr ? *clip : none, row->fade);
    }
    _characterSafeAnimation.CrossFadeQueued(animations.Run(), 0.5f);
}

void CharacterRendering::HandleOnDeath() {
    // Keeps OnRun and the dodge in OnChangeTrack from replacing the death clip until OnRevive
    // clears it.
    _isDeath = true;
    _characterSafeAnimation.CrossFade(animations.StumbleDeath(), 0.2f);
}

void CharacterRendering::OnRevive() {
    // Comes first so that no routine from before the crash, such as the train hit's tween or the
    // catch fade, goes on moving the runner or changing clip weights after the revive.
    stopAllRoutines();
    _isDeath = false;
    jumpAnimation = animations.Jump();
    _characterSafeAnimation.Stop();
    _characterSafeAnimation.Play(jumpAnimation);
    const CoinMagnet* magnet = CoinMagnet::Instance();
    if (magnet != nullptr && magnet->IsActive()) {
        // The reset above covers the holding pose as well, so it is enabled and started again if
        // the magnet is still running.
        _characterSafeAnimation.SetEnabled("hold_magnet", true);
        _characterSafeAnimation.Play("hold_magnet");
    }
}

void CharacterRendering::OnHitByTrain() {
    _characterSafeAnimation.Play(animations.HitMoving());
    CharacterBase* c = _character.get();
    if (c == nullptr) return;
    const eng::Vec3 p = c->GamePosition();
    // Without a camera the runner's own position stands in, so the target lies straight below.
    eng::Vec3 cam = p;
    // The camera's world position is converted to game coordinates first, because it is combined
    // with the runner's game position.
    if (CharacterCamera* camera = _characterCamera.get())
        cam = NORVAK::Velmor::Level::GamePositionRoot::Get().GetGamePosition(camera->CameraWorldPosition());
    _hitByTrainFrom = p;
    // The runner slides to the camera's x and 33 below its height, and keeps its own z. A runner
    // at (0, 0, 100) with the camera at (2, 10, 90) ends at (2, -23, 100). Both ends are kept in
    // members because the tween's callback captures only this.
    _hitByTrainTo = {cam.x, cam.y - 33.0f, p.z};
    // The routine runs on this component and ends with it.
    startRoutine(pTween::To(0.5f, [this](float t) {
        // Checked at every step, since the character may be gone before the half second is over.
        if (CharacterBase* r = _character.get())
            r->SetGamePosition(eng::Vec3::lerp(_hitByTrainFrom, _hitByTrainTo, t));
    }));
}

// The shadow is drawn only while the runner is on the ground.
void CharacterRendering::OnChangeIsGrounded(bool isGrounded) {
    if (eng::MeshRenderer* shadow = _shadowMeshRenderer.get()) shadow->setEnabled(isGrounded);
}

// Keeps the clip's name in a member for use after this call and leaves the timing to the routine;
// the last argument is not used.
void CharacterRendering::OnCatchPlayer(const std::string& currentCharacterCaught, float catchUpTime, float) {
    _caughtAnimationState = currentCharacterCaught;
    startRoutine(CatchPlayerAnimStarter(currentCharacterCaught, catchUpTime), "CatchPlayerAnimStarter");
}

// The name is taken by value so that the routine owns it: a reference to the caller's string could
// dangle after the first yield.
eng::Routine CharacterRendering::CatchPlayerAnimStarter(std::string caught, float delay) {
    if (eng::ClipState* s = _characterSafeAnimation.GetAnimationState(caught)) {
        // Prepares the clip at its first frame with no weight, so it is enabled but does not show
        // until the fade below raises the weight.
        s->setWeight(0);
        s->setNormalizedTime(0);
        s->setEnabled(true);
    }
    // A delay of zero or less skips the wait, and the fade begins without a yield in between.
    const double until = eng::Time::time() + delay;
    while (eng::Time::time() < until) co_yield nullptr;
    // The state may have gone with the avatar meanwhile: look it up at every step.
    // Built before the yield: a temporary routine inside the yield expression is not kept intact by
    // every compiler.
    auto* self = this;
    // The name is copied into the callback, so the fade does not depend on the parameter's
    // lifetime. If the state is missing at some step, that step does nothing.
    std::function<void(float)> fade = [self, name = caught](float t) {
        if (eng::ClipState* s = self->_characterSafeAnimation.GetAnimationState(name)) s->setWeight(t);
    };
    eng::Routine tween = pTween::To(0.2f, std::move(fade));
    // Handing over the tween makes this routine wait for the 0.2 fade, and moving it passes on
    // ownership.
    co_yield std::move(tween);
}

// The whole rewind time is used as the fade, so the run pose blends in gradually while the runner
// is moved back.
void CharacterRendering::OnTutorialMoveBackToCheckPoint(float duration) {
    _characterSafeAnimation.CrossFade(animations.Run(), duration);
}

void CharacterRendering::OnTutorialStartFromCheckPoint() {
    // Uses Play with no fade, since the rewind has already blended towards the run clip.
    _characterSafeAnimation.Play(animations.Run());
}

// Without an effects object this does nothing, and the same holds for the score booster below.
void CharacterRendering::ToggleDust(bool active) {
    if (auto* fx = RenderingEffects()) fx->ToggleDust(active);
}

void CharacterRendering::HandleOnScorebooster(int tier) {
    if (auto* fx = RenderingEffects()) fx->PlayScoreboostFX(tier);
}

}  // namespace NORVAK::Velmor::Characters
