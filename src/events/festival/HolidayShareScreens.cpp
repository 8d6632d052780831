/*
 * Runs the three share screens on one shared state, the campaign record held by
 * HolidayShareManager. A tap starts a share routine and marks the record as shared; a later step
 * (a three-second wait on the panel, the platform's reply in the first popup, closing the card
 * preview) asks RewardDue and goes on to Grant. Where a backup is kept, the panel and the first
 * popup put an upload between those two steps and let its result code decide. Grant is the one
 * place that pays, so the mark must be set before it and the screens need no agreement among
 * themselves about who pays.
 */
#include "events/festival/HolidayShareScreens.h"

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "events/activities/ActivityPageKit.h"
#include "events/festival/HolidayShareManager.h"
#include "framework/analytics/EventLog.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/progression/MysteryBox.h"
#include "online/account/DataRestoreManager.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/platform/PrintScreen.h"
#include "online/platform/ScreenShot.h"
#include "online/social/SocialManager.h"
#include "ui/celebration/CelebrationPopupLabelTemplate.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/BackBtnBehaviourAndroid.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

using activitypage::Find;
using activitypage::SetText;
using PST = PrintScreen::PrintScreenType;

namespace {
// Accepts a null node, so callers can pass the result of findChild directly, and leaves a node
// alone that is already in the wanted state.
void Shown(eng::Node* n, bool on) {
    if (n && n->isActiveSelf() != on) n->activate(on);
}

// Does nothing while no PrintScreen exists. The screens switch the state on when they open and off
// when they close or when the prize step runs, so a new way out of a screen needs its own
// Camera(false).
void Camera(bool on) {
    if (PrintScreen::HasInstance())
        PrintScreen::Instance().SetPrintScreenState(on, PST::FromHolidaySharePopup);
}

void Log(EventLogType type, const char* key) {
    EventLog::LogStr(type, key, "1");
}

void ShowPicture(eng::Node& root) {
    const auto& pic = HolidayShareManager::Instance().SharePopupPic;
    // Without a downloaded picture the view keeps the texture it already has.
    if (!pic) return;
    if (auto* view = Find<ui::Picture>(root, "PrintTexture")) view->texture = pic;
}

void Banner(int amount, int code) {
    UIScreenController::OnHolidayShareRaward(amount, std::to_string(code), "");
}

// The backup that carries the campaign id; the answer arrives through the backup's result event.
void UploadBackup() {
    // The flag is set before the save starts, because it concerns the backup that this very save
    // produces; the awaited uploads further down keep the same order.
    DataRestoreManager::Instance().NeedToAddShareID = true;
    SocialManager::instance().SaveRestoreData(true);
}

// The campaign's reward (the panel pays 2 keys when it read no reward setting).
void PayReward(holidayshare::Variant v, bool panelHasSetting) {
    PlayerInfo& p = PlayerInfo::Instance();
    if (v == holidayshare::Variant::Panel && !panelHasSetting) {
        p.amountOfKeys(p.amountOfKeys() + 2);
        p.SaveIfDirty();
        // The code 1 matches reward type 1 in the switch below, which also pays keys.
        Banner(2, 1);
    } else {
        // Type and amount come from the manager, which supplies a fallback for a missing setting.
        // So without a setting the panel pays 2 keys through the branch above, while the popups
        // pay one super mystery box through case 5. With type 3 and amount 500, the player gains
        // 500 coins and the banner gets 500 and "3".
        const int type = HolidayShareManager::holidayShareRawardType();
        const int amount = HolidayShareManager::holidayShareRawardAmount();
        switch (type) {
            case 1:
                p.amountOfKeys(p.amountOfKeys() + amount);
                Banner(amount, type);
                break;
            case 2:
                p.Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard, amount);
                Banner(amount, type);
                break;
            case 3:
                p.amountOfCoins(p.amountOfCoins() + amount);
                Banner(amount, type);
                break;
            case 4:
            case 5:
                // Each box is rolled separately and queued as its own reward, so an amount of 3
                // gives three independent results. The queue call after the loop is made once for
                // all of them, and no banner is raised for boxes.
                for (int i = 0; i < amount; ++i) {
                    CelebrationReward r =
                        MysteryBox::Roll(type == 4 ? MysteryBox::Type::Normal : MysteryBox::Type::Super);
                    r.origin = type == 4 ? CelebrationRewardOrigin::MysteryBox
                                         : CelebrationRewardOrigin::BeatFellowSuperMysteryBox;
                    r.description = Strings::Get("HOLIDAY_SHARE_RAWARD_TIPS");
                    RewardManager::AddRewardToUnlock(r, true);
                }
                UIScreenController::QueueMysteryBox();
                break;
            default:
                break;  // counts as granted, hands nothing out
        }
        p.SaveIfDirty();
    }
}

