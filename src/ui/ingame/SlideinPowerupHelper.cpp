/*
 * Slides the two offer buttons in and out and turns accepted taps into purchases, uses and higher
 * gears. ShowPowerups opens the offer and sets the hide timer; update then moves the slides and
 * fires timers that are due. The collider flag says whether a button counts as active: showing
 * sets it, hiding clears it before the slide out, and the tap handler and the glow loop read it.
 * Stock, menu and revive events stay connected for the component's life, while screen and flight
 * events are dropped on disable.
 */
#include "ui/ingame/SlideinPowerupHelper.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/EventLogType.h"
#include "framework/analytics/TapReasonEvent.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/progression/MissionsManager.h"
#include "meta/progression/Upgrades.h"
#include "run/character/states/JetpackState.h"
#include "run/character/states/PogoStickState.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "ui/framework/TopPlaceCode.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/ingame/SellConsumable.h"
#include "ui/ingame/SlideinPowerupButton.h"

namespace {
// Share of the remaining distance covered per scaled second: a 0.02 s frame moves a button 0.2 of
// the way that is left.
constexpr float kSpringStrength = 10.0f;

// RefreshPowerup prints this figure and BuyPowerUp charges it, so label and cost agree. A kind
// missing from the table prices as 0.
int firstPrice(PowerupType type) {
    const auto it = Upgrades::upgrades.find(type);
    return it == Upgrades::upgrades.end() ? 0 : it->second.getPrice(0);
}
// The item code the analytics know a power-up by, as decimal text.
std::string itemCode(PowerupType type) {
    return std::to_string(EventLog::propsData().codeOf(NameOf(type)));
}
// Any number but 1 gives the head start, so callers must pass 1 or 2; SlideinPowerupClicked turns
// others away before it gets here.
PowerupType typeOf(int number) {
    return number == 1 ? PowerupType::scorebooster : PowerupType::headstart2000;
}
}  // namespace

void SlideinPowerupHelper::awake() {
    instance = this;
    InitHelper();
}

void SlideinPowerupHelper::onEnable() {
    // Lets the glow loop start once more after this enable; the id test below keeps a screen
    // connection that already exists.
    _initialButtonGlowHasStarted = false;
    if (!screen_.id())
        screen_ = UIScreenController::OnChangedScreen().subscribeScoped(
            [this](const std::string& name) { ScreenDidChange(name); });
    SubscribeFlights();
}

// The stock, menu and revive connections are kept, so the amount labels go on following the stock
// while the offer is disabled.
void SlideinPowerupHelper::onDisable() {
    screen_.reset();
    jetpack_.reset();
    pogo_.reset();
    ResetButtonGlow(1);
    ResetButtonGlow(2);
}

void SlideinPowerupHelper::SubscribeFlights() {
    // The run's states may come after the HUD, or anew with a run: the offer's showing listens again.
    if (JetpackState* jet = JetpackState::Instance())
        jetpack_ = jet->OnStart.subscribeScoped([this](bool isHeadStart) { OnJetpackStart(isHeadStart); });
    if (PogoStickState* pogo = PogoStickState::Instance())
        pogo_ = pogo->OnStart.subscribeScoped([this] { OnPogostickStart(); });
}

void SlideinPowerupHelper::onDestroy() {
    // Another offer may have woken and taken the pointer before this one is destroyed; that one
    // must stay reachable.
    if (instance == this) instance = nullptr;
}

// Does its work once, for whichever comes first of awake, ShowPowerups and HidePowerup. The
// buttons are bound to their numbers and parked at their off positions with the colliders off, so
// taps are refused until ShowPowerup.
void SlideinPowerupHelper::InitHelper() {
    if (_hasInited) return;
    _hasInited = true;
    slide1_.button = powerup1Button;
    slide2_.button = powerup2Button;
    slide1_.number = 1;
    slide2_.number = 2;
    for (int n : {1, 2})
        if (eng::Node* b = n == 1 ? powerup1Button : powerup2Button)
            if (auto* sender = b->get<SlideinPowerupButton>()) sender->InitSlideinButton(*this, n);
    if (powerup1Collider) powerup1Collider->collider = false;
    if (powerup2Collider) powerup2Collider->collider = false;
    if (powerup1Button) powerup1Button->xform().setLocalPosition(powerup1PositionOff);
    if (powerup2Button) powerup2Button->xform().setLocalPosition(powerup2PositionOff);
    PlayerInfoPowerups& stock = PlayerInfo::Instance().Powerups();
    if (powerup1AmountLabel)
        powerup1AmountLabel->text = std::to_string(stock.GetUpgradeAmount(PowerupType::scorebooster));
    if (powerup2AmountLabel)
        powerup2AmountLabel->text = std::to_string(stock.GetUpgradeAmount(PowerupType::headstart2000));
    amounts_ = stock.onPowerupAmountChanged.subscribeScoped(
        [this](PowerupType type, int amount) { OnUpgradeUsed(type, amount); });
    menu_ = Game::OnMenuScreenShown().subscribeScoped([this] { OnMenuScreenShown(); });
    revived_ = Game::OnGameRevived().subscribeScoped([this] { OnGameRevived(); });
}

