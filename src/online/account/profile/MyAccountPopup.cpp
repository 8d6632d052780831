#include "online/account/profile/MyAccountPopup.h"
#include "online/account/profile/BindingPhoneButtons.h"
#include "online/account/profile/ProfileWidgets.h"

#include "data/settings/OnlineSettings.h"
#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "online/account/AvatarFrameManager.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/account/profile/AvatarItem.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/platform/Corvala.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
// The label shows the table's text of the id.
void textOf(ui::Label* l, std::string_view id) {
    if (l) l->text = Strings::Get(id);
}
void activate(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
}  // namespace

std::string MyAccountPopup::MaskedPhoneNumber(const std::string& number) {
    const std::string masked = phonebinding::MaskedNumber(number);
    return masked.empty() ? number : masked;
}

void MyAccountPopup::ShowMyAccountPopUpIfNeeded() {
    UIScreenController::QueuePopup("MyAccountPopup");
    PlayerInfo::Instance().SaveIfDirty();
}

ui::Label* MyAccountPopup::labelAt(const char* path) const {
    return profileui::Part<ui::Label>(node(), path);
}

void MyAccountPopup::Init() {
    UIPopUpScreen::Init();
    const eng::Node& r = node();
    labelName1 = labelAt("Panel/Name/Value");
    labelUserID1 = labelAt("Panel/ID/Value");
    labelPhoneNumber = labelAt("Panel/Account/PhoneNumber");
    labelBindingButton = labelAt("Panel/Account/BindButton/Label");
    spriteProfile = profileui::Part<ui::Sprite>(r, "Panel/Avatar/Avatar");
    textureProfile = profileui::Part<ui::Picture>(r, "Panel/Avatar/Picture");
    rewardTex = profileui::Part<ui::Sprite>(r, "Panel/Avatar/Frame");
    spriteUnderline = profileui::Part<ui::Sprite>(r, "Panel/ID/Underline");
    spriteDot = profileui::Part<ui::Sprite>(r, "Panel/Account/BindButton/Dot");
    CopyMyIdCollider = profileui::Part<ui::Widget>(r, "Panel/ID/Value");
    goAccount = r.findChild("Panel/Account");
    wechatBtn = r.findChild("Panel/Invite/WeChatButton");
    qqBtn = r.findChild("Panel/Invite/QQButton");
    thdBtn = r.findChild("Panel/Invite/ThirdButton");
    goButtonBindingPhone = r.findChild("Panel/Account/BindingPhoneButton");
    goButtonRedeem = r.findChild("Panel/RedeemButton");
    spritePVPFrame = r.findChild("Panel/Avatar/PVPFrame");
    textOf(labelAt("Panel/Title"), "MY_ACCOUNT_TITLE");
    textOf(labelAt("Panel/Name/Caption"), "MY_ACCOUNT_NAME_0");
    textOf(labelAt("Panel/ID/Caption"), "MY_ACCOUNT_NAME_ID_0");
    textOf(labelAt("Panel/Account/Caption"), "MY_ACCOUNT_0");
    textOf(labelAt("Panel/Tip"), "MY_ACCOUNT_TIP");
    textOf(labelAt("Panel/Invite/QQButton/Label"), "MY_ACCOUNT_INVITE_BUTTON");
    textOf(labelAt("Panel/Invite/WeChatButton/Label"), "MY_ACCOUNT_INVITE_BUTTON");
    SetPhoneLabel();
    if (Corvala::Version_WC() || !OnlineSettings::instance().BoundPhone()) {
        // The layout without phone binding.
        activate(goAccount, false);
        if (ui::Label* tip = labelAt("Panel/Tip")) tip->node().activate(false);
    }
}

void MyAccountPopup::SetPhoneLabel() {
    if (labelBindingButton)
        labelBindingButton->text = Strings::Get(DataMigrateManager::Instance().HasBoundPhoneNumber()
                                                    ? "MY_ACCOUNT_BINDING_BUTTON_CHANGE"
                                                    : "MY_ACCOUNT_BINDING_BUTTON");
}

