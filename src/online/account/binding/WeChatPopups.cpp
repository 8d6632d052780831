/*
 * Runs the publisher login from the tap to its outcome, with a login hint, a copy button and a
 * forum button beside it. ClickLogin raises the overlay and starts a wait. The answer comes back
 * through two events subscribed in onEnable, or update ends the wait. LoginSuccess compares the
 * reported account id with the current one and then closes the popup, takes over the id, removes
 * the loading screen or offers the restart. The chosen id waits in openid between LoginSuccess and
 * restart.
 */
#include "online/account/binding/WeChatPopups.h"

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Widget.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/transport/LoadLevelCtrl.h"
#include "ui/framework/BackBtnBehaviourAndroid.h"
#include "ui/framework/UIScreenController.h"

// ---- the login choice ----

void WeChatLoginPopup::awake() {
    UIScreen::awake();
    // The restart question stays hidden until LoginSuccess meets a different account.
    if (RestartPopup) RestartPopup->activate(false);
    if (CDebugLog::IsOn())
        CDebugLog::instance().CDLog("WeChatLoginPopup curLoginType " + std::to_string(curLoginType));
    // A known QQ or WeChat kind logs in again without a tap; GUEST (0) and the initial -1 wait for
    // a button.
    if (curLoginType == QQ || curLoginType == WECHAT) ClickLogin(curLoginType);
}

void WeChatLoginPopup::Init() {
    UIScreen::Init();
    PlaceBackground();
    if (hasAddedBackBtn) return;
    auto* back = node().get<BackBtnBehaviourAndroid>();
    // Looks for an existing component first: Show clears hasAddedBackBtn, so a later Init comes
    // through here again and must not add a second one.
    if (!back) back = &node().add<BackBtnBehaviourAndroid>();
    back->screenChangeType = BackBtnBehaviourAndroid::ScreenChangeType::QueuePopup;
    back->ScreenNameToOpen = "AndroidExitPopup";
    hasAddedBackBtn = true;
}

void WeChatLoginPopup::Show() {
    UIPopUpScreen::Show();
    hasAddedBackBtn = false;
    PlaceBackground();
}

// Takes the background back under this popup, undoing PlaceBackground; otherwise it would stay
// behind beside the menus' root.
void WeChatLoginPopup::Hide() {
    UIPopUpScreen::Hide();
    if (_background) {
        _background->activate(false);
        _background->setParent(&node(), false);
    }
}

void WeChatLoginPopup::PlaceBackground() {
    UIScreenController* c = UIScreenController::Instance();
    if (!_background || !c) return;
    // The background covers the whole screen behind every popup, so it hangs beside the menus' root.
    _background->setParent(c->node().parent(), false);
    // Local values count from the parent, so they are set only after the background has its new
    // one.
    _background->xform().setLocalPosition({0, 0, -8.8f});
    _background->xform().setLocalScale({1, 1, 1});
    _background->activate(true);
    node().xform().setLocalPosition({0, 0, -900});
}

// The callbacks capture this, so the connections live only while the popup is enabled; onDisable
// drops them.
void WeChatLoginPopup::onEnable() {
    UIScreen::onEnable();
    success_ = CorvalaSDKController::SnsLoginSuccessedEvent.subscribeScoped(
        [this](const std::string& msg) { LoginSuccess(msg); });
    failure_ = CorvalaSDKController::SnsLoginFailedEvent.subscribeScoped(
        [this](const std::string& msg) { LoginFailed(msg); });
}

void WeChatLoginPopup::onDisable() {
    success_.reset();
    failure_.reset();
    UIScreen::onDisable();
}

// Each call restarts the wait, so a second choice gets its full time even if an earlier one is
// still being counted.
void WeChatLoginPopup::ClickLogin(int32_t loginType) {
    startTime = ProfileClock::NowLocal();
    startCountTime = true;
    if (LoadingOverlay) LoadingOverlay->activate(true);
    if (loginType != GUEST)
        Corvala::snsLogin(loginType);
    else
        Corvala::guestLogin();
}

