/*
 * Runs two dials, one for head starts and one for score boosters, from the uses of the run-start
 * offer. The activation handlers set a dial's gear, ask ChangeSpeedometerState for a fade, aim the
 * needle and light the gear; they just set start values and timers. update() then steps both
 * dials, and Step turns the timers into alpha, angle, colour and size. Hide is the common resting
 * point, used at wake-up and when a fade-out ends. The flags for the running flight and the
 * score-booster period are shared by both dials and decide together when they may leave.
 */
#include "ui/ingame/Speedometers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "run/character/states/JetpackState.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "ui/ingame/IngameScreen.h"
#include "ui/ingame/SlideinPowerupHelper.h"

namespace {
// The HUD this dial panel belongs to (the nearest screen above it).
IngameScreen* hudOf(const eng::Node& n) {
    for (const eng::Node* p = &n; p; p = p->parent())
        if (auto* hud = p->get<IngameScreen>()) return hud;
    return nullptr;
}
constexpr float kHalfPi = 1.57079633f;
// The glow runs from kFinalGlow to kInitialGlow, opaque white to clear white: a gear is lit at
// full strength and then fades.
constexpr eng::Color32 kInitialGlow{255, 255, 255, 0};
constexpr eng::Color32 kFinalGlow{255, 255, 255, 255};
constexpr float kGlowSpeed = Speedometers::ANIMATE_OUT_SPEEDOMETER_GLOW_SPEED_FACTOR;
// The gear's colour and glow routines wait this long before they start.
constexpr float kGearAnimationDelay = 0.2f;
constexpr float kGearBackgroundSpeed = Speedometers::ANIMATE_IN_SPEEDOMETER_GLOW_SPEED_FACTOR;
}  // namespace

// The order matters: the widgets and the needle angles must be set before the two Hide calls at
// the end, which write the widgets and read gearZRotations[0] as the rest angle.
void Speedometers::awake() {
    instance_ = this;
    BindDials();
    headstart.gearZRotations = {74, 69, 41, 12};
    scorebooster.gearZRotations = {-74, -69, -41, -12};
    headUsed_ = SlideinPowerupHelper::OnHeadstartActivated.subscribeScoped(
        [this](int t) { OnHeadstartActivated(t); });
    boostUsed_ = SlideinPowerupHelper::OnScoreBoostActivated.subscribeScoped(
        [this](int t) { OnScoreboosterActivated(t); });
    ended_ = Game::OnGameEnded().subscribeScoped([this] { OnGameEnded(); });
    HideTurboHeadstartSpeedoMeter();
    HideScoreboosterSpeedoMeter();
}

void Speedometers::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void Speedometers::BindDials() {
    // A missing child leaves its pointer null, and the code that uses it tests for that. Gear1 to
    // Gear3 go to indexes 0 to 2.
    for (auto [dial, name] : {std::pair{&headstart, "Headstart"}, std::pair{&scorebooster, "Scorebooster"}}) {
        eng::Node* root = node().findChild(name);
        if (!root) continue;
        dial->root = root;
        dial->panel = root->get<ui::Panel>();
        dial->indicator = root->findChild("Needle");
        if (eng::Node* base = root->findChild("Base")) dial->base = base->get<ui::Sprite>();
        for (int i = 0; i < 3; ++i) {
            eng::Node* gear = root->findChild("Gear" + std::to_string(i + 1));
            if (!gear) continue;
            dial->gearBackgrounds[i] = gear->get<ui::Sprite>();
            if (eng::Node* l = gear->findChild("Label")) dial->gearLabels[i] = l->get<ui::Label>();
            if (eng::Node* g = gear->findChild("Glow")) dial->gearsGlow[i] = g->get<ui::Sprite>();
        }
    }
}

