#pragma once
// The final prize's contact form "LeagueMatchPhoneNumber" and its confirmation "LeagueMatchCheckPopup":
// a mobile number (exactly 11 ASCII digits after trimming), a name and an address, kept in the league
// manager and sent with the claim. Nothing of them is logged.
//
// Ownership: the screen controller owns both popups; the labels are the layouts'.
#include <string>
#include <string_view>

#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
}

class LeagueMatchPhoneNumber : public UIPopUpScreen {
    ENG_MESSAGES(LeagueMatchPhoneNumber, M("OnClick", &LeagueMatchPhoneNumber::OnClick),
                 M("OnErrorTipsBtn", &LeagueMatchPhoneNumber::OnErrorTipsBtn))
  public:
    ui::Label* title = nullptr;
    ui::Label* tips = nullptr;
    ui::Label* phoneNumber = nullptr;
    ui::Label* name = nullptr;
    ui::Label* address = nullptr;
    eng::Node* errorTipsPanel = nullptr;
    ui::Label* errorTipsPanelTitle = nullptr;

    // Exactly eleven ASCII digits once the surrounding white space (any Unicode blank) is trimmed.
    static bool CheckPhoneNum(std::string_view phoneNum);
    void Show() override;
    // Valid: stores the trimmed values in the manager and moves on to the confirmation; else hints.
    void OnClick();
    void OnErrorTipsBtn();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class LeagueMatchCheckPopup : public UIPopUpScreen {
    ENG_MESSAGES(LeagueMatchCheckPopup, M("OnSureBtn", &LeagueMatchCheckPopup::OnSureBtn),
                 M("OnCloseBtn", &LeagueMatchCheckPopup::OnCloseBtn))
  public:
    ui::Label* phoneNumber = nullptr;
    ui::Label* name = nullptr;
    ui::Label* address = nullptr;
    ui::Label* title = nullptr;

    void Show() override;
    void OnSureBtn();
    void OnCloseBtn();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};
