#pragma once
// The publisher account's popups of the WeChat edition: the login choice (QQ, WeChat or guest) with its
// wait and the restart into another account's save folder, the login hint, the official-account card
// and the forum button.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/ui/Label.h"
#include "framework/text/DateTime.h"
#include "ui/framework/UIScreen.h"

class WeChatLoginPopup : public UIPopUpScreen {
    ENG_MESSAGES(WeChatLoginPopup, M("OnClickButtonQQ", &WeChatLoginPopup::OnClickButtonQQ),
                 M("OnClickButtonWeChat", &WeChatLoginPopup::OnClickButtonWeChat),
                 M("OnClickButtonGuest", &WeChatLoginPopup::OnClickButtonGuest),
                 M("restart", &WeChatLoginPopup::restart),
                 M("RestartCanceled", &WeChatLoginPopup::RestartCanceled),
                 M("alertButtonClickedEvent", &WeChatLoginPopup::alertButtonClickedEvent))
  public:
    static constexpr int32_t GUEST = 0, QQ = 201, WECHAT = 202;
    // How long a login may take before the player may choose again.
    static constexpr int kLoginWaitSeconds = 30;
    // The login kind the platform last reported for this player.
    static inline int32_t curLoginType = -1;

    ui::Label* labelWeChatButton = nullptr;
    ui::Label* labelQQButton = nullptr;
    ui::Label* labelGuestButton = nullptr;
    eng::Node* goLoadSceneUIRoot = nullptr;
    eng::Node* LoadingOverlay = nullptr;
    eng::Node* RestartPopup = nullptr;
    eng::Node* _background = nullptr;
    bool hasAddedBackBtn = false;
    // Built into the loading screen, which closes with the login.
    bool isLoadScene = false;
    bool startCountTime = false;
    Tovrik::DateTime startTime;
    int duration = 0;
    // The account of a login that needs a restart into its own save folder.
    std::string openid;

    void awake() override;
    void Init() override;
    void Show() override;
    void Hide() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    void OnClickButtonQQ() { ClickLogin(QQ); }
    void OnClickButtonWeChat() { ClickLogin(WECHAT); }
    void OnClickButtonGuest() { ClickLogin(GUEST); }
    void ClickLogin(int32_t loginType);
    void LoginSuccess(const std::string& msg);
    void LoginFailed(const std::string& msg);
    // Moves the save folders to the new account and restarts; stays when the move failed.
    void restart();
    void RestartCanceled();
    void alertButtonClickedEvent();
    static void registerType();

  private:
    void PlaceBackground();
    eng::ScopedConnection success_, failure_;
};

class WeChatHintPopup : public UIPopUpScreen {
    ENG_MESSAGES(WeChatHintPopup, M("OnClickOKButton", &WeChatHintPopup::OnClickOKButton),
                 M("OnClickCloseButton", &WeChatHintPopup::OnClickCloseButton),
                 M("OnClickLoginButton", &WeChatHintPopup::OnClickLoginButton))
  public:
    static inline int32_t curLoginType = 0;
    eng::Node* desc0 = nullptr;
    eng::Node* desc1 = nullptr;
    eng::Node* okBtn = nullptr;
    eng::Node* loginBtn = nullptr;

    // A purchase that needs a login shows the login request; otherwise the newcomer's hint.
    void Show() override;
    void OnClickOKButton();
    void OnClickCloseButton();
    void OnClickLoginButton();
    static void registerType();
};

class WechatOfficeAccount : public eng::Script {
    ENG_MESSAGES(WechatOfficeAccount, M("OnClickCopyButton", &WechatOfficeAccount::OnClickCopyButton),
                 M("ResetCopyMyIdColliderEnable", &WechatOfficeAccount::ResetCopyMyIdColliderEnable))
  public:
    static constexpr const char* WEIXIN_SERVICE_ID = "velmor_official";
    static constexpr float kCopyLockSeconds = 3.0f;
    eng::Node* collider = nullptr;
    // Copies the id and locks the copy button for kCopyLockSeconds.
    void OnClickCopyButton();
    void ResetCopyMyIdColliderEnable();
    static void registerType();
};

class ForumDize : public eng::Script {
    ENG_MESSAGES(ForumDize, M("OnClick", &ForumDize::OnClick))
  public:
    // Stays only where the forum can be reached: not the CM edition, a SIM card, the game server
    // reachable and the forum switched on; otherwise the button takes itself away.
    void awake() override;
    void OnClick();
    static void registerType();
};
