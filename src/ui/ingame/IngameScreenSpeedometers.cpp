// The in-run HUD's head-start and score-booster speedometers, and the small panel, colour and size
// routines its animations share.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "framework/core/CoroutineUtil.h"
#include "run/character/states/JetpackState.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/ingame/IngameScreen.h"
#include "ui/ingame/SlideinPowerupHelper.h"

namespace {
// Scales progress 0 to 1 onto a quarter turn, so the sine in AnimateIndicatorGear also runs from 0
// to 1.
constexpr float kHalfPi = 1.57079633f;
// The tag a needle routine is started under, and the one stopRoutines later looks for. Both uses
// have to pass the same constant, or the old swing would go on beside the new one.
constexpr std::string_view kHeadstartNeedle = "AnimateHeadstartIndicatorGear";
constexpr std::string_view kScoreboosterNeedle = "AnimateScoreboosterIndicatorGear";

using Common = Tovrik::Common::CoroutineUtil;

// "from;to;speed" as three numbers; missing ones read 0.
std::array<float, 3> ParseNeedleArgs(std::string_view args) {
    std::array<float, 3> out{0, 0, 0};
    // "10;20;3" gives {10, 20, 3}, and "5;;2" gives {5, 0, 2}, because from_chars leaves v as it
    // was when it finds no number. Text after a third ';' is ignored.
    for (float& v : out) {
        const std::size_t end = args.find(';');
        const std::string_view part = args.substr(0, end);
        std::from_chars(part.data(), part.data() + part.size(), v);
        // Without this stop, npos + 1 would wrap to 0, nothing would be removed and "7" would read
        // as {7, 7, 7}.
        if (end == std::string_view::npos) break;
        args.remove_prefix(end + 1);
    }
    return out;
}

// The counterpart of ParseNeedleArgs, with the same order and separator. std::to_string keeps six
// decimals, so an angle comes back rounded to that.
std::string NeedleArgs(float from, float to, float speed) {
    return std::to_string(from) + ";" + std::to_string(to) + ";" + std::to_string(speed);
}
}  // namespace

// ---- shared animation routines ----

eng::Routine IngameScreen::AnimatePanelAlpha(float start, float end, float speed, eng::Ref<ui::Panel> panel) {
    // Progress grows by delta times speed, so the fade lasts about 1 / speed seconds, and speed
    // must be above zero for it to end. Steps of 0.4 give t = 0.4, 0.8, 1.2; the clamp turns the
    // last into 1, so the panel lands exactly on end. The panel is fetched anew each frame because
    // it may go away during the fade.
    for (float t = 0.0f;;) {
        t += eng::Time::delta() * speed;
        if (ui::Panel* p = panel.get()) p->alpha = start + (end - start) * std::min(t, 1.0f);
        co_yield eng::NextFrame{};
        if (t >= 1.0f) co_return;
    }
}

// Nothing is written during the opening wait, so the sprite keeps the colour it has. Callers that
// want start visible at once set it themselves, as ActivateGear and AnimateGearAndGlow do.
eng::Routine IngameScreen::AnimateSpriteColor(eng::Ref<ui::Sprite> sprite, eng::Color32 start,
                                              eng::Color32 end, float speed) {
    co_yield eng::ScaledSeconds{0.2f};
    for (float t = 0.0f;;) {
        t += eng::Time::delta() * speed;
        if (ui::Sprite* s = sprite.get()) s->color = eng::Color::lerp(start, end, std::clamp(t, 0.0f, 1.0f));
        co_yield eng::NextFrame{};
        if (t >= 1.0f) co_return;
    }
}

// Heights come before widths here, while setSize takes the width first. Sizes are rounded up to
// whole units: from 10 to 21 at k = 0.5 is 15.5, set as 16. At k = 1 the result is the end size
// itself.
eng::Routine IngameScreen::AnimateSpriteSize(eng::Ref<ui::Sprite> sprite, int startHeight, int endHeight,
                                             int startWidth, int endWidth, float speed) {
    for (float t = 0.0f;;) {
        t += eng::Time::delta() * speed;
        const float k = std::clamp(t, 0.0f, 1.0f);
        if (ui::Sprite* s = sprite.get())
            s->setSize(static_cast<int>(std::ceil(startWidth + (endWidth - startWidth) * k)),
                       static_cast<int>(std::ceil(startHeight + (endHeight - startHeight) * k)));
        co_yield eng::NextFrame{};
        if (t >= 1.0f) co_return;
    }
}

