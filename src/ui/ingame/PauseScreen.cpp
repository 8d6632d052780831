#include "ui/ingame/PauseScreen.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "framework/analytics/EventLog.h"
#include "run/control/Game.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PauseScreenContent.h"
#include "ui/ingame/PauseUploads.h"

void PauseScreen::Init() {
    UIScreen::Init();
    if (_homeButtonLabel) _homeButtonLabel->text = Strings::Get("PAUSE_UI_HOME");
    if (_resumeButtonLabel) _resumeButtonLabel->text = Strings::Get("PAUSE_UI_RESUME");
    if (titleLabel) titleLabel->text = Strings::Get("PAUSE_UI_TITLE");
}

void PauseScreen::Show() {
    UIScreen::Show();
    if (Game* game = Game::Instance()) {
        game->TriggerPause(true);
        PauseUploads::ReportOneLaneSeconds();
    }
    if (auto* content = node().get<PauseScreenContent>()) content->Show();
    PauseUploads::ActivityUploads(true);
    PauseUploads::TopRunUpload();
}

void PauseScreen::Hide() {
    UIScreen::Hide();
    if (auto* content = node().get<PauseScreenContent>()) content->Hide();
}

void PauseScreen::registerType() {
    eng::TypeRegistry::add<PauseScreen>(
        "PauseScreen", {UISCREEN_FIELDS(PauseScreen), ENG_FIELD(PauseScreen, _homeButtonLabel),
                        ENG_FIELD(PauseScreen, _resumeButtonLabel), ENG_FIELD(PauseScreen, titleLabel)});
    PauseScreenContent::registerType();
    eng::TypeRegistry::add<ReturnTopMenuFromGame>("ReturnTopMenuFromGame",
                                                  {UISCREEN_FIELDS(ReturnTopMenuFromGame)});
}

void ReturnTopMenuFromGame::ReadPrivacyPolicy() {
    EventLog::LogStr(EventLogType::ClickButton, "Pause", "ClickGameOverSure");
    UIScreenController::ClosePopup(&node());
    if (Game* game = Game::Instance()) {
        game->TriggerPause(false);
        game->ChangeState(nullptr, Game::GameStateCoroutineType::SkipRevive);
    }
}

void ReturnTopMenuFromGame::Cancel() {
    UIScreenController::ClosePopup(&node());
}