void MyAccountPopup::Show() {
    UIPopUpScreen::Show();
    PlayerInfo& p = PlayerInfo::Instance();
    if (labelName1 && !p.playerNickName().empty()) {
        labelName1->text = p.playerNickName();
        labelName1->color = p.DailyRecords().SuperVIP() == 1 ? profileui::SuperVipRed : eng::Color::white();
    }
    if (labelUserID1) {
        labelUserID1->text = p.corvalaUserId();
        if (spriteUnderline)
            spriteUnderline->width = static_cast<int>(static_cast<float>(labelUserID1->width) / 1.63f);
    }
    const DataMigrateManager& phone = DataMigrateManager::Instance();
    const bool bound = phone.HasBoundPhoneNumber();
    if (labelPhoneNumber) {
        labelPhoneNumber->node().activate(bound);
        const std::string number = phone.BindingPhoneNumber();
        if (bound && number.size() == 11) labelPhoneNumber->text = MaskedPhoneNumber(number);
    }
    activate(goButtonBindingPhone, false);
    if (spriteDot) spriteDot->node().activate(!bound);
    // The avatar: the WeChat picture for a picture avatar, else the built-in avatar's sprite.
    const std::string& avatar = MyAvatarManager::Instance().CurrentAvatar();
    if (MyAvatarManager::Instance().IsWeChatAvatar()) {
        if (eng::Node* item = node().findChild("Panel/Avatar"))
            if (AvatarItem* a = item->get<AvatarItem>()) a->InitData(avatar, 0, AvatarFrameType::Normal);
    } else {
        if (textureProfile) textureProfile->node().activate(false);
        if (spriteProfile) {
            spriteProfile->node().activate(true);
            spriteProfile->spriteName = AvatarItem::AvatarSpriteName(avatar);
        }
    }
    const bool invitations = !(Corvala::Version_JL() || Corvala::Version_UC() || Corvala::Version_CM()) &&
                             OnlineSettings::instance().InviteFriends();
    activate(thdBtn, false);
    activate(wechatBtn, invitations);
    activate(qqBtn, invitations && !Corvala::Version_WC());
    // The old PVP award frame belongs to a season that has ended in this build.
    activate(spritePVPFrame, false);
    if (rewardTex) {
        const auto& frames = AvatarFrameManager::instance().FrameList();
        const auto it = frames.find(p.Boards().UsingAvatarFrame());
        rewardTex->node().activate(it != frames.end());
        if (it != frames.end()) rewardTex->spriteName = it->second.spriteName;
    }
    activate(goButtonRedeem, false);
    SetPhoneLabel();
}

void MyAccountPopup::Hide() {
    UIPopUpScreen::Hide();
    cancelInvoke("ResetCopyMyIdColliderEnable");
    ResetCopyMyIdColliderEnable();
    if (onClose_) {
        auto run = std::move(onClose_);
        onClose_ = nullptr;
        run();
    }
}

void MyAccountPopup::OnClickCloseButton() {
    UIScreenController::ClosePopup();
}

void MyAccountPopup::OnClickAvatar() {
    onClose_ = [] {};
    UIScreenController::PushPopup("MyAvatarPopup");
}

void MyAccountPopup::OnClickQuestionMark() {
    onClose_ = [] { UIScreenController::QueuePopup(std::string(UIScreens::RECOVER_DATA_POPUP)); };
    UIScreenController::ClosePopup();
}

void MyAccountPopup::OnClickBoundTelphoneButton() {
    onClose_ = [] {};
    EventLog::LogStr(EventLogType::Settings, "Settings", "BindPhoneNumber");
    showFromMyAccountPopup = true;
    UIScreenController::QueuePopup("DataMovePopup");
    UIScreenController::ClosePopup();
}

bool MyAccountPopup::copyEnabled() const {
    return !CopyMyIdCollider || CopyMyIdCollider->collider;
}

void MyAccountPopup::CopyMyId() {
    if (!copyEnabled()) return;
    Corvala::ClipBoardSet(PlayerInfo::Instance().corvalaUserId());
    UIScreenController::QueueSlideIn(SlideInType::Unlock, "clipboard");
    if (CopyMyIdCollider) CopyMyIdCollider->collider = false;
    invoke("ResetCopyMyIdColliderEnable", 3.0f);
}

void MyAccountPopup::ResetCopyMyIdColliderEnable() {
    if (CopyMyIdCollider) CopyMyIdCollider->collider = true;
}

void MyAccountPopup::InviteQQBtn() {
    EventLog::LogStr(EventLogType::clickQQRequestOfSocial, "clickQQRequestOfSocial",
                     "clickQQRequestOfScocial");
}

void MyAccountPopup::InviteWCBtn() {
    EventLog::LogStr(EventLogType::clickWeiXinRequestOfSocial, "clickWeiXinRequestOfSocial",
                     "clickWeiXinRequestOfSocial");
}

void MyAccountPopup::registerType() {
    eng::TypeRegistry::add<MyAccountPopup>("MyAccountPopup", {UISCREEN_FIELDS(MyAccountPopup)});
}

void MyAccountButton::awake() {
    if (eng::Node* l = node().findChild("Label"))
        if (ui::Label* label = l->get<ui::Label>()) label->text = Strings::Get("MY_ACCOUNT_BUTTON_LABEL");
}

void MyAccountButton::onEnable() {
    if (eng::Node* dot = node().findChild("RedPoint")) dot->activate(false);
}

void MyAccountButton::OnClick() {
    UIScreenController::PushPopup("MyInfoPopup");
}

void MyAccountButton::registerType() {
    eng::TypeRegistry::add<MyAccountButton>("MyAccountButton", {});
}
