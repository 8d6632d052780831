#include "ui/ingame/IngameScreen.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "events/activities/CollectGoldBoxManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/progression/MissionsManager.h"
#include "run/character/modifiers/DoubleCoins.h"
#include "run/character/modifiers/PlusMultiplier.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/ingame/SlideinPowerupHelper.h"

namespace {
// The countdown runs at 1.75 per real second: 3, 2 and 1 show for 4/7 s each.
constexpr float kCountdownSpeed = 1.75f;
constexpr float kTipSeconds = 1.5f;

void setText(ui::Label* label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}
}  // namespace

std::string IngameScreen::ScoreText(int value) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%06d", value < 0 ? 0 : value);
    return buf;
}

void IngameScreen::SetPauseButtonVisibility(bool visible) {
    if (current_ && current_->PauseButtonObj) current_->PauseButtonObj->activate(visible);
}

void IngameScreen::ShowPickupTipText(const std::string& text, const std::string&, bool showIcon,
                                     bool showBg) {
    IngameScreen* hud = current_;
    if (!hud) return;
    if (hud->pickupTipLabel) hud->pickupTipLabel->text = text;
    if (hud->spriteActivityIcon) hud->spriteActivityIcon->node().activate(showIcon);
    if (hud->spriteActivityBg) {
        hud->spriteActivityBg->node().activate(showBg);
        if (showBg) {
            const int chars = static_cast<int>(text.size());
            const int width = chars <= 2 ? 150 : static_cast<int>(std::lround(150 + 30 * (chars - 2)));
            if (hud->spriteActivityBg->width != width) hud->spriteActivityBg->width = width;
        }
    }
}

eng::Routine IngameScreen::SetPickupTipText(std::string text, std::string subText, bool showIcon,
                                            bool showBg) {
    if (IngameScreen* hud = current_) {
        setText(hud->pickupTipLabel, text);
        setText(hud->pickupTipSubLable, subText);
        if (hud->spriteActivityIcon) hud->spriteActivityIcon->node().activate(showIcon);
        if (hud->spriteActivityIconBg) hud->spriteActivityIconBg->node().activate(showIcon);
    }
    co_yield eng::ScaledSeconds{kTipSeconds};
    if (IngameScreen* hud = current_) {
        setText(hud->pickupTipLabel, "");
        setText(hud->pickupTipSubLable, "");
        if (hud->spriteActivityIcon) hud->spriteActivityIcon->node().activate(false);
        if (hud->spriteActivityIconBg) hud->spriteActivityIconBg->node().activate(false);
        if (hud->spriteActivityBg) hud->spriteActivityBg->node().activate(showBg);
    }
}

eng::Routine IngameScreen::SetPickupTipTextByIcon(std::string text, std::string subText, bool showIcon,
                                                  std::string iconName) {
    if (IngameScreen* hud = current_) {
        setText(hud->pickupTipLabel, text);
        setText(hud->pickupTipSubLable, subText);
        if (ui::Sprite* icon = hud->spriteActivityIcon) {
            icon->node().activate(showIcon);
            if (hud->defautIcon.empty()) hud->defautIcon = icon->spriteName;
            icon->spriteName = iconName.empty() ? hud->defautIcon : iconName;
            icon->node().xform().setLocalScale({0.5f, 0.5f, 1.0f});
        }
    }
    co_yield eng::ScaledSeconds{kTipSeconds};
    if (IngameScreen* hud = current_) {
        setText(hud->pickupTipLabel, "");
        setText(hud->pickupTipSubLable, "");
        if (hud->spriteActivityIcon) hud->spriteActivityIcon->node().activate(false);
    }
}

void IngameScreen::ShowTimedTip(const std::string& text, const std::string& subText, bool showIcon,
                                bool showBg) {
    if (current_) current_->startRoutine(SetPickupTipText(text, subText, showIcon, showBg));
}