// RefreshPowerup reads the stock again instead of taking newAmount, so the stock must already hold
// the new value when this event is raised. Other kinds of power-up return before the refresh.
void SlideinPowerupHelper::OnUpgradeUsed(PowerupType type, int newAmount) {
    if (type == PowerupType::headstart2000 && powerup2AmountLabel)
        powerup2AmountLabel->text = std::to_string(newAmount);
    else if (type == PowerupType::scorebooster && powerup1AmountLabel)
        powerup1AmountLabel->text = std::to_string(newAmount);
    else
        return;
    RefreshPowerup(type);
}

void SlideinPowerupHelper::OnMenuScreenShown() {
    HidePowerup1(false);
    HidePowerup2(false);
    _currentHeadstartGear = _currentScoreboosterGear = 0;
}

// The head start's next use is gear 1 again after a revive, while the score booster's gear is kept
// until the menu: with two boosters used before the revive, one use is left.
void SlideinPowerupHelper::OnGameRevived() {
    _currentHeadstartGear = 0;
    if (JetpackState* jet = JetpackState::Instance()) jet->ResetTurboHeadstart();
}

void SlideinPowerupHelper::ScreenDidChange(const std::string& screenOrPopupName) {
    if (screenOrPopupName == "SaveMePopup") HidePowerups();
}

void SlideinPowerupHelper::OnJetpackStart(bool isHeadStart) {
    if (!isHeadStart) HidePowerup2(false);
}

// Connects what belongs to one offer: HidePowerups(bool) drops ended_, and jetpackHide_ drops
// itself when it fires, so it hides the head start once per offer.
void SlideinPowerupHelper::Subscribe() {
    ended_ = Game::OnGameEnded().subscribeScoped([this] { HidePowerups(); });
    if (JetpackState* jet = JetpackState::Instance())
        jetpackHide_ = jet->OnHidTurboHeadstartButtons.subscribeScoped([this] {
            jetpackHide_.reset();
            HideHeadstart();
        });
    // On an inactive node this is left to onEnable, as onDisable has already dropped the flight
    // connections.
    if (node().isActiveInTree()) SubscribeFlights();
}

void SlideinPowerupHelper::ShowPowerups() {
    InitHelper();
    ResetScoreboosterButtonGlowColor();
    ResetHeadstartButtonGlowColor();
    if (_currentScoreboosterGear < MAX_AMOUNT_OF_SCOREBOOSTER_GEARS) ShowPowerup1();
    if (_currentHeadstartGear < MAX_AMOUNT_OF_SCOREBOOSTER_GEARS) ShowPowerup2();
    // Reset after the test above, so the head start counts afresh in this offer. The score booster
    // goes on from its gear: one left at 2 has a single use to go.
    _currentHeadstartGear = 0;
    hideScoreboosterAt_ = -1.0f;
    Subscribe();
    hidePowerupsAt_ = eng::Time::time() + DELAY_AMOUNT_FOR_HIDING_THE_POWERUP_BUTTONS;
}

