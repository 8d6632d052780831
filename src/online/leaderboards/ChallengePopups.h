#pragma once
// The popups around the monthly challenge: the announcement ("RealprizePopup"), the prize-waiting
// notice that leads to the ranking ("ChallengePrize_popup"), the rank rise after a run
// ("RankRaisePopup"), and the two-popup contact loop of a physical prize: entry ("PhoneNumberPopup")
// and confirmation ("ChalleCheckPopup"), which sends the contact. The contact is personal data: it is
// kept in memory, trimmed, shown back to the player and sent; never logged.
//
// Ownership: the screen controller owns each popup's node; fields are links into it.
#include <string>

#include "engine/core/Event.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Picture;
class TextField;
}  // namespace ui

class RealprizePopup : public UIPopUpScreen {
    ENG_MESSAGES(RealprizePopup, M("GoToChallengePrizeScreen", &RealprizePopup::GoToChallengePrizeScreen))
  public:
    ui::Label* mainTitle = nullptr;
    ui::Label* mainContentLable = nullptr;
    ui::Picture* texture = nullptr;
    // Queues the popup while the challenge runs and the platform's competition tip is not showing.
    static void ShowIfNeeded();
    void Show() override;
    void GoToChallengePrizeScreen();
    static void registerType();
};

class ChallengePrizePopup : public UIPopUpScreen {
    ENG_MESSAGES(ChallengePrizePopup, M("GoTOPrizeScreen", &ChallengePrizePopup::GoTOPrizeScreen))
  public:
    ui::Label* mainTile = nullptr;
    ui::Label* mainContentLable = nullptr;
    ui::Label* _okButtonLabel = nullptr;
    eng::Node* _okButton = nullptr;
    void Show() override;
    // Only while the reward is collectable and this popup is the one on screen.
    void GoTOPrizeScreen();
    static void registerType();
};

class RankRaisePopup : public UIPopUpScreen {
    ENG_MESSAGES(RankRaisePopup, M("OnClick", &RankRaisePopup::OnClick))
  public:
    ui::Label* _title = nullptr;
    ui::Label* _score = nullptr;
    ui::Label* _buttonText = nullptr;
    ui::Label* _newRank = nullptr;
    ui::Label* _rankRaise = nullptr;
    static constexpr const char* RANKCOLOR = "[F9CA4A]";
    static constexpr const char* ENDCOLOR = "[-]";
    void Init() override;
    // Shows the rise once: it is spent when shown.
    void Show() override;
    void OnClick();
    static void registerType();
};

class PhoneNumberPopup : public UIPopUpScreen {
    ENG_MESSAGES(PhoneNumberPopup, M("OnClick", &PhoneNumberPopup::OnClick),
                 M("OnErrorTipsBtn", &PhoneNumberPopup::OnErrorTipsBtn))
  public:
    ui::Label* title = nullptr;
    ui::Label* tips = nullptr;
    ui::TextField* phoneNumber = nullptr;
    ui::TextField* name = nullptr;
    ui::TextField* address = nullptr;
    eng::Node* errorTipsPanel = nullptr;
    ui::Label* errorTipsPanelTitle = nullptr;
    // Set by the scratch card before it opens the popup, and by the confirmation when the player goes
    // back to edit the scratch card's contact; the next valid entry is then the scratch card's.
    static inline bool fromPhoneScratch = false;

    void Show() override;
    void OnClick();
    void OnErrorTipsBtn();
    // Exactly 11 ASCII digits once surrounding white space is trimmed.
    static bool CheckPhoneNum(const std::string& phoneNum);
    // The text without surrounding white space (the ideographic and no-break spaces too).
    static std::string Trim(const std::string& text);
    static void registerType();
};

class ChallengeCheckPopup : public UIPopUpScreen {
    ENG_MESSAGES(ChallengeCheckPopup, M("OnSureBtn", &ChallengeCheckPopup::OnSureBtn),
                 M("OnCloseBtn", &ChallengeCheckPopup::OnCloseBtn))
  public:
    ui::Label* phoneNumber = nullptr;
    ui::Label* name = nullptr;
    ui::Label* address = nullptr;
    ui::Label* title = nullptr;
    // The award kind of the prize being claimed (taken off the lottery manager's queue when shown).
    int awardType = 0;
    // The contact is the scratch card's (kept by ScratchActivityManager): confirming claims its prize.
    static inline bool fromScratch = false;

    void Show() override;
    void OnSureBtn();
    void OnCloseBtn();
    static void registerType();

  private:
    eng::Connection backKey_ = 0;
    // Whether this showing took an award kind off the queue (it goes back when the player edits).
    bool holdsAward_ = false;
};

namespace challengepopups {
void registerTypes();
}  // namespace challengepopups