// Puts a dial at rest without a fade. Setting the three timers to 1 and fading to false ends
// running animations, since Step works only on timers below 1 and on a raised fading flag. For the
// head start it also clears the flight flag and gives back the hoverboard button that
// OnHeadstartActivated took away.
void Speedometers::Hide(Dial& d, bool isHeadstart) {
    if (d.root) d.root->activate(false);
    if (d.panel) d.panel->alpha = HIDDEN_SPEEDOMETER_ALPHA;
    d.gear = 0;
    d.needle = d.gearZRotations[0];
    d.needleT = 1.0f;
    d.fading = false;
    if (d.indicator) d.indicator->xform().setLocalEulerAngles({0, 0, d.needle});
    for (int i = 0; i < 3; ++i) {
        if (d.gearBackgrounds[i]) d.gearBackgrounds[i]->color = INACTIVE_GEAR_BACKGROUND_COLOR;
        if (d.gearLabels[i]) {
            d.gearLabels[i]->color = INACTIVE_GEAR_COUNT_COLOR;
            d.gearLabels[i]->effect = ui::TextEffect::Shadow;
        }
        d.gearBackgroundT[i] = 1.0f;
        if (d.gearsGlow[i]) {
            d.gearsGlow[i]->color = kInitialGlow;
            d.gearsGlow[i]->setSize(GEAR_GLOW_INITIAL_WIDTH, GEAR_GLOW_INITIAL_HEIGHT);
        }
        d.glowT[i] = 1.0f;
    }
    d.state = SpeedometerState::hidden;
    if (isHeadstart) {
        _jetpackIsActive = false;
        if (IngameScreen* hud = hudOf(node()); hud && hud->hoverboardButton)
            hud->hoverboardButton->activate(true);
    }
}

void Speedometers::HideTurboHeadstartSpeedoMeter() {
    Hide(headstart, true);
}

void Speedometers::HideScoreboosterSpeedoMeter() {
    Hide(scorebooster, false);
}

// Sets up a fade that Step carries out. A fade-out returns early and leaves needle, labels and
// base as they are, because Hide puts the dial to rest when it ends. A fade-in switches the root
// on at once; with setActive false the dial comes in without needle or gear numbers.
void Speedometers::StartFade(Dial& d, bool setActive, float from, float to, bool hideAfter) {
    d.fadeFrom = from;
    d.fadeTo = to;
    d.fadeT = 0.0f;
    d.fading = true;
    d.hideAfterFade = hideAfter;
    if (hideAfter) {
        d.state = SpeedometerState::fadingOut;
        return;
    }
    d.fadeShowsActive = setActive;
    d.state = SpeedometerState::fadingIn;
    d.fadeGear = d.gear;
    if (d.root) d.root->activate(true);
    if (d.indicator) d.indicator->activate(setActive);
    // The kind is told by address, so d has to be one of the two member dials, not a copy.
    const bool head = &d == &headstart;
    if (d.base)
        d.base->color =
            setActive ? (head ? ACTIVE_HEADSTART_GEAR_COUNT_COLOR : ACTIVE_SCOREBOOSTER_GEAR_COUNT_COLOR)
                      : INACTIVE_GEAR_BACKGROUND_COLOR;
    for (ui::Label* l : d.gearLabels)
        if (l) l->setEnabled(setActive);
}

// Picks the fade for a pair of current and wanted state. Pairs without a branch change nothing, so
// asking a hidden dial to hide is ignored. A further use while the dial is active or fading in
// runs a fade from alpha 1 to 1, which shows it in full and takes the new gear into fadeGear.
void Speedometers::ChangeSpeedometerState(Dial& d, SpeedometerState next, PowerUpType) {
    using S = SpeedometerState;
    const S cur = d.state;
    if (cur == S::inactive && next == S::hidden)
        StartFade(d, false, INACTIVE_SPEEDOMETER_ALPHA, HIDDEN_SPEEDOMETER_ALPHA, true);
    else if (cur == S::inactive && next == S::active)
        StartFade(d, true, INACTIVE_SPEEDOMETER_ALPHA, ACTIVE_SPEEDOMETER_ALPHA, false);
    else if ((cur == S::fadingIn || cur == S::active) && next == S::active)
        StartFade(d, true, ACTIVE_SPEEDOMETER_ALPHA, ACTIVE_SPEEDOMETER_ALPHA, false);
    else if (cur == S::active && next == S::hidden)
        StartFade(d, false, ACTIVE_SPEEDOMETER_ALPHA, HIDDEN_SPEEDOMETER_ALPHA, true);
    else if (cur == S::hidden && next == S::inactive)
        StartFade(d, false, HIDDEN_SPEEDOMETER_ALPHA, INACTIVE_SPEEDOMETER_ALPHA, false);
    else if (cur == S::hidden && next == S::active)
        StartFade(d, true, HIDDEN_SPEEDOMETER_ALPHA, ACTIVE_SPEEDOMETER_ALPHA, false);
}

