/*
 * Listens to power-up, board and gear events and turns them into colour fades on one material
 * shared by all line renderers. awake must come before Initialize, since it reads the original
 * colour from which the gear colours are computed. Activate shows the lines and fades them in;
 * Deactivate fades them out and hides them at its last step. Since several sources can want the
 * lines at once, the handlers first ask which others are active. Reset is the one path that stops
 * running fades.
 */
#include "run/rendering/SpeedStripes.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "framework/values/pTween.h"
#include "run/character/Hoverboard.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/character/modifiers/UnmatchedEx.h"
#include "run/character/states/JetpackState.h"
#include "run/character/states/PogoStickState.h"
#include "run/control/Game.h"
#include "run/rendering/RunnerBoard.h"

using NORVAK::Velmor::Routes::Prototypes::IRouteEffectGUISubject;

namespace {

// Alpha is blended like the other channels and t is not clamped: from 0 to 0.8 at t = 0.25 gives
// 0.2.
eng::Color Blend(eng::Color a, eng::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool JetpackActive() {
    JetpackState* j = JetpackState::Instance();
    return j && j->isActive;
}

bool HeadstartActive() {
    JetpackState* j = JetpackState::Instance();
    return j && j->isActive && j->IsHeadStart;
}

bool PogoActive() {
    PogoStickState* p = PogoStickState::Instance();
    return p && p->isActive;
}

bool UnmatchedExActive() {
    UnmatchedEx* u = UnmatchedEx::Instance();
    Game* game = Game::Instance();
    return u && game && game->Modifiers() && game->Modifiers()->IsActive(*u);
}

// The doubled-speed modifier offers single delegates: chain onto what is there, and skip this
// component once it is gone.
void Chain(std::function<void()>& slot, eng::Ref<SpeedStripes> self, void (SpeedStripes::*handler)()) {
    // The old function moves into the closure before the slot is overwritten, so earlier listeners
    // still run, and run first. The check on prev is needed because calling an empty std::function
    // throws.
    slot = [prev = std::move(slot), self, handler] {
        if (prev) prev();
        if (SpeedStripes* s = self.get()) (s->*handler)();
    };
}

}  // namespace

// Only template fields are copied; the material copy, subscriptions and fade slots belong to one
// instance and are made in its own awake.
SpeedStripes::SpeedStripes(const SpeedStripes& o)
    : eng::Script(o),
      _fadeInTime(o._fadeInTime),
      _renderes(o._renderes),
      _OriginalMaterial(o._OriginalMaterial),
      _gearActivationThreshold(o._gearActivationThreshold),
      _gearSteps(o._gearSteps) {}

// The copied references still point at the source's renderers until they are mapped to those of
// the clone.
void SpeedStripes::remapReferences(const eng::CloneMap& m) {
    for (auto& r : _renderes) r = m.map(r.get());
}

void SpeedStripes::awake() {
    // Room for the fades that can overlap (a fade in and a fade out for each of the jetpack, the speed
    // board and the pogo stick), so starting one in play adds no slot.
    _fades.reserve(kFadeSlots);
    if (JetpackState* j = JetpackState::Instance()) {
        _jetStart = j->OnStart.subscribeScoped([this](bool h) { OnStartJetpack(h); });
        _jetStop = j->OnStop.subscribeScoped([this](bool h) { OnStopJetpack(h); });
    }
    if (Hoverboard* h = Hoverboard::Instance()) {
        _boardStart = h->OnSpeedStart.subscribeScoped([this] { OnSpeederBoardStart(); });
        _boardStop = h->OnSpeedEnd.subscribeScoped([this] { OnSpeederBoardStop(); });
    }
    if (PogoStickState* p = PogoStickState::Instance()) {
        _pogoStart = p->OnStart.subscribeScoped([this] { OnPogoStart(); });
        _pogoStop = p->OnStop.subscribeScoped([this] { OnPogoStop(); });
    }
    if (UnmatchedEx* u = UnmatchedEx::Instance()) {
        Chain(u->OnStart, this, &SpeedStripes::OnSpeederTreasureStart);
        Chain(u->OnStop, this, &SpeedStripes::OnSpeederTreasureStop);
    }
    if (Game* g = Game::Instance()) _menu = g->OnStageMenuSequence.subscribeScoped([this] { Reset(); });

    // Fading a private copy leaves the template material untouched for its other users.
    _material = _OriginalMaterial ? std::make_shared<eng::Material>(*_OriginalMaterial)
                                  : std::make_shared<eng::Material>();
    // The colour has to be read before the copy is set to black, or every later fade-in would end
    // in black.
    _originalColor = _material->getColor(ColorProperty, _material->color);
    _material->setColor(ColorProperty, Black());
    _animator = node().findInTree<eng::StateMachine>(true);
    for (const auto& ref : _renderes)
        if (eng::MeshRenderer* r = ref.get()) {
            // The nodes are switched on once here; from then on the lines are shown and hidden
            // through the renderers' enabled flag alone.
            r->node().activate(true);
            r->setSharedMaterial(_material);
            r->setEnabled(false);
        }
}

eng::Color SpeedStripes::CurrentColor() const {
    return _material ? _material->getColor(ColorProperty, Black()) : Black();
}

bool SpeedStripes::RenderersEnabled() const {
    return std::any_of(_renderes.begin(), _renderes.end(), [](const auto& r) { return r && r->enabled(); });
}

void SpeedStripes::SetColor(eng::Color c) {
    if (_material) _material->setColor(ColorProperty, c);
}

void SpeedStripes::SetRenderersEnabled(bool on) {
    for (const auto& ref : _renderes)
        if (eng::MeshRenderer* r = ref.get()) r->setEnabled(on);
}

void SpeedStripes::SetActiveFlag(bool on) {
    if (eng::StateMachine* a = _animator.get()) a->setBool(id_Active, on);
}

// Returns an index, not a pointer, because adding a slot can move the others in memory while their
// fades still run. A routine of 0 marks a slot that was never used or was cleared by Reset.
std::size_t SpeedStripes::FreeSlot() {
    for (std::size_t i = 0; i < _fades.size(); ++i)
        if (_fades[i].routine == 0 || !isRunning(_fades[i].routine)) return i;
    _fades.emplace_back();
    return _fades.size() - 1;
}

// Renderers and animator flag are set before the check, so on an inactive component they change
// while the colour stays as it is.
void SpeedStripes::Activate(float time, eng::Color currentColor, eng::Color colorTargetColor) {
    SetRenderersEnabled(true);
    if (eng::StateMachine* a = _animator.get(); a && !a->getBool(id_Active)) a->setBool(id_Active, true);
    if (!isActiveAndEnabled()) return;
    // The fade runs on this component and stops with it; its ends live in a slot here, so that the
    // callback holds a pointer and an index alone.
    const std::size_t i = FreeSlot();
    _fades[i].from = currentColor;
    _fades[i].to = colorTargetColor;
    _fades[i].routine = startRoutine(pTween::To(time, [this, i](float t) {
        SetColor(Blend(_fades[i].from, _fades[i].to, t));
    }), "Fade");
}

// Starts from the colour shown now, so a fade-out that cuts into a fade-in does not jump.
void SpeedStripes::Deactivate(float time, eng::Color colorTarget) {
    if (!isActiveAndEnabled()) return;
    const std::size_t i = FreeSlot();
    _fades[i].from = CurrentColor();
    _fades[i].to = colorTarget;
    _fades[i].routine = startRoutine(pTween::To(time, [this, i](float t) {
        SetColor(Blend(_fades[i].from, _fades[i].to, t));
        // Only the step with t at exactly 1 hides the lines; earlier steps just change the colour.
        if (t == 1.0f) {
            SetRenderersEnabled(false);
            SetActiveFlag(false);
        }
    }), "Fade");
}

// Stopped fades never reach their last step, so the hiding has to be done here. Clearing the
// routine numbers makes every slot free again.
void SpeedStripes::Reset() {
    SetActiveFlag(false);
    stopAllRoutines();
    for (FadeSlot& f : _fades) f.routine = 0;
    SetColor(Black());
    SetRenderersEnabled(false);
}

// In a head start the lines already show, and a new fade-in would begin again from black.
void SpeedStripes::OnSpeederBoardStart() {
    if (!HeadstartActive()) FadeIn();
}

void SpeedStripes::OnSpeederBoardStop() {
    if (!PogoActive() && !JetpackActive()) FadeOut();
}

void SpeedStripes::OnSpeederTreasureStart() {
    if (UnmatchedExActive()) FadeIn();
}

void SpeedStripes::OnSpeederTreasureStop() {
    if (UnmatchedExActive()) FadeOut();
}

// On a speed board the lines go dark for the length of the pogo jump, and OnPogoStop brings them
// back just as quickly.
void SpeedStripes::OnPogoStart() {
    if (RunnerBoard::IsSpeedBoard()) Deactivate(0.1f, Black());
}

void SpeedStripes::OnPogoStop() {
    if (RunnerBoard::IsSpeedBoard()) Activate(0.1f, Black(), _originalColor);
}

// A plain flight removes the lines, even those of a speed board. A head start shows them unless
// the speed board already does.
void SpeedStripes::OnStartJetpack(bool isHeadstart) {
    if (!isHeadstart)
        FadeOut();
    else if (!RunnerBoard::IsSpeedBoard())
        FadeIn();
}

void SpeedStripes::OnStopJetpack(bool isHeadstart) {
    if (isHeadstart && !RunnerBoard::IsSpeedBoard()) FadeOut();
}

void SpeedStripes::Initialize(IRouteEffectGUISubject& subject) {
    _subject = &subject;
    _tally = subject.OnEnteredTallyScreen().subscribeScoped([this] { HandleOnEnteredTallyScreen(); });
    _gear = subject.OnGearChanged().subscribeScoped([this](int g) { HandleOnGearChanged(g); });
    _colorSteps.clear();
    const int steps = std::max(0, _gearSteps);
    // With 4 steps the factors are 0, 0.2, 0.4 and 0.6, and the full colour is added after the
    // loop, which makes five entries. A step count of zero or less leaves only the full colour.
    for (int i = 0; i < steps; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(steps + 1);
        _colorSteps.push_back({_originalColor.r * f, _originalColor.g * f, _originalColor.b * f, 1});
    }
    _colorSteps.push_back(_originalColor);
}

// The connections are dropped before the pointer, so the subject can go away afterwards. The
// fade-out runs even if there was no subject.
void SpeedStripes::DeInitialize() {
    if (_subject) {
        _tally = {};
        _gear = {};
        _subject = nullptr;
    }
    HandleOnEnteredTallyScreen();
}

void SpeedStripes::HandleOnEnteredTallyScreen() {
    Deactivate(4.2f, Black());
}

void SpeedStripes::HandleOnGearChanged(int gear) {
    if (gear <= _gearActivationThreshold || _colorSteps.empty()) return;
    // With threshold 1 and five colours, gear 2 takes entry 1, gear 5 takes entry 4, and gear 9 is
    // held at 4. Gears at or below the threshold have returned above and leave the lines as they
    // are.
    const int index = std::min(static_cast<int>(_colorSteps.size()) - 1, gear - _gearActivationThreshold);
    Activate(0.4f, CurrentColor(), _colorSteps[static_cast<std::size_t>(index)]);
}
