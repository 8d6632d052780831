#include "ui/ingame/IngameHoverboard.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "run/character/states/RunningState.h"
#include "run/control/Game.h"
#include "ui/front/NewerGuideLogHelper.h"

namespace {
int boards() {
    return PlayerInfo::Instance().Powerups().GetUpgradeAmount(PowerupType::hoverboard);
}
}  // namespace

void IngameHoverboard::onEnable() {
    amounts_ = PlayerInfo::Instance().Powerups().onPowerupAmountChanged.subscribeScoped(
        [this](PowerupType type, int amount) { UpdateLabels(type, amount); });
    UpdateLabels(PowerupType::hoverboard, boards());
}

void IngameHoverboard::onDisable() {
    amounts_.reset();
}

void IngameHoverboard::UpdateLabels(PowerupType type, int newAmount) {
    if (type != PowerupType::hoverboard) return;
    const bool price = newAmount < 1 && RunningState::inGameBoard();
    if (costLabel) {
        costLabel->text = "300";
        costLabel->node().activate(price);
    }
    if (coinIcon) coinIcon->node().activate(price);
    if (numLabel) {
        numLabel->node().activate(!price);
        if (!price) numLabel->text = std::to_string(newAmount);
    }
}

void IngameHoverboard::OnPowerupClick() {
    const Game* game = Game::Instance();
    if (game && game->isDead) return;
    if (RunningState* running = RunningState::Instance()) running->HandleDoubleTap();
    if (NewerGuideLogHelper::FirstRunGame)
        EventLog::LogStr(EventLogType::NewerGuide, "NewerGuide", "Hoverboard");
    if (!m_hasLogSecondGameClick && PlayerInfo::Instance().playGames() == 2) {
        m_hasLogSecondGameClick = true;
        EventLog::LogStr(EventLogType::NewerGuide, "NewerGuide", "SecondGameHoverboard");
    }
}

void IngameHoverboard::registerType() {
    eng::TypeRegistry::add<IngameHoverboard>(
        "IngameHoverboard", {ENG_FIELD(IngameHoverboard, numLabel), ENG_FIELD(IngameHoverboard, costLabel),
                             ENG_FIELD(IngameHoverboard, coinIcon)});
    UIHoverboardUpdateLabel::registerType();
}

// ---- the stock label --------------------------------------------------------------------------------

void UIHoverboardUpdateLabel::onEnable() {
    amounts_ = PlayerInfo::Instance().Powerups().onPowerupAmountChanged.subscribeScoped(
        [this](PowerupType type, int amount) { UpdateLabels(type, amount); });
    _lastAmountSet = -1;
    UpdateLabels(PowerupType::hoverboard, boards());
    if (blinkSprite) blinkSprite->node().activate(false);
    if (scrollingLabel) scrollingLabel->node().activate(false);
}

void UIHoverboardUpdateLabel::onDisable() {
    amounts_.reset();
    _countUpCoroutineRunning = false;
}

void UIHoverboardUpdateLabel::UpdateLabels(PowerupType type, int newAmount) {
    if (type != PowerupType::hoverboard) return;
    if (_lastAmountSet != -1 && _lastAmountSet < newAmount) {
        if (!_countUpCoroutineRunning) startRoutine(CountUpAndFlashCoroutine(), "CountUpAndFlashCoroutine");
        return;
    }
    if (amountLabel) amountLabel->text = std::to_string(newAmount);
    _lastAmountSet = newAmount;
}

eng::Routine UIHoverboardUpdateLabel::CountUpAndFlashCoroutine() {
    if (_countUpCoroutineRunning) co_return;
    _countUpCoroutineRunning = true;
    for (;;) {
        const int target = boards();
        if (_lastAmountSet >= target) {
            if (_lastAmountSet != target) {
                _lastAmountSet = target;
                if (amountLabel) amountLabel->text = std::to_string(target);
            }
            break;
        }
        const int granted = target - _lastAmountSet;
        _lastAmountSet = target;
        if (amountLabel) amountLabel->text = std::to_string(target);
        stopRoutines("Scroll");
        startRoutine(Scroll(granted), "Scroll");
        if (blinkSprite) blinkSprite->node().activate(true);
        float f = 0.0f;
        while (f < 1.0f) {
            f = std::clamp(f + eng::Time::delta() * BLINK_SPEED, 0.0f, 1.0f);
            if (blinkSprite) blinkSprite->color = eng::Color{1, 1, 1, 1.0f - f};
            co_yield eng::NextFrame{};
        }
        if (blinkSprite) blinkSprite->node().activate(false);
        co_yield eng::ScaledSeconds{DELAY_AFTER_BLINK};
    }
    _countUpCoroutineRunning = false;
}

eng::Routine UIHoverboardUpdateLabel::Scroll(int granted) {
    if (!scrollingLabel || granted < 1) co_return;
    ui::Label& l = *scrollingLabel;
    l.text = "+" + std::to_string(granted);
    l.node().activate(true);
    const eng::Vec3 base = l.node().xform().localPosition();
    float t = 0.0f;
    while (t < SCROLL_TEXT_DURATION) {
        t += eng::Time::delta();
        const float p = std::min(t / SCROLL_TEXT_DURATION, 1.0f);
        l.node().xform().setLocalPosition(base + eng::Vec3{0, -20.0f + 40.0f * p, 0});
        const float fadeStart = SCROLL_TEXT_DURATION - SCROLL_TEXT_FADEOUT_DURATION;
        l.setAlpha(t < fadeStart ? 1.0f
                                 : std::max(0.0f, 1.0f - (t - fadeStart) / SCROLL_TEXT_FADEOUT_DURATION));
        co_yield eng::NextFrame{};
    }
    l.node().activate(false);
    l.node().xform().setLocalPosition(base);
}

void UIHoverboardUpdateLabel::registerType() {
    eng::TypeRegistry::add<UIHoverboardUpdateLabel>(
        "UIHoverboardUpdateLabel",
        {ENG_FIELD(UIHoverboardUpdateLabel, amountLabel), ENG_FIELD(UIHoverboardUpdateLabel, blinkSprite),
         ENG_FIELD(UIHoverboardUpdateLabel, scrollingLabel)});
}
