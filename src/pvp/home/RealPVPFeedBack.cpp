/*
 * Collects a like or dislike and a typed comment after a race and sends them as log events. The
 * toggles feed OnChange, which keeps the choice in _checkBox; OnSubmit passes it with the text to
 * Read, which cleans the text and decides whether there is anything to send.
 */
#include "pvp/home/RealPVPFeedBack.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widget.h"
#include "framework/analytics/EventLog.h"
#include "pvp/home/RealPVPResultScreens.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

RealPVPFeedBack::Submission RealPVPFeedBack::Read(int checkBox, const std::string& typed) {
    std::string text = typed;
    std::erase(text, ' ');
    // The hint is matched as the words are, without their spaces.
    std::string hint = Strings::Get(std::string_view(kPlaceholder));
    std::erase(hint, ' ');
    // An empty hint would be found at position 0 again and again, and the loop would not end. A
    // single space is never found, since the text has lost its spaces.
    if (hint.empty()) hint = " ";
    // Searches from the start each time, because removing one match can join the text around it
    // into another.
    for (std::size_t at = text.find(hint); at != std::string::npos; at = text.find(hint))
        text.erase(at, hint.size());
    Submission s;
    s.sendChoice = checkBox != -1;
    s.content = std::move(text);
    // With -1 and blank text there is nothing to send; a choice alone or text alone is enough.
    s.refused = !s.sendChoice && s.content.empty();
    return s;
}

void RealPVPFeedBack::Show() {
    UIPopUpScreen::Show();
    for (ui::Toggle* t : {_like, _dislike})
        if (t) t->setValue(false);
    if (_inpute) _inpute->setValue("");
    // Reset last, so a change reported while the toggles are cleared cannot leave a choice behind.
    _checkBox = -1;
}

void RealPVPFeedBack::Hide() {
    for (ui::Toggle* t : {_like, _dislike})
        if (t && t->value()) t->setValue(false);
    UIPopUpScreen::Hide();
    // The cast gives null when the cache has no such screen, and the role is then not shown again.
    if (auto* entry = dynamic_cast<RealPVPResultEntryScreen*>(
            UIScreenController::GetScreenFromCache(RealPVPResultEntryScreen::Name)))
        entry->ShowRole();
}

void RealPVPFeedBack::OnChange() {
    // 1 stands for like and 0 for dislike; like is tested first and wins if both are on.
    if (_like && _like->value())
        _checkBox = 1;
    else if (_dislike && _dislike->value())
        _checkBox = 0;
}

void RealPVPFeedBack::OnSubmit() {
    const Submission s = Read(_checkBox, _inpute ? _inpute->value() : std::string());
    if (s.refused) {
        UIScreenController::QueueSlideIn(SlideInType::TwoLineTip,
                                         Strings::Get(std::string_view("REAL_PVP_FEEDBACK_EMPTY")));
        // The popup stays open, with the count untouched, so the player can still fill it in.
        return;
    }
    if (s.sendChoice)
        EventLog::LogStr(EventLogType::RealPVP, "PVP_Feedback_like_result", "", std::to_string(_checkBox));
    if (!s.content.empty()) EventLog::LogStr(EventLogType::RealPVP, "PVP_Feedback_content", "", s.content);
    UIScreenController::QueueSlideIn(SlideInType::TwoLineTip,
                                     Strings::Get(std::string_view("REAL_PVP_FEEDBACK_THANKS"), {"\r\n"}));
    RealPVPResultEntryScreen::RefreshCount(RealPVPResultEntryScreen::Today());
    UIScreenController::ClosePopup();
}

void RealPVPFeedBack::OnClose() {
    UIScreenController::ClosePopup();
}

void RealPVPFeedBack::registerType() {
    using F = RealPVPFeedBack;
    eng::TypeRegistry::add<F>("RealPVPFeedBack", {UISCREEN_FIELDS(F), ENG_FIELD(F, _inpute),
                                                  ENG_FIELD(F, _like), ENG_FIELD(F, _dislike)});
}
