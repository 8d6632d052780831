#pragma once
// "MyAccountPopup": the player's nickname, publisher user id (copied to the clipboard with a 3-second
// lock that ends when the popup hides), avatar and avatar frame, the bound phone number masked, and the
// invitation, phone-binding, help and avatar buttons. The account button of the menus opens the own
// info popup (MyAccountButton).
#include <functional>
#include <string>

#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Picture;
class Sprite;
class Widget;
}  // namespace ui

class MyAccountPopup : public UIPopUpScreen {
    ENG_MESSAGES(MyAccountPopup, M("OnClickCloseButton", &MyAccountPopup::OnClickCloseButton),
                 M("OnClickAvatar", &MyAccountPopup::OnClickAvatar),
                 M("OnClickQuestionMark", &MyAccountPopup::OnClickQuestionMark),
                 M("OnClickBoundTelphoneButton", &MyAccountPopup::OnClickBoundTelphoneButton),
                 M("CopyMyId", &MyAccountPopup::CopyMyId),
                 M("ResetCopyMyIdColliderEnable", &MyAccountPopup::ResetCopyMyIdColliderEnable),
                 M("InviteQQBtn", &MyAccountPopup::InviteQQBtn),
                 M("InviteWCBtn", &MyAccountPopup::InviteWCBtn),
                 M("InvitHalvexBtn", &MyAccountPopup::InvitHalvexBtn))
  public:
    static inline bool showFromMyAccountPopup = false;

    // An 11-character number as its first 3 characters, "****" and its last 4; any other text as it is.
    static std::string MaskedPhoneNumber(const std::string& number);
    // Queues the popup and saves the profile when it changed.
    static void ShowMyAccountPopUpIfNeeded();

    void Init() override;
    void Show() override;
    void Hide() override;
    void SetPhoneLabel();

    void OnClickCloseButton();
    void OnClickAvatar();
    void OnClickQuestionMark();
    void OnClickBoundTelphoneButton();
    void CopyMyId();
    void ResetCopyMyIdColliderEnable();
    bool copyEnabled() const;
    void InviteQQBtn();
    void InviteWCBtn();
    void InvitHalvexBtn();
    static void registerType();

  private:
    // The widgets of the layout (set by the layout; any may be missing). They are the popup's own
    // children and live as long as it.
    ui::Label *labelTitle = nullptr, *labelName0 = nullptr, *labelName1 = nullptr, *labelNameButton = nullptr,
              *labelUserID0 = nullptr, *labelUserID1 = nullptr, *labelAccount = nullptr,
              *labelPhoneNumber = nullptr, *labelBindingButton = nullptr, *labelTip = nullptr,
              *labelQQButton = nullptr, *labelWechatButton = nullptr, *labelRedeemButton = nullptr;
    ui::Sprite *spriteProfile = nullptr, *spriteUnderline = nullptr, *spriteFill = nullptr,
               *spriteOutline = nullptr, *spriteDot = nullptr;
    eng::Node *goButtonBindingPhone = nullptr, *goButtonRedeem = nullptr;
    ui::Widget* CopyMyIdCollider = nullptr;
    eng::Node *wechatBtn = nullptr, *thdBtn = nullptr, *qqBtn = nullptr;
    eng::Node *goName = nullptr, *goID = nullptr, *goAccount = nullptr;
    ui::Sprite* spriteDarkFill = nullptr;
    ui::Picture* textureProfile = nullptr;
    eng::Node* QuestionIcon = nullptr;
    ui::Sprite *spritePVPFrame = nullptr, *rewardTex = nullptr;
    std::function<void()> onClose_;
};

// The menus' account button: its label, its red dot switched off when shown, and a tap that opens the
// own info popup. Both widgets are set by the layout (either may be missing) and are the button's own.
class MyAccountButton : public eng::Script {
    ENG_MESSAGES(MyAccountButton, M("OnClick", &MyAccountButton::OnClick))
  public:
    void awake() override;
    void onEnable() override;
    void OnClick();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    ui::Label* labelButton = nullptr;
    ui::Sprite* spriteRedPoint = nullptr;
};
