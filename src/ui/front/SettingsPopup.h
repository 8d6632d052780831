#pragma once
// "SettingsPopup": a column of rows shown by channel, SIM card and online switches, in a frame that
// grows with the rows (80 + 60 per row, at most 440), and the version text placed by the build's
// notice, family-mode and forum state. SettingsReminderBtn toggles the reminder option; AboutGame
// opens the about page on the operator builds; SettingsLanguageBtn switches the shown language (the
// popup's texts at once, the screens' as they are next shown); UIVersionLabel shows "v" and the bundle
// version.
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "ui/framework/UIScreen.h"

class SettingsPopup : public UIPopUpScreen {
    ENG_MESSAGES(SettingsPopup, M("OnClickWeChatLogoutButton", &SettingsPopup::OnClickWeChatLogoutButton),
                 M("OnClickBindWeChatButton", &SettingsPopup::OnClickBindWeChatButton),
                 M("OnClickRealNameAuth", &SettingsPopup::OnClickRealNameAuth),
                 M("OnClickUserCenter", &SettingsPopup::OnClickUserCenter),
                 M("OnClickMoreGame", &SettingsPopup::OnClickMoreGame),
                 M("OnClickPrivacyPolicy", &SettingsPopup::OnClickPrivacyPolicy))
  public:
    ui::Sprite* fill = nullptr;
    ui::Sprite* outline = nullptr;
    ui::Grid* grid = nullptr;
    eng::Node* versionNr = nullptr;
    ui::Label* titleLabel = nullptr;
    ui::Label* soundDescription = nullptr;
    ui::Label* checkStatsButtonLabel = nullptr;
    ui::Label* checkStatsDescription = nullptr;
    ui::Label* privacyButtonLabel = nullptr;
    ui::Label* privacyDescription = nullptr;
    ui::Label* m_redeemLabel = nullptr;
    ui::Label* m_realNameAuthLabel = nullptr;
    ui::Label* userID = nullptr;
    eng::Node* gameCenterButton = nullptr;
    eng::Node* goWeChatLogoutButton = nullptr;
    eng::Node* goBindWeChatButton = nullptr;
    eng::Node* the80BindWeChatKey = nullptr;
    ui::Label* the80BindWeChatDesc = nullptr;
    eng::Node* theBindingPhone = nullptr;
    eng::Node* aboutGame = nullptr;
    eng::Node* privacyPolicy = nullptr;
    eng::Node* myMail = nullptr;
    eng::Node* m_realNameAuthBtn = nullptr;
    eng::Node* m_moreGameBtn = nullptr;
    eng::Node* m_userCenter = nullptr;
    eng::Node* m_bindPhoneUnify = nullptr;

    void awake() override;
    void Init() override;
    void Show() override;
    // The texts the popup writes itself, in the loaded language.
    void ShowTexts();
    // The version text's offset for the build's state (the game-centre row present).
    static int VersionOffset(bool cm, bool pushNotice, bool familyMode, bool bbs, bool bbsRaw,
                             bool familyBought);
    // The frame's height for n shown rows.
    static int FillHeight(int rows) { return rows <= 6 ? 80 + 60 * rows : 440; }
    int shownRows() const { return rows_; }

    void OnClickWeChatLogoutButton();
    void OnClickBindWeChatButton();
    void OnClickRealNameAuth();
    void OnClickUserCenter();
    void OnClickMoreGame();
    void OnClickPrivacyPolicy();
    static void registerType();

  private:
    int originalFillScale = 0;
    int originalOutlineScale = 0;
    int originalVersionNrHeight = 0;
    int rows_ = 0;
};

class SettingsReminderBtn : public eng::Script {
    ENG_MESSAGES(SettingsReminderBtn, M("Click", &SettingsReminderBtn::Click))
  public:
    ui::Sprite* iconOff = nullptr;
    ui::Label* reminderLabel = nullptr;
    void awake() override { SetupButton(); }
    void SetupButton();
    void Click();
    static bool optionReminder();
};

// The sound option: the row's label keeps its text, its "off" mark shows while the sound is off.
class SettingsSoundBtn : public eng::Script {
    ENG_MESSAGES(SettingsSoundBtn, M("Click", &SettingsSoundBtn::Click))
  public:
    ui::Sprite* iconOff = nullptr;
    void awake() override { SetupButton(); }
    void SetupButton();
    void Click();
};

class SettingsLanguageBtn : public eng::Script {
    ENG_MESSAGES(SettingsLanguageBtn, M("Click", &SettingsLanguageBtn::Click))
  public:
    ui::Label* languageLabel = nullptr;
    void awake() override { SetupButton(); }
    // "Language: English" in the loaded language, the language's name in its own.
    void SetupButton();
    // Switches to the other language, keeps the choice, and shows it on every label named by id and on
    // the popup's own texts.
    void Click();
};

class AboutGame : public eng::Script {
    ENG_MESSAGES(AboutGame, M("Click", &AboutGame::Click))
  public:
    void awake() override;
    void Click();
};

// "AboutPopup": the about page of the operator builds. Its privacy button is kept hidden.
class AboutGameScreen : public UIPopUpScreen {
    ENG_MESSAGES(AboutGameScreen, M("OnClickPrivacyPolicy", &AboutGameScreen::OnClickPrivacyPolicy))
  public:
    eng::Node* PrivacyPolicy_Btn = nullptr;
    void awake() override;
    void OnClickPrivacyPolicy();
};

class UIVersionLabel : public eng::Script {
  public:
    void start() override;
};

namespace settingspopup {
void registerTypes();
}