// Resets the button's colour, puts it at its off position and aims it at the on position. The
// collider goes on here and not at the arrival, so taps count during the slide in.
void SlideinPowerupHelper::ShowPowerup(int number) {
    eng::Node* button = number == 1 ? powerup1Button : powerup2Button;
    ui::Widget* collider = number == 1 ? powerup1Collider : powerup2Collider;
    const PowerupType type = typeOf(number);
    const Game* game = Game::Instance();
    if (!button) return;
    if (auto* sender = button->get<SlideinPowerupButton>()) sender->ResetPowerupButtonColorToInitial();
    // A stock of 0 passes this test, because the button then shows the price and sells. In a PVP
    // game the button is switched off and no slide starts.
    if (PlayerInfo::Instance().Powerups().GetUpgradeAmount(type) < 0 ||
        (game && game->type_ == GameType::PVP)) {
        button->activate(false);
        return;
    }
    button->activate(true);
    button->xform().setLocalPosition(number == 1 ? powerup1PositionOff : powerup2PositionOff);
    Slide& s = number == 1 ? slide1_ : slide2_;
    // The slot is overwritten whole, so a slide out still under way is dropped together with the
    // deactivation at its end.
    s = {button, number == 1 ? powerup1PositionOn : powerup2PositionOn, true, false, number};
    if (collider) collider->collider = true;
    RefreshPowerup(type);
}

void SlideinPowerupHelper::HidePowerups() {
    // Disarmed first, or update would start the hide again on each following frame.
    hidePowerupsAt_ = -1.0f;
    HidePowerups(false);
}

void SlideinPowerupHelper::HidePowerups(bool instant) {
    ended_.reset();
    HidePowerup1(instant);
    HidePowerup2(instant);
}

void SlideinPowerupHelper::HidePowerup(int number, bool instant) {
    InitHelper();
    ui::Widget* collider = number == 1 ? powerup1Collider : powerup2Collider;
    eng::Node* button = number == 1 ? powerup1Button : powerup2Button;
    // Cleared before the slide starts, so a button on its way out refuses taps.
    if (collider) collider->collider = false;
    if (!button) return;
    const eng::Vec3 off = number == 1 ? powerup1PositionOff : powerup2PositionOff;
    Slide& s = number == 1 ? slide1_ : slide2_;
    // Cancels a running slide along with its end call, so the button is parked at its off position
    // but its node stays active. The glow reset that the end call would have done is done here.
    if (instant) {
        s.moving = false;
        button->xform().setLocalPosition(off);
        ResetButtonGlow(number);
        return;
    }
    // A new slide replaces the one under way, and its end call with it.
    s = {button, off, true, true, number};
}

// Moves a button by a share of the distance left, so it starts fast and slows down. From x = -100
// to 50 with 0.02 s frames, the first step covers 30 of the 150 units and the next 24; after 26
// steps less than 0.5 is left and the following call lands it, a little over half a second in all.
void SlideinPowerupHelper::Step(Slide& s, float dt) {
    if (!s.moving || !s.button) return;
    eng::Xform& x = s.button->xform();
    const eng::Vec3 p = x.localPosition();
    const eng::Vec3 d = s.target - p;
    // A step that covers a share of the rest would creep towards the target without ending, so the
    // last half unit is jumped. Depth is not compared.
    if (std::abs(d.x) + std::abs(d.y) < 0.5f) {
        x.setLocalPosition(s.target);
        s.moving = false;
        if (s.deactivateAtEnd) {
            if (s.number == static_cast<int>(SlideinPowerup::powerup1))
                OnPowerup1ButtonAnimatedOut();
            else
                OnPowerup2ButtonAnimatedOut();
        } else {
            OnPowerupButtonAnimatedIn();
        }
        return;
    }
    // The cap at 1 matters for frames longer than 0.1 s: without it the button would shoot past
    // its target.
    x.setLocalPosition(p + d * std::min(1.0f, kSpringStrength * dt));
}

void SlideinPowerupHelper::update() {
    const float dt = eng::Time::delta();
    Step(slide1_, dt);
    Step(slide2_, dt);
    const float now = eng::Time::time();
    // The test against 0 keeps an unarmed timer, stored as -1, from counting as long overdue.
    if (hidePowerupsAt_ >= 0.0f && now >= hidePowerupsAt_) HidePowerups();
    if (hideScoreboosterAt_ >= 0.0f && now >= hideScoreboosterAt_) {
        hideScoreboosterAt_ = -1.0f;
        HideScoreboosterDelayed();
    }
}

