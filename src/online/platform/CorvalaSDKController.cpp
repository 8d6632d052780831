/*
 * Receives named text messages from the platform layer and turns them into events, changes of game
 * state, profile updates and popups. A static table pairs the message names with entries, and the
 * entries share one wrapper that reads the text, runs the handler and logs whatever it throws, so
 * a handler may throw on malformed text. Many messages are simply raised as shared events, which
 * other code has to subscribe to beforehand; the rest run a member or a free function that parses,
 * checks and then acts. One receiver at a time is registered in instance and kept across scenes,
 * and later ones remove themselves.
 */
#include "online/platform/CorvalaSDKController.h"

#include <any>
#include <climits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/store/Globals.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Prefs.h"
#include "events/holiday/RedemptionCodeBtn.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/TapReasonEvent.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/account/LoginPopups.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/account/profile/BindWeChatNetworkManager.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/platform/ChallengeScreen.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaBridge.h"
#include "online/platform/CorvalaPayTexts.h"
#include "online/platform/PlatformScreens.h"
#include "online/social/SocialManager.h"
#include "run/control/Game.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/TheUniquePayManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GameButtons.h"
#include "ui/front/FrontScreen.h"

using corvala_detail::debugError;
using corvala_detail::debugInfo;

namespace {

using Self = CorvalaSDKController;

// The default WeChat picture (a configured address ending in "/").
constexpr const char* kDefaultWeChatPicture = "https://game.velmor.net/avatar/wechat/";

// Cuts the text at each separator and keeps empty parts: "3_" cut at "_" gives "3" and "", and a
// text without the separator, even an empty one, gives one part. The separator must not be empty,
// because start would then never move on and the loop would not end.
std::vector<std::string> split(const std::string& text, const std::string& sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + sep.size();
    }
}

// Bounds-checked access for messages with too few parts. The exception is caught by guarded(), so
// a short message ends its own callback and no more. The returned reference lives only as long as
// the vector of parts.
const std::string& field(const std::vector<std::string>& parts, std::size_t i) {
    if (i >= parts.size()) throw std::out_of_range("Index was outside the bounds of the array.");
    return parts[i];
}

// Accepts a text only if all of it is a number in the 32-bit range. For "12a" std::stoll stops
// after two of three characters, so used differs from the size and the text is refused. An empty
// text or one beyond 64 bits already throws inside std::stoll; these exceptions too derive from
// std::exception.
int32_t toInt32(const std::string& s) {
    std::size_t used = 0;
    const long long v = std::stoll(s, &used);
    if (used != s.size() || v < INT32_MIN || v > INT32_MAX)
        throw std::invalid_argument("Input string was not in a correct format: \"" + s + "\"");
    return static_cast<int32_t>(v);
}

// The first `count` characters of a UTF-8 text (whole code points).
std::string firstChars(const std::string& s, std::size_t count) {
    std::size_t i = 0, n = 0;
    while (i < s.size() && n < count) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length of the code point: below 0x80 one byte, below 0xE0 two,
        // below 0xF0 three, otherwise four. With count 4, two ASCII letters followed by three
        // 3-byte characters move i through 1, 2, 5 and 8, so the cut falls after 8 bytes and never
        // inside a character of valid UTF-8.
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++n;
    }
    // A last character whose bytes are cut short can push i past the end, so it is held to the
    // size here.
    return s.substr(0, std::min(i, s.size()));
}

// The nickname and picture reach the WeChat profile client and the avatar.
void applyWeChatProfile(std::string nickname, std::string picture) {
    // Counted in code points, not bytes, so a name in Chinese characters keeps four whole
    // characters.
    nickname = firstChars(nickname, 4);
    // A web address is cut after its last slash: one that ends in "/abc/132" keeps "/abc/".
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, which leaves an empty text. Text
    // that does not begin with "http" passes through unchanged.
    if (!picture.empty() && picture.rfind("http", 0) == 0)
        picture = picture.substr(0, picture.rfind('/') + 1);
    // This test has to follow the cut above, since the cut itself can leave the picture empty. The
    // profile client and the avatar then get the same final address.
    if (picture.empty()) picture = kDefaultWeChatPicture;
    BindWeChatNetworkManager::Instance().UpdateUserInfo(nickname, picture);
    MyAvatarManager::Instance().CurrentAvatar(picture);
}

void weChatBindingError() {
    PlatformScreens::QueueErrorMessageRestoreDataSlidein(Strings::Get("BIND_WECHAT_1"),
                                                         Strings::Get("BIND_WECHAT_2"));
}

void quitApplication() {
    // Without a running engine, current() has nothing to hand out, so the request is skipped.
    if (eng::Engine::hasCurrent()) eng::Engine::current().requestQuit();
}

// ---- the message table ---------------------------------------------------------------------------

// Runs one callback with its text; whatever it throws ends this callback only.
template <class Fn>
bool guarded(const char* name, const std::any& arg, Fn&& fn) {
    // The argument may be a std::string, a C string or nothing at all; nothing counts as an empty
    // text. Any other type returns false before the handler runs.
    std::string text;
    if (auto* s = std::any_cast<std::string>(&arg))
        text = *s;
    else if (auto* p = std::any_cast<const char*>(&arg))
        text = *p;
    else if (arg.has_value())
        return false;
    // A handler's exception stops here and is logged under the message name. The result is still
    // true afterwards: it says that the argument was usable text, not that the handler succeeded.
    try {
        fn(text);
    } catch (const std::exception& e) {
        eng::Log::error(std::string("CorvalaSDKController.") + name + " failed: " + e.what());
    } catch (...) {
        eng::Log::error(std::string("CorvalaSDKController.") + name + " failed");
    }
    return true;
}

// Wraps a member function. The receiver comes in with the message and is not captured, so one
// table can serve any instance. The cast is unchecked, which holds as long as the table is used
// only for scripts of this class. The name is kept as a pointer and must outlive the table, as
// string literals do.
eng::MessageEntry act(const char* name, void (Self::*fn)(const std::string&)) {
    return {name, [name, fn](eng::Script& s, const std::any& arg) {
                return guarded(name, arg, [&](const std::string& t) { (static_cast<Self&>(s).*fn)(t); });
            }};
}

// The lambda refers to the event object itself and not to the parameter, so the entry stays valid
// after this function returns, for as long as the event lives. Handlers subscribed after the table
// was built are therefore reached too.
eng::MessageEntry raise(const char* name, Self::TextEvent& event) {
    return {name, [name, &event](eng::Script&, const std::any& arg) {
                return guarded(name, arg, [&](const std::string& t) { event.invoke(t); });
            }};
}

// The overload for events without a payload: the text is dropped, but the argument still has to
// pass the type check in guarded().
eng::MessageEntry raise(const char* name, Self::PlainEvent& event) {
    return {name, [name, &event](eng::Script&, const std::any& arg) {
                return guarded(name, arg, [&](const std::string&) { event.invoke(); });
            }};
}