eng::Vec3 IngameScreen::GetRootPosition(const eng::Node* n) const {
    eng::Vec3 sum{0, 0, 0};
    for (const eng::Node* p = n; p && p != &node(); p = p->parent()) sum = sum + p->xform().localPosition();
    return sum;
}

void IngameScreen::OnPickupGoldenBox() {
    if (current_) current_->startRoutine(current_->GoldenBoxAnimation(), "GoldenBoxAnimation");
}

eng::Routine IngameScreen::MoveLocal(eng::Node* n, eng::Vec3 to, float seconds) {
    const eng::Vec3 from = n->xform().localPosition();
    for (float t = 0.0f; t < seconds; t += eng::Time::delta()) {
        n->xform().setLocalPosition(from + (to - from) * (t / seconds));
        co_yield eng::NextFrame{};
    }
    n->xform().setLocalPosition(to);
}

eng::Routine IngameScreen::GoldenBoxAnimation() {
    if (!GoldenBoxFrame) co_return;
    goldenBoxFlying_ = true;
    const CollectGoldBoxManager& boxes = CollectGoldBoxManager::Instance();
    const int count = boxes.GetCollectNum() + boxes.GoldBoxNumFromServer;
    std::vector<eng::Node*> slots;
    for (int i = 0;; ++i) {
        eng::Node* slot = GoldenBoxFrame->findChild("Slot" + std::to_string(i));
        if (!slot) break;
        slots.push_back(slot);
    }
    GoldenBoxFrame->activate(true);
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) slots[i]->activate(i < count - 1);
    if (GoldenBoxMiddle) {
        GoldenBoxMiddle->xform().setLocalPosition({0, -170, 0});
        GoldenBoxMiddle->activate(true);
    }
    co_yield eng::ScaledSeconds{0.1f};
    if (GoldenBoxMiddle) startRoutine(MoveLocal(GoldenBoxMiddle, {0, -80, 0}, goldenBoxAnimTime));
    co_yield eng::ScaledSeconds{goldenBoxAnimTime + 0.1f};
    if (GoldenBoxMiddle && count >= 1 && static_cast<int>(slots.size()) >= count) {
        eng::Node* slot = slots[count - 1];
        const eng::Vec3 target = GoldenBoxMiddle->xform().localPosition() +
                                 (GetRootPosition(slot) - GetRootPosition(GoldenBoxMiddle));
        startRoutine(MoveLocal(GoldenBoxMiddle, target, goldenBoxAnimTime));
        co_yield eng::ScaledSeconds{goldenBoxAnimTime};
        slot->activate(true);
    }
    if (GoldenBoxMiddle) GoldenBoxMiddle->activate(false);
    co_yield eng::ScaledSeconds{0.8f};
    GoldenBoxFrame->activate(false);
    goldenBoxFlying_ = false;
}

void IngameScreen::Init() {
    UIScreen::Init();
    current_ = this;
    multiplierChanged_ = PlayerInfo::Instance().Powerups().onScoreMultiplierChanged.subscribeScoped([this] {
        if (current_ != this) return;
        resetMultiplierLabel();
        OnPvpScoreMultiplierChanged();
    });
    resetMultiplierLabel();
    if (GameStats* stats = GameStats::Instance()) setText(scoreLabel, std::to_string(stats->score()));
    setText(countdownStartingLabel, "");
    setText(countdownLabel, "");
    setText(pickupTipLabel, "");
    setText(pickupTipSubLable, "");
}

void IngameScreen::onDestroy() {
    multiplierChanged_.reset();
    huntCountChanged_.reset();
    resumed_.reset();
    if (current_ == this) current_ = nullptr;
}

bool IngameScreen::BoostActive() {
    const GameStats* stats = GameStats::Instance();
    const bool fromStats = stats && (stats->combinationActivated() || stats->scoreBoosterActivated() ||
                                     stats->characterDayEventActivated());
    return fromStats || PlusMultiplier::plusMultiplierEnabled;
}

