#include "ui/ingame/IngameScreen.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/progression/MissionsManager.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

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

void IngameScreen::SetPickupTipText(const std::string& text, const std::string& subText) {
    if (!current_ || !current_->pickupTipLabel) return;
    current_->pickupTipLabel->text = subText.empty() ? text : text + " " + subText;
    current_->tipUntil_ = eng::Time::time() + kTipSeconds;
}

void IngameScreen::Init() {
    UIScreen::Init();
    current_ = this;
    if (GameStats* stats = GameStats::Instance()) setText(scoreLabel, std::to_string(stats->score()));
    setText(countdownStartingLabel, "");
    setText(countdownLabel, "");
    setText(pickupTipLabel, "");
}

void IngameScreen::onDestroy() {
    if (current_ == this) current_ = nullptr;
}

void IngameScreen::ResetCountdownClock() {
    mTimeStart = eng::Time::realtimeSinceStartup();
    mCarried = 0.0;
}

void IngameScreen::Show() {
    UIScreen::Show();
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
    } else {
        MissionsManager::Instance().inRun(true);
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
    GameStats* stats = GameStats::Instance();
    if (!stats) return;
    const Game* game = Game::Instance();
    // Score comes from distance only while the run moves (not over a paused or a downed run).
    if (game && game->IsInGame.Value() && !game->isPaused() && !game->isDead) stats->CalculateScore();
    if (stats->score() != score) SetScoreLabel();
    if (stats->coins() != coins_) {
        coins_ = stats->coins();
        setText(coinLabel, std::to_string(coins_));
    }
    const int m = PlayerInfo::Instance().Powerups().scoreMultiplier();
    if (m != multiplier_) {
        multiplier_ = m;
        setText(multiplierLabel, "x" + std::to_string(m));
    }
    if (pickupTipLabel && tipUntil_ > 0.0f && eng::Time::time() >= tipUntil_) {
        tipUntil_ = 0.0f;
        pickupTipLabel->text.clear();
    }
}

void IngameScreen::registerType() {
    eng::TypeRegistry::add<IngameScreen>(
        "IngameScreen",
        {UISCREEN_FIELDS(IngameScreen), ENG_FIELD(IngameScreen, scoreLabel),
         ENG_FIELD(IngameScreen, coinLabel), ENG_FIELD(IngameScreen, multiplierLabel),
         ENG_FIELD(IngameScreen, countdownStartingLabel), ENG_FIELD(IngameScreen, countdownLabel),
         ENG_FIELD(IngameScreen, pickupTipLabel), ENG_FIELD(IngameScreen, PauseButtonObj)});
}