// A message handled by a function of its own, outside the receiver's members.
eng::MessageEntry call(const char* name, void (*fn)(const std::string&)) {
    return {name, [name, fn](eng::Script&, const std::any& arg) { return guarded(name, arg, fn); }};
}

// The platform closed its redeem-code page: a later money purchase is no redeemed code. A redeem answer
// that still comes is told apart by its own order in the ledger.
void RedeemViewClosed(const std::string&) {
    RedemptionCodeBtn::Instance().useRedemptionCode = false;
}

// The holiday share's web-link answer, traced before and after its handlers run.
void WeixinMessageByWebUrl(const std::string& text) {
    debugInfo("OnWeixinMessageByWebUrlEvent 1.1");
    Self::WeixinMessageByWebUrlEvent.invoke(text);
    debugInfo("OnWeixinMessageByWebUrlEvent 1.2");
}

// The answer of the restart dialog shown after an account switch goes to the switch popup.
void RestartAnswered(const std::string&) {
    // The cast gives null when the popup is not in the cache or the cached screen has another
    // type; the answer is then dropped.
    if (auto* popup =
            dynamic_cast<GotoLoginTipPopup*>(UIScreenController::GetScreenFromCache("GotoLoginTipPopup")))
        popup->alertButtonClickedEvent();
}

// For messages that are accepted but need no reaction. Such an entry still reports true for a text
// argument, so the message counts as handled.
eng::MessageEntry nothing(const char* name) {
    return {name, [name](eng::Script&, const std::any& arg) {
                return guarded(name, arg, [](const std::string&) {});
            }};
}

}  // namespace

