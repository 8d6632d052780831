/*
 * Handles the buttons and texts of the account popups and hands the real work to the platform
 * bridge, the profile or the popup controller. Most popups follow one path: showing fills the
 * labels, a tap runs a handler, and the handler closes the popup, queues another or asks the
 * engine to quit. The account switch is the longest flow, since it waits for a login event before
 * it moves the save folder and quits. Several popups read static values when they show, so the
 * opener must write these first. The types become known to the engine through registerTypes at the
 * end, which also sets the back key's action for the front notice.
 */
#include "online/account/LoginPopups.h"

#include "data/device/DeviceUtility.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Application.h"
#include "engine/ui/Widget.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "online/account/NoticePopup.h"
#include "online/account/NoticeRollMessage.h"
#include "online/account/binding/DataMigrateNetworkManager.h"
#include "online/account/profile/BindWeChatPopup.h"
#include "online/account/profile/MyAccountPopup.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "ui/framework/BackBtnBehaviourAndroid.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
// Takes a text id, not finished text. A label that was not set is skipped, so callers pass their
// fields unchecked.
void SetText(ui::Label* label, const std::string& id) {
    if (label) label->text = Strings::Get(id);
}
// Switches only the widget's collider, so the node stays visible while taps are off. A null node
// or one without a widget is left alone.
void SetTouchable(eng::Node* n, bool on) {
    if (!n) return;
    if (auto* w = n->get<ui::Widget>()) w->collider = on;
}
}  // namespace

// ---- the account switch ----

std::string GotoLoginTipPopup::GetText(int32_t pre, int32_t cur) {
    // The new kind picks the pair and the old kind picks within it. From 201 to 202 gives TIP3;
    // from 0 to 202, or from 202 to 202, gives TIP4, because every old kind other than QQ takes
    // the second text.
    if (cur == WECHAT) return pre == QQ ? "WECHAT_SWITCHACCOUNT_TIP3" : "WECHAT_SWITCHACCOUNT_TIP4";
    if (cur == QQ) return pre == WECHAT ? "WECHAT_SWITCHACCOUNT_TIP1" : "WECHAT_SWITCHACCOUNT_TIP2";
    return {};
}

void GotoLoginTipPopup::Show() {
    UIPopUpScreen::Show();
    // The two kinds are read once here, so a change made while the popup is open does not alter
    // the text.
    const std::string id = GetText(preLoginType, curLoginType);
    // An empty id clears the label and is never looked up as a string.
    if (desc) desc->text = id.empty() ? std::string() : Strings::Get(id);
}

void GotoLoginTipPopup::OnConfirmSwitchAccount() {
    // Both handlers are in place before the logout and login start, so an answer that arrives
    // during those calls is not missed. A new tap on confirm replaces the earlier subscriptions.
    success_ = CorvalaSDKController::SnsLoginSuccessedEvent.subscribeScoped(
        [this](const std::string& msg) { LoginSuccess(msg); });
    failure_ = CorvalaSDKController::SnsLoginFailedEvent.subscribeScoped(
        [this](const std::string& msg) { LoginFailed(msg); });
    Corvala::Logout();
    Corvala::snsLogin(curLoginType);
}

void GotoLoginTipPopup::LoginSuccess(const std::string& msg) {
    // Both subscriptions end with the first answer; a later login started elsewhere must not reach
    // this popup and move the save folder.
    success_.reset();
    failure_.reset();
    // The same account came back, so the current save folder is already the right one and no
    // restart is needed.
    if (msg == PlayerInfo::currentOpenId()) {
        UIScreenController::ClosePopup();
        return;
    }
    // Must be stored before restart(), which reads the id from this member.
    openid = msg;
    restart();
}

// Only stops listening. The popup stays open, and another tap on confirm subscribes again and
// starts a new login.
void GotoLoginTipPopup::LoginFailed(const std::string&) {
    success_.reset();
    failure_.reset();
}

void GotoLoginTipPopup::restart() {
    // The account id names a save folder: an id the folder change refuses leaves everything as it is.
    if (!PlayerInfo::Editor_ChangeFile(openid, PlayerInfo::currentOpenId())) return;
    // Reached only after the folder change succeeded, so the app never quits for an account whose
    // folder was refused.
    Corvala::showRestart();
    eng::Engine::current().requestQuit();
}

void GotoLoginTipPopup::OnCancelSwitchAccount() {
    UIScreenController::ClosePopup();
}

void GotoLoginTipPopup::alertButtonClickedEvent() {
    eng::Engine::current().requestQuit();
}

GotoLoginTipPopup& GotoLoginTipPopup::Instance() {
    static GotoLoginTipPopup instance;
    return instance;
}