// Taps are refused while paused, for unknown numbers and on a button whose collider is off. With
// an empty stock and enough coins, one tap buys and uses: the stock goes from 0 to 1 and back to
// 0.
void SlideinPowerupHelper::SlideinPowerupClicked(int number) {
    const Game* game = Game::Instance();
    if ((game && game->isPaused()) || (number != 1 && number != 2)) return;
    if (!(number == 1 ? ScoreboosterButtonIsActive() : HeadstartButtonIsActive())) return;
    const PowerupType type = typeOf(number);
    EventLog::LogStr(EventLogType::ClickRate, TopPlaceCode(), itemCode(type));
    PlayerInfoPowerups& stock = PlayerInfo::Instance().Powerups();
    // Coins short: the sale popup offers the item; the tap still restarts the timers, uses nothing.
    if (stock.GetUpgradeAmount(type) == 0) BuyPowerUp(type);
    const float now = eng::Time::time();
    if (number == 2) {
        EventLog::LogStr(EventLogType::Consume_GameStart,
                         std::string(ToString(EventLogType::Consume_GameStart)),
                         std::string(ToString(EventLogTypeDetail::HeadStart2000)));
        // A head-start tap cancels the shared timer and gives the score booster its own 5 s. The
        // head-start button then has no timer and leaves by its last gear, the flight or another
        // hide.
        hidePowerupsAt_ = -1.0f;
        hideScoreboosterAt_ = now + DELAY_AMOUNT_FOR_HIDING_THE_POWERUP_BUTTONS;
        ResetButtonGlow(2);
        StopGlowLoop();
        // Read again after the purchase: still 0 means the coins were short, and neither gear nor
        // stock changes.
        if (stock.GetUpgradeAmount(type) >= 1) {
            if (++_currentHeadstartGear > MAX_AMOUNT_OF_SCOREBOOSTER_GEARS) {
                HidePowerup(2, false);
            } else {
                OnHeadstartActivated.invoke(_currentHeadstartGear);
                if (Game* g = Game::Instance()) g->Megaheadstart();
                stock.UseUpgrade(type);
                MissionsManager::Instance().PlayerDidThis(MissionTarget::Headstart, 1);
                TapReasonEvent::ReportCustomEvent("USE_ROCKET", TapReasonCustomEventResult::NEUTRAL);
                // Uses raise the gear from 0 to 1, 2 and 3. The third one sends the button away,
                // and its cleared collider refuses a fourth tap.
                if (_currentHeadstartGear == MAX_AMOUNT_OF_SCOREBOOSTER_GEARS) HidePowerup(2, false);
            }
        }
    } else {
        hidePowerupsAt_ = hideScoreboosterAt_ = -1.0f;
        // Before any head start is used the two buttons share one timer: shown at 0 s and tapped
        // at 3 s, both leave at 8 s instead of 5 s. Afterwards just the score booster is timed, so
        // its timeout leaves the head-start button in place.
        if (_currentHeadstartGear == 0)
            hidePowerupsAt_ = now + DELAY_AMOUNT_FOR_HIDING_THE_POWERUP_BUTTONS;
        else
            hideScoreboosterAt_ = now + DELAY_AMOUNT_FOR_HIDING_THE_POWERUP_BUTTONS;
        ResetButtonGlow(1);
        StopGlowLoop();
        if (stock.GetUpgradeAmount(type) >= 1) {
            if (++_currentScoreboosterGear > MAX_AMOUNT_OF_SCOREBOOSTER_GEARS) {
                HidePowerup(1, false);
            } else {
                OnScoreBoostActivated.invoke(_currentScoreboosterGear);
                if (GameStats* stats = GameStats::Instance()) {
                    // The gear doubles as the tier, so a second booster in the same run sets tier
                    // 2.
                    stats->set_scoreBoosterTier(_currentScoreboosterGear);
                    stats->set_scoreBoosterActivated(true);
                }
                stock.UseUpgrade(type);
                MissionsManager::Instance().PlayerDidThis(MissionTarget::ScoreBooster, 1);
                TapReasonEvent::ReportCustomEvent("USE_DOUBLE_POINT", TapReasonCustomEventResult::NEUTRAL);
                if (_currentScoreboosterGear == MAX_AMOUNT_OF_SCOREBOOSTER_GEARS) HidePowerup(1, false);
            }
        }
    }
    // Using the last item turns the button from its amount to its price.
    RefreshPowerup(type);
}

