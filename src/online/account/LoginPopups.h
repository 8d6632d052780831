#pragma once
// The small popups around the player's account, the cloud copy of the profile and the publisher's
// services: the account switch between QQ and WeChat, following the official WeChat account, real-name
// authentication, the explanation before the first visit to the unified account centre, the notice that
// the local data changed (the app then quits so the next start loads it), the offer to restore the cloud
// data of a phone number and the information page of a phone-number exchange, and the front screen's
// customer-service button, the store-rating request and the account popup's help page. The SDK bridge and the
// binding flows write the popups' statics before they open them.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "online/account/binding/WeChatPopups.h"
#include "ui/framework/UIScreen.h"
#include "ui/front/CharacterPopup.h"

class GotoLoginTipPopup : public UIPopUpScreen {
    ENG_MESSAGES(GotoLoginTipPopup, M("OnConfirmSwitchAccount", &GotoLoginTipPopup::OnConfirmSwitchAccount),
                 M("OnCancelSwitchAccount", &GotoLoginTipPopup::OnCancelSwitchAccount),
                 M("alertButtonClickedEvent", &GotoLoginTipPopup::alertButtonClickedEvent))
  public:
    static constexpr int32_t QQ = 201, WECHAT = 202;
    // The account kinds before and after the switch the platform asks for.
    static inline int32_t preLoginType = 0, curLoginType = 0;
    ui::Label* desc = nullptr;
    // The account the new login reported.
    std::string openid;

    // The explanation's text id for the two kinds (empty for a kind that is neither).
    static std::string GetText(int32_t pre, int32_t cur);
    void Show() override;
    void OnConfirmSwitchAccount();
    // The login reported an account: the same one closes the popup, another moves the save folder to
    // it and restarts.
    void LoginSuccess(const std::string& msg);
    void LoginFailed(const std::string& msg);
    void OnCancelSwitchAccount();
    // The answer of the platform's restart dialog: quits.
    void alertButtonClickedEvent();
    // A plain instance made on first use; nothing in the game asks for it.
    static GotoLoginTipPopup& Instance();
    static void registerType();

  private:
    void restart();
    eng::ScopedConnection success_, failure_;
};

class WeiXinAttentionPopup : public UIPopUpScreen {
    ENG_MESSAGES(WeiXinAttentionPopup, M("OnClickCopyButton", &WeiXinAttentionPopup::OnClickCopyButton),
                 M("OnClickHowToGetButton", &WeiXinAttentionPopup::OnClickHowToGetButton),
                 M("OnClickCloseButton", &WeiXinAttentionPopup::OnClickCloseButton))
  public:
    static constexpr const char* WEIXIN_SERVICE_ID = "guiyingjixing2015";
    static constexpr float kCopyLockSeconds = 3.0f;
    // The copy button: not touchable for kCopyLockSeconds after a copy.
    eng::Node* collider = nullptr;

    void Show() override;
    void OnClickCopyButton();
    void OnClickHowToGetButton();
    void OnClickCloseButton();
    // Queues this popup and saves the profile when it changed; nothing in the game calls it.
    static void ShowWeiXinAttentionPopUpIfNeeded();
    static void registerType();

  private:
    // Makes the copy button touchable again kCopyLockSeconds after a copy.
    eng::Routine ResetCopyMyIdColliderEnable();
    bool copyLocked_ = false;
};

class WeiXinAttentionHowToGetPopup : public UIPopUpScreen {
    ENG_MESSAGES(WeiXinAttentionHowToGetPopup,
                 M("OnClickCloseButton", &WeiXinAttentionHowToGetPopup::OnClickCloseButton))
  public:
    // Back to the follow popup.
    void OnClickCloseButton();
    static void registerType();
};

class RealNameAuthPopup : public UIPopUpScreen {
    ENG_MESSAGES(RealNameAuthPopup, M("ConfirmAuthHandler", &RealNameAuthPopup::ConfirmAuthHandler),
                 M("CloseHandler", &RealNameAuthPopup::CloseHandler))
  public:
    ui::TextField* m_nameInput = nullptr;
    ui::TextField* m_idCodeInput = nullptr;
    // Bound when the popup wakes: confirm to ConfirmAuthHandler, close to CloseHandler.
    ui::Button* m_confirmBtn = nullptr;
    ui::Button* m_closeBtn = nullptr;
    void awake() override;
    // Empties both inputs: a name typed earlier is not shown again.
    void Show() override;
    // Hands the two inputs to the platform, which answers the authentication; the popup stays.
    void ConfirmAuthHandler();
    void CloseHandler();
    static void registerType();