void GotoLoginTipPopup::registerType() {
    eng::TypeRegistry::add<GotoLoginTipPopup>(
        "GotoLoginTipPopup", {UISCREEN_FIELDS(GotoLoginTipPopup), ENG_FIELD(GotoLoginTipPopup, desc)});
}

// ---- the official WeChat account ----

void WeiXinAttentionPopup::Show() {
    UIPopUpScreen::Show();
    EventLog::LogStr(EventLogType::WechatOfficialAccounts,
                     std::string(ToString(EventLogTypeDetail::WechatOfficialAccountsPopup)), "1");
}

void WeiXinAttentionPopup::OnClickCopyButton() {
    // A second tap while the first copy is fresh does nothing (its button is not touchable either).
    if (copyLocked_) return;
    Corvala::ClipBoardSet(WEIXIN_SERVICE_ID);
    Corvala::GoToWeChat();
    UIScreenController::QueueSlideIn(UIScreenController::SlideInType::Unlock, "clipboard");
    EventLog::LogStr(EventLogType::WechatOfficialAccounts,
                     std::string(ToString(EventLogTypeDetail::WechatOfficialAccountsClick)), "1");
    // The collider stops new taps, while the flag stops a click message that still gets through.
    // Both are set before the routine starts, and the routine releases both together.
    SetTouchable(collider, false);
    copyLocked_ = true;
    startRoutine(ResetCopyMyIdColliderEnable(), "ResetCopyMyIdColliderEnable");
}

eng::Routine WeiXinAttentionPopup::ResetCopyMyIdColliderEnable() {
    // Waits 3 real seconds, then lifts the lock; a tap after that copies again.
    co_yield eng::RealSeconds{kCopyLockSeconds};
    copyLocked_ = false;
    SetTouchable(collider, true);
}

void WeiXinAttentionPopup::ShowWeiXinAttentionPopUpIfNeeded() {
    UIScreenController::QueuePopup("WeiXinAttentionPopup");
    PlayerInfo::Instance().SaveIfDirty();
}

void WeiXinAttentionPopup::OnClickHowToGetButton() {
    // This popup and the how-to page swap places: each closes itself and queues the other, so they
    // are not stacked.
    UIScreenController::ClosePopup();
    UIScreenController::QueuePopup("WeiXinAttentionHowToGetPopup");
}

void WeiXinAttentionPopup::OnClickCloseButton() {
    UIScreenController::ClosePopup();
}

void WeiXinAttentionPopup::registerType() {
    eng::TypeRegistry::add<WeiXinAttentionPopup>(
        "WeiXinAttentionPopup",
        {UISCREEN_FIELDS(WeiXinAttentionPopup), ENG_FIELD(WeiXinAttentionPopup, collider)});
}

void WeiXinAttentionHowToGetPopup::OnClickCloseButton() {
    UIScreenController::ClosePopup();
    UIScreenController::QueuePopup("WeiXinAttentionPopup");
}

void WeiXinAttentionHowToGetPopup::registerType() {
    eng::TypeRegistry::add<WeiXinAttentionHowToGetPopup>("WeiXinAttentionHowToGetPopup",
                                                         {UISCREEN_FIELDS(WeiXinAttentionHowToGetPopup)});
}

// ---- real-name authentication ----

void RealNameAuthPopup::awake() {
    UIPopUpScreen::awake();
    // The connections are kept in members, which ties the handlers' use of this popup to its own
    // lifetime. A button that was not set is skipped.
    if (m_confirmBtn)
        confirmClick_ = m_confirmBtn->clicked.subscribeScoped([this](ui::Button&) { ConfirmAuthHandler(); });
    if (m_closeBtn)
        closeClick_ = m_closeBtn->clicked.subscribeScoped([this](ui::Button&) { CloseHandler(); });
}

void RealNameAuthPopup::Show() {
    UIPopUpScreen::Show();
    for (ui::TextField* input : {m_nameInput, m_idCodeInput})
        if (input) input->setValue("");
}

void RealNameAuthPopup::ConfirmAuthHandler() {
    // A missing input field reads as an empty string, so the call is made with whatever texts are
    // there.
    const auto typed = [](const ui::TextField* f) { return f ? f->value() : std::string(); };
    // The name and the identity number go to the platform only, never into a log.
    Corvala::RealNameAuth(typed(m_nameInput), typed(m_idCodeInput));
}

void RealNameAuthPopup::CloseHandler() {
    UIScreenController::ClosePopup();
}

void RealNameAuthPopup::registerType() {
    eng::TypeRegistry::add<RealNameAuthPopup>(
        "RealNameAuthPopup",
        {UISCREEN_FIELDS(RealNameAuthPopup), ENG_FIELD(RealNameAuthPopup, m_nameInput),
         ENG_FIELD(RealNameAuthPopup, m_idCodeInput), ENG_FIELD(RealNameAuthPopup, m_confirmBtn),
         ENG_FIELD(RealNameAuthPopup, m_closeBtn)});
}