void IngameScreen::resetMultiplierLabel() {
    if (!multiplierLabel) return;
    PlayerInfoPowerups& powerups = PlayerInfo::Instance().Powerups();
    const int target = powerups.scoreMultiplier();
    if (BoostActive() && !powerups.doubleScore()) {
        const std::string& text = multiplierLabel->text;
        const auto x = text.find('x');
        int shown = 0;
        if (x != std::string::npos) std::from_chars(text.data() + x + 1, text.data() + text.size(), shown);
        if (shown >= target) {
            setText(multiplierLabel, "x" + std::to_string(target));
            if (doLastIteration) _isMultiplierLabelUpdated = true;
            doLastIteration = true;
        } else {
            _isMultiplierLabelUpdated = false;
            doLastIteration = false;
            setText(multiplierLabel, "x" + std::to_string(shown + 1));
        }
    } else {
        setText(multiplierLabel, "x" + std::to_string(target));
    }
    multiplier_ = target;
}

void IngameScreen::UpdateMultiplierLable() {
    if (!multiplierLabel || !BoostActive() || _isMultiplierLabelUpdated) return;
    const bool plus = PlusMultiplier::plusMultiplierEnabled;
    lerpFactor += eng::Time::delta() * (plus ? 4.0f : 2.0f);
    if (lerpFactor > 1.0f) {
        resetMultiplierLabel();
        lerpFactor = 0.0f;
        return;
    }
    if (!plus) {
        multiplierLabel->color = eng::Color::lerp(SCOREBOOSTER_WHITE, SCOREBOOSTER_ELECTRICBLUE, lerpFactor);
        const std::string target = std::to_string(PlayerInfo::Instance().Powerups().scoreMultiplier());
        if (multiplierLabel->text.find(target) != std::string::npos && doLastIteration)
            multiplierLabel->color =
                eng::Color::lerp(SCOREBOOSTER_WHITE, SCOREBOOSTER_ACTIVE_COLOR, lerpFactor);
    } else if (!doLastIteration) {
        multiplierLabel->color = eng::Color::lerp(GlobalColors::MULTIPLIER_DARK_PURPLE,
                                                  GlobalColors::MULTIPLIER_LIGHT_PURPLE, lerpFactor);
    }
}

void IngameScreen::ResetMultiplierLabelColour() {
    if (!current_ || !current_->multiplierLabel) return;
    const GameStats* stats = GameStats::Instance();
    ui::Label& label = *current_->multiplierLabel;
    if (stats && (stats->combinationActivated() || stats->scoreBoosterActivated() ||
                  stats->characterDayEventActivated()))
        label.color = SCOREBOOSTER_ACTIVE_COLOR;
    else if (eng::Color32(label.color) != MULTIPLIER_LABEL_ORIGINAL_COLOR)
        label.color = MULTIPLIER_LABEL_ORIGINAL_COLOR;
}

void IngameScreen::AnimateCoinsLabelIfDoubleCoins() {
    if (!coinLabel) return;
    if (!DoubleCoins::HasDoubleCoinsModifier && !OnlineSettings::instance().IsSpringFestivalDoubleCoin()) {
        coinLabel->color = GlobalColors::COINS_ORIGINAL_COLOR;
        lerpFactorCoins = 0.0f;
        return;
    }
    lerpFactorCoins += 2.0f * eng::Time::delta();
    if (lerpFactorCoins <= 1.0f) {
        coinLabel->color = eng::Color::lerp(GlobalColors::COINS_LIGHT_PURPLE, GlobalColors::COINS_DARK_PURPLE,
                                            lerpFactorCoins);
    } else if (DoubleCoins::numberOfAnimationBlinks > 1) {
        coinLabel->color = GlobalColors::COINS_LIGHT_PURPLE;
    } else {
        ++DoubleCoins::numberOfAnimationBlinks;
        lerpFactorCoins = 0.0f;
    }
}

