/*
 * Fills the two dialogs from the string table whenever they show, and answers their buttons. The
 * friend's name and id both come from the friend system's one pending-removal record: the name is
 * read when the dialog shows, the id only when OK is pressed, so the record has to stay the same
 * in between. Both buttons of the removal dialog close it before running their hook.
 */
#include "ui/framework/ConfirmPupop.h"

#include "engine/core/TypeRegistry.h"
#include "online/friends/SocialSystemManager.h"
#include "online/social/SocialManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
// The hook is taken before it runs: a hook that opens the popup again sets a new one.
void runOnce(std::function<void()>& hook) {
    std::function<void()> once = std::move(hook);
    // Moving from a std::function leaves it in an unspecified state, so this assignment is what
    // guarantees an empty hook.
    hook = nullptr;
    if (once) once();
}
}  // namespace

void ConfirmPupop::Show() {
    UIPopUpScreen::Show();
    if (tip)
        tip->text = Strings::Get(StringID::CONFIRM_REMOVE_FRIEND,
                                 {SocialSystemManager::Instance().removeInfo.removeName});
}

void ConfirmPupop::OnOKBtn() {
    SocialManager::StartCoroutineSocialSystemDelFriend(SocialSystemManager::Instance().removeInfo.removeId);
    UIScreenController::ClosePopup();
    runOnce(OnComfirm);
}

void ConfirmPupop::OnCancalBtn() {
    UIScreenController::ClosePopup();
    runOnce(OnCancel);
}

void ConfirmPupop::registerType() {
    eng::TypeRegistry::add<ConfirmPupop>("ConfirmPupop",
                                         {UISCREEN_FIELDS(ConfirmPupop), ENG_FIELD(ConfirmPupop, tip)});
}

void ReplaceWarningPopup::Show() {
    UIPopUpScreen::Show();
    if (TextLabel) TextLabel->text = Strings::Get(StringID::MY_ACCOUNT_REPLACE_WARNING);
}

void ReplaceWarningPopup::OkClickButton() {
    UIScreenController::ClosePopup();
}

void ReplaceWarningPopup::registerType() {
    eng::TypeRegistry::add<ReplaceWarningPopup>(
        "ReplaceWarningPopup",
        {UISCREEN_FIELDS(ReplaceWarningPopup), ENG_FIELD(ReplaceWarningPopup, TextLabel)});
}