// ---- states ----

IngameScreen::SpeedometerState& IngameScreen::StateOf(PowerUpType type) {
    // Returns the field itself, so callers also assign through it. A type other than headstart is
    // treated as the score booster.
    return type == PowerUpType::headstart ? _currentHeadstartState : _currentScoreboosterState;
}

int IngameScreen::GearOf(PowerUpType type) const {
    // Gear 0 is the rest value that the hide methods put back.
    return type == PowerUpType::headstart ? _currentHeadstartGear : _currentScoreBoosterGear;
}

// Picks the fade for a change of state but does not write the state: ShowSpeedoMeter and
// DelayHideSpeedoMeter do that as they run. A pair with no branch, such as hidden to hidden or
// fadingOut to hidden, starts nothing, so a repeated request to hide does not start a second fade.
void IngameScreen::ChangeSpeedometerState(SpeedometerState current, SpeedometerState next, PowerUpType type,
                                          ui::Panel* panel) {
    using S = SpeedometerState;
    // The routines outlive this call, so they get a reference they can test each frame instead of
    // the raw pointer.
    const eng::Ref<ui::Panel> p(panel);
    const auto fadeIn = [&](bool setActive, float from, float to) {
        Common::StartCoroutine(
            ShowSpeedoMeter(type, setActive, from, to, ANIMATE_SPEEDOMETER_PANEL_ALPHA_SPEED_FACTOR, p));
    };
    const auto fadeOut = [&](float from, float to) {
        Common::StartCoroutine(DelayHideSpeedoMeter(type, from, to, p));
    };
    // Each branch takes its starting alpha from the state being left. Going from active to active
    // uses the same alpha at both ends: the panel stays fully shown while the state passes through
    // fadingIn again for the new gear.
    if (current == S::inactive && next == S::hidden)
        fadeOut(INACTIVE_SPEEDOMETER_ALPHA, HIDDEN_SPEEDOMETER_ALPHA);
    else if (current == S::inactive && next == S::active)
        fadeIn(true, INACTIVE_SPEEDOMETER_ALPHA, ACTIVE_SPEEDOMETER_ALPHA);
    else if ((current == S::fadingIn || current == S::active) && next == S::active)
        fadeIn(true, ACTIVE_SPEEDOMETER_ALPHA, ACTIVE_SPEEDOMETER_ALPHA);
    else if (current == S::active && next == S::hidden)
        fadeOut(ACTIVE_SPEEDOMETER_ALPHA, HIDDEN_SPEEDOMETER_ALPHA);
    else if (current == S::hidden && next == S::inactive)
        fadeIn(false, HIDDEN_SPEEDOMETER_ALPHA, INACTIVE_SPEEDOMETER_ALPHA);
    else if (current == S::hidden && next == S::active)
        fadeIn(true, HIDDEN_SPEEDOMETER_ALPHA, ACTIVE_SPEEDOMETER_ALPHA);
}

// On the shared runner: a fade-in goes on while the HUD is out of sight. The HUD is looked up again
// after the wait.
eng::Routine IngameScreen::ShowSpeedoMeter(PowerUpType type, bool setActive, float start, float end,
                                           float speed, eng::Ref<ui::Panel> panel) {
    IngameScreen* hud = current_;
    if (!hud) co_return;
    const bool head = type == PowerUpType::headstart;
    const SpeedometerState after = setActive ? SpeedometerState::active : SpeedometerState::inactive;
    (head ? hud->_storedHeadstartState : hud->_storedScoreboosterState) = hud->StateOf(type);
    (head ? hud->_headstartStateAfterFadeIn : hud->_scoreboosterStateAfterFadeIn) = after;
    // StateOf returns the very field that was stored two lines above, so this write has to come
    // after that copy.
    hud->StateOf(type) = SpeedometerState::fadingIn;
    // The activation handlers set the gear before they ask for the fade, so this is the gear the
    // fade belongs to. If gear 1's fade ends after gear 2 was used, 2 differs from 1 and the state
    // is left alone; after a hide the gear reads 0, with the same result.
    const int gear = hud->GearOf(type);
    // Comes before the fade because the root node has to be active for the rising alpha to be
    // seen.
    hud->ToggleSpeedoMeterActive(setActive, type);
    co_yield AnimatePanelAlpha(start, end, speed, panel);
    hud = current_;
    // A later use (another gear) leaves the state to its own fade-in.
    if (hud && hud->GearOf(type) == gear) hud->StateOf(type) = after;
}

