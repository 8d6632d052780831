/*
 * Shows a popup with one text and, when it is confirmed, closes it and moves the run into its
 * SkipRevive state. Queueing and showing both raise the shared isShowing flag, which confirming
 * leaves up.
 */
#include "meta/models/TryEffectSkillFinishPopup.h"

#include "engine/core/TypeRegistry.h"
#include "run/control/Game.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

void TryEffectSkillFinishPopup::Show() {
    UIPopUpScreen::Show();
    if (labelContent) labelContent->text = Strings::Get(std::string_view(ContentKey)) + "~";
    isShowing = true;
}

void TryEffectSkillFinishPopup::Queue() {
    UIScreenController::QueuePopup(Name);
    // Raised already here, because Show may run only later, when the popup's turn in the queue
    // comes.
    isShowing = true;
}

void TryEffectSkillFinishPopup::Confirm() {
    // isShowing stays up until the runner's effect skills are applied again for the next run.
    UIScreenController::CloseTopPopup();
    Game* game = Game::Instance();
    // Without a game the popup still closes, but no run is resumed or ended.
    if (game == nullptr) return;
    game->TriggerPause(false);
    game->ChangeState(nullptr, Game::GameStateCoroutineType::SkipRevive);
}

void TryEffectSkillFinishPopup::registerType() {
    eng::TypeRegistry::add<TryEffectSkillFinishPopup>(
        "TryEffectSkillFinishPopup",
        {UISCREEN_FIELDS(TryEffectSkillFinishPopup), ENG_FIELD(TryEffectSkillFinishPopup, labelContent)});
}
