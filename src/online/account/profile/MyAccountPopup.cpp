/*
 * Fills and drives the account popup and the menus' account button. Init writes the fixed texts
 * and picks the layout with or without the phone row; Show then reads the managers again for what
 * may change between openings, such as the nickname, phone state, avatar and frames. Some click
 * handlers leave a follow-up in onClose_, which Hide runs once. The widgets are filled in through
 * registerType and may be missing, hence the null tests.
 */
#include "online/account/profile/MyAccountPopup.h"
#include "online/account/profile/BindingPhoneButtons.h"
#include "online/account/profile/ProfileWidgets.h"

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/account/profile/BindWeChatNetworkManager.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/leaderboards/ChallengeRankHelper.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "pvp/duel/PVPManager.h"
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

// An empty answer from the helper means it has no masked form, and the number then comes back
// unchanged, so the result is empty only for an empty input.
std::string MyAccountPopup::MaskedPhoneNumber(const std::string& number) {
    const std::string masked = phonebinding::MaskedNumber(number);
    return masked.empty() ? number : masked;
}

// No condition is tested despite the name: each call asks for the popup to be queued.
void MyAccountPopup::ShowMyAccountPopUpIfNeeded() {
    UIScreenController::QueuePopup("MyAccountPopup");
    PlayerInfo::Instance().SaveIfDirty();
}

void MyAccountPopup::Init() {
    UIPopUpScreen::Init();
    textOf(labelTitle, "MY_ACCOUNT_TITLE");
    textOf(labelName0, "MY_ACCOUNT_NAME_0");
    textOf(labelNameButton, "MY_ACCOUNT_NAME_BUTTON");
    textOf(labelUserID0, "MY_ACCOUNT_NAME_ID_0");
    textOf(labelAccount, "MY_ACCOUNT_0");
    SetPhoneLabel();
    textOf(labelTip, "MY_ACCOUNT_TIP");
    textOf(labelQQButton, "MY_ACCOUNT_INVITE_BUTTON");
    textOf(labelWechatButton, "MY_ACCOUNT_INVITE_BUTTON");
    textOf(labelRedeemButton, "MY_ACCOUNT_REDEEM_BUTTON");
    if (Corvala::Version_WC() || !OnlineSettings::instance().BoundPhone()) {
        // The layout without phone binding: the name and id rows move up into the account row's place
        // and the dark fill behind them shrinks to two rows.
        activate(goAccount, false);
        if (labelTip) labelTip->setEnabled(false);
        if (goName) {
            // Only y is new. The id row takes x and z from the name row so that the two line up,
            // 36 apart at 96 and 60; without a name row it stays where it is.
            const eng::Vec3 at = goName->xform().localPosition();
            goName->xform().setLocalPosition({at.x, 96, at.z});
            if (goID) goID->xform().setLocalPosition({at.x, 60, at.z});
        }
        if (spriteDarkFill) spriteDarkFill->height = 94;
    }
}