// Gear 1 starts from the rest angle, higher gears from where the needle is now. For the head start
// a settled gear 1 stands at 69, so gear 2 swings from 69 to 41. A gear outside 1 to 3 is pulled
// into that range.
void Speedometers::AnimateIndicator(Dial& d) {
    const int g = std::clamp(d.gear, 1, 3);
    d.needleFrom = g == 1 ? d.gearZRotations[0] : d.needle;
    d.needleTo = d.gearZRotations[g];
    d.needleT = 0.0f;
}

void Speedometers::ActivateGear(Dial& d, PowerUpType type, int gear) {
    if (gear < 1 || gear > 3) return;
    const int i = gear - 1;
    const bool head = type == PowerUpType::headstart;
    if (d.gearBackgrounds[i]) d.gearBackgrounds[i]->color = eng::Color::white();
    // The negative start is the delay: -0.2 * 100 = -20 reaches 0 after 0.2 s. The glow below does
    // the same from -0.2 * 1.5 = -0.3 and then fades over about 0.67 s.
    d.gearBackgroundT[i] = -kGearAnimationDelay * kGearBackgroundSpeed;
    if (d.gearLabels[i]) {
        d.gearLabels[i]->color =
            head ? ACTIVE_HEADSTART_GEAR_COUNT_COLOR : ACTIVE_SCOREBOOSTER_GEAR_COUNT_COLOR;
        d.gearLabels[i]->effect = ui::TextEffect::None;
    }
    if (d.gearsGlow[i]) d.gearsGlow[i]->color = kFinalGlow;
    d.glowT[i] = -kGearAnimationDelay * kGlowSpeed;
}

void Speedometers::OnHeadstartActivated(int tier) {
    if (IngameScreen* hud = hudOf(node()); hud && hud->hoverboardButton)
        hud->hoverboardButton->activate(false);
    _jetpackIsActive = true;
    // Set before the state change, because StartFade copies it to fadeGear and Step settles the
    // state only when the two still match.
    headstart.gear = tier;
    ChangeSpeedometerState(headstart, SpeedometerState::active, PowerUpType::headstart);
    AnimateIndicator(headstart);
    ActivateGear(headstart, PowerUpType::headstart, tier);
    if (tier >= 1 && tier <= 3)
        if (GameStats* stats = GameStats::Instance())
            stats->IncreaseAmountNeededToAdjustScoreBy(SCORE_ADJUST_GEAR_AMOUNTS[tier - 1]);
    if (scorebooster.state == SpeedometerState::hidden)
        ChangeSpeedometerState(scorebooster, SpeedometerState::inactive, PowerUpType::scorebooster);
    // connected() keeps this to one subscription over many uses; a second one would run the
    // handler twice per flight end.
    if (JetpackState* jet = JetpackState::Instance(); jet && !headEnded_.connected())
        headEnded_ = jet->OnDeactivateTurboHeadstart.subscribeScoped([this] { OnHeadstartDeactivated(); });
}

void Speedometers::OnScoreboosterActivated(int tier) {
    _scoreboosterTimePeriodIsActive = true;
    const SlideinPowerupHelper* offer = SlideinPowerupHelper::Instance();
    const bool offerUp = offer && (offer->ScoreboosterButtonIsActive() || offer->HeadstartButtonIsActive());
    periodEndsAt_ =
        eng::Time::time() + (offerUp ? SlideinPowerupHelper::DELAY_AMOUNT_FOR_HIDING_THE_POWERUP_BUTTONS
                                     : SCOREBOOSTER_TIMEPERIOD_THIRD_TIER);
    scorebooster.gear = tier;
    ChangeSpeedometerState(scorebooster, SpeedometerState::active, PowerUpType::scorebooster);
    AnimateIndicator(scorebooster);
    ActivateGear(scorebooster, PowerUpType::scorebooster, tier);
    if (headstart.state == SpeedometerState::hidden)
        ChangeSpeedometerState(headstart, SpeedometerState::inactive, PowerUpType::headstart);
}

void Speedometers::OnHeadstartDeactivated() {
    _jetpackIsActive = false;
    // While the score-booster period runs both dials stay; update() hides them when it ends, now
    // that the flight flag is down.
    if (_scoreboosterTimePeriodIsActive) return;
    ChangeSpeedometerState(headstart, SpeedometerState::hidden, PowerUpType::headstart);
    ChangeSpeedometerState(scorebooster, SpeedometerState::hidden, PowerUpType::scorebooster);
}