// ---- the unified account centre ----

void UnifyTipPopup::ScreenData(const std::vector<std::any>& args) {
    // The pointer form of any_cast gives null for another type instead of throwing. The argument
    // must be a GotoType itself: a plain int 2 is not converted, and m_type then keeps its value.
    if (!args.empty())
        if (const auto* type = std::any_cast<GotoType>(&args.front())) SetGotoType(*type);
}

// With Invalid neither page opens and the button just closes the popup.
void UnifyTipPopup::OnClickOK() {
    if (m_type == GotoType::BindPhone)
        Corvala::ShowBindPhoneDialogUnify();
    else if (m_type == GotoType::UserCenter)
        Corvala::ShowUserCenterUnify();
    UIScreenController::ClosePopup();
}

void UnifyTipPopup::registerType() {
    eng::TypeRegistry::add<UnifyTipPopup>("UnifyTipPopup", {UISCREEN_FIELDS(UnifyTipPopup)});
}

// ---- the changed local data ----

bool ResumeBackupPopup::Texts(int32_t type, std::string& main, std::string& sub) {
    // The row is the message kind, the columns are title and subtitle. Kind 2 gives PPOPUP_4 with
    // PPOPUP_3; kinds 1 and 2 share that subtitle, and kinds 0 and 3 share a title. A new kind
    // needs its row at the matching index.
    static constexpr const char* table[][2] = {
        {"MY_ACCOUNT_CLEAR_DATA_PPOPUP_0", "MY_ACCOUNT_CLEAR_DATA_PPOPUP_1"},
        {"MY_ACCOUNT_CLEAR_DATA_PPOPUP_2", "MY_ACCOUNT_CLEAR_DATA_PPOPUP_3"},
        {"MY_ACCOUNT_CLEAR_DATA_PPOPUP_4", "MY_ACCOUNT_CLEAR_DATA_PPOPUP_3"},
        {"MY_ACCOUNT_CLEAR_DATA_PPOPUP_0", "MY_ACCOUNT_CLEAR_DATA_PPOPUP_5"},
    };
    // The size is cast to a signed type so that -1 is compared as a negative number. With four
    // rows, 0 to 3 pass; otherwise both outputs stay untouched.
    if (type < 0 || type >= static_cast<int32_t>(std::size(table))) return false;
    main = table[type][0];
    sub = table[type][1];
    return true;
}

void ResumeBackupPopup::Show() {
    UIPopUpScreen::Show();
    if (mainTitle) mainTitle->node().xform().setLocalPosition({0, 46, 0});
    if (subTitle) subTitle->node().xform().setLocalPosition({0, -3, 0});
    if (m_okButton) m_okButton->activate(true);
    std::string main, sub;
    // An unknown kind keeps the labels' present texts; the positions and the OK button are already
    // set by then.
    if (!Texts(textType, main, sub)) return;
    SetText(mainTitle, main);
    SetText(subTitle, sub);
}

void ResumeBackupPopup::OkClickButton() {
    eng::Engine::current().requestQuit();
}

void ResumeBackupPopup::CloseButton() {
    eng::Engine::current().requestQuit();
}

// The one handler of this popup that does not quit the app: it opens the shop screen and closes
// the popup.
void ResumeBackupPopup::OnClickToShop() {
    UIScreenController::PushScreen("UpgradesUI_shop");
    UIScreenController::ClosePopup();
}

void ResumeBackupPopup::registerType() {
    eng::TypeRegistry::add<ResumeBackupPopup>(
        "ResumeBackupPopup",
        {UISCREEN_FIELDS(ResumeBackupPopup), ENG_FIELD(ResumeBackupPopup, mainTitle),
         ENG_FIELD(ResumeBackupPopup, subTitle), ENG_FIELD(ResumeBackupPopup, bottomLable),
         ENG_FIELD(ResumeBackupPopup, bottomButton), ENG_FIELD(ResumeBackupPopup, m_okButton)});
}

// ---- the cloud data of a phone number ----

void ResumeDataPopup::Show() {
    UIPopUpScreen::Show();
    SetText(descTitle1, "RESUME_DATA_DESC_1");
    SetText(descTitle2, "RESUME_DATA_DESC_2");
}

void ResumeDataPopup::OkClickButton() {
    // The popup is not closed here, so it stays up while the restore runs.
    DataMigrateNetworkManager::Instance().RestoreData();
}

void ResumeDataPopup::CancleClickButton() {
    UIScreenController::ClosePopup();
}