void IngameScreen::ResetCountdownClock() {
    mTimeStart = eng::Time::realtimeSinceStartup();
    mCarried = 0.0;
}

void IngameScreen::Show() {
    UIScreen::Show();
    if (!_countingDown && multiplierLabel) multiplierLabel->color = MULTIPLIER_LABEL_ORIGINAL_COLOR;
    const Game* game = Game::Instance();
    if (PauseButtonObj) PauseButtonObj->activate(game == nullptr || game->type_ == GameType::Normal);
    score = -1;  // rewritten on the next frame
    coins_ = -1;
    multiplier_ = -1;
    // Back from the pause screen: the run goes on only after the countdown.
    if (game && game->isPaused()) {
        _countdownSeconds = 3.0f;
        _countingDown = true;
        ResetCountdownClock();
        setText(pickupTipLabel, "");
        UpdateHuntLabel();
    } else {
        ShowLiveEvents();
        // A popup closing over a run shows this screen again: the run's own mission progress stays,
        // and only a run's start zeroes it.
        if (MissionsManager& missions = MissionsManager::Instance(); !missions.inRun()) missions.inRun(true);
        if (GoldenBoxFrame && !goldenBoxFlying_) GoldenBoxFrame->activate(false);
        if (GoldenBoxMiddle && !goldenBoxFlying_) GoldenBoxMiddle->activate(false);
        // A run that has no offer coming hides the offer's buttons at once.
        if (SlideinPowerupHelper* offer = SlideinPowerupHelper::Instance();
            offer && (!game || !game->isReadyForSlideinPowerups))
            offer->HidePowerups(true);
    }
}

void IngameScreen::Hide() {
    UIScreen::Hide();
    _countingDown = false;
    setText(countdownStartingLabel, "");
    setText(countdownLabel, "");
}

void IngameScreen::UpdateCountdown() {
    // Real time, rounded to whole milliseconds with the rest carried: the engine's time scale is 0 here.
    const double now = eng::Time::realtimeSinceStartup();
    const double raw = now - mTimeStart + mCarried;
    mTimeStart = now;
    const double ms = std::nearbyint(raw * 1000.0);
    mCarried = raw - ms / 1000.0;
    _countdownSeconds -= kCountdownSpeed * static_cast<float>(ms / 1000.0);
    setText(countdownStartingLabel, Strings::Get("INGAME_UI_COUNTDOWN_STARTING"));
    setText(countdownLabel, std::to_string(static_cast<int>(std::ceil(_countdownSeconds))));
    if (countdownLabel) {
        eng::Xform& x = countdownLabel->node().xform();
        if (_cachedCountdownLabelScale.x == 0.0f) _cachedCountdownLabelScale = x.localScale();
        const float grow = 1.0f + 0.5f * (1.0f - std::fmod(std::max(0.0f, _countdownSeconds), 1.0f));
        x.setLocalScale(_cachedCountdownLabelScale * grow);
    }
    if (_countdownSeconds >= 0.0f) return;
    _countingDown = false;
    setText(countdownStartingLabel, "");
    setText(countdownLabel, "");
    if (countdownLabel && _cachedCountdownLabelScale.x != 0.0f)
        countdownLabel->node().xform().setLocalScale(_cachedCountdownLabelScale);
    if (Game* game = Game::Instance()) {
        if (UIScreenController::getTopPup().empty()) game->TriggerPause(false);
    }
}

void IngameScreen::SetScoreLabel() {
    score = GameStats::Instance()->score();
    setText(scoreLabel, ScoreText(score));
}

