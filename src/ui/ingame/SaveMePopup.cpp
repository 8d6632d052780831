#include "ui/ingame/SaveMePopup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "run/control/Game.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/IngameScreen.h"
#include "ui/ingame/Revive.h"
#include "ui/ingame/SaveMeManager.h"

void SaveMePopup::Show() {
    UIPopUpScreen::Show();
    const int cost = SaveMeManager::GetNumberOfKeysToSaveMe();
    if (keysLabel) keysLabel->text = std::to_string(cost);
    if (ownedKeysLabel) ownedKeysLabel->text = std::to_string(PlayerInfo::Instance().amountOfKeys());
    if (saveMeButton) saveMeButton->activate(true);
    stopRoutines("startClockAnimation");
    startRoutine(startClockAnimation(), "startClockAnimation");
}

void SaveMePopup::Hide() {
    UIPopUpScreen::Hide();
    if (Game::shouldShowFirstRevive) hasShownFirstRevivePopup = true;
}

void SaveMePopup::FillSpriteAmount(float amount) {
    if (!clockSprite) {
        eng::Log::warning("ClockSprite == NULL");
        return;
    }
    clockSprite->fillAmount = amount;
}

eng::Routine SaveMePopup::startClockAnimation() {
    timeLeft_ = ANIMATION_DURATION;
    co_yield eng::NextFrame{};
    if (clockSprite) clockSprite->node().activate(true);
    while (timeLeft_ > -0.2f) {
        FillSpriteAmount(std::clamp(timeLeft_ * 0.25f, 0.0f, 1.0f));
        if (clockLabel)
            clockLabel->text = std::to_string(static_cast<int>(std::ceil(std::max(0.0f, timeLeft_))));
        timeLeft_ -= eng::Time::delta();
        co_yield eng::NextFrame{};
    }
    CloseSaveMe();
}

void SaveMePopup::OnClickSaveMe() {
    PlayerInfo& profile = PlayerInfo::Instance();
    const int cost = SaveMeManager::GetNumberOfKeysToSaveMe();
    if (profile.amountOfKeys() < cost) return;
    profile.amountOfKeys(profile.amountOfKeys() - cost);
    ++SaveMeManager::paidRevivesThisRound;
    SaveMeManager::hasRevivedThisRound = true;
    EventLog::LogStr(EventLogType::SaveMe, "SaveMe", "SaveMeSuccess");
    UIScreenController::ClosePopup(&node());
    Revive::SendRevive();
    IngameScreen::SetPauseButtonVisibility(true);
}

void SaveMePopup::OnClickCancel() {
    if (timeLeft_ < 3.0f) CloseSaveMe();
}

void SaveMePopup::CloseSaveMe() {
    eng::Time::setTimeScale(1.0f);
    UIScreenController::CloseTopPopup();
    Revive::SendSkipRevive();
    SaveMeManager::ResetSaveMeForNewRun();
}

void SaveMePopup::registerType() {
    eng::TypeRegistry::add<SaveMePopup>(
        "SaveMePopup", {UISCREEN_FIELDS(SaveMePopup), ENG_FIELD(SaveMePopup, clockSprite),
                        ENG_FIELD(SaveMePopup, clockLabel), ENG_FIELD(SaveMePopup, keysLabel),
                        ENG_FIELD(SaveMePopup, ownedKeysLabel), ENG_FIELD(SaveMePopup, saveMeButton)});
}