  private:
    eng::ScopedConnection confirmClick_, closeClick_;
};

// The explanation shown before the first visit to the platform's account centre, and which of its pages
// its button then opens.
class UnifyTipPopup : public UIPopUpScreen {
    ENG_MESSAGES(UnifyTipPopup, M("OnClickOK", &UnifyTipPopup::OnClickOK))
  public:
    enum class GotoType : int32_t { Invalid = 0, UserCenter = 1, BindPhone = 2 };
    GotoType m_type = GotoType::Invalid;
    void SetGotoType(GotoType type) { m_type = type; }
    // The opener's push names the page: one GotoType argument.
    void ScreenData(const std::vector<std::any>& args) override;
    void OnClickOK();
    static void registerType();
};

class ResumeBackupPopup : public UIPopUpScreen {
    ENG_MESSAGES(ResumeBackupPopup, M("OkClickButton", &ResumeBackupPopup::OkClickButton),
                 M("CloseButton", &ResumeBackupPopup::CloseButton),
                 M("OnClickToShop", &ResumeBackupPopup::OnClickToShop))
  public:
    // Which message shows: 0 the data was cleared, 1 restored through data migration, 2 the unified
    // re-login deleted the local data, 3 another player's data.
    static inline int32_t textType = 0;
    ui::Label* mainTitle = nullptr;
    ui::Label* subTitle = nullptr;
    // The line under the message and the button to the shop.
    ui::Label* bottomLable = nullptr;
    eng::Node* bottomButton = nullptr;
    eng::Node* m_okButton = nullptr;

    // The title and subtitle ids of a message kind; false for a kind without one.
    static bool Texts(int32_t type, std::string& main, std::string& sub);
    void Show() override;
    // Both quit: the next start loads the new data.
    void OkClickButton();
    void CloseButton();
    void OnClickToShop();
    static void registerType();
};

class ResumeDataPopup : public UIPopUpScreen {
    ENG_MESSAGES(ResumeDataPopup, M("OkClickButton", &ResumeDataPopup::OkClickButton),
                 M("CancleClickButton", &ResumeDataPopup::CancleClickButton))
  public:
    ui::Label* descTitle1 = nullptr;
    ui::Label* descTitle2 = nullptr;
    void Show() override;
    // Starts the restore; a successful one replaces this popup by ResumeBackupPopup.
    void OkClickButton();
    void CancleClickButton();
    static void registerType();
};

class ReplaceDataPopup : public UIPopUpScreen {
    ENG_MESSAGES(ReplaceDataPopup, M("OkClickButton", &ReplaceDataPopup::OkClickButton),
                 M("CancleClickButton", &ReplaceDataPopup::CancleClickButton))
  public:
    void OkClickButton();
    void CancleClickButton();
    static void registerType();
};

// Asks for a store rating beside a character. Either answer records the bundle version it was given
// for; only "rate" stops the asking for good. Nothing in the game queues it by itself.
class RatingPopup : public CharacterPopup {
    ENG_MESSAGES(RatingPopup, M("OkClicked", &RatingPopup::OkClicked),
                 M("CancelClicked", &RatingPopup::CancelClicked))
  public:
    static constexpr const char* Name = "RatingPopup";
    void Show() override;
    // Closes the popup when it is the one on screen and opens the store's rating page in any case.
    void OkClicked();
    void CancelClicked();
    static void registerType();
};

// The account popup's help page ("RecoverDataPopup2"): closing it brings the account popup back.
class RecoverDataPopup : public UIPopUpScreen {
    ENG_MESSAGES(RecoverDataPopup, M("OnClickCloseButton", &RecoverDataPopup::OnClickCloseButton))
  public:
    void Hide() override;
    void OnClickCloseButton();
    static void registerType();
};

// The front screen's customer-service button: dials the number the platform facade holds.
class CallCustomerserviceButton : public eng::Script {
    ENG_MESSAGES(CallCustomerserviceButton, M("OnClick", &CallCustomerserviceButton::OnClick))
  public:
    ui::Label* labelButton = nullptr;
    ui::Label* theDescription = nullptr;
    eng::Node* spriteRedPoint = nullptr;
    void awake() override;
    void OnClick();
    static void registerType();
};

namespace accountpopups {
void registerTypes();
}
