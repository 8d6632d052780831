/*
 * Runs the pause screen from load to destruction. Init writes the fixed texts and has the
 * PauseScreenContent on the same node build its timer and mission cells; Show pauses the run,
 * refreshes that content and then starts the uploads, ads, gifts and events. Hide takes the screen
 * away but leaves the run paused, so leaving towards game over goes through the two button
 * handlers at the end, which lift the pause themselves. Labels, helper, content and game are
 * checked for null before use, so a layout may leave parts out.
 */
#include "ui/ingame/PauseScreen.h"

#include <string>

#include "data/screen/HNotchSupport.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/TapReasonEvent.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "online/platform/Corvala.h"
#include "run/control/Game.h"
#include "shop/ads/AdManager.h"
#include "shop/offers/GiftManager.h"
#include "ui/celebration/Breadcrumb.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PauseScreenContent.h"
#include "ui/ingame/PauseUploads.h"
#include "ui/ingame/ResumeButtonHelper.h"

namespace {
// Latin letters in capitals; other text (Chinese) as it is.
std::string ToUpper(std::string text) {
    // In UTF-8 the bytes of a multi-byte character are 0x80 or above, so they fall outside a to z
    // and pass unchanged. 'd' (100) becomes 100 - 97 + 65 = 68, 'D'.
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}
}  // namespace

void PauseScreen::Init() {
    UIScreen::Init();
    // The screen loaded last becomes the shared one; IsWaiting reads its helper through this
    // pointer.
    shared_ = this;
    if (_homeButtonLabel) _homeButtonLabel->text = Strings::Get("PAUSE_UI_HOME");
    if (_resumeButtonLabel) _resumeButtonLabel->text = Strings::Get("PAUSE_UI_RESUME");
    if (titleLabel) titleLabel->text = Strings::Get("PAUSE_UI_TITLE");
    if (_dailyChallengeMainTitle) _dailyChallengeMainTitle->text = Strings::Get("DAILY_CHALLENGE_TOP_TITLE");
    if (_dailyChallengeSubTitle)
        _dailyChallengeSubTitle->text = ToUpper(Strings::Get("DAILY_CHALLENGE_COLLECT"));
    if (_missionsMainTitle) _missionsMainTitle->text = Strings::Get("MISSIONS_TITLE");
    if (_settingsButtonLabel) _settingsButtonLabel->text = Strings::Get("COIN_SCREEN_STORE");
    if (_topRunMainTitle) _topRunMainTitle->text = Strings::Get("TOPRUN_SCREEN_TITLE");
    if (auto* content = node().get<PauseScreenContent>()) content->CreateDailyChallengeTimer();
    // The guide is moved before the content calculates its cell height below, so that step already
    // runs with the notch's frame. The offsets are set, not added, so the result does not depend
    // on earlier values.
    if (HNotchSupport::isNotch() && _guideWidget) {
        _guideWidget->topAnchor.absolute = -20;
        _guideWidget->bottomAnchor.absolute = 16;
        _guideWidget->updateAnchors();
    }
    if (auto* content = node().get<PauseScreenContent>()) {
        // The cells come last: their height and the mission infos are worked out first.
        content->CreateMissionSetProgress();
        content->CalculateCellHeight();
        content->RefreshMissionInfos();
        content->CreateNewMissionCells();
    }
}

void PauseScreen::onDestroy() {
    // Another pause screen may have taken over the pointer since; only the current holder clears
    // it.
    if (shared_ == this) shared_ = nullptr;
    // A screen can be destroyed while it is shown, without a Hide, and the static flag outlives
    // the object.
    pauseScreenIsShown = false;
}

bool PauseScreen::IsWaiting() {
    return shared_ && shared_->_resumeButtonHelper && !shared_->_resumeButtonHelper->isButtonEnabled();
}