void BackupFailed() {
    UIScreenController::QueueErrorMessageRestoreDataSlidein(Strings::Get("MONTH_CARD_NETWORK_PROBLEM_RIGHT"),
                                                            Strings::Get("MONTH_CARD_NETWORK_PROBLEM_LEFT"));
}
}  // namespace

namespace holidayshare {

bool KeepsBackup() {
    return DataMigrateManager::Instance().HasBoundPhoneNumber() ||
           PlayerInfo::Instance().HasUnlockedRestore();
}

void ShowRewardIcon(eng::Node& root, int type) {
    const char* icons[] = {"Rewards/keys", "Rewards/hoverboard", "Rewards/coins", "Rewards/mysterybox",
                           "Rewards/supermysterybox"};
    // Types count from 1 and the array from 0: type 3 shows icons[2], the coins, and hides the
    // other four. Type 0 or any type above 5 hides all five. The bound 5 must follow the array's
    // length.
    for (int i = 0; i < 5; ++i) Shown(root.findChild(icons[i]), type == i + 1);
}

void MarkShare() {
    HolidayShareManager& m = HolidayShareManager::Instance();
    if (m.DataEnable()) m.hadShared(true);
}

bool Grant(Variant v, bool panelHasSetting) {
    HolidayShareManager& m = HolidayShareManager::Instance();
    {
        // The granted mark and the reward reach the disk in one write of the profile: a stop before it
        // leaves the share to be paid, a stop after it finds it marked and paid. A second call pays
        // nothing.
        PlayerInfo::SaveBatch oneWrite;
        // The mark comes first and decides: when it returns false, neither the reward nor the
        // upload below happens. Both the mark and PayReward save the profile themselves, so they
        // have to stay inside the batch's scope to end up in one write.
        if (!m.HolidayShareSuccess()) return false;
        PayReward(v, panelHasSetting);
    }
    // Runs after the batch's block has ended, so the upload starts with the mark and the reward
    // already written. For the panel and the first popup it follows the upload that allowed the
    // grant. The second popup pays without any upload.
    if (v != Variant::SecondPopup && KeepsBackup()) UploadBackup();
    return true;
}

}  // namespace holidayshare

// ---- the panel ----------------------------------------------------------------------------------

void HolidayShare::awake() {
    // Read once here. Later str only tells whether a setting was present; the type and amount are
    // fetched anew when shown or paid. If it was empty at this point, the panel stays on its 2
    // keys.
    str = OnlineSettings::instance().GetValue(HolidayShareManager::HOLIDAY_SHARE_TYPE_AND_AMOUNT,
                                              std::string());
}

void HolidayShare::remapReferences(const eng::CloneMap& map) {
    // A cloned panel starts with pointers into the layout it was copied from; they are exchanged
    // here for the clone's own nodes. A further pointer filled by the layout needs a line here and
    // an entry in registerType.
    shareButton = map.map(shareButton);
    buttonLabel = map.map(buttonLabel);
}

void HolidayShare::onEnable() {
    Log(EventLogType::WechatHolidayShare, "WechatHolidaySharePopup");
    // Hides every icon first, so that without a setting none is left showing from the layout; the
    // label then keeps its text too.
    holidayshare::ShowRewardIcon(node(), 0);
    if (!shareButton) shareButton = node().findChild("ShareButton");
    if (!str.empty()) {
        holidayshare::ShowRewardIcon(node(), HolidayShareManager::holidayShareRawardType());
        SetText(buttonLabel, Strings::Get("SHAREBUTTONLABEL",
                                          {std::to_string(HolidayShareManager::holidayShareRawardAmount())}));
    }
    const bool on = HolidayShareManager::Instance().IsHolidayShareEnabled();
    if (on) Camera(true);
    Shown(shareButton, on);
}

void HolidayShare::OnClickShareButton() {
    const bool wechat = Corvala::IsInstall(Corvala::WEIXIN, false);
    // QQ is considered only when WeChat is absent. With neither installed the WeChat routine still
    // starts, but no share is marked and no prize is scheduled.
    const bool qq = !wechat && Corvala::IsInstall(Corvala::QQ, false);
    if (qq) {
        Log(EventLogType::BragToFriends, "ClickQQShare");
        startRoutine(ScreenShot::QQShare(CelebrationPopupLabelTemplate::sMsg, PST::FromHolidaySharePopup));
    } else {
        Log(EventLogType::BragToFriends, "ClickWeixinShare");
        startRoutine(ScreenShot::WeiXinShare(PST::FromHolidaySharePopup));
    }
    if (wechat || qq) {
        holidayshare::MarkShare();
        // One delayed grant waits at a time.
        if (!prizeDue_) {
            prizeDue_ = true;
            eng::Ref<HolidayShare> self(this);
            // The reference is passed as a parameter, since a coroutine copies its parameters into
            // its own frame, whereas captures would live in the temporary lambda and be gone after
            // the wait. It is tested after the wait because the panel may have been destroyed in
            // those three seconds.
            startRoutine([](eng::Ref<HolidayShare> s) -> eng::Routine {
                co_yield eng::RealSeconds{3.0f};
                if (s) s->GetPrize();
            }(self));
        }
    }
    Log(EventLogType::WechatHolidayShare, "WechatHolidayShareClick");
}

