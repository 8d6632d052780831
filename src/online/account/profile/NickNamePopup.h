#pragma once
// The nickname popups: "NickNamePopup" where the player types a name of at most 4 characters under
// fixed character rules, "ConfirmChangeNickName" that confirms a paid change (10 keys, every change after
// the first), and "NickNameTips" with a queued message. The confirm button sends a name only after it
// passed the check, and the name applied (and paid for) is the one sent: the popup keeps the last name
// it sent until an acceptance applies it, and an acceptance without a name on its way changes nothing.
//
// Ownership: the screen controller loads each popup once and keeps it; the nickname popup holds its
// two subscriptions from its first waking until it is destroyed. Main thread only.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class TextField;
}  // namespace ui

class NickNamePopup : public UIPopUpScreen {
    ENG_MESSAGES(NickNamePopup, M("OnClick", &NickNamePopup::OnClick),
                 M("CloseButton", &NickNamePopup::CloseButton), M("SureButton", &NickNamePopup::SureButton))
  public:
    static constexpr int PAY_CHANGE_NAME_NEED_KEYS = 10;
    // Names are cut to this many UTF-16 units as they are typed.
    static constexpr std::size_t MaxNameUnits = 4;
    static constexpr std::string_view specialstring = "_=*&#!~.,-";
    // The check's answers, shared with the server's answer to a name.
    static constexpr int Accepted = 0;
    static constexpr int NotEnoughKeys = 7001;
    static constexpr int NotAllowed = 7002;
    static constexpr int IllegalCharacter = 7003;

    ui::Label* _title = nullptr;
    ui::Label* _desc = nullptr;
    ui::Label* _tips = nullptr;
    ui::Label* nickNameText = nullptr;
    ui::TextField* inputSaved = nullptr;

    // The server accepted the name; refused it or did not answer; the name was applied.
    static eng::Event<>& changedNickName();
    static eng::Event<>& changedNickNameErr();
    static eng::Event<>& changedNickNameRefreshUI();
    // Opened from the change-name button of the info page: the tips are hidden and the back key returns
    // to the account popup.
    static inline bool showFormSetting = false;
    // The name waiting for the paid-change confirmation.
    static inline std::string nickName;
    // The last name sent, applied by the first acceptance that follows it (sending tells it is on its way).
    static inline std::string pendingName;
    static inline bool sending = false;
    // Names sent and not answered yet.
    static inline int onTheWay = 0;

    // The check of a name against the text the label shows, the keys held and whether a name was set
    // before: 0, 7001 (a paid change without 10 keys) or 7003 (a character outside the rules, or white
    // space). The empty name passes.
    static int CheckNickName(std::string_view nickname, std::string_view labelText, int keys, bool hadChange);
    int CheckNickName(const std::string& nickname) const;
    // The first MaxNameUnits UTF-16 units of the text, never cutting a character in two.
    static std::string CutToLength(const std::string& text);
    // Sends a checked name (keeps it as the pending one) and, in the WeChat edition, backs the profile up.
    static void Send(const std::string& name);

    void Init() override;
    void Show() override;
    void Hide() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

    void OnClick();
    void CloseButton();
    // The second confirm entry: sends the typed name as it stands, without the check.
    void SureButton();
    void UIInputChange(const std::string& text);
    void ReSetText();
    void ChangeNickNameSuccess();
    static void ResetForTests();

  private:
    static void sendName(const std::string& name);
    void setName(const std::string& text);
    eng::ScopedConnection err_, ok_, input_;
    bool woken_ = false;
};

// The change-name button of the player's info pages: opens the nickname popup without its tips, so the
// back key returns to the account popup.
class ChangeNickName : public eng::Script {
    ENG_MESSAGES(ChangeNickName, M("OnClick", &ChangeNickName::OnClick))
  public:
    void OnClick();
    static void registerType();
};

class ConfirmChangeNickName : public UIPopUpScreen {
    ENG_MESSAGES(ConfirmChangeNickName, M("SureButton", &ConfirmChangeNickName::SureButton),
                 M("ClosePopup", &ConfirmChangeNickName::ClosePopup))
  public:
    static constexpr int PAY_CHANGE_NAME_NEED_KEYS = 10;

    void SureButton();
    void ClosePopup();
    static void registerType();
};

// A message about the nickname, queued with its text and a result flag: its button closes it and, unless
// the flag is set, opens the nickname popup so the player can choose a name.
class NickNameTips : public UIPopUpScreen {
    ENG_MESSAGES(NickNameTips, M("SureButton", &NickNameTips::SureButton))
  public:
    ui::Label* _title = nullptr;

    // Takes the message and the flag queued with it (a later queued message does not change them).
    void Show() override;
    void SureButton();
    bool result() const { return result_; }
    static void registerType();

  private:
    bool result_ = false;
};