void ResumeDataPopup::registerType() {
    eng::TypeRegistry::add<ResumeDataPopup>(
        "ResumeDataPopup", {UISCREEN_FIELDS(ResumeDataPopup), ENG_FIELD(ResumeDataPopup, descTitle1),
                            ENG_FIELD(ResumeDataPopup, descTitle2)});
}

// Both answers do the same: they close the page and start nothing.
void ReplaceDataPopup::OkClickButton() {
    UIScreenController::ClosePopup();
}

void ReplaceDataPopup::CancleClickButton() {
    UIScreenController::ClosePopup();
}

void ReplaceDataPopup::registerType() {
    eng::TypeRegistry::add<ReplaceDataPopup>("ReplaceDataPopup", {UISCREEN_FIELDS(ReplaceDataPopup)});
}

// ---- store rating and the account help page ----

void RatingPopup::Show() {
    CharacterPopup::Show();
    SetCharacter(Characters::CharacterType::nimble, eng::Vec2{25, -3}, true);
}

void RatingPopup::OkClicked() {
    // ClosePopup names no popup, so the check keeps this handler from closing a different one that
    // is on screen. The answer is recorded under the same condition.
    if (UIScreenController::GetCurrentPopupName() == Name) {
        UIScreenController::ClosePopup();
        PlayerInfo& profile = PlayerInfo::Instance();
        profile.Prompts().neverAskForRating(true);
        profile.Prompts().lastVersionRated(Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion());
    }
    eng::Application::openURL(Globals::RATING_URL());
}

void RatingPopup::CancelClicked() {
    // Unlike the rate button, a cancel that arrives when another popup is current does nothing at
    // all.
    if (UIScreenController::GetCurrentPopupName() != Name) return;
    UIScreenController::ClosePopup();
    PlayerInfo& profile = PlayerInfo::Instance();
    // Writes false explicitly, so a stop set by an earlier "rate" answer is lifted again; the
    // version below still records that this one was answered.
    profile.Prompts().neverAskForRating(false);
    profile.Prompts().lastVersionRated(Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion());
}

void RatingPopup::registerType() {
    eng::TypeRegistry::add<RatingPopup>("RatingPopup", {CHARACTER_POPUP_FIELDS(RatingPopup)});
}

// The account popup is reopened from Hide, not from the close button, so it also returns when the
// page is hidden in another way.
void RecoverDataPopup::Hide() {
    UIPopUpScreen::Hide();
    // The account popup's help page: the account popup comes back.
    MyAccountPopup::ShowMyAccountPopUpIfNeeded();
}

void RecoverDataPopup::OnClickCloseButton() {
    UIScreenController::ClosePopup();
}

void RecoverDataPopup::registerType() {
    eng::TypeRegistry::add<RecoverDataPopup>("RecoverDataPopup", {UISCREEN_FIELDS(RecoverDataPopup)});
}

// ---- customer service ----

void CallCustomerserviceButton::awake() {
    SetText(labelButton, "CALL_SERVICE");
    SetText(theDescription, "CALL_SERVICE_DESC");
}

void CallCustomerserviceButton::OnClick() {
    EventLog::LogStr(EventLogType::Advice, "Advice", "FrontScreenCall");
    Corvala::CallTelephoneNumber(Corvala::service_phone);
}

void CallCustomerserviceButton::registerType() {
    eng::TypeRegistry::add<CallCustomerserviceButton>("CallCustomerserviceButton",
                                                      {ENG_FIELD(CallCustomerserviceButton, labelButton),
                                                       ENG_FIELD(CallCustomerserviceButton, theDescription),
                                                       ENG_FIELD(CallCustomerserviceButton, spriteRedPoint)});
}

namespace accountpopups {
void registerTypes() {
    GotoLoginTipPopup::registerType();
    WeiXinAttentionPopup::registerType();
    WeiXinAttentionHowToGetPopup::registerType();
    RealNameAuthPopup::registerType();
    UnifyTipPopup::registerType();
    ResumeBackupPopup::registerType();
    ResumeDataPopup::registerType();
    ReplaceDataPopup::registerType();
    RatingPopup::registerType();
    RecoverDataPopup::registerType();
    BindWeChatPopup::registerType();
    // This type and RollMessage are added only when the registry has no entry of that name; the
    // other types are added without a check.
    if (!eng::TypeRegistry::find("CallCustomerserviceButton")) CallCustomerserviceButton::registerType();
    NoticePopup::registerType();
    if (!eng::TypeRegistry::find("RollMessage")) RollMessage::registerType();
    // The back key closes the front notice, except just after it appeared.
    BackBtnBehaviourAndroid::FeatureBackActions()["NoticePopup"] = [] {
        // The manager is fetched at each key press, so registering the action does not create it.
        NoticeManager& notices = NoticeManager::Instance();
        if (!notices.LockNotice()) notices.CloseNotice();
    };
}
}  // namespace accountpopups