void WeChatLoginPopup::update() {
    if (!startCountTime) return;
    // Whole seconds, fraction cut off: 29.9 s after the click gives 29 and waits on, 30.0 s gives
    // 30 and ends the wait.
    duration = static_cast<int>((ProfileClock::NowLocal() - startTime).TotalSeconds());
    if (duration < kLoginWaitSeconds) return;
    // No answer: the overlay goes and the player may choose again.
    startCountTime = false;
    // Only the overlay is lifted. The platform login is not cancelled and both subscriptions stay,
    // so a late answer is still handled.
    if (LoadingOverlay) LoadingOverlay->activate(false);
}

// The subscriptions are kept for another try. The wait runs on too, and at its end hides an
// overlay that is already hidden, unless a new click has restarted it.
void WeChatLoginPopup::LoginFailed(const std::string&) {
    if (LoadingOverlay) LoadingOverlay->activate(false);
}

// Both connections go first, so a repeated answer does nothing until onEnable subscribes again.
void WeChatLoginPopup::LoginSuccess(const std::string& msg) {
    success_.reset();
    failure_.reset();
    if (LoadingOverlay) LoadingOverlay->activate(false);
    const std::string current = PlayerInfo::currentOpenId();
    auto needRestart = [&] {
        openid = msg;
        if (RestartPopup) RestartPopup->activate(true);
    };
    // In the running game the save of the current account is already loaded, so a different id
    // cannot simply be taken over.
    if (!isLoadScene) {
        if (msg == current)
            UIScreenController::ClosePopup();
        else
            needRestart();
        return;
    }
    // On the loading screen, with current still the default id, "A" is adopted at once. With
    // current "A", the answer "A" goes on below, while "B" asks for the restart.
    if (current == PlayerInfo::defaultOpenId) {
        PlayerInfo::currentOpenId(msg);
    } else if (msg != current) {
        return needRestart();
    }
    // While loading is still in progress the loading screen must stay, so the popup only hides
    // itself and records the login in the shared flags.
    if (!CorvalaSDKController::hasProgressOver) {
        node().activate(false);
        CorvalaSDKController::hasDestroyGoLoadScene = false;
        CorvalaSDKController::hasLoginWechatOrQQ = true;
        return;
    }
    if (LoadLevelCtrl* loading = node().world().findFirst<LoadLevelCtrl>(true))
        node().world().destroy(loading->node());
    // Set even when no LoadLevelCtrl was found to destroy.
    CorvalaSDKController::hasDestroyGoLoadScene = true;
}

// Needs the openid that LoginSuccess stored. The folders are moved before the quit is requested,
// so the next start finds them in place.
void WeChatLoginPopup::restart() {
    // A failed move leaves the save folder with the current account: no restart into nothing.
    if (!PlayerInfo::Editor_ChangeFile(openid, PlayerInfo::currentOpenId())) return;
    Corvala::showRestart();
    eng::Engine::current().requestQuit();
}

// Forgets the new id and logs out, so the platform does not stay on an account whose save is not
// the loaded one.
void WeChatLoginPopup::RestartCanceled() {
    openid.clear();
    Corvala::Logout();
    if (RestartPopup) RestartPopup->activate(false);
}

void WeChatLoginPopup::alertButtonClickedEvent() {
    eng::Engine::current().requestQuit();
}

void WeChatLoginPopup::registerType() {
    eng::TypeRegistry::add<WeChatLoginPopup>(
        "WeChatLoginPopup",
        {UISCREEN_FIELDS(WeChatLoginPopup), ENG_FIELD(WeChatLoginPopup, labelWeChatButton),
         ENG_FIELD(WeChatLoginPopup, labelQQButton), ENG_FIELD(WeChatLoginPopup, labelGuestButton),
         ENG_FIELD(WeChatLoginPopup, goLoadSceneUIRoot), ENG_FIELD(WeChatLoginPopup, LoadingOverlay),
         ENG_FIELD(WeChatLoginPopup, RestartPopup), ENG_FIELD(WeChatLoginPopup, _background)});
}