void Speedometers::OnGameEnded() {
    ChangeSpeedometerState(headstart, SpeedometerState::hidden, PowerUpType::headstart);
    ChangeSpeedometerState(scorebooster, SpeedometerState::hidden, PowerUpType::scorebooster);
}

void Speedometers::Step(Dial& d, PowerUpType type, float dt) {
    if (d.fading) {
        d.fadeT += dt * ANIMATE_SPEEDOMETER_PANEL_ALPHA_SPEED_FACTOR;
        if (d.panel) d.panel->alpha = d.fadeFrom + (d.fadeTo - d.fadeFrom) * std::min(d.fadeT, 1.0f);
        if (d.fadeT >= 1.0f) {
            d.fading = false;
            if (d.hideAfterFade)
                Hide(d, type == PowerUpType::headstart);
            else if (d.gear == d.fadeGear)
                d.state = d.fadeShowsActive ? SpeedometerState::active : SpeedometerState::inactive;
        }
    }
    if (d.needleT < 1.0f) {
        d.needleT += dt * ANIMATE_TO_NEXT_GEAR_SPEED_FACTOR;
        // A quarter sine wave makes the swing fast at first and slow at the end: at half time the
        // needle has covered sin(45 degrees), about 71 percent of the way.
        const float e = std::clamp(std::sin(std::min(d.needleT, 1.0f) * kHalfPi), 0.0f, 1.0f);
        d.needle = d.needleFrom + (d.needleTo - d.needleFrom) * e;
        if (d.indicator) d.indicator->xform().setLocalEulerAngles({0, 0, d.needle});
    }
    const bool head = type == PowerUpType::headstart;
    for (int i = 0; i < 3; ++i) {
        if (d.gearBackgroundT[i] < 1.0f) {
            d.gearBackgroundT[i] = std::min(1.0f, d.gearBackgroundT[i] + dt * kGearBackgroundSpeed);
            if (d.gearBackgrounds[i] && d.gearBackgroundT[i] >= 0.0f)
                d.gearBackgrounds[i]->color = eng::Color::lerp(
                    eng::Color::white(),
                    head ? ACTIVE_HEADSTART_GEAR_BACKGROUND_COLOR : ACTIVE_SCOREBOOSTER_GEAR_BACKGROUND_COLOR,
                    d.gearBackgroundT[i]);
        }
        if (d.glowT[i] >= 1.0f || !d.gearsGlow[i]) continue;
        d.glowT[i] = std::min(1.0f, d.glowT[i] + dt * kGlowSpeed);
        // While glowT is negative t stays 0, so the glow waits at full strength and at 40 by 46.
        // Halfway, at t = 0.5, it is 51 by 58 (50.5 rounded up) and half clear.
        const float t = std::max(0.0f, d.glowT[i]);
        d.gearsGlow[i]->color = eng::Color::lerp(kFinalGlow, kInitialGlow, t);
        d.gearsGlow[i]->setSize(
            static_cast<int>(
                std::ceil(GEAR_GLOW_INITIAL_WIDTH + (GEAR_GLOW_FINAL_WIDTH - GEAR_GLOW_INITIAL_WIDTH) * t)),
            static_cast<int>(std::ceil(GEAR_GLOW_INITIAL_HEIGHT +
                                       (GEAR_GLOW_FINAL_HEIGHT - GEAR_GLOW_INITIAL_HEIGHT) * t)));
    }
}

void Speedometers::update() {
    const float dt = eng::Time::delta();
    // A negative periodEndsAt_ means that no period runs. When one ends during a flight, the
    // active score-booster dial is left for OnHeadstartDeactivated to hide.
    if (periodEndsAt_ >= 0.0f && eng::Time::time() >= periodEndsAt_) {
        periodEndsAt_ = -1.0f;
        _scoreboosterTimePeriodIsActive = false;
        if (scorebooster.state == SpeedometerState::active && !_jetpackIsActive)
            ChangeSpeedometerState(scorebooster, SpeedometerState::hidden, PowerUpType::scorebooster);
        if (headstart.state == SpeedometerState::inactive ||
            (headstart.state == SpeedometerState::active && !_jetpackIsActive))
            ChangeSpeedometerState(headstart, SpeedometerState::hidden, PowerUpType::headstart);
    }
    Step(headstart, PowerUpType::headstart, dt);
    Step(scorebooster, PowerUpType::scorebooster, dt);
}

void Speedometers::registerType() {
    eng::TypeRegistry::add<Speedometers>("Speedometers", {});
}