// The table is built once, on the first call, and shared by all instances; the returned pointer
// stays valid for the rest of the run. It is fit for sharing because its entries hold member
// pointers and event references but no receiver. Letter case matters in the names:
// "beginCompetition" and "BeginCompetition" are two entries with different handlers. Names with
// unusual spelling, such as "FinishQusetionnaire", are part of the contract with the sender and
// cannot be corrected on this side alone.
const eng::MessageTable* CorvalaSDKController::messageTable() const {
    static const eng::MessageTable table{
        nullptr,
        {
            // general
            raise("OnGetChannelId", GetChannelIdEvent),
            raise("onIsSoundEnableEvent", IsSoundEnableEvent),
            act("onUserLogedInEvent", &Self::onUserLogedInEvent),
            act("onExitConfirmed", &Self::onExitConfirmed),
            act("onExitCanceled", &Self::onExitCanceled),
            act("OnStopGame", &Self::OnStopGame),
            act("OnResumeGame", &Self::OnResumeGame),
            act("SoundEnabled", &Self::SoundEnabled),
            act("DismissAlert", &Self::DismissAlert),
            // login and account
            act("onLoginCompleted", &Self::onLoginCompleted),
            act("onLoginFailed", &Self::onLoginFailed),
            act("onPopupSwitchAccount", &Self::onPopupSwitchAccount),
            call("alertButtonClickedEvent", &RestartAnswered),
            act("LoginFrom", &Self::LoginFrom),
            act("GetWeChatUserInfoCallback", &Self::GetWeChatUserInfoCallback),
            act("WechatLogInState", &Self::WechatLogInState),
            act("WechatLogInStateFailure", &Self::WechatLogInStateFailure),
            act("onTWFacebookLoginSuccess", &Self::onTWFacebookLoginSuccess),
            act("onTWFacebookLoginFail", &Self::onTWFacebookLoginFail),
            raise("OnUpdateSnsStatus", UpdateSnsBindStatus),
            act("FromOPPOCenter", &Self::FromOPPOCenter),
            act("FromVIVOCenter", &Self::FromVIVOCenter),
            act("RealNameAuthSucceed", &Self::RealNameAuthSucceed),
            act("RealNameAuthFail", &Self::RealNameAuthFail),
            raise("BindPhoneUnify", OnBindPhoneUnifyEvent),
            act("ReloginUnify", &Self::ReloginUnify),
            act("ReadBindPhoneNumberUnify", &Self::ReadBindPhoneNumberUnify),
            act("ShowSnsLoginAlert", &Self::ShowSnsLoginAlert),
            // purchases
            act("onPurchaseProductSuccess", &Self::onPurchaseProductSuccess),
            act("onPurchaseProductFail", &Self::onPurchaseProductFail),
            act("onPurchaseProductSuccessWithOrder", &Self::onPurchaseProductSuccessWithOrder),
            act("onPurchaseProductFailWithOrder", &Self::onPurchaseProductFailWithOrder),
            act("onPurchaseProductOrder", &Self::onPurchaseProductOrder),
            act("onPurchaseProductNeedLogin", &Self::onPurchaseProductNeedLogin),
            act("NoLoginPurchaseFailed", &Self::NoLoginPurchaseFailed),
            act("onPurchaseKeySuccess", &Self::onPurchaseKeySuccess),
            act("onPurchaseKeyFail", &Self::onPurchaseKeyFail),
            act("onPurchaseProductSuccessType", &Self::onPurchaseProductSuccessType),
            act("onPurchaseCancel", &Self::onPurchaseCancel),
            raise("onWillStartStorePaymentSuccess", WillStartStorePaymentSuccessEvent),
            raise("onWillStartStorePaymentFail", WillStartStorePaymentFailedEvent),
            // carrier billing and quick pay
            raise("OnGetLastTimePayTypeSuccess", getLastTimePayTypeEvent),
            raise("OngetPredictPaymentSuccess", getPredictPaymentEvent),
            act("OnQueryWechatMonthCard", &Self::OnQueryWechatMonthCard),
            raise("onGetSimCardActivityListSuccess", GetSimCardActivityListEvent),
            raise("OnCanUsedSIMCardSucceeded", GetSimCardWorkSuccessEvent),
            raise("OnCanUsedSIMCardFailed", GetSimCardWorkFailedEvent),
            raise("OnIsQuickPayCustomerSucceeded", GetIsQuickPayCustomerSuccessEvent),
            raise("OnIsQuickPayCustomerFailed", GetIsQuickPayCustomerFailedEvent),
            raise("OnthirdpayAgreementSignSucceeded", GetLoginInfoSuccessEvent),
            raise("OnthirdpayAgreementSignFailed", GetLoginInfFailedEvent),
            raise("OnSignAckSucceeded", GetVerifySuccessEvent),
            raise("OnSignAckFailed", GetVerifyFailedEvent),
            raise("OnUnsignQuickPayAgreementSucceeded", GetUnsignQuickSuccessEvent),
            raise("OnUnsignQuickPayAgreementFailed", GetUnsignQuickFailedEvent),
            // store prices, restore and redeem
            act("OnRedeemSuccess", &Self::OnRedeemSuccess),
            act("OnRedeemFail", &Self::OnRedeemFail),
            call("OnRedeemViewClosed", &RedeemViewClosed),
            act("OnRestoredSuccess", &Self::OnRestoredSuccess),
            act("OnRestoredFail", &Self::OnRestoredFail),
            act("OnPrint3dPurchaseSuccess", &Self::OnPrint3dPurchaseSuccess),
            act("OnPrint3dPurchaseFailed", &Self::OnPrint3dPurchaseFailed),
            act("UpdateGooglePrice", &Self::UpdateGooglePrice),
            nothing("ProductsDataClear"),
            nothing("ProductsSyncedSuccess"),
            // configuration feeds
            raise("OnGetFeedbackConfig", GetFeedbackConfigEvent),
            raise("OnGetGivensForProductConfig", GetGivensForProductConfigEvent),
            raise("onGetNoticeContentFromHubeiConfigStart", GetNoticeContentFromHuBeiEventStart),
            raise("onGetNoticeContentFromHuBeiConfig", GetNoticeContentFromHuBeiEvent),
            act("onGetNoticeContentFail", &Self::onGetNoticeContentFail),
            act("onGetBoxConfig", &Self::onGetBoxConfig),
            // activities, awards and pushed content
            raise("onGetAwardsSuccess", onGetAwardsSuccessEvent),
            act("OnReportViravevIntegralWallGetRaward", &Self::OnReportViravevIntegralWallGetRaward),
            raise("onGetActivityListSuccess", GetActivityListSuccessEvent),
            raise("onGetActivityListFail", GetActivityListFailEvent),
            raise("onGetActivityPopupSuccess", GetActivityPopupSuccess),
            raise("onGetActivityPopupFail", GetActivityPopupFail),
            raise("onGetActivityAwardSuccess", GetActivityAwardSuccessEvent),
            raise("onGetActivityAwardFail", GetActivityAwardFailEvent),
            raise("OnReceivePushContent", OnReceivePushContentEvent),
            raise("OnCheckCollectAwardsFail", OnCheckCollectAwardsFailEvent),
            // analytics
            raise("OnReportUserGameDataSucceeded", OnReportUserGameDataSucceededEvent),
            raise("OnReportUserGameDataFailed", OnReportUserGameDataFailedEvent),
            act("TapReasonPopup", &Self::TapReasonPopup),
            // ads and downloads
            act("OnVideoReward", &Self::OnVideoReward),
            act("OnVideoRefreshUI", &Self::OnVideoRefreshUIMessage),
            act("OnHasGuangdongFlow", &Self::OnHasGuangdongFlow),
            act("OnDowloadStart", &Self::OnDowloadStart),
            act("OnDowloadFinished", &Self::OnDowloadFinished),
            act("OnInstallStart", &Self::OnInstallStart),
            raise("OnInstallFinished", InstallFinishedEvent),
            act("OnDownloadProgress", &Self::OnDownloadProgress),
            // sharing and invitations
            raise("OnGetShareUrl", GetShareUrlEvent),
            raise("OnReadInviteData", ReadInviteDataEvent),
            raise("OnGetFeatureShareUrl", OnGetFeatureShareUrlEvent),
            raise("OnReadFeatureShareData", OnReadFeatureShareDataEvent),
            raise("OnGetWXRedPackageShareCount", GetWXRedPackageShareCountEvent),
            nothing("WXRedPackageShareSuccess"),
            call("OnWeixinMessageByWebUrlEvent", &WeixinMessageByWebUrl),
            act("OnSnsInvited", &Self::OnSnsInvited),
            raise("ShareResult", ShareResultEvent),
            raise("OnImgShareSucceeded", ImgShareSucceededEvent),
            raise("TakeScreenShot", OnScreenShotEvent),
            // competitions and records
            raise("OnLeaderboardListGotSuccess", LeaderboardListGotSuccessEvent),
            raise("onLeaderboardListGotFail", LeaderboardListGotFailEvent),
            raise("OnGetRecordSuccess", GetGameDataRecordSuccessEvent),
            raise("OnGetRecordFailed", GetGameDataRecordFailedEvent),
            raise("OnSubmitRecordSuccess", SubmitGameDataRecordsuccessEvent),
            raise("OnSubmitRecordFailed", SubmitGameDataRecordFailedEvent),
            act("beginCompetition", &Self::beginCompetition),
            raise("OnCheckHasCompetitonFinish", CompetitionCheckedEvent),
            act("BeginCompetition", &Self::BeginCompetition),
            act("DeactivateDuelTip", &Self::DeactivateDuelTip),
            act("FromGameOverToDuelScreen", &Self::FromGameOverToDuelScreen),
            act("PlayAgain", &Self::PlayAgain),
            // surveys, forum and pages
            raise("OnGetSurveyInfoSuccess", GetSurveyInfoSuccessEvent),
            raise("OnGetSurveyResultSuccess", GetSurveyResultSuccessEvent),
            raise("OnGetSurveyResultFail", GetSurveyResultFailEvent),
            raise("OnGetNearByPeopleSuccess", GetSearchNearBySuccessEvent),
            raise("onHasBbsNewInfo", HasBbsNewInfoEvent),
            act("CanShowQuestionnaire", &Self::CanShowQuestionnaire),
            act("FinishQusetionnaire", &Self::FinishQusetionnaire),
        }};
    return &table;
}

void CorvalaSDKController::registerType() {
    eng::TypeRegistry::add<CorvalaSDKController>("CorvalaSDKController", {});
}

// ---- lifecycle -----------------------------------------------------------------------------------------

void CorvalaSDKController::awake() {
    // Done before the check for a second receiver, so even a receiver that is about to be removed
    // clears this flag and raises the count below.
    IsNeedLoginWhenPurchase = false;
    // Counts awakenings, not living receivers: duplicates are included and onDestroy() takes
    // nothing off.
    ++_instanceNo;
    if (instance && instance != this) {
        // the first receiver keeps its state and its callbacks; this one goes at the end of the frame
        world().destroy(node());
        return;
    }
    // Only the first receiver gets here. It has to survive scene changes, since platform answers
    // can arrive long after the scene that asked for them is gone.
    instance = this;
    world().keepAcrossScenes(node());
}

void CorvalaSDKController::start() {
    // Keeps out a duplicate that is waiting for its removal, and a game running without the
    // platform.
    if (instance != this || !Corvala::IsEnabled()) return;
    debugInfo("button start 0.5 ");
    // The engine's bridge runs every native call on the main thread, which needs no attaching here.
    debugInfo("button start 0.6");
}

void CorvalaSDKController::onDestroy() {
    // A duplicate is destroyed while the first receiver is still registered. Without the
    // comparison its end would unregister the one that stays.
    if (instance == this) instance = nullptr;
}

