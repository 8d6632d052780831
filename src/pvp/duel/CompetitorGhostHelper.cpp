/*
 * Moves and fades the panel through a small state machine. GameOver and NewGame park it, AnimateIn
 * and AnimateOut choose a slide, and Step advances that slide until it settles in OnScreen or
 * OffScreen. Whichever of these runs first calls Init, which must save the widgets' alphas before
 * a fade changes them.
 */
#include "pvp/duel/CompetitorGhostHelper.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {
eng::Vec3 lerp(eng::Vec3 a, eng::Vec3 b, float f) {
    // The last frame usually overshoots: 0.6 s of a 0.5 s slide gives 1.2, which is held at 1 so
    // the panel stops on its target.
    f = std::clamp(f, 0.0f, 1.0f);
    return a + (b - a) * f;
}
}  // namespace

// The order is shared with _alphaDefaults, which is read by the same index. Entries may be null.
std::array<ui::Widget*, 6> CompetitorGhostHelper::widgets() const {
    return {background, frame, points, head, nickName, rankTitle};
}

void CompetitorGhostHelper::Init() {
    const auto w = widgets();
    for (std::size_t i = 0; i < w.size(); ++i) _alphaDefaults[i] = w[i] ? w[i]->alpha() : 1.0f;
    _cachedTransform = &node();
    inited = true;
    // A repeated Init reads the alphas again but must not add a second tracker.
    if (tracked_) return;
    tracked_ = true;
    // The pause screen hides the in-run interface and with it this panel, whose update then stops: the
    // engine's frame goes on stepping a slide that is under way.
    eng::Engine::current().track([self = eng::Ref<CompetitorGhostHelper>(this)] {
        if (!self) return false;
        if (!self->node().isActiveInTree()) self->StepFrame();
        return true;
    });
}

void CompetitorGhostHelper::StepFrame() {
    // If the panel is hidden after its update, the engine's tracker can call in the same frame
    // too; the second call is dropped so the slide does not advance twice.
    if (lastStepFrame_ == eng::Time::frameCount()) return;
    lastStepFrame_ = eng::Time::frameCount();
    Step(FrameTime());
}

float CompetitorGhostHelper::FrameTime() const {
    return eng::Time::unscaledDelta();
}

void CompetitorGhostHelper::RestoreAlphas() {
    const auto w = widgets();
    for (std::size_t i = 0; i < w.size(); ++i)
        if (w[i]) w[i]->setAlpha(_alphaDefaults[i]);
}

void CompetitorGhostHelper::GameOver() {
    if (!inited) Init();
    _gameRunning = false;
    _cachedTransform->xform().setLocalPosition(_resetPosition);
    RestoreAlphas();
    currentAnimationState = AnimatingState::OffScreen;
}

// Leaves the animation state alone: after GameOver the panel stays parked until a slide is chosen.
void CompetitorGhostHelper::NewGame() {
    if (!inited) Init();
    _gameRunning = true;
    _cachedTransform->xform().setLocalPosition(_resetPosition);
    RestoreAlphas();
}

void CompetitorGhostHelper::AnimateIn() {
    if (!inited) Init();
    currentAnimationState = AnimatingState::AnimatingIn;
}

void CompetitorGhostHelper::AnimateOut() {
    if (!inited) Init();
    // Ignored between GameOver and the next NewGame, when the panel is already parked.
    if (_gameRunning) currentAnimationState = AnimatingState::AnimatingOut;
}

void CompetitorGhostHelper::update() {
    StepFrame();
}

void CompetitorGhostHelper::Step(float dt) {
    if (!inited) Init();
    if (currentAnimationState == AnimatingState::AnimatingIn) {
        _currentAnimationDuration += dt;
        // After 0.25 s f is 0.5, which puts x at 40, halfway from 80 to 0.
        const float f = _currentAnimationDuration / _animationDuration;
        _cachedTransform->xform().setLocalPosition(lerp(_resetPosition, _activePosition, f));
        if (_currentAnimationDuration >= _animationDuration) {
            _currentAnimationDuration = 0;
            currentAnimationState = AnimatingState::OnScreen;
        }
    } else if (currentAnimationState == AnimatingState::AnimatingOut) {
        _currentAnimationDuration += dt;
        const float f = std::clamp(_currentAnimationDuration / _animationDuration, 0.0f, 1.0f);
        const auto w = widgets();
        // Scales the saved alpha, not the current one, so the fade does not compound: a default of
        // 0.8 is 0.4 at half time.
        for (std::size_t i = 0; i < w.size(); ++i)
            if (w[i]) w[i]->setAlpha(_alphaDefaults[i] * (1 - f));
        if (_currentAnimationDuration >= _animationDuration) {
            _currentAnimationDuration = 0;
            // Parks the panel with full alphas, because AnimateIn does not restore them and a
            // later slide in would stay invisible.
            _cachedTransform->xform().setLocalPosition(_resetPosition);
            RestoreAlphas();
            currentAnimationState = AnimatingState::OffScreen;
        } else {
            _cachedTransform->xform().setLocalPosition(lerp(_activePosition, _moveOutPosition, f));
        }
    }
}

void CompetitorGhostHelper::registerType() {
    using H = CompetitorGhostHelper;
    eng::TypeRegistry::add<H>("CompetitorGhostHelper",
                              {ENG_FIELD(H, background), ENG_FIELD(H, frame), ENG_FIELD(H, points),
                               ENG_FIELD(H, head), ENG_FIELD(H, nickName), ENG_FIELD(H, rankTitle)});
}