void IngameScreen::update() {
    if (_countingDown) UpdateCountdown();
    if (Game* g = Game::Instance(); g && g->isReadyForSlideinPowerups) {
        g->isReadyForSlideinPowerups = false;
        if (SlideinPowerupHelper* offer = SlideinPowerupHelper::Instance()) offer->ShowPowerups();
    }
    GameStats* stats = GameStats::Instance();
    if (!stats) return;
    const Game* game = Game::Instance();
    // Score comes from distance only while the run moves (not over a paused or a downed run).
    if (game && game->IsInGame.Value() && !game->isPaused() && !game->isDead) stats->CalculateScore();
    if (stats->score() != score) SetScoreLabel();
    if (stats->coins() != coins_) {
        coins_ = stats->coins();
        setText(coinLabel, std::to_string(coins_));
        if (game && game->type_ == GameType::PVP) {
            setText(PvpCoinLabel, std::to_string(coins_));
            ResizePvpCoinBox();
        }
    }
    // The profile's change event steps the label; a change made while no HUD listened shows at once.
    if (PlayerInfo::Instance().Powerups().scoreMultiplier() != multiplier_ && !BoostActive())
        resetMultiplierLabel();
    UpdateMultiplierLable();
    const Game* running = Game::Instance();
    if (!running || running->type_ == GameType::Normal) AnimateCoinsLabelIfDoubleCoins();
    UpdateLiveEvents();
}

void IngameScreen::registerType() {
    eng::TypeRegistry::add<IngameScreen>("IngameScreen", {UISCREEN_FIELDS(IngameScreen),
                                                          ENG_FIELD(IngameScreen, scoreLabel),
                                                          ENG_FIELD(IngameScreen, coinLabel),
                                                          ENG_FIELD(IngameScreen, multiplierLabel),
                                                          ENG_FIELD(IngameScreen, countdownStartingLabel),
                                                          ENG_FIELD(IngameScreen, countdownLabel),
                                                          ENG_FIELD(IngameScreen, pickupTipLabel),
                                                          ENG_FIELD(IngameScreen, PauseButtonObj),
                                                          ENG_FIELD(IngameScreen, hoverboardButton),
                                                          ENG_FIELD(IngameScreen, pickupTipSubLable),
                                                          ENG_FIELD(IngameScreen, spriteActivityIcon),
                                                          ENG_FIELD(IngameScreen, spriteActivityIconBg),
                                                          ENG_FIELD(IngameScreen, spriteActivityBg),
                                                          ENG_FIELD(IngameScreen, GoldenBoxFrame),
                                                          ENG_FIELD(IngameScreen, GoldenBoxMiddle),
                                                          ENG_FIELD(IngameScreen, itemHuntCounter),
                                                          ENG_FIELD(IngameScreen, _huntAmountLabel),
                                                          ENG_FIELD(IngameScreen, _huntLabelBg),
                                                          ENG_FIELD(IngameScreen, _huntIcon),
                                                          ENG_FIELD(IngameScreen, TreasureDesItemSet),
                                                          ENG_FIELD(IngameScreen, TreasureDesBgSet),
                                                          ENG_FIELD(IngameScreen, TreasureCDSet),
                                                          ENG_FIELD(IngameScreen, AnchorTop),
                                                          ENG_FIELD(IngameScreen, AnchorTopLeft),
                                                          ENG_FIELD(IngameScreen, AnchorTopRight),
                                                          ENG_FIELD(IngameScreen, PvpHeadLeft),
                                                          ENG_FIELD(IngameScreen, PvpHeadRight),
                                                          ENG_FIELD(IngameScreen, PvpCoinLabel),
                                                          ENG_FIELD(IngameScreen, PvpCoinBg),
                                                          ENG_FIELD(IngameScreen, PvpMultiplyLabel),
                                                          ENG_FIELD(IngameScreen, PvpOtherMultiplyLabel),
                                                          ENG_FIELD(IngameScreen, PvpProgressBar),
                                                          ENG_FIELD(IngameScreen, PvpTimeLabel),
                                                          ENG_FIELD(IngameScreen, MyRankTex),
                                                          ENG_FIELD(IngameScreen, OtherRankTex)});
    PVPHeadHelper::registerType();
}