// ---- general callbacks ----------------------------------------------------------------------------

void CorvalaSDKController::onUserLogedInEvent(const std::string& text) {
    // The two pairs of trace lines bracket the handlers: if 1.1 appears in the log without 1.2, a
    // handler threw and guarded() ended the callback.
    debugInfo("onUserLogedInEvent 1.1");
    eng::Log::info("onUserLogedInEvent 1.1");
    UserLogedInEvent.invoke(text);
    debugInfo("onUserLogedInEvent 1.2");
    eng::Log::info("onUserLogedInEvent 1.2");
}

void CorvalaSDKController::onExitConfirmed(const std::string& text) {
    // Leaving early keeps the success trace truthful: it appears only when a handler was
    // subscribed and returned normally. Several callbacks below follow the same pattern.
    if (ExitConfirmedEvent.empty()) return;
    ExitConfirmedEvent.invoke(text);
    debugInfo("ExitConfirmed success");
}

void CorvalaSDKController::onExitCanceled(const std::string& text) {
    if (ExitCanceledEvent.empty()) return;
    ExitCanceledEvent.invoke(text);
    debugInfo("ExitConfirmed ExitCanceled");
}

void CorvalaSDKController::OnStopGame(const std::string& text) {
    debugInfo("视频奖励-------stop :" + text);
    // Freezes everything that runs on scaled time. The freeze lasts until the scale is set back,
    // which in this class is done by OnResumeGame, OnVideoReward or OnVideoRefreshUI.
    eng::Time::setTimeScale(0.0f);
}

void CorvalaSDKController::OnResumeGame(const std::string& text) {
    debugInfo("视频奖励--------resume  :" + text);
    // Time runs again before the handlers do, so a handler that wants the game to stay frozen can
    // set the scale itself and has the last word. A plain resume counts as a video without reward,
    // hence the failed event.
    eng::Time::setTimeScale(1.0f);
    VideoFailedEvent.invoke(text);
}

void CorvalaSDKController::OnVideoReward(const std::string& text) {
    debugInfo("视频奖励--------s  :" + text);
    // A run paused under the pause screen or the hoverboard popup stays frozen after its video.
    if (UIScreenController::GetTopScreenName() != "PauseUI" &&
        UIScreenController::GetCurrentPopupName() != "HoverboardPopup")
        eng::Time::setTimeScale(1.0f);
    // Raised whether or not the time scale was restored: a video watched from the pause screen
    // leaves the game frozen but still reports its end.
    VideoFinishEvent.invoke(text);
}

// Has no parameter, so game code can call it directly; the platform's message comes in through
// OnVideoRefreshUIMessage.
void CorvalaSDKController::OnVideoRefreshUI() {
    eng::Time::setTimeScale(1.0f);
    VideoRefreshUIEvent.invoke();
}

// Exists for its signature: act() takes only members with a text parameter. The text is not used.
void CorvalaSDKController::OnVideoRefreshUIMessage(const std::string&) {
    OnVideoRefreshUI();
}

void CorvalaSDKController::OnSnsInvited(const std::string& text) {
    // The id travels as a form field of the signed report; the game server judges it.
    SocialManager::StartCoroutineSocialSystemWeChatInvite(text);
}

void CorvalaSDKController::OnHasGuangdongFlow(const std::string&) {
    // The flag is only ever raised here, so a repeated message changes nothing.
    TrafficButtonHelper::hasGuangdongFlow = true;
}

namespace {
// The shared path of the four download callbacks. The message is traced even when nobody listens;
// the "handed over" line follows only if a handler was subscribed and none threw.
void relayDownload(const char* name, CorvalaSDKController::TextEvent& event, const std::string& text) {
    debugError(std::string(name) + " " + text);
    if (event.empty()) return;
    event.invoke(text);
    debugError(std::string(name) + " handed over");
}
}  // namespace

void CorvalaSDKController::OnDowloadStart(const std::string& text) {
    relayDownload("OnDowloadStart", DownloadStartEvent, text);
}
void CorvalaSDKController::OnDowloadFinished(const std::string& text) {
    relayDownload("OnDowloadFinished", DowloadFinisheEvent, text);
}
void CorvalaSDKController::OnInstallStart(const std::string& text) {
    relayDownload("OnInstallStart", InstallStartEvent, text);
}
void CorvalaSDKController::OnDownloadProgress(const std::string& text) {
    relayDownload("OnDownloadProgress", DownloadProgressEvent, text);
}

void CorvalaSDKController::onGetBoxConfig(const std::string& text) {
    debugInfo("onGetBoxConfigEvent 1.1");
    if (GetBoxConfigEvent.empty()) return;
    GetBoxConfigEvent.invoke(text);
    debugInfo("onGetBoxConfigEvent success");
}

void CorvalaSDKController::onGetNoticeContentFail(const std::string& text) {
    debugInfo("onGetNoticeContentFail 1.1");
    if (GetNoticeContentFailEvent.empty()) return;
    GetNoticeContentFailEvent.invoke(text);
    debugInfo("GetNoticeContent Fail");
}

void CorvalaSDKController::OnReportViravevIntegralWallGetRaward(const std::string& text) {
    debugError("GET OnReportViravevIntegralWallGetRaward =" + text);
    // A text that is no number is caught here and not left to guarded(), so it is recorded through
    // CDebugLog, and no key is paid.
    int32_t amount = 0;
    try {
        amount = corvala_detail::parseInt32(text);
    } catch (const std::exception& e) {
        CDebugLog::instance().CDLogException(e);
        return;
    }
    // Zero and negative answers pay nothing. This also protects the range check below: with a
    // negative amount, INT32_MAX - amount would itself overflow.
    if (amount < 1) return;
    PlayerInfo& profile = PlayerInfo::Instance();
    // A sum past the counter's range would wrap the balance: such an answer pays nothing.
    if (profile.amountOfKeys() > INT32_MAX - amount) {
        // The check subtracts instead of adding, so it cannot overflow. With a balance of
        // 2147483640 an answer of 7 is still paid and gives exactly INT32_MAX, because the limit
        // is then 2147483640; an answer of 10 lowers the limit to 2147483637 and is refused.
        debugError("OnReportViravevIntegralWallGetRaward: the key balance cannot hold " + text);
        return;
    }
    // The keys are credited before the coroutine starts, so whatever it shows can already count on
    // the new balance.
    profile.amountOfKeys(profile.amountOfKeys() + amount);
    UIScreenController::StartCoroutineViravevIntegralWall(amount);
}