void HolidayShare::GetPrize() {
    // Cleared before any early return, so that the next tap can schedule a prize step again.
    prizeDue_ = false;
    Camera(false);
    // Only the share popup closes: another popup that came up meanwhile stays.
    UIScreenController::ClosePopupNamed("HolidaySharePopup");
    if (!HolidayShareManager::Instance().RewardDue()) return;
    if (!holidayshare::KeepsBackup()) {
        GiveAward();
        return;
    }
    DataRestoreManager::Instance().NeedToAddShareID = true;
    eng::Ref<HolidayShare> self(this);
    // Keeping the connection in backup_ ties the answer to this panel, and a new request replaces
    // the previous one.
    backup_ = SocialManager::instance().SaveRestoreDataAndAwait([self](int code) {
        if (self) self->GiveAward(code);
    });
}

void HolidayShare::GiveAward() {
    if (holidayshare::Grant(holidayshare::Variant::Panel, !str.empty())) Shown(shareButton, false);
}

// Codes 0 and 3304 both lead to the grant. Any other code shows the network message and leaves the
// record unpaid, so RewardDue stays true and a later share can try again.
void HolidayShare::GiveAward(int code) {
    backup_.reset();
    if (code == 0 || code == 3304)
        GiveAward();
    else
        BackupFailed();
}

void HolidayShare::registerType() {
    eng::TypeRegistry::add<HolidayShare>(
        "HolidayShare", {ENG_FIELD(HolidayShare, shareButton), ENG_FIELD(HolidayShare, buttonLabel)});
}

// ---- the first popup ----------------------------------------------------------------------------

void HolidaySharePopup::Init() {
    UIPopUpScreen::Init();
    Camera(true);
    eng::Ref<HolidaySharePopup> self(this);
    // The back key and this popup meet only through the manager's event: the back action holds no
    // pointer to the popup, and the scoped connection ends in onDestroy.
    closeButton_ = HolidayShareManager::Instance().HolidaySharePopupCloseButton.subscribeScoped([self] {
        if (self) self->ClosePopup();
    });
    // The back key closes it through the manager's close notification.
    BackBtnBehaviourAndroid::FeatureBackActions()[NAME] = [] {
        HolidayShareManager::Instance().HolidaySharePopupCloseButton.invoke();
    };
    ShowPicture(node());
}

bool HolidaySharePopup::HasSomethingToShow() const {
    return HolidayShareManager::Instance().DataEnable();
}

void HolidaySharePopup::Show() {
    UIPopUpScreen::Show();
    Log(EventLogType::WechatHolidayShare, "WechatHolidaySharePopup");
    holidayshare::ShowRewardIcon(node(), HolidayShareManager::holidayShareRawardType());
    // An empty text leaves the wording of the layout in place; the tips below and the card's title
    // in the second popup work the same way.
    if (const std::string t = HolidayShareManager::holidayShareTitle(); !t.empty())
        SetText(Find<ui::Label>(node(), "Title"), t);
    if (const std::string t = HolidayShareManager::holidayShareTips(); !t.empty())
        SetText(Find<ui::Label>(node(), "Tips"), t);
    // Repeated from Init, so a picture that arrived in between is still picked up.
    ShowPicture(node());
    SetText(
        Find<ui::Label>(node(), "ShareButton/Label"),
        Strings::Get("SHAREBUTTONLABEL", {std::to_string(HolidayShareManager::holidayShareRawardAmount())}));
    Camera(true);
}

void HolidaySharePopup::OnClickShareButton() {
    Log(EventLogType::BragToFriends, "ClickWeixinShare");
    // One reply handler per share: a second tap replaces the first.
    eng::Ref<HolidaySharePopup> self(this);
    // Subscribed before the share routine starts, so that a quick reply finds its handler.
    reply_ =
        CorvalaSDKController::WeixinMessageByWebUrlEvent.subscribeScoped([self](const std::string& reply) {
            if (self) self->WeixinMessageBack(reply);
        });
    startRoutine(ScreenShot::WeiXinShareByUrl(PST::FromHolidaySharePopup));
    if (Corvala::IsInstall(Corvala::WEIXIN, false)) holidayshare::MarkShare();
}