void PauseScreen::Show() {
    UIScreen::Show();
    if (Game* game = Game::Instance()) {
        // Without a game there is no run to freeze and no lane time to report, but the rest of the
        // screen still shows.
        game->TriggerPause(true);
        PauseUploads::ReportOneLaneSeconds();
    }
    // The streak check comes before the content is shown, so that the content does not show
    // progress this check is about to remove.
    PlayerInfo::Instance().Missions().CheckIfWeShouldRemoveProgressForDailyQuestInRow();
    if (auto* content = node().get<PauseScreenContent>()) content->Show();
    // Shown again while it still waits after a return from the background: the button is free at once.
    if (_resumeButtonHelper) _resumeButtonHelper->EnableButton();
    pauseScreenIsShown = true;
    // The pause screen shows the day's word and the mission set: their new-content badges are seen.
    Breadcrumb::Consume(Breadcrumb::BreadcrumbEvent::WordHunt);
    Breadcrumb::Consume(Breadcrumb::BreadcrumbEvent::MissionSet);
    PauseUploads::ActivityUploads(true);
    PauseUploads::TopRunUpload();
    AdManager::Instance().ShowInterstitialadsIfNeed(Corvala::imageAd_02);
    GiftManager::OnScreenUIShow();
    GiftManager::ShowPopupInScreenIfNeed();
    TapReasonEvent::ReportCustomEvent("GAME_PAUSE", TapReasonCustomEventResult::NEUTRAL);
    TapReasonEvent::ReportCustomEvent("GAME_PAGE_ImagePage", TapReasonCustomEventResult::NEUTRAL);
}

void PauseScreen::Hide() {
    UIScreen::Hide();
    pauseScreenIsShown = false;
    if (auto* content = node().get<PauseScreenContent>()) content->Hide();
}

// Registers the helper types along with the screen, so one call covers them.
void PauseScreen::registerType() {
    eng::TypeRegistry::add<PauseScreen>(
        "PauseScreen",
        {UISCREEN_FIELDS(PauseScreen), ENG_FIELD(PauseScreen, _homeButtonLabel),
         ENG_FIELD(PauseScreen, _resumeButtonLabel), ENG_FIELD(PauseScreen, titleLabel),
         ENG_FIELD(PauseScreen, _resumeButtonHelper), ENG_FIELD(PauseScreen, _settingsButtonLabel),
         ENG_FIELD(PauseScreen, _dailyChallengeMainTitle), ENG_FIELD(PauseScreen, _dailyChallengeSubTitle),
         ENG_FIELD(PauseScreen, _missionsMainTitle), ENG_FIELD(PauseScreen, _topRunMainTitle),
         ENG_FIELD(PauseScreen, _guideWidget)});
    PauseScreenContent::registerType();
    DailyChallengeRewardHelper::registerType();
    ResumeButtonHelper::registerType();
    eng::TypeRegistry::add<ReturnTopMenuFormGame>("ReturnTopMenuFormGame",
                                                  {UISCREEN_FIELDS(ReturnTopMenuFormGame)});
    OnPauseToGameOver::registerType();
}

void OnPauseToGameOver::OnClick() {
    if (Game* game = Game::Instance()) {
        // The pause is lifted before the state change; otherwise the way to game over would begin
        // with the engine's time scale still at 0.
        game->TriggerPause(false);
        game->ChangeState(nullptr, Game::GameStateCoroutineType::SkipRevive);
    }
}

void OnPauseToGameOver::registerType() {
    eng::TypeRegistry::add<OnPauseToGameOver>("OnPauseToGameOver", {});
}

void ReturnTopMenuFormGame::ReadPrivacyPolicy() {
    EventLog::LogStr(EventLogType::ClickButton, "Pause", "ClickGameOverSure");
    // The popup closes first and also without a game, so confirming takes it away in either case.
    UIScreenController::ClosePopup(&node());
    if (Game* game = Game::Instance()) {
        game->TriggerPause(false);
        game->ChangeState(nullptr, Game::GameStateCoroutineType::SkipRevive);
    }
}

void ReturnTopMenuFormGame::ClosePopup() {
    UIScreenController::ClosePopup(&node());
}