void CorvalaSDKController::SoundEnabled(const std::string& text) {
    // The parse result has two levels: an empty optional means unreadable text, while its value is
    // the switch. "False" therefore gives a filled optional and volume 0, not a skipped branch.
    debugError("Set SoundEnabled value = " + text);
    // "True" or "False" in any letter case, white space around it allowed; anything else changes nothing
    if (const std::optional<bool> on = Globals::TryParseBool(text))
        eng::AudioListener::setVolume(*on ? 1.0f : 0.0f);
}

void CorvalaSDKController::DismissAlert(const std::string&) {
    PlatformScreens::ClearModal();
}

// ---- login and account callbacks -------------------------------------------------------------------

void CorvalaSDKController::onLoginCompleted(const std::string& str) {
    // Copied before anything changes, because the decisions below compare the new login with the
    // account this data belonged to when the message came.
    const std::string current = PlayerInfo::currentOpenId();
    eng::Log::info("onLoginCompleted currentOpenId:" + current +
                   " defaultOpenId:" + PlayerInfo::defaultOpenId + " openId:" + str);
    WeChatHintPopup::curLoginType = 0;
    // A subscriber to this event takes over the whole login. The account check, the possible
    // restart and the quick-login event below are then all skipped, so whether someone is
    // subscribed decides which path runs.
    if (!SnsLoginSuccessedEvent.empty()) {
        SnsLoginSuccessedEvent.invoke(str);
        return;
    }
    eng::Log::info("onLoginCompleted: quick login");
    // Three cases follow. Data that still carries the default id has no owner yet and simply takes
    // the new one. Data of account A with a login for A passes straight on. Data of A with a login
    // for B goes to the file change, and if that succeeds the game asks for a restart and quits.
    if (current == PlayerInfo::defaultOpenId) {
        PlayerInfo::currentOpenId(str);
    } else if (current != str) {
        eng::Log::info("onLoginCompleted: the local data belongs to another account");
        // a refused id moves nothing: restarting would only bring the same login back at the next start
        if (!PlayerInfo::Editor_ChangeFile(str, current)) return;
        // After the change the running game still holds the previous account's state in memory, so
        // it must not continue into the quick-login event; the return below sees to that.
        Corvala::showRestart();
        quitApplication();
        return;
    }
    // From here on the local data and the login belong to the same account.
    debugError("SnsLoginSuccessedEvent currentOpenId：" + PlayerInfo::currentOpenId());
    if (!SnsQuickLoginSuccessedEvent.empty()) {
        eng::Log::info("onLoginCompleted: SnsQuickLoginSuccessedEvent");
        // Set before the event is raised, so its handlers already see it. Without a subscriber the
        // flag stays as it was.
        hasQuickLogin = true;
        SnsQuickLoginSuccessedEvent.invoke(str);
    }
}

void CorvalaSDKController::onLoginFailed(const std::string& str) {
    SnsLoginFailedEvent.invoke(str);
}

void CorvalaSDKController::onPopupSwitchAccount(const std::string& str) {
    eng::Log::info("onPopupSwitchAccount" + str);
    // The text carries two login types joined by an underscore: "3_5" sets preLoginType to 3 and
    // curLoginType to 5, and further parts are ignored. If a part is missing or is no number, the
    // exception ends the callback before a popup is queued or hasDiffAccount is set.
    const std::vector<std::string> parts = split(str, "_");
    GotoLoginTipPopup::preLoginType = toInt32(field(parts, 0));
    GotoLoginTipPopup::curLoginType = toInt32(field(parts, 1));
    eng::Log::info("onPopupSwitchAccount " + std::string(field(parts, 0)) + " xx " +
                   std::string(field(parts, 1)));
    // Both types are stored by now, so the popup can read them as soon as it opens.
    if (PlatformScreens::isInstanced())
        PlatformScreens::QueuePopup("GotoLoginTipPopup");
    else
        eng::Log::info("onPopupSwitchAccount UIScreenController.Instance is null");
    // Set even when there is no screen controller to show the popup, so the difference between the
    // accounts is still remembered.
    hasDiffAccount = true;
}

void CorvalaSDKController::LoginFrom(const std::string& str) {
    // Parsed before anything is assigned: a text that is no number leaves both popups with their
    // former type, and the two never differ through this call.
    const int32_t type = toInt32(str);
    WeChatHintPopup::curLoginType = type;
    WeChatLoginPopup::curLoginType = type;
}