void HolidaySharePopup::WeixinMessageBack(const std::string&) {
    // One reply is handled per tap. The popup then closes whether or not a reward was due.
    reply_.reset();
    if (HolidayShareManager::Instance().RewardDue()) {
        if (holidayshare::KeepsBackup()) {
            DataRestoreManager::Instance().NeedToAddShareID = true;
            eng::Ref<HolidaySharePopup> self(this);
            backup_ = SocialManager::instance().SaveRestoreDataAndAwait([self](int code) {
                if (self) self->GiveAward(code);
            });
        } else {
            GiveAward();
        }
    }
    ClosePopup();
}

void HolidaySharePopup::ClosePopup() {
    Camera(false);
    UIScreenController::ClosePopupNamed("HolidaySharePopup");
}

void HolidaySharePopup::OnClickPreviewButton() {
    ClosePopup();
    UIScreenController::QueuePopup("HolidaySharePopup2");
}

void HolidaySharePopup::GiveAward() {
    holidayshare::Grant(holidayshare::Variant::FirstPopup);
}

void HolidaySharePopup::GiveAward(int code) {
    backup_.reset();
    if (code == 0 || code == 3304)
        GiveAward();
    else
        BackupFailed();
}

void HolidaySharePopup::onDestroy() {
    // Dropping the three connections stops later events from reaching this popup; the handlers'
    // own reference checks cover the same case.
    closeButton_.reset();
    reply_.reset();
    backup_.reset();
}

void HolidaySharePopup::registerType() {
    using P = HolidaySharePopup;
    eng::TypeRegistry::add<P>("HolidaySharePopup", {UISCREEN_FIELDS(P)});
}

// ---- the second popup ---------------------------------------------------------------------------

void HolidaySharePopup2::Init() {
    UIPopUpScreen::Init();
    Camera(true);
    ShowPicture(node());
}

void HolidaySharePopup2::Show() {
    UIPopUpScreen::Show();
    PlayerInfo& p = PlayerInfo::Instance();
    // The sprite is looked up by the character's enumeration name, so the card's icons have to
    // carry those names.
    if (auto* icon = Find<ui::Sprite>(node(), "Card/Icon"))
        icon->spriteName = std::string(NameOf(p.Collection().currentCharacter()));
    SetText(Find<ui::Label>(node(), "Card/PlayerName"),
            p.hadChangeNickName() ? p.playerNickName() : Strings::Get("ME"));
    if (auto* back = Find<ui::Sprite>(node(), "Card/Background"))
        back->color = HolidayShareManager::backgroundColor32();
    if (auto* font = Find<ui::Label>(node(), "Card/PlayerName"))
        font->color = HolidayShareManager::fontColor32();
    if (const std::string t = HolidayShareManager::holidayShareContent(); !t.empty())
        SetText(Find<ui::Label>(node(), "Card/Title"), t);
    ShowPicture(node());
    Camera(true);
}

void HolidaySharePopup2::WeixinShare() {
    Log(EventLogType::BragToFriends, "ClickWeixinShare");
    startRoutine(ScreenShot::WeiXinShare(PST::FromHolidaySharePopup));
    holidayshare::MarkShare();
}

void HolidaySharePopup2::QQShare() {
    Log(EventLogType::BragToFriends, "ClickQQShare");
    startRoutine(ScreenShot::QQShare(CelebrationPopupLabelTemplate::sMsg, PST::FromHolidaySharePopup));
    holidayshare::MarkShare();
}

void HolidaySharePopup2::ClosePopup() {
    Camera(false);
    UIScreenController::ClosePopup(&node());
    UIScreenController::QueuePopup(backToUIScreen);
    // Payment waits for the closing of the preview, so sharing through both buttons still pays
    // once. RewardDue looks at the record alone, so a share marked in the first popup and not yet
    // paid is paid here as well.
    if (HolidayShareManager::Instance().RewardDue()) holidayshare::Grant(holidayshare::Variant::SecondPopup);
}

float HolidaySharePopup2::CardOffset(int width, int height) {
    if (height <= 480) return -0.59f;
    // The heights are tested in rising order. A 480x800 screen gives -0.52, and so does 800x1280
    // through the explicit pair, while 720x1280 falls through to -0.5.
    if (height <= 800 || (width == 800 && height == 1280)) return -0.52f;
    return -0.5f;
}

void HolidaySharePopup2::AdjustToResolution() {
    eng::Node* centre = node().findChild("CenterAnchor");
    // Only the vertical offset is changed; a layout without the node or its anchor is left as it
    // is.
    if (auto* anchor = centre ? centre->get<ui::Anchor>() : nullptr)
        anchor->relativeOffset.y = CardOffset(eng::Screen::width(), eng::Screen::height());
}

void HolidaySharePopup2::registerType() {
    using P = HolidaySharePopup2;
    eng::TypeRegistry::add<P>("HolidaySharePopup2", {UISCREEN_FIELDS(P)});
}