// ---- the login hint ----

void WeChatHintPopup::Show() {
    UIPopUpScreen::Show();
    const CorvalaSDKController* sdk = CorvalaSDKController::SharedInstance();
    // A missing SDK object counts as no login needed. One text and button pair is shown and the
    // other hidden, so a reused popup keeps nothing from its last showing.
    const bool need = sdk && sdk->IsNeedLoginWhenPurchase;
    if (desc0) desc0->activate(!need);
    if (okBtn) okBtn->activate(!need);
    if (desc1) desc1->activate(need);
    if (loginBtn) loginBtn->activate(need);
}

void WeChatHintPopup::OnClickOKButton() {
    UIScreenController::ClosePopup();
}

void WeChatHintPopup::OnClickCloseButton() {
    UIScreenController::ClosePopup();
}

void WeChatHintPopup::OnClickLoginButton() {
    Corvala::Logout();
    // The popups are closed before the login choice is queued, so that closing them cannot sweep
    // it away.
    UIScreenController::CloseAllPopup();
    // This curLoginType is the hint's own static, separate from the one in WeChatLoginPopup; at
    // its initial 0 the player is asked to choose.
    if (curLoginType != 0)
        Corvala::snsLogin(curLoginType);
    else
        UIScreenController::QueuePopup("WeChat_Login_Popup");
}

void WeChatHintPopup::registerType() {
    eng::TypeRegistry::add<WeChatHintPopup>(
        "WeChatHintPopup", {UISCREEN_FIELDS(WeChatHintPopup), ENG_FIELD(WeChatHintPopup, desc0),
                            ENG_FIELD(WeChatHintPopup, desc1), ENG_FIELD(WeChatHintPopup, okBtn),
                            ENG_FIELD(WeChatHintPopup, loginBtn)});
}

// ---- the official account and the forum ----

namespace {
// Switches touches only, the node stays visible. A missing node or one without a widget is passed
// over.
void SetTouchable(eng::Node* n, bool on) {
    if (!n) return;
    if (auto* w = n->get<ui::Widget>()) w->collider = on;
}
}  // namespace

void WechatOfficeAccount::OnClickCopyButton() {
    Corvala::ClipBoardSet(WEIXIN_SERVICE_ID);
    UIScreenController::QueueSlideIn(UIScreenController::SlideInType::Unlock, "clipboard");
    EventLog::LogStr(EventLogType::WechatOfficialAccounts,
                     std::string(ToString(EventLogTypeDetail::WechatOfficialAccountsClick)), "1");
    SetTouchable(collider, false);
    // The call is made by name, so the text must match the entry in ENG_MESSAGES. A copy at second
    // 10 unlocks the button at second 13.
    invoke("ResetCopyMyIdColliderEnable", kCopyLockSeconds);
}

void WechatOfficeAccount::ResetCopyMyIdColliderEnable() {
    SetTouchable(collider, true);
}

void WechatOfficeAccount::registerType() {
    eng::TypeRegistry::add<WechatOfficeAccount>("WechatOfficeAccount",
                                                {ENG_FIELD(WechatOfficeAccount, collider)});
}

void ForumDize::awake() {
    // Evaluated once, left to right up to the first false. Nothing here brings the button back if
    // the conditions improve later.
    const bool shown = !Corvala::Version_CM() && Globals::hasSIM && Corvala::isServerReachable() &&
                       OnlineSettings::instance().isBBS_forumDize();
    if (!shown) node().activate(false);
}

void ForumDize::OnClick() {
    EventLog::LogStr(EventLogType::forumDize, std::string(ToString(EventLogType::forumDize)), "1");
    Corvala::ForumDize();
}

void ForumDize::registerType() {
    eng::TypeRegistry::add<ForumDize>("ForumDize", {});
}