// On the shared runner, its panel fade on the screen: a HUD deactivated meanwhile stops the fade, and
// the speedometer is hidden all the same.
eng::Routine IngameScreen::DelayHideSpeedoMeter(PowerUpType type, float start, float end,
                                                eng::Ref<ui::Panel> panel) {
    IngameScreen* hud = current_;
    if (!hud) co_return;
    // Set before the fade starts, so that handlers testing for active or inactive no longer match
    // while it runs.
    hud->StateOf(type) = SpeedometerState::fadingOut;
    // An id of 0 stands for no fade: with the HUD out of the active tree the wait below is skipped
    // and the speedometer is hidden directly.
    const eng::RoutineId fade = hud->node().isActiveInTree()
                                    ? hud->startRoutine(AnimatePanelAlpha(
                                          start, end, ANIMATE_SPEEDOMETER_PANEL_ALPHA_SPEED_FACTOR, panel))
                                    : 0;
    if (fade != 0)
        co_yield eng::WaitWhile{[fade] {
            // Looked up at each check, so the wait ends when the fade has finished or was stopped,
            // and also when there is no HUD any more.
            const IngameScreen* screen = current_;
            return screen && screen->isRunning(fade);
        }};
    hud = current_;
    if (!hud) co_return;
    if (type == PowerUpType::headstart)
        hud->HideTurboHeadstartSpeedoMeter();
    else
        hud->HideScoreboosterSpeedoMeter();
}

void IngameScreen::ToggleSpeedoMeterActive(bool setActive, PowerUpType type) {
    const bool head = type == PowerUpType::headstart;
    // The root is switched on in both cases; setActive only chooses the look. The inactive look is
    // a base in the inactive colour, without needle or gear labels.
    if (eng::Node* root = head ? _turboHeadstartUI : _scoreBoosterUI) root->activate(true);
    if (eng::Node* needle = head ? _turboHeadstartIndicator : _scoreBoosterIndicator)
        needle->activate(setActive);
    if (ui::Sprite* base = head ? _turboHeadstartBase : _scoreBoosterBase)
        base->color = setActive ? (head ? GlobalColors::ACTIVE_HEADSTART_GEAR_COUNT_COLOR
                                        : GlobalColors::ACTIVE_SCOREBOOSTER_GEAR_COUNT_COLOR)
                                : GlobalColors::INACTIVE_GEAR_BACKGROUND_COLOR;
    for (ui::Label* label : head ? _turboHeadstartGearLabels : _scoreBoosterGearLabels)
        if (label) label->setEnabled(setActive);
}

// ---- hiding ----

void IngameScreen::DeactivateGears(const std::vector<ui::Sprite*>& backgrounds,
                                   const std::vector<ui::Label*>& labels) {
    // Backgrounds and labels are walked separately, so the two lists need not be equally long, and
    // null entries are skipped.
    for (ui::Sprite* background : backgrounds)
        if (background) background->color = GlobalColors::INACTIVE_GEAR_BACKGROUND_COLOR;
    for (ui::Label* label : labels) {
        if (!label) continue;
        label->color = GlobalColors::INACTIVE_GEAR_COUNT_COLOR;
        // ActivateGear takes this shadow off again when the gear is reached.
        label->effect = ui::TextEffect::Shadow;
    }
}

// A glow that has played stays at its final size, since AnimateSpriteSize does not shrink it back.
// This restores the size and colour the next use starts from.
void IngameScreen::ResetGlow(const std::vector<ui::Sprite*>& glows) {
    for (ui::Sprite* glow : glows) {
        if (!glow) continue;
        glow->setSize(GEAR_GLOW_INITIAL_WIDTH, GEAR_GLOW_INITIAL_HEIGHT);
        glow->color = GlobalColors::INITIAL_GEAR_GLOW_COLOR;
    }
}