// With 500 coins and a price of 300, the stock grows by one, 200 coins remain and 300 count
// towards the spending mission. Short of coins, neither the stock nor the balance is touched here.
bool SlideinPowerupHelper::BuyPowerUp(PowerupType type) {
    const int price = firstPrice(type);
    PlayerInfo& profile = PlayerInfo::Instance();
    if (profile.amountOfCoins() < price) {
        if (Game* game = Game::Instance()) game->TriggerPause(true);
        SellConsumable::Sell(type == PowerupType::scorebooster ? SellableConsumable::scorebooster
                                                               : SellableConsumable::headstart);
        return false;
    }
    profile.Powerups().IncreaseUpgradeAmount(type, 1);
    profile.amountOfCoins(profile.amountOfCoins() - price);
    MissionsManager::Instance().PlayerDidThis(MissionTarget::SpendCoin, price);
    const bool head = type == PowerupType::headstart2000;
    // Logged after the deduction, so the balance reported is what remains, 200 in the example
    // above, next to the price paid.
    EventLog::MoneyFlow(
        EventLog::reduce, profile.amountOfCoins(), price,
        EventLog::CurrencyReason().codeOf(head ? EventLog::BUYHEADSTART : EventLog::BUYSCOREBOOSTER),
        EventLog::CurrencyType().codeOf(EventLog::GOLD), profile.Missions().missionCompletedSum(),
        itemCode(type));
    return true;
}

// Shows either the amount or the price panel, never both, by whether the stock is exactly 0. The
// price text is rewritten just when it is about to be seen.
void SlideinPowerupHelper::RefreshPowerup(PowerupType type) {
    const bool one = type == PowerupType::scorebooster;
    if (!one && type != PowerupType::headstart2000) return;
    const bool empty = PlayerInfo::Instance().Powerups().GetUpgradeAmount(type) == 0;
    ui::Label* amount = one ? powerup1AmountLabel : powerup2AmountLabel;
    eng::Node* panel = one ? goPanelPrice1 : goPanelPrice2;
    ui::Label* price = one ? labelPrice1 : labelPrice2;
    if (amount) amount->node().activate(!empty);
    if (panel) panel->activate(empty);
    if (empty && price) price->text = std::to_string(firstPrice(type));
    RefreshModel(type, !empty);
}

// Sets scale and position outright instead of adjusting them, so repeated calls with the same flag
// leave the picture where it is.
void SlideinPowerupHelper::RefreshModel(PowerupType type, bool isdefultScale) {
    eng::Node* model = type == PowerupType::headstart2000  ? headstartModel
                       : type == PowerupType::scorebooster ? scoreBoosterModel
                                                           : nullptr;
    if (!model) return;
    model->xform().setLocalScale(isdefultScale ? defaultScale : transformScale);
    model->xform().setLocalPosition(isdefultScale ? defaultPosition : transformPosition);
}

// ---- the glow ---------------------------------------------------------------------------------------

void SlideinPowerupHelper::ResetButtonGlow(int number) {
    // A pulse already fading back finishes on its own; the loop is what stops.
    StopGlowLoop();
    // Written after the loop is stopped, as a fade-in under way would overwrite it on its next
    // frame. The loop serves both buttons, so resetting one ends the pulse on both.
    if (ui::Widget* glow = number == 1 ? _powerup1ButtonGlow : _powerup2ButtonGlow)
        glow->color = GlobalColors::INITIAL_HEADSTART_BUTTON_GLOW_COLOR;
}

// Runs at each button's arrival; the first one starts the loop for both, and the second finds the
// flag set and returns.
void SlideinPowerupHelper::OnPowerupButtonAnimatedIn() {
    if (_currentHeadstartGear > 0 || _currentScoreboosterGear > 0) StopGlowLoop();
    // Once per enable, when the first button has arrived.
    if (_initialButtonGlowHasStarted || !node().isActiveInTree()) return;
    // Stays set after the loop is stopped, so a tap or a hide ends the pulsing until the next
    // enable.
    _initialButtonGlowHasStarted = true;
    StopGlowLoop();
    _glowLoop = startRoutine(AnimateButtonBackground());
}

void SlideinPowerupHelper::StopGlowLoop() {
    // Stopped by its id: stopping by name made a text of the name at each stop, in the run's frames.
    if (_glowLoop != 0) stopRoutine(_glowLoop);
    // Zeroed so that a second stop does nothing and cannot reach for an id that is no longer this
    // loop's.
    _glowLoop = 0;
}

// Called when the slide out has landed; switching the node off any earlier would cut the slide
// from view.
void SlideinPowerupHelper::OnPowerupButtonAnimatedOut(int number) {
    ResetButtonGlow(number);
    if (eng::Node* b = number == 1 ? powerup1Button : powerup2Button) b->activate(false);
}