void CorvalaSDKController::GetWeChatUserInfoCallback(const std::string& resp) {
    debugError("GetWeChatUserInfoCallback==================" + resp);
    // Malformed JSON throws here and is logged by guarded(); neither the profile nor the avatar is
    // touched.
    const nlohmann::json json = nlohmann::json::parse(resp);
    if (!json.is_object()) throw std::invalid_argument("the WeChat information is not a JSON object");
    // The mere presence of "errcode" counts as a failure, whatever its value. The user gets the
    // binding error and the stored profile stays as it is.
    if (json.contains("errcode")) {
        weChatBindingError();
        return;
    }
    const auto text = [&](const char* key) {
        // A key that is missing or holds something other than a string reads as empty. An empty
        // picture is later replaced by the default one, while an empty nickname is passed on as it
        // is.
        auto it = json.find(key);
        return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    applyWeChatProfile(text("nickname"), text("headimgurl"));
}

void CorvalaSDKController::WechatLogInState(const std::string& str) {
    debugError("GetWeChatUserInfoCallback==================" + str);
    // The parts are picked by position: the first is the picture and the third the nickname, so
    // "pic||x||name" gives pic and name, and the second part is not used. With fewer than three
    // parts field() throws and nothing is applied.
    const std::vector<std::string> parts = split(str, "||");
    applyWeChatProfile(field(parts, 2), field(parts, 0));
}

void CorvalaSDKController::WechatLogInStateFailure(const std::string&) {
    weChatBindingError();
}

void CorvalaSDKController::onTWFacebookLoginSuccess(const std::string& str) {
    debugInfo("onTWFacebookLoginSuccess ---1.1");
    TWFacebookLoginSuccessEvent.invoke(str);
}

void CorvalaSDKController::onTWFacebookLoginFail(const std::string& str) {
    debugInfo("onTWFacebookLoginFail ---- 1.1");
    TWFacebookLoginFailEvent.invoke(str);
}

void CorvalaSDKController::FromOPPOCenter(const std::string&) {
    // Builds for other stores ignore the message entirely: no flag, no log entry, no event.
    if (!Corvala::Version_OP()) return;
    // Raised before the event, so handlers can already ask where the player came from.
    isFromOPPOCenter = true;
    EventLog::LogStr(EventLogType::OPPOLoginbox, "FromOPPOCenter", eng::Culture::todayShortDate());
    OPPOLoginSuccessedEvent.invoke();
}

void CorvalaSDKController::FromVIVOCenter(const std::string&) {
    if (!Corvala::Version_VV()) return;
    // Same order as in FromOPPOCenter: the flag first, then the log entry, then the event.
    isFromVIVOCenter = true;
    EventLog::LogStr(EventLogType::VIVOLoginbox, "FromVIVOCenter", eng::Culture::todayShortDate());
    VIVOLoginSuccessedEvent.invoke();
}

void CorvalaSDKController::RealNameAuthSucceed(const std::string&) {
    // The handlers run before the profile is changed, so they have to go by the event's argument;
    // HasRealNameAuth does not yet hold the new value.
    RealNameAuthEvent.invoke(true);
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.Set<ProfileKey::HasRealNameAuth>(true);
    // SetDirty() has to come before SaveIfDirty(), so that the result is written now and does not
    // wait for a later save.
    profile.SetDirty();
    profile.SaveIfDirty();
    PlatformScreens::QueueTwoLineTip(Strings::Get(std::string_view("ID_CHECK_DONE")));
    PlatformScreens::ClosePopup();
}

void CorvalaSDKController::RealNameAuthFail(const std::string&) {
    // Unlike the success path, this leaves the profile and the open popup alone, so the player can
    // try again.
    RealNameAuthEvent.invoke(false);
    PlatformScreens::QueueTwoLineTip(Strings::Get(std::string_view("ID_CHECK_FAILED")));
}

void CorvalaSDKController::ReloginUnify(const std::string& str) {
    const std::vector<std::string> parts = split(str, "@");
    // The text is a user id and a second part joined by "@". A text without "@", or an empty one,
    // splits into a single part and is ignored before any data is touched.
    if (parts.size() < 2) return;
    const std::string userId = PlayerInfo::Instance().corvalaUserId();
    // The same account again: nothing has to be replaced, and only the second part goes to the
    // subscribers. "42@x" for user 42 ends here with "x"; for any other user it leads to the reset
    // below.
    if (parts[0] == userId) {
        OnBindPhoneUnifyEvent.invoke(parts[1]);
        return;
    }
    // Comes first, because run any later it would also close the popup pushed at the end.
    PlatformScreens::CloseAllPopup();
    corvala_detail::giveUpLocalData();
    // Written after the local data is given up, so the tutorial ends up marked as done whatever
    // that step removes. It is saved at once and does not depend on a later save.
    eng::Prefs::setInt("TutorialCompleted", 1);
    eng::Prefs::save();
    // Chosen before the popup is pushed, since the popup may read its text type while it opens.
    ResumeBackupPopup::textType = 2;
    PlatformScreens::PushPopup("ResumeBackupPopup");
}

void CorvalaSDKController::ReadBindPhoneNumberUnify(const std::string& phoneNumber) {
    // An empty text says no number is bound; any other text that is not a number says nothing.
    if (!phoneNumber.empty() && !DataMigrateManager::IsPhoneNumberText(phoneNumber)) {
        eng::Log::warning("CorvalaSDKController: the bound number read is not a phone number; ignored");
        return;
    }
    DataMigrateManager::Instance().BindPhoneNumberUnify(phoneNumber);
}

// The login starts only from the dialog's button, not from this message. The lambda captures
// nothing, so it stays valid after this callback has returned.
void CorvalaSDKController::ShowSnsLoginAlert(const std::string&) {
    PlatformScreens::ShowModal(
        Strings::Get(std::string_view("WECHAT_LOGIN_EXPIRED")),
        [] { Corvala::snsLogin(WeChatLoginPopup::WECHAT); }, Strings::Get(std::string_view("OK")), false,
        false);
}

// ---- purchases, prices, campaigns and questionnaires ---------------------------------------------------

namespace {
// The catalogue's form of a product id the store reported.
std::string catalogueId(const std::string& id) {
    // Only Google builds map the id; elsewhere the id is passed on unchanged. The four success and
    // fail callbacks use this, so their subscribers can compare against catalogue ids on every
    // store.
    return Corvala::Version_GOOGLE() ? InAppData::CheckGoogleInAppTier(id) : id;
}
}  // namespace

void CorvalaSDKController::onPurchaseProductSuccess(const std::string& text) {
    if (PurchaseProductSuccessEvent.empty()) return;
    PurchaseProductSuccessEvent.invoke(catalogueId(text));
    debugInfo("buy product success");
}

void CorvalaSDKController::onPurchaseProductFail(const std::string& text) {
    if (PurchaseProductFailEvent.empty()) return;
    PurchaseProductFailEvent.invoke(catalogueId(text));
    debugInfo("buy product fail");
}

void CorvalaSDKController::onPurchaseProductSuccessWithOrder(const std::string& text) {
    // The raw text is logged first, so the order can be found in the log even when nobody is
    // subscribed.
    eng::Log::info("onPurchaseProductSuccessWithOrder: " + text);
    const CorvalaPayTexts::IdPair pair = CorvalaPayTexts::ReadIdPair(text);
    if (PurchaseProductSuccessWithOrderEvent.empty()) return;
    // The product comes first and the order second. PurchaseProductOrderEvent takes them the other
    // way round, so a handler cannot simply be moved from one event to the other.
    PurchaseProductSuccessWithOrderEvent.invoke(catalogueId(pair.productId), pair.orderId);
    debugInfo("buy product success");
}

void CorvalaSDKController::onPurchaseProductFailWithOrder(const std::string& text) {
    eng::Log::info("onPurchaseProductFailWithOrder: " + text);
    const CorvalaPayTexts::IdPair pair = CorvalaPayTexts::ReadIdPair(text);
    if (PurchaseProductFailWithOrderEvent.empty()) return;
    PurchaseProductFailWithOrderEvent.invoke(catalogueId(pair.productId), pair.orderId);
    debugInfo("buy product fail");
}

void CorvalaSDKController::onPurchaseProductOrder(const std::string& text) {
    eng::Log::info("onPurchaseProductOrder: " + text);
    const CorvalaPayTexts::IdPair pair = CorvalaPayTexts::ReadIdPair(text);
    // the order id comes first here, and the store's id is passed as it came
    PurchaseProductOrderEvent.invoke(pair.orderId, pair.productId);
}

void CorvalaSDKController::onPurchaseProductSuccessType(const std::string& text) {
    const auto type = CorvalaPayTexts::ReadSuccessType(text);
    if (!type) return;
    debugInfo("onPurchaseProductSuccessType    --  " + text);
    PlayerInfo& profile = PlayerInfo::Instance();
    PlayerInfoPurchases& pay = profile.Purchases();
    // Type 1 is stored in any case, other types only while TheUniquePayManager has data. Without
    // data, a type 2 leaves the former code in place, while a type 1 overwrites it and also sets
    // the flag on the next line. That flag is only raised here and never lowered.
    if (*type == 1 || TheUniquePayManager::haveData) pay.theUniquePayCode(*type);
    if (*type == 1) pay.HasPayBuyThirdPayment(true);
    debugInfo("onPurchaseProductSuccessType   theUniquePayCode --  " +
              std::to_string(pay.theUniquePayCode()));
}

void CorvalaSDKController::onPurchaseCancel(const std::string& text) {
    debugInfo("onPurchaseCancel    --  " + text);
    const auto report = CorvalaPayTexts::ReadCancelReport(text);
    if (!report) return;
    debugInfo("onPurchaseCancel    -- count   " + text.substr(0, 1));
    debugInfo("onPurchaseCancel    -- productId   " + report->productId);
    PlayerInfo& profile = PlayerInfo::Instance();
    PlayerInfoPurchases& pay = profile.Purchases();
    // The two counters below are independent, and one cancel can raise both: with a stored code of
    // 1, a report of kind 1 for a listed product adds one to cancelPayTime and one to
    // cancelThirdPayTime. A report of kind 0 can raise only the first.
    if (TheUniquePayManager::haveData && report->kind == pay.theUniquePayCode())
        pay.cancelPayTime(pay.cancelPayTime() + 1);
    // while family mode is on there is no direct-payment list to count against
    if (const ThirdPayProducts* data = ThirdPaymentManager::thirdPayData()) {
        if (report->kind != 0 && data->Contains(report->productId))
            pay.cancelThirdPayTime(pay.cancelThirdPayTime() + 1);
        debugInfo("onPurchaseCancel    -- cancelPayTime   " + std::to_string(pay.cancelPayTime()));
    }
}

void CorvalaSDKController::onPurchaseKeySuccess(const std::string& text) {
    debugInfo("onPurchaseKeySuccess 1.1");
    if (!PurchaseKeySuccessEvent.empty()) {
        PurchaseKeySuccessEvent.invoke(text);
        debugInfo("buy Key success");
    }
    debugInfo("onPurchaseKeySuccess 1.2");
}

void CorvalaSDKController::onPurchaseKeyFail(const std::string& text) {
    if (PurchaseKeyFailEvent.empty()) return;
    PurchaseKeyFailEvent.invoke(text);
    debugInfo("buy Key fail");
}

void CorvalaSDKController::OnQueryWechatMonthCard(const std::string& text) {
    // Compares the optional with true, so "False" and unreadable text are treated alike: no event.
    if (Globals::TryParseBool(text) == true) QueryWechatMonthCardEvent.invoke();
}

void CorvalaSDKController::OnRedeemSuccess(const std::string& text) {
    // Goes directly to InAppManager and not through an event, so the redeemed product is handled
    // even when no screen has subscribed.
    InAppManager::Instance().RedeemSucceeded(text);
}

void CorvalaSDKController::OnRedeemFail(const std::string& text) {
    InAppManager::Instance().RedeemFail(text);
}

void CorvalaSDKController::OnRestoredSuccess(const std::string& text) {
    eng::Log::info("OnRestoredSuccess");
    // The first log line without the second means that the platform restored something while
    // nobody was listening.
    if (PurchaseEvent.empty()) return;
    eng::Log::info("PurchaseEvent__Do");
    PurchaseEvent.invoke(text);
}

void CorvalaSDKController::OnPrint3dPurchaseSuccess(const std::string& text) {
    eng::Log::info("OnPrint3dPurchaseSuccess");
    if (Print3dPurchaseSuccessEvent.empty()) return;
    eng::Log::info("OnPrint3dPurchaseSuccess：" + text);
    Print3dPurchaseSuccessEvent.invoke(text);
}

void CorvalaSDKController::OnPrint3dPurchaseFailed(const std::string& text) {
    eng::Log::info("OnPrint3dPurchaseFailed");
    Print3dPurchaseFailedEvent.invoke(text);
}

void CorvalaSDKController::onPurchaseProductNeedLogin(const std::string&) {
    // Set before the popup is shown, so the popup and the login that follows can see that a
    // purchase was waiting.
    IsNeedLoginWhenPurchase = true;
    // With nothing else waiting the hint takes the normal queue. Otherwise it is pushed, so that
    // the player does not have to work through the other popups first.
    if (PlatformScreens::IsPopupQueueEmpty())
        PlatformScreens::QueuePopup("WeChatHintPopup");
    else
        PlatformScreens::PushPopup("WeChatHintPopup");
    // Runs on both paths: the purchase has stopped for the login, and the overlay must not stay
    // over the hint.
    PlatformScreens::HideInAppPurchaseOverlay();
}

void CorvalaSDKController::NoLoginPurchaseFailed(const std::string&) {
    PlatformScreens::QueuePopup("WeChat_Login_Popup");
}

void CorvalaSDKController::OnRestoredFail(const std::string&) {
    eng::Log::info("OnRestoredFail");
}

void CorvalaSDKController::UpdateGooglePrice(const std::string& text) {
    // The store check belongs here, because the facade's function does not test the build itself
    // before it marks the prices as received.
    if (Corvala::Version_GOOGLE()) Corvala::UpdateGooglePrice(text);
}

void CorvalaSDKController::TapReasonPopup(const std::string& text) {
    TapReasonEvent::ReceivePopup(text);
}

namespace {
// The "url" of the platform's JSON object as text; nothing for text that is no JSON object or has no
// "url". Unusable text is dropped quietly: it comes from the platform and is not the game's fault.
std::optional<std::string> questionnaireUrl(const std::string& text) {
    // With exceptions turned off, bad text gives a discarded value. That value is no object, so
    // the next line turns it into nullopt as well.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("url")) return std::nullopt;
    // On a const object operator[] requires the key to exist, so the contains() test above must
    // stay in front of it.
    const nlohmann::json& url = j["url"];
    // A string is returned without its quotes. Any other value is returned as its JSON text, so 5
    // becomes "5" and null becomes "null".
    return url.is_string() ? url.get<std::string>() : url.dump();
}
}  // namespace

void CorvalaSDKController::CanShowQuestionnaire(const std::string& text) {
    debugError("CanShowQuestionnaire, data: " + text);
    // The handlers get the url alone, not the JSON around it.
    if (const auto url = questionnaireUrl(text)) CanShowQuestionnaireEvent.invoke(*url);
}

void CorvalaSDKController::FinishQusetionnaire(const std::string& text) {
    debugError("FinishQusetionnaire, data: " + text);
    if (const auto url = questionnaireUrl(text)) FinishQuestionnaireEvent.invoke(*url);
}

// ---- tests ---------------------------------------------------------------------------------------------

void CorvalaSDKController::ResetForTests() {
    // Only forgets the receiver and does not destroy its node. The next one to awake then
    // registers as the first. IsNeedLoginWhenPurchase is left alone here, because awake() clears
    // it.
    instance = nullptr;
    _instanceNo = 0;
    hasQuickLogin = hasDiffAccount = hasProgressOver = hasDestroyGoLoadScene = hasLoginWechatOrQQ = false;
    isFromOPPOCenter = isFromVIVOCenter = false;
    // The events outlive a single receiver, so a handler left by one test would still run in the
    // next. An event added to the class has to be added to this list, or to one of those below, to
    // be cleared as well.
    for (TextEvent* e : {&GetChannelIdEvent,
                         &IsSoundEnableEvent,
                         &UserLogedInEvent,
                         &ExitConfirmedEvent,
                         &ExitCanceledEvent,
                         &SnsLoginSuccessedEvent,
                         &SnsLoginFailedEvent,
                         &SnsQuickLoginSuccessedEvent,
                         &TWFacebookLoginSuccessEvent,
                         &TWFacebookLoginFailEvent,
                         &UpdateSnsBindStatus,
                         &OnBindPhoneUnifyEvent,
                         &PurchaseProductSuccessEvent,
                         &PurchaseProductFailEvent,
                         &PurchaseKeySuccessEvent,
                         &PurchaseKeyFailEvent,
                         &WillStartStorePaymentSuccessEvent,
                         &WillStartStorePaymentFailedEvent,
                         &getLastTimePayTypeEvent,
                         &getPredictPaymentEvent,
                         &GetSimCardActivityListEvent,
                         &GetSimCardWorkSuccessEvent,
                         &GetSimCardWorkFailedEvent,
                         &GetIsQuickPayCustomerSuccessEvent,
                         &GetIsQuickPayCustomerFailedEvent,
                         &GetLoginInfoSuccessEvent,
                         &GetLoginInfFailedEvent,
                         &GetVerifySuccessEvent,
                         &GetVerifyFailedEvent,
                         &GetUnsignQuickSuccessEvent,
                         &GetUnsignQuickFailedEvent,
                         &PurchaseEvent,
                         &Print3dPurchaseSuccessEvent,
                         &Print3dPurchaseFailedEvent,
                         &RedeemSuccessEvent,
                         &RedeemFailedEvent,
                         &GetFeedbackConfigEvent,
                         &GetGivensForProductConfigEvent,
                         &GetNoticeContentFromHuBeiEventStart,
                         &GetNoticeContentFromHuBeiEvent,
                         &GetNoticeContentFailEvent,
                         &GetBoxConfigEvent,
                         &GetNoticeContentSuccessEvent,
                         &onGetAwardsSuccessEvent,
                         &GetActivityListSuccessEvent,
                         &GetActivityListFailEvent,
                         &GetActivityPopupSuccess,
                         &GetActivityPopupFail,
                         &GetActivityAwardSuccessEvent,
                         &GetActivityAwardFailEvent,
                         &OnReceivePushContentEvent,
                         &OnCheckCollectAwardsFailEvent,
                         &OnReportUserGameDataSucceededEvent,
                         &OnReportUserGameDataFailedEvent,
                         &VideoFinishEvent,
                         &VideoFailedEvent,
                         &VideoFinishEventShop,
                         &VideoFinishEventCelebration,
                         &DownloadStartEvent,
                         &DowloadFinisheEvent,
                         &InstallStartEvent,
                         &InstallFinishedEvent,
                         &DownloadProgressEvent,
                         &GetShareUrlEvent,
                         &ReadInviteDataEvent,
                         &OnGetFeatureShareUrlEvent,
                         &OnReadFeatureShareDataEvent,
                         &GetWXRedPackageShareCountEvent,
                         &WeixinMessageByWebUrlEvent,
                         &ShareResultEvent,
                         &LeaderboardListGotSuccessEvent,
                         &LeaderboardListGotFailEvent,
                         &GetGameDataRecordSuccessEvent,
                         &GetGameDataRecordFailedEvent,
                         &SubmitGameDataRecordsuccessEvent,
                         &SubmitGameDataRecordFailedEvent,
                         &GetSurveyInfoSuccessEvent,
                         &GetSurveyInfoFailEvent,
                         &GetSurveyResultSuccessEvent,
                         &GetSurveyResultFailEvent,
                         &GetSearchNearBySuccessEvent,
                         &HasBbsNewInfoEvent,
                         &CanShowQuestionnaireEvent,
                         &FinishQuestionnaireEvent})
        e->clear();
    // Events without a payload are of another type and need a list of their own.
    for (PlainEvent* e :
         {&OPPOLoginSuccessedEvent, &VIVOLoginSuccessedEvent, &QueryWechatMonthCardEvent,
          &VideoRefreshUIEvent, &CompetitionCheckedEvent, &ImgShareSucceededEvent, &OnScreenShotEvent})
        e->clear();
    // These four carry other arguments than one text, so they fit neither list and are cleared one
    // by one.
    RealNameAuthEvent.clear();
    PurchaseProductSuccessWithOrderEvent.clear();
    PurchaseProductFailWithOrderEvent.clear();
    PurchaseProductOrderEvent.clear();
}

// ---- competitions ----

namespace {
FrontScreen* cachedFrontScreen() {
    // Gives null when the front screen has not been cached or another type of screen is stored
    // under that name, so callers have to test the result.
    return dynamic_cast<FrontScreen*>(UIScreenController::GetScreenFromCache("FrontUI"));
}
}  // namespace

void CorvalaSDKController::beginCompetition(const std::string&) {
    // Opens the duel popup directly, without needing the front screen, unlike BeginCompetition
    // below.
    if (Corvala::isCompetitionAvailable()) UIScreenController::QueuePopup("DuelScreen");
}

void CorvalaSDKController::BeginCompetition(const std::string& text) {
    if (!Corvala::isCompetitionAvailable()) return;
    FrontScreen* front = cachedFrontScreen();
    // Without a front screen there is no button to press, and the tip keeps showing, because it is
    // switched off only after the challenge has been opened.
    if (!front) return;
    front->OnButtonChallenge();
    DeactivateDuelTip(text);
}

void CorvalaSDKController::DeactivateDuelTip(const std::string&) {
    FrontScreen::isChallengeTipShowing = false;
}

void CorvalaSDKController::FromGameOverToDuelScreen(const std::string&) {
    if (!Corvala::isCompetitionAvailable()) return;
    // Set before the screen is pushed, so the front screen can already read it while it opens.
    Game::isFromFrontUIToChallengeScreen = true;
    UIScreenController::PushScreen("FrontUI");
    // Looked up only after the push, since the push is what can bring the front screen into the
    // cache. If it is still missing, the player is left on whatever screen the push produced and
    // no challenge opens.
    if (FrontScreen* front = cachedFrontScreen()) front->OnButtonChallenge();
}

void CorvalaSDKController::PlayAgain(const std::string&) {
    // The same availability test as in the other competition callbacks: a late message does
    // nothing once competitions are off.
    if (Corvala::isCompetitionAvailable()) ChallengeScreen::PlayCompetition();
}