bool IngameScreen::HeadstartSpeedometerShown() {
    // Also true for the inactive look, because ToggleSpeedoMeterActive activates the root for
    // both. Without a current HUD the answer is false.
    return current_ && current_->_turboHeadstartUI && current_->_turboHeadstartUI->isActiveSelf();
}

// The end of every head-start fade-out: it puts panel, needle, gears, glows and state back to rest
// in one go, so the next use can start from gear 0 and the hidden alpha.
void IngameScreen::HideTurboHeadstartSpeedoMeter() {
    if (_turboHeadstartUI) _turboHeadstartUI->activate(false);
    if (_turboHeadstartPanel) _turboHeadstartPanel->alpha = HIDDEN_SPEEDOMETER_ALPHA;
    _currentHeadstartGear = 0;
    // The field has to be reset along with the node, as NeedleSwing takes the start of a later
    // gear's swing from the field and not from the transform.
    _currentHeadstartIndicatorZRotation = static_cast<float>(_turboHeadstartGearZRotations[0]);
    if (_turboHeadstartIndicator)
        _turboHeadstartIndicator->xform().setLocalEulerAngles({0, 0, _currentHeadstartIndicatorZRotation});
    DeactivateGears(_turboHeadstartGearBackgrounds, _turboHeadstartGearLabels);
    ResetGlow(_turboHeadstartGearsGlow);
    // The hidden state is what the handlers test before they bring this speedometer up beside the
    // other one.
    _currentHeadstartState = SpeedometerState::hidden;
    _jetpackIsActive = false;
    // Undoes the SetHoverBoardActive(false) made in OnHeadstartActivated.
    SetHoverBoardActive(true);
}

// The same reset for the score booster, but it leaves _jetpackIsActive and the hoverboard alone,
// since those follow the head start.
void IngameScreen::HideScoreboosterSpeedoMeter() {
    if (_scoreBoosterUI) _scoreBoosterUI->activate(false);
    if (_scoreBoosterPanel) _scoreBoosterPanel->alpha = HIDDEN_SPEEDOMETER_ALPHA;
    _currentScoreBoosterGear = 0;
    _currentScoreBoosterIndicatorZRotation = static_cast<float>(_scoreBoosterGearZRotations[0]);
    if (_scoreBoosterIndicator)
        _scoreBoosterIndicator->xform().setLocalEulerAngles({0, 0, _currentScoreBoosterIndicatorZRotation});
    DeactivateGears(_scoreBoosterGearBackgrounds, _scoreBoosterGearLabels);
    ResetGlow(_scoreBoosterGearsGlow);
    _currentScoreboosterState = SpeedometerState::hidden;
}

// ---- needles ----

eng::Routine IngameScreen::AnimateIndicatorGear(std::string args, PowerUpType type) {
    const auto [from, to, speed] = ParseNeedleArgs(args);
    const bool head = type == PowerUpType::headstart;
    // The sine makes the needle start fast and settle slowly: at t = 0.5 it gives about 0.71, so a
    // swing from 0 to 90 degrees already stands near 64.
    for (float t = 0.0f;;) {
        t += eng::Time::delta() * speed;
        // The last step may pass t = 1, where the sine turns back: the needle then stops a hair short.
        const float e = std::clamp(std::sin(t * kHalfPi), 0.0f, 1.0f);
        // Kept in the field as well as on the node, so that a swing cut short by the next gear can
        // go on from this angle.
        const float angle = from + (to - from) * e;
        (head ? _currentHeadstartIndicatorZRotation : _currentScoreBoosterIndicatorZRotation) = angle;
        if (eng::Node* needle = head ? _turboHeadstartIndicator : _scoreBoosterIndicator)
            needle->xform().setLocalEulerAngles({0, 0, angle});
        co_yield eng::NextFrame{};
        if (t >= 1.0f) co_return;
    }
}

// A plain forwarding call, not a coroutine of its own: the string is moved into the routine it
// returns, which then owns it across frames.
eng::Routine IngameScreen::AnimateHeadstartIndicatorGear(std::string args) {
    return AnimateIndicatorGear(std::move(args), PowerUpType::headstart);
}

eng::Routine IngameScreen::AnimateScoreboosterIndicatorGear(std::string args) {
    return AnimateIndicatorGear(std::move(args), PowerUpType::scorebooster);
}