// Called from Init and again from Show, since a number may be bound between two openings and the
// caption then changes.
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
        // White is written explicitly, so a label that was red at an earlier opening loses that
        // colour once SuperVIP is no longer 1.
        labelName1->color = p.DailyRecords().SuperVIP() == 1 ? profileui::SuperVipRed : eng::Color::white();
    }
    if (labelUserID1) {
        labelUserID1->text = p.corvalaUserId();
        // The text has to be set first, because the width is read back from the label. The
        // quotient is cut to a whole number: a width of 200 gives 122.69 and so 122.
        if (spriteUnderline)
            spriteUnderline->width = static_cast<int>(static_cast<float>(labelUserID1->width) / 1.63f);
    }
    const DataMigrateManager& phone = DataMigrateManager::Instance();
    const bool bound = phone.HasBoundPhoneNumber();
    if (labelPhoneNumber) {
        labelPhoneNumber->node().activate(bound);
        const std::string number = phone.BindingPhoneNumber();
        // Only a bound number of exactly 11 characters is written; otherwise the label keeps its
        // text, which is hidden anyway while no number is bound.
        if (bound && number.size() == 11) labelPhoneNumber->text = MaskedPhoneNumber(number);
    }
    activate(goButtonBindingPhone, false);
    if (spriteDot) spriteDot->node().activate(!bound);
    // The avatar: the WeChat picture for a picture avatar, else the built-in avatar's sprite.
    const std::string& avatar = MyAvatarManager::Instance().CurrentAvatar();
    // Each branch sets both nodes, since the kind of avatar may have changed since the last
    // opening.
    if (MyAvatarManager::Instance().IsWeChatAvatar()) {
        if (spriteProfile) spriteProfile->node().activate(false);
        if (textureProfile) {
            textureProfile->node().activate(true);
            // Without a picture at hand the texture stays as it was instead of being cleared.
            if (const auto picture = BindWeChatManager::Instance().MyWeChatProfile())
                textureProfile->texture = picture;
        }
    } else {
        if (textureProfile) textureProfile->node().activate(false);
        if (spriteProfile) {
            spriteProfile->node().activate(true);
            spriteProfile->spriteName = avatar;
        }
    }
    if (Corvala::Version_JL() || Corvala::Version_UC() || Corvala::Version_CM() ||
        !OnlineSettings::instance().InviteFriends()) {
        // No invitations: the panel ends above their row.
        activate(wechatBtn, false);
        activate(qqBtn, false);
        activate(thdBtn, false);
        // The outline stands 11 higher than the fill, so the two heights belong together and
        // change together.
        if (spriteFill) spriteFill->height = 260;
        if (spriteOutline) spriteOutline->height = 271;
    } else {
        activate(thdBtn, false);
        activate(wechatBtn, true);
        activate(qqBtn, true);
        if (Corvala::Version_WC()) {
            activate(qqBtn, false);
            if (wechatBtn) {
                const eng::Vec3 at = wechatBtn->xform().position();
                wechatBtn->xform().setPosition({0, at.y, at.z});
            }
        }
    }
    // The old PVP award frame: only on a phone with a SIM card, with PVP on, before the old ranking ended.
    if (spritePVPFrame) {
        bool shown = false;
        if (Globals::hasSIM && OnlineSettings::instance().IsPvpOn() &&
            ChallengeRankHelper::CanShowOldRank()) {
            spritePVPFrame->spriteName =
                PVPManager::GetPVPFrameSpriteName(BindWeChatManager::Instance().PVPRewardType());
            // An empty name means there is no frame for this reward type, and the node is then
            // hidden.
            shown = !spritePVPFrame->spriteName.empty();
        }
        spritePVPFrame->node().activate(shown);
    }
    ChallengeRankHelper::SetReward(rewardTex, p.Boards().UsingAvatarFrame());
    activate(goButtonRedeem, false);
    SetPhoneLabel();
}

// The follow-up is moved out and the member cleared before the call. It therefore runs once even
// if it leads back into Hide, and a new follow-up set during the call is not wiped.
void MyAccountPopup::Hide() {
    UIPopUpScreen::Hide();
    if (onClose_) {
        auto run = std::move(onClose_);
        onClose_ = nullptr;
        run();
    }
}

void MyAccountPopup::OnClickCloseButton() {
    UIScreenController::ClosePopup();
}

// An empty lambda still counts as a set std::function: it replaces a follow-up left from before,
// and Hide runs it without effect.
void MyAccountPopup::OnClickAvatar() {
    onClose_ = [] {};
    UIScreenController::PushPopup("MyAvatarPopup");
}

// The follow-up must be set before ClosePopup, because Hide takes it from the member; the recovery
// popup is queued only after the base Hide has run.
void MyAccountPopup::OnClickQuestionMark() {
    onClose_ = [] { UIScreenController::QueuePopup(std::string(UIScreens::RECOVER_DATA_POPUP)); };
    UIScreenController::ClosePopup();
}

void MyAccountPopup::OnClickBoundTelphoneButton() {
    onClose_ = [] {};
    EventLog::LogStr(EventLogType::Settings, "Settings", "BindPhoneNumber");
    // Raised before the queue call, so the flag already holds when the next popup comes up.
    showFromMyAccountPopup = true;
    UIScreenController::QueuePopup("DataMovePopup");
    UIScreenController::ClosePopup();
}

// The collider's own flag is the lock, so there is no second variable to keep in step. Without
// that widget nothing can hold the lock and copying stays allowed.
bool MyAccountPopup::copyEnabled() const {
    return !CopyMyIdCollider || CopyMyIdCollider->collider;
}

