#pragma once
// "RealPVPUserFeedback": the race feedback over the placings screen. The player may like or dislike
// the mode and type a suggestion; a feedback needs at least one of the two, and what it holds goes to
// the analytics events alone. The placings screen opens it (at most three a local day) and hides its
// models while it shows; hiding it brings them back.
//
// Ownership: the screen controller owns the popup's object; the widget fields are links into it.
#include <string>

#include "ui/framework/UIScreen.h"

namespace ui {
class TextField;
class Toggle;
}  // namespace ui

class RealPVPFeedBack : public UIPopUpScreen {
    ENG_MESSAGES(RealPVPFeedBack, M("OnSubmit", &RealPVPFeedBack::OnSubmit),
                 M("OnClose", &RealPVPFeedBack::OnClose), M("OnChange", &RealPVPFeedBack::OnChange))
  public:
    static constexpr const char* Name = "RealPVPUserFeedback";
    // The hint the input shows while empty; it is never part of a suggestion.
    // The text id of the input's hint (the layout's), taken out of what was typed.
    static constexpr const char* kPlaceholder = "UI_REAL_PVP_USER_FEEDBACK_HINT";

    ui::TextField* _inpute = nullptr;
    ui::Toggle* _like = nullptr;
    ui::Toggle* _dislike = nullptr;
    // -1 nothing chosen, 1 like, 0 dislike.
    int _checkBox = -1;

    // What a submission sends: the choice (when one was made) and the suggestion without spaces or the
    // hint; refused when it holds neither.
    struct Submission {
        bool refused = false;
        bool sendChoice = false;
        std::string content;
    };
    static Submission Read(int checkBox, const std::string& typed);

    void Show() override;
    void Hide() override;
    void OnSubmit();
    void OnClose();
    // A toggle changed: the one now on decides the choice; a toggle switched off leaves it.
    void OnChange();
    static void registerType();
};