namespace {
// The needle's swing for a gear: gear 1 from rest, later gears on from where the needle stands.
std::pair<float, float> NeedleSwing(int gear, float current, const std::array<int, 4>& angles) {
    // With angles {90, 45, 0, -45}, gear 1 gives 90 to 45 wherever the needle stands, while gear 2
    // with the needle at 60 gives 60 to 0. Gears from 3 up share the last angle.
    if (gear <= 1) return {static_cast<float>(angles[0]), static_cast<float>(angles[1])};
    return {current, static_cast<float>(angles[gear == 2 ? 2 : 3])};
}
}  // namespace

void IngameScreen::AnimateHeadstartIndicator() {
    // The old swing is stopped before the current angle is read and the new one starts; otherwise
    // two routines would write the same needle each frame.
    stopRoutines(kHeadstartNeedle);
    const auto [from, to] = NeedleSwing(_currentHeadstartGear, _currentHeadstartIndicatorZRotation,
                                        _turboHeadstartGearZRotations);
    startRoutine(AnimateHeadstartIndicatorGear(NeedleArgs(from, to, ANIMATE_TO_NEXT_GEAR_SPEED_FACTOR)),
                 kHeadstartNeedle);
}

void IngameScreen::AnimateScoreboosterIndicator() {
    // The same order as for the head start, under a separate tag, so stopping this needle leaves
    // the other one swinging.
    stopRoutines(kScoreboosterNeedle);
    const auto [from, to] = NeedleSwing(_currentScoreBoosterGear, _currentScoreBoosterIndicatorZRotation,
                                        _scoreBoosterGearZRotations);
    startRoutine(AnimateScoreboosterIndicatorGear(NeedleArgs(from, to, ANIMATE_TO_NEXT_GEAR_SPEED_FACTOR)),
                 kScoreboosterNeedle);
}

// ---- gears ----

void IngameScreen::ActivateGear(PowerUpType type, ui::Sprite* background, ui::Label* label) {
    const bool head = type == PowerUpType::headstart;
    if (background) {
        // AnimateSpriteColor waits before its first step, so white is set here; otherwise the
        // background would keep its old colour during the wait.
        background->color = eng::Color::white();
        Common::StartCoroutine(
            AnimateSpriteColor(eng::Ref<ui::Sprite>(background), GlobalColors::COLOR_WHITE,
                               head ? GlobalColors::ACTIVE_HEADSTART_GEAR_BACKGROUND_COLOR
                                    : GlobalColors::ACTIVE_SCOREBOOSTER_GEAR_BACKGROUND_COLOR,
                               ANIMATE_IN_SPEEDOMETER_GLOW_SPEED_FACTOR));
    }
    if (label) {
        // The label changes at once, without a routine, and stays so until DeactivateGears.
        label->color = head ? GlobalColors::ACTIVE_HEADSTART_GEAR_COUNT_COLOR
                            : GlobalColors::ACTIVE_SCOREBOOSTER_GEAR_COUNT_COLOR;
        label->effect = ui::TextEffect::None;
    }
}

void IngameScreen::AnimateGearAndGlow(PowerUpType type, int gear, const std::vector<ui::Sprite*>& glows,
                                      const std::vector<ui::Sprite*>& backgrounds,
                                      const std::vector<ui::Label*>& labels) {
    // Gears 1 to 3 map to indexes 0 to 2, and other values do nothing. A list too short for the
    // index gives null, which is skipped like an unset entry.
    if (gear < 1 || gear > 3) return;
    const auto i = static_cast<std::size_t>(gear - 1);
    ui::Sprite* glow = i < glows.size() ? glows[i] : nullptr;
    if (glow) glow->color = GlobalColors::FINAL_GEAR_GLOW_COLOR;
    ActivateGear(type, i < backgrounds.size() ? backgrounds[i] : nullptr,
                 i < labels.size() ? labels[i] : nullptr);
    // Tested only after ActivateGear, so a gear without a glow sprite still lights its background
    // and label.
    if (!glow) return;
    const eng::Ref<ui::Sprite> ref(glow);
    // The colour runs from final back to initial while the size below runs from initial to final.
    // The growth starts at once and the colour after its wait, so the glow is already spreading
    // when it begins to fade.
    Common::StartCoroutine(AnimateSpriteColor(ref, GlobalColors::FINAL_GEAR_GLOW_COLOR,
                                              GlobalColors::INITIAL_GEAR_GLOW_COLOR,
                                              ANIMATE_OUT_SPEEDOMETER_GLOW_SPEED_FACTOR));
    Common::StartCoroutine(AnimateSpriteSize(ref, GEAR_GLOW_INITIAL_HEIGHT, GEAR_GLOW_FINAL_HEIGHT,
                                             GEAR_GLOW_INITIAL_WIDTH, GEAR_GLOW_FINAL_WIDTH,
                                             ANIMATE_OUT_SPEEDOMETER_GLOW_SPEED_FACTOR));
}