void MyAccountPopup::CopyMyId() {
    // A tap during the lock returns before the clipboard, the slide-in and the timer, so it does
    // not start a second timer.
    if (!copyEnabled()) return;
    Corvala::ClipBoardSet(PlayerInfo::Instance().corvalaUserId());
    UIScreenController::QueueSlideIn(SlideInType::Unlock, "clipboard");
    if (CopyMyIdCollider) CopyMyIdCollider->collider = false;
    // The timer names its target by text, which must match the entry in the class's ENG_MESSAGES
    // table; a rename has to change both.
    invoke("ResetCopyMyIdColliderEnable", 3.0f);
}

void MyAccountPopup::ResetCopyMyIdColliderEnable() {
    if (CopyMyIdCollider) CopyMyIdCollider->collider = true;
}

void MyAccountPopup::InviteQQBtn() {
    EventLog::LogStr(EventLogType::clickQQRequestOfSocial, "clickQQRequestOfSocial",
                     "clickQQRequestOfScocial");
    Corvala::OnQQShare();
}

void MyAccountPopup::InviteWCBtn() {
    EventLog::LogStr(EventLogType::clickWeiXinRequestOfSocial, "clickWeiXinRequestOfSocial",
                     "clickWeiXinRequestOfSocial");
    Corvala::OnWeChatInvite();
}

void MyAccountPopup::InvitHalvexBtn() {
    EventLog::LogStr(EventLogType::clickHalvexRequestOfSocial, "clickHalvexRequestOfSocial",
                     "clickHalvexRequestOfSocial");
    SocialManager::instance().getHalvexFriendList();
}

// A widget pointer added to the class stays null until it is listed here. onClose_ is left out
// because it is state of the running popup, not part of the layout.
void MyAccountPopup::registerType() {
    using P = MyAccountPopup;
    eng::TypeRegistry::add<P>("MyAccountPopup", {UISCREEN_FIELDS(P),
                                                 ENG_FIELD(P, labelTitle),
                                                 ENG_FIELD(P, labelName0),
                                                 ENG_FIELD(P, labelName1),
                                                 ENG_FIELD(P, labelNameButton),
                                                 ENG_FIELD(P, labelUserID0),
                                                 ENG_FIELD(P, labelUserID1),
                                                 ENG_FIELD(P, labelAccount),
                                                 ENG_FIELD(P, labelPhoneNumber),
                                                 ENG_FIELD(P, labelBindingButton),
                                                 ENG_FIELD(P, labelTip),
                                                 ENG_FIELD(P, labelQQButton),
                                                 ENG_FIELD(P, labelWechatButton),
                                                 ENG_FIELD(P, labelRedeemButton),
                                                 ENG_FIELD(P, spriteProfile),
                                                 ENG_FIELD(P, spriteUnderline),
                                                 ENG_FIELD(P, spriteFill),
                                                 ENG_FIELD(P, spriteOutline),
                                                 ENG_FIELD(P, spriteDot),
                                                 ENG_FIELD(P, goButtonBindingPhone),
                                                 ENG_FIELD(P, goButtonRedeem),
                                                 ENG_FIELD(P, CopyMyIdCollider),
                                                 ENG_FIELD(P, wechatBtn),
                                                 ENG_FIELD(P, thdBtn),
                                                 ENG_FIELD(P, qqBtn),
                                                 ENG_FIELD(P, goName),
                                                 ENG_FIELD(P, goID),
                                                 ENG_FIELD(P, goAccount),
                                                 ENG_FIELD(P, spriteDarkFill),
                                                 ENG_FIELD(P, textureProfile),
                                                 ENG_FIELD(P, QuestionIcon),
                                                 ENG_FIELD(P, spritePVPFrame),
                                                 ENG_FIELD(P, rewardTex)});
}

void MyAccountButton::awake() {
    textOf(labelButton, "MY_ACCOUNT_BUTTON_LABEL");
}

// Runs at each enabling, unlike awake, so a dot switched on in between is off again when the
// button returns.
void MyAccountButton::onEnable() {
    if (spriteRedPoint) spriteRedPoint->setEnabled(false);
}

void MyAccountButton::OnClick() {
    UIScreenController::PushPopup("MyInfoPopup");
}

// A cloned button starts with pointers to the original's widgets; without the mapping, the copy
// would change the original's label and dot.
void MyAccountButton::remapReferences(const eng::CloneMap& map) {
    labelButton = map.map(labelButton);
    spriteRedPoint = map.map(spriteRedPoint);
}

void MyAccountButton::registerType() {
    using B = MyAccountButton;
    eng::TypeRegistry::add<B>("MyAccountButton", {ENG_FIELD(B, labelButton), ENG_FIELD(B, spriteRedPoint)});
}
