/*
 * Keeps the board button in step with the profile's stock and turns a tap into the runner's double
 * tap. While enabled it hears stock changes through amounts_. Enabling also reads the stock once,
 * because changes made while it was disabled were not heard.
 */
#include "ui/ingame/IngameHoverboard.h"

#include <string>

#include "engine/core/Node.h"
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
    // Price and number exclude each other: 0 boards with the in-run sale on shows the price, 0
    // boards without it shows the number 0, and 2 boards show 2.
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
    // The running state decides what the tap leads to; the logging below happens whatever came of
    // it.
    if (RunningState* running = RunningState::Instance()) running->HandleDoubleTap();
    if (NewerGuideLogHelper::FirstRunGame)
        EventLog::LogStr(EventLogType::NewerGuide, "NewerGuide", "Hoverboard");
    // The flag belongs to this component and is not saved, so the log is written once per
    // instance.
    if (!m_hasLogSecondGameClick && PlayerInfo::Instance().playGames() == 2) {
        m_hasLogSecondGameClick = true;
        EventLog::LogStr(EventLogType::NewerGuide, "NewerGuide", "SecondGameHoverboard");
    }
}

void IngameHoverboard::registerType() {
    eng::TypeRegistry::add<IngameHoverboard>(
        "IngameHoverboard", {ENG_FIELD(IngameHoverboard, numLabel), ENG_FIELD(IngameHoverboard, costLabel),
                             ENG_FIELD(IngameHoverboard, coinIcon)});
}