// ---- the power-ups' events ----

void IngameScreen::OnHeadstartActivated(int headstartTier) {
    SetHoverBoardActive(false);
    _jetpackIsActive = true;
    // Has to come before ChangeSpeedometerState and AnimateHeadstartIndicator: the fade-in
    // remembers this gear, and the needle's swing is chosen by it.
    _currentHeadstartGear = headstartTier;
    ChangeSpeedometerState(_currentHeadstartState, SpeedometerState::active, PowerUpType::headstart,
                           _turboHeadstartPanel);
    AnimateHeadstartIndicator();
    AnimateGearAndGlow(PowerUpType::headstart, headstartTier, _turboHeadstartGearsGlow,
                       _turboHeadstartGearBackgrounds, _turboHeadstartGearLabels);
    static constexpr int kScoreForGear[3] = {SCORE_ADJUST_GEAR_1_AMOUNT, SCORE_ADJUST_GEAR_2_AMOUNT,
                                             SCORE_ADJUST_GEAR_3_AMOUNT};
    // Keeps the index within the three amounts: tier 2 reads kScoreForGear[1], and a tier outside
    // 1 to 3 adds nothing.
    if (headstartTier >= 1 && headstartTier <= 3)
        if (GameStats* stats = GameStats::Instance())
            stats->IncreaseAmountNeededToAdjustScoreBy(kScoreForGear[headstartTier - 1]);
    // The other speedometer is brought up in its inactive look beside this one, but only from
    // hidden, so one already in use is not dimmed.
    if (_currentScoreboosterState == SpeedometerState::hidden)
        ChangeSpeedometerState(_currentScoreboosterState, SpeedometerState::inactive,
                               PowerUpType::scorebooster, _scoreBoosterPanel);
    // The flight's end is heard from the jetpack of this run; a HUD shown before the runner was there
    // subscribes now.
    if (!headstartEnded_.connected())
        if (JetpackState* jet = JetpackState::Instance())
            headstartEnded_ =
                jet->OnDeactivateTurboHeadstart.subscribeScoped([this] { OnHeadstartDeactivated(); });
}

void IngameScreen::OnScoreboosterActivated(int scoreboosterTier) {
    // Calls still pending from an earlier booster are dropped first, so a second use restarts the
    // period. Otherwise the first use's call would end it early.
    cancelInvoke("SetScoreboosterTimePeriodIsActive");
    cancelInvoke("DeactivateScoreboosterSpeedometer");
    _scoreboosterTimePeriodIsActive = true;
    const SlideinPowerupHelper* offer =
        slideinPowerupHelper ? slideinPowerupHelper : SlideinPowerupHelper::Instance();
    // Without a helper this is false and the third-tier period applies. Either of the two offer
    // buttons being up is enough for the other delay.
    const bool offerUp = offer && (offer->ScoreboosterButtonIsActive() || offer->HeadstartButtonIsActive());
    const float delay = offerUp ? SlideinPowerupHelper::DELAY_AMOUNT_FOR_HIDING_THE_POWERUP_BUTTONS
                                : SCOREBOOSTER_TIMEPERIOD_THIRD_TIER;
    // Clears the flag that makes OnHeadstartDeactivated leave the speedometers up. The names
    // passed here have to match those given to cancelInvoke above.
    invoke("SetScoreboosterTimePeriodIsActive", delay);
    invoke("DeactivateScoreboosterSpeedometer", delay);
    // Set before the state change for the same reason as in OnHeadstartActivated: fade and needle
    // both read it.
    _currentScoreBoosterGear = scoreboosterTier;
    ChangeSpeedometerState(_currentScoreboosterState, SpeedometerState::active, PowerUpType::scorebooster,
                           _scoreBoosterPanel);
    AnimateScoreboosterIndicator();
    AnimateGearAndGlow(PowerUpType::scorebooster, scoreboosterTier, _scoreBoosterGearsGlow,
                       _scoreBoosterGearBackgrounds, _scoreBoosterGearLabels);
    if (_currentHeadstartState == SpeedometerState::hidden)
        ChangeSpeedometerState(_currentHeadstartState, SpeedometerState::inactive, PowerUpType::headstart,
                               _turboHeadstartPanel);
}