// At speed 5 a fade takes 0.2 s of scaled time. A missing glow widget skips the drawing but keeps
// the timing.
eng::Routine SlideinPowerupHelper::AnimateButtonBackgrounGlow(ui::Widget* glow, bool back) {
    const eng::Color from = back ? GlobalColors::FINAL_HEADSTART_BUTTON_GLOW_COLOR
                                 : GlobalColors::INITIAL_HEADSTART_BUTTON_GLOW_COLOR;
    const eng::Color to = back ? GlobalColors::INITIAL_HEADSTART_BUTTON_GLOW_COLOR
                               : GlobalColors::FINAL_HEADSTART_BUTTON_GLOW_COLOR;
    float f = 0.0f;
    for (;;) {
        f += eng::Time::delta() * ANIMATE_GLOW_SPEED;
        if (glow) glow->color = eng::Color::lerp(from, to, f);
        if (f >= 1.0f) co_return;
        co_yield eng::NextFrame{};
    }
}

// Two pulses for the score booster, then two for the head start. With both active a round takes
// about 2.9 s: 0.2 + 0.1 + 0.2 for each button, 0.5 between them and 1.4 at the end. The active
// flags are read anew as the round goes on, so a button that has left is skipped.
eng::Routine SlideinPowerupHelper::AnimateButtonBackground() {
    // Each pulse waits for its fade-in, then fades back without being waited for.
    for (;;) {
        if (ScoreboosterButtonIsActive()) {
            for (int i = 0; i < 2; ++i) {
                // Stepped by hand inside this routine, so stopping the loop by its id ends the
                // fade-in too. The fade back is a routine of its own and outlives the stop.
                eng::Routine r = AnimateButtonBackgrounGlow(_powerup1ButtonGlow, false);
                while (r.step()) co_yield eng::NextFrame{};
                // A fade back runs unnamed: nothing stops it by name, and a name is a text made per start.
                startRoutine(AnimateButtonBackgrounGlow(_powerup1ButtonGlow, true));
                if (i == 0) co_yield eng::ScaledSeconds{SHORT_TIME_BETWEEN_ANIMATION};
            }
        }
        // With a single button there is nothing to separate, so this gap is left out and the round
        // is about 1.9 s.
        if (ScoreboosterButtonIsActive() && HeadstartButtonIsActive())
            co_yield eng::ScaledSeconds{LONG_TIME_BETWEEN_ANIMATION};
        if (HeadstartButtonIsActive()) {
            for (int i = 0; i < 2; ++i) {
                eng::Routine r = AnimateButtonBackgrounGlow(_powerup2ButtonGlow, false);
                while (r.step()) co_yield eng::NextFrame{};
                startRoutine(AnimateButtonBackgrounGlow(_powerup2ButtonGlow, true));
                if (i == 0) co_yield eng::ScaledSeconds{SHORT_TIME_BETWEEN_ANIMATION};
            }
        }
        // Reached on every pass, so the loop still gives up its turn when neither button is
        // active.
        co_yield eng::ScaledSeconds{PAUSE_BETWEEN_ANIMATIONs};
    }
}

void SlideinPowerupHelper::registerType() {
    // Nodes, widgets and labels are registered; the positions and scales are not and start from
    // their defaults in the class.
    eng::TypeRegistry::add<SlideinPowerupHelper>(
        "SlideinPowerupHelper",
        {ENG_FIELD(SlideinPowerupHelper, powerup1Button), ENG_FIELD(SlideinPowerupHelper, powerup2Button),
         ENG_FIELD(SlideinPowerupHelper, powerup1Collider), ENG_FIELD(SlideinPowerupHelper, powerup2Collider),
         ENG_FIELD(SlideinPowerupHelper, powerup1AmountLabel),
         ENG_FIELD(SlideinPowerupHelper, powerup2AmountLabel), ENG_FIELD(SlideinPowerupHelper, goPanelPrice1),
         ENG_FIELD(SlideinPowerupHelper, goPanelPrice2), ENG_FIELD(SlideinPowerupHelper, labelPrice1),
         ENG_FIELD(SlideinPowerupHelper, labelPrice2), ENG_FIELD(SlideinPowerupHelper, _powerup1ButtonGlow),
         ENG_FIELD(SlideinPowerupHelper, _powerup2ButtonGlow),
         ENG_FIELD(SlideinPowerupHelper, scoreBoosterModel),
         ENG_FIELD(SlideinPowerupHelper, headstartModel)});
}