void IngameScreen::SetScoreboosterTimePeriodIsActive() {
    _scoreboosterTimePeriodIsActive = false;
}

void IngameScreen::DeactivateScoreboosterSpeedometer() {
    // With the HUD out of the active tree the call only logs, and both speedometers keep their
    // state.
    if (!node().isActiveInTree()) {
        eng::Log::warning("IngameScreen: Attempted to deactivate speedometer while ingamescreen not active.");
        return;
    }
    // During a flight the score booster stays up; OnHeadstartDeactivated hides it once the flight
    // ends after the period.
    if (_currentScoreboosterState == SpeedometerState::active && !_jetpackIsActive)
        ChangeSpeedometerState(_currentScoreboosterState, SpeedometerState::hidden, PowerUpType::scorebooster,
                               _scoreBoosterPanel);
    // An inactive head-start speedometer goes right away, while an active one waits for its flight
    // to end.
    if (_currentHeadstartState == SpeedometerState::inactive ||
        (_currentHeadstartState == SpeedometerState::active && !_jetpackIsActive))
        ChangeSpeedometerState(_currentHeadstartState, SpeedometerState::hidden, PowerUpType::headstart,
                               _turboHeadstartPanel);
}

void IngameScreen::OnHeadstartDeactivated() {
    // Cleared even when the next line returns, because DeactivateScoreboosterSpeedometer tests it
    // at the end of the period and then hides both speedometers.
    _jetpackIsActive = false;
    if (_scoreboosterTimePeriodIsActive) return;
    ChangeSpeedometerState(_currentHeadstartState, SpeedometerState::hidden, PowerUpType::headstart,
                           _turboHeadstartPanel);
    ChangeSpeedometerState(_currentScoreboosterState, SpeedometerState::hidden, PowerUpType::scorebooster,
                           _scoreBoosterPanel);
}

void IngameScreen::OnGameEnded() {
    // Unlike the two handlers above, this consults neither the flight nor the score-booster
    // period.
    if (_currentHeadstartState != SpeedometerState::hidden)
        ChangeSpeedometerState(_currentHeadstartState, SpeedometerState::hidden, PowerUpType::headstart,
                               _turboHeadstartPanel);
    if (_currentScoreboosterState != SpeedometerState::hidden)
        ChangeSpeedometerState(_currentScoreboosterState, SpeedometerState::hidden, PowerUpType::scorebooster,
                               _scoreBoosterPanel);
}

// Heard from Show to Hide.
void IngameScreen::SubscribeSpeedometers() {
    // The handlers capture this screen, so the scoped handles are kept as members, and
    // UnsubscribeSpeedometers releases them.
    headstartUsed_ = SlideinPowerupHelper::OnHeadstartActivated.subscribeScoped(
        [this](int tier) { OnHeadstartActivated(tier); });
    scoreboosterUsed_ = SlideinPowerupHelper::OnScoreBoostActivated.subscribeScoped(
        [this](int tier) { OnScoreboosterActivated(tier); });
    // The jetpack state may not exist yet; OnHeadstartActivated then makes this subscription on
    // first use.
    if (JetpackState* jet = JetpackState::Instance())
        headstartEnded_ =
            jet->OnDeactivateTurboHeadstart.subscribeScoped([this] { OnHeadstartDeactivated(); });
    gameEnded_ = Game::OnGameEnded().subscribeScoped([this] { OnGameEnded(); });
}

void IngameScreen::UnsubscribeSpeedometers() {
    headstartUsed_.reset();
    scoreboosterUsed_.reset();
    // Leaves the handle unconnected, which is what OnHeadstartActivated checks before it
    // subscribes again.
    headstartEnded_.reset();
    gameEnded_.reset();
}
