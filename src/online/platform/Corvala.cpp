/*
 * Connects the game to the host app's activity over the native bridge and turns the answers into
 * static platform state such as channel, server, flags and sound. Init takes the activity,
 * subscribes handlers to the receiver's events and then makes the start-up calls; some answers
 * return at once, others arrive later as text through those events. Bridge calls sit in try blocks
 * and end in a log line or a default value, so a failing call does not stop the game. The
 * handlers' connections live in one shared record, which lets a repeated Init or a test reset drop
 * them together.
 */
#include "online/platform/Corvala.h"

#include <array>
#include <cctype>
#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/store/BuildKeys.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/native/Class.h"
#include "engine/native/Receivers.h"
#include "engine/net/Reach.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "framework/analytics/CDebugLog.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/CorvalaBridge.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/platform/PlatformScreens.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "ui/framework/Strings.h"

using corvala_detail::activity;
using corvala_detail::boolText;
using corvala_detail::debugError;
using corvala_detail::debugInfo;
using corvala_detail::leave;

namespace {

// The position in this table is the channel's numeric value: ToString indexes it and
// ChannelFromName casts the index back. The order must therefore match the Channel enum, and a new
// channel needs an entry here as well as there.
constexpr std::array<std::string_view, 15> kChannelNames{
    "CHANNEL_CM", "CHANNEL_CU", "CHANNEL_CT",     "CHANNEL_FREE", "CHANNEL_HALVEX",
    "CHANNEL_BD", "CHANNEL_HW", "CHANNEL_XM",     "CHANNEL_JL",   "CHANNEL_QQ",
    "CHANNEL_OP", "CHANNEL_VV", "CHANNEL_WECHAT", "CHANNEL_UC",   "CHANNEL_GOOGLE"};

// Returns a view into the caller's text, so the result must not outlive that text; blank input
// gives an empty view. The casts to unsigned char are needed because isspace is undefined for
// negative char values, which bytes outside ASCII can have.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

using corvala_detail::parseInt32;
using corvala_detail::split;

// "True" or "False" in any letter case, white space around it allowed; throws otherwise.
bool parseBool(std::string_view text) {
    // Digits and empty fields are refused too: "1" throws. In SwitchServerAndLoginUID such a field
    // ends the reading of the fields after it.
    std::string s(trim(text));
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (s == "true") return true;
    if (s == "false") return false;
    throw std::invalid_argument("String \"" + std::string(text) +
                                "\" was not recognized as a valid Boolean.");
}

// The facade's own handlers on receiver events; each one-shot handler forgets its connection when it runs.
struct Subscriptions {
    eng::Connection userId = 0, sound = 0, channelId = 0, simCard = 0, feedback = 0, simActivity = 0,
                    awards = 0;
};
// Created on first use and shared by Init, the handlers and the leave functions, so a handler can
// end the very subscription that called it.
Subscriptions& subs() {
    static Subscriptions s;
    return s;
}

// Pairs each connection with the event it was made on. A subscription added to Init needs a line
// here as well, or a second Init would leave the old handler in place and one message would be
// handled twice.
void leaveAll() {
    using R = CorvalaSDKController;
    Subscriptions& s = subs();
    leave(R::UserLogedInEvent, s.userId);
    leave(R::IsSoundEnableEvent, s.sound);
    leave(R::GetChannelIdEvent, s.channelId);
    leave(R::GetSimCardWorkSuccessEvent, s.simCard);
    leave(R::GetFeedbackConfigEvent, s.feedback);
    leave(R::GetSimCardActivityListEvent, s.simActivity);
    leave(R::onGetAwardsSuccessEvent, s.awards);
}

}  // namespace

namespace corvala_detail {

// Reads a whole decimal number and throws invalid_argument on anything else. " +7 " gives 7; "12a"
// throws because reading stops before the end of the text; "2147483648" throws because it is one
// above the 32-bit maximum.
int32_t parseInt32(std::string_view text) {
    std::string_view s = trim(text);
    // from_chars accepts a leading minus but no plus, so a plus is dropped first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int32_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size())
        throw std::invalid_argument("Input string was not in a correct format: \"" + std::string(text) +
                                    "\"");
    return v;
}

// Keeps empty pieces: "a,,b" gives "a", "" and "b", and an empty text gives one empty piece, so
// the result has at least one element. The separator must not be empty, because the search would
// then match at the same place forever.
std::vector<std::string> split(std::string_view text, std::string_view sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(sep, start);
        parts.emplace_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + sep.size();
    }
}

// Turns a message with too few pieces into an exception the caller can catch, instead of a read
// past the end. The reference is valid as long as the vector is left unchanged.
const std::string& piece(const std::vector<std::string>& pieces, std::size_t i) {
    if (i >= pieces.size()) throw std::out_of_range("Index was outside the bounds of the array.");
    return pieces[i];
}

// Throws when no activity is held, whether it was never taken or taking it failed. Call it inside
// the try block, as the callers here do, so that a missing activity follows the same path as a
// failed bridge call.
const native::Object& activity() {
    if (!Corvala::currentActivity)
        throw native::NativeError("java.lang.NullPointerException: no current activity");
    return *Corvala::currentActivity;
}

// Does not ask IsEnabled first: where no activity is held, activity() throws and the call ends as
// a debug line.
void ungatedCall(const char* method) {
    try {
        activity().call(method);
    } catch (const std::exception& e) {
        debugInfo(e.what());
    }
}

void debugInfo(std::string_view text) {
    CDebugLog::instance().CDLog(text);
}
void debugError(std::string_view text) {
    CDebugLog::instance().CDELog(text);
}

// The connection record is private to this translation unit, so code elsewhere ends the login
// subscription through this function.
void leaveUserIdEvent() {
    leave(CorvalaSDKController::UserLogedInEvent, subs().userId);
}

void leaveFeedbackEvent() {
    leave(CorvalaSDKController::GetFeedbackConfigEvent, subs().feedback);
}

}  // namespace corvala_detail

// ---- channel names ----------------------------------------------------------------------------------

std::string_view Corvala::ToString(Channel channel) {
    // A value outside the table, including a negative one that the cast makes huge, falls through
    // to "Unknown" instead of indexing past the end.
    const auto i = static_cast<std::size_t>(channel);
    return i < kChannelNames.size() ? kChannelNames[i] : std::string_view("Unknown");
}

// The match is exact, letter case and blanks included. "CHANNEL_QQ" is found at index 9 and
// becomes the channel with value 9; an unlisted name gives nullopt, and the caller decides what to
// keep.
std::optional<Corvala::Channel> Corvala::ChannelFromName(std::string_view name) {
    for (std::size_t i = 0; i < kChannelNames.size(); ++i)
        if (kChannelNames[i] == name) return static_cast<Channel>(i);
    return std::nullopt;
}

// ---- statics read elsewhere -----------------------------------------------------------------------------

std::string Corvala::SCREEN_SHOT_PATH() {
    return eng::Application::persistentDataPath() + "/ScreenShot.png";
}

const std::string& Corvala::access_token() {
    return BuildKeys::Get(BuildKeys::kAccessToken);
}

// This id and the user id below are read from the player's profile on each call, so an id stored
// by GetChannelId shows up here without a copy to update.
const std::string& Corvala::ChannelId() {
    return PlayerInfo::Instance().channelId();
}

const std::string& Corvala::_userid() {
    return PlayerInfo::Instance().corvalaUserId();
}

// ---- start-up ---------------------------------------------------------------------------------------

bool Corvala::IsEnabled() {
    const eng::PlatformKind platform = eng::Application::platform();
    return platform == eng::PlatformKind::Android || platform == eng::PlatformKind::IPhone;
}

// On failure the held activity is emptied rather than kept, so later calls fail through activity()
// and do not reach an object from an earlier start.
void Corvala::TakeCurrentActivity() {
    try {
        currentActivity.emplace(
            native::Class(PLAYER_CLASS).getStatic<native::ObjectRef>(CURRENT_ACTIVITY_FIELD));
    } catch (const std::exception& e) {
        currentActivity.reset();
        debugError(std::string("currentActivity:") + e.what());
    }
}

void Corvala::Init() {
    debugInfo("Corvala.Init: Init");
    if (!IsEnabled()) {
        // Off the phone no bridge sets the channel: the default one stands from the start.
        InAppData::ChangePurchaseData();
        // With an empty desktopUserId there is no simulated login: nothing is subscribed and no
        // message is sent.
        if (!desktopUserId.empty()) {
            // The simulated platform's channel and login: its answers come through the receiver as the
            // phone's do, the channel first (a device without a SIM card).
            using R = CorvalaSDKController;
            leaveAll();
            subs().channelId = R::GetChannelIdEvent.subscribe(&Corvala::GetChannelId);
            subs().userId = R::UserLogedInEvent.subscribe(&Corvala::UserId);
            native::sendMessage(R::OBJECT_NAME, "OnGetChannelId", std::string(CHANNEL_ID_WITHOUT_SIM), 4);
            native::sendMessage(R::OBJECT_NAME, "onUserLogedInEvent", desktopUserId, 5);
        }
        return;
    }
    TakeCurrentActivity();

    using R = CorvalaSDKController;
    Subscriptions& s = subs();
    // A second Init (tests) must not leave the first subscriptions behind.
    leaveAll();

    // These four are subscribed before the first bridge call, so an answer that arrives during the
    // calls below finds its handler.
    s.userId = R::UserLogedInEvent.subscribe(&Corvala::UserId);
    s.sound = R::IsSoundEnableEvent.subscribe(&Corvala::isSound);
    s.channelId = R::GetChannelIdEvent.subscribe(&Corvala::GetChannelId);
    s.simCard = R::GetSimCardWorkSuccessEvent.subscribe(&Corvala::CanUseSimCard);

    // Sets commitUID and ChangeSimCardToTrue, which GetChannelId uses to choose the id the profile
    // keeps.
    SwitchServerAndLoginUID();
    SwitchChannel();
    GetPhoneModel();
    if (Version_WC()) {
        // Has its own try block so that a failed SDK start is only logged and the remaining
        // subscriptions and requests still go ahead.
        try {
            activity().call("initCorvalaSDK");
        } catch (const std::exception& e) {
            eng::Log::info(std::string("initCorvalaSDK error:") + e.what());
        }
    }
    s.feedback = R::GetFeedbackConfigEvent.subscribe(&Corvala::SplitFeedbackConfig);
    getFeedbackConfig();
    // Called for its side effect, with the answer dropped: it may mark the profile's SIM card as
    // local.
    isUserLocationInCn();
    s.simActivity = R::GetSimCardActivityListEvent.subscribe(&Corvala::updateSimCardActivity);
    // This handler does not leave its event when it runs, so each award message is passed on until
    // leaveAll ends the subscription.
    s.awards = R::onGetAwardsSuccessEvent.subscribe(&Corvala::giveViravevAwards);
    if (Version_GOOGLE()) UpdateGoogleAdBlockId();
}

// Expects one comma-separated line: the server number, then four booleans. For "0,true,false"
// isTestServer becomes 0, commitUID true and ChangeSimCardToTrue false, while the last two flags
// keep their values and log an error line each. A field that does not parse throws; fields stored
// before it stay stored, and those after it are not read.
void Corvala::SwitchServerAndLoginUID() {
    if (!IsEnabled()) return;
    try {
        const std::vector<std::string> fields =
            split(activity().call<std::string>("GetServerAndLoginUID"), ",");
        struct Flag {
            bool* value;
            const char* errorLine;
        };
        // The order here is the order of the fields in the answer. Entry n takes field n + 1,
        // since field 0 is the server number, and the loop bound of 4 must follow the length of
        // this table.
        const Flag flags[] = {{&commitUID, "------------commitUID error-------------- "},
                              {&ChangeSimCardToTrue, "------------ChangeSimCardToTrue error-------------- "},
                              {&CTVIP, "------------CTVIP error-------------- "},
                              {&m_unicomRule, "------------UnicomRule error-------------- "}};
        if (!fields.empty())
            isTestServer = parseInt32(fields[0]);
        else
            debugError("------------isTestServer error-------------- " + std::to_string(isTestServer));
        for (std::size_t n = 0; n < 4; ++n) {
            if (fields.size() > n + 1)
                *flags[n].value = parseBool(fields[n + 1]);
            else
                debugError(flags[n].errorLine + boolText(*flags[n].value));
        }
        debugError("------------set   isTestServer --------" + std::to_string(isTestServer) +
                   "--------to--------" + boolText(commitUID) + "-------------------" +
                   boolText(ChangeSimCardToTrue));
    } catch (const std::exception& e) {
        debugError(e.what());
    }
}

void Corvala::SwitchChannel() {
    if (!IsEnabled()) return;
    try {
        // The test below divides as floats: 1920 by 1080 gives 1.78 and hides the splash now, 2340
        // by 1080 gives 2.17 and leaves it. Integer division would turn 2150 by 1080 (1.99) into 1
        // and hide it too early.
        const int h = eng::Screen::height(), w = eng::Screen::width();
        debugError("SwitchChannel hideSplash   0.0!!!!!!!!!Screen.height: " + std::to_string(h) +
                   " Screen.width:" + std::to_string(w));
        // Taller screens keep the splash until the loading screen hides it.
        if (static_cast<float>(h) / static_cast<float>(w) < 1.9f) {
            hideSplash();
            debugError("SwitchChannel hideSplash   1.0!!!!!!!!! ");
        }
        const std::string text = activity().call<std::string>("getChannel");
        if (auto channel = ChannelFromName(text)) {
            // Reached only for a listed name. An unknown one keeps the former channel, and the
            // purchase and payment data are not set again.
            _CurrentChannel = *channel;
            InAppData::ChangePurchaseData();
            ThirdPaymentManager::SetDefaultData();
        } else {
            debugError("------------set_CurrentChannel error-------------- " + text);
        }
        debugError("------------set   SwitchChannel --------" + std::string(ToString(_CurrentChannel)) +
                   "--------to--------" + text);
    } catch (const std::exception& e) {
        debugError(e.what());
    }
}

// ---- handlers subscribed by Init --------------------------------------------------------------------

void Corvala::GetChannelId(const std::string& str) {
    // Leaves before looking at the text, so even an empty answer uses up the subscription, and the
    // profile then keeps the id it had.
    leave(CorvalaSDKController::GetChannelIdEvent, subs().channelId);
    eng::Log::info("GetChannelId 1.0" + str);
    if (str.empty()) return;
    eng::Log::info("GetChannelId 2.0");
    PlayerInfo& profile = PlayerInfo::Instance();
    // The received id is stored first and may then be replaced, the first matching case winning:
    // the Google version, then commitUID, then a SIM card or location that does not pass while
    // ChangeSimCardToTrue is off. When none applies, the received id stands.
    profile.channelId(str);
    eng::Log::info("ChannelId:" + profile.channelId());
    if (Version_GOOGLE())
        profile.channelId(std::string(CHANNEL_ID_GOOGLE));
    else if (commitUID)
        profile.channelId(std::string(CHANNEL_ID_CP));
    else if (!(isSimCardAndLocationOk() || ChangeSimCardToTrue))
        profile.channelId(std::string(CHANNEL_ID_WITHOUT_SIM));
}

// "1" and "2" set both flags. Any other text clears only ActiveSoundControl and leaves
// IsSoundEnable at its last value, so IsSoundEnable alone does not tell whether the platform gave
// a choice.
void Corvala::isSound(const std::string& str) {
    leave(CorvalaSDKController::IsSoundEnableEvent, subs().sound);
    if (str == "1") {
        IsSoundEnable = true;
        ActiveSoundControl = true;
    } else if (str == "2") {
        IsSoundEnable = false;
        ActiveSoundControl = true;
    } else {
        ActiveSoundControl = false;
    }
}

// The text is only logged; the arrival of the event is what marks SMS as supported.
void Corvala::CanUseSimCard(const std::string& msg) {
    debugInfo("----CanUseSimCard----------" + msg);
    leave(CorvalaSDKController::GetSimCardWorkSuccessEvent, subs().simCard);
    isSupportSms = true;
}

void Corvala::updateSimCardActivity(const std::string& data) {
    // only the first list is handled
    leave(CorvalaSDKController::GetSimCardActivityListEvent, subs().simActivity);
    ApplySimCardActivityList(data);
}

void Corvala::giveViravevAwards(const std::string& awards) {
    giveOutViravevAwardsEvent.invoke(awards);
}

// ---- feeds and ads at start-up --------------------------------------------------------------

void Corvala::getFeedbackConfig() {
    debugInfo("getFeedbackConfig 1.4.1:");
    if (!IsEnabled()) return;
    try {
        debugInfo("getFeedbackConfig 1.4.2 : ");
        // Sends the request only. The configuration comes back through GetFeedbackConfigEvent,
        // which is why Init subscribes SplitFeedbackConfig before calling this.
        activity().call("getFeedbackConfig");
        debugInfo("getFeedbackConfig 1.4.3 : ");
    } catch (const std::exception& e) {
        debugInfo(e.what());
    }
}

// ---- device utilities ------------------------------------------------------------------------------

std::string Corvala::getImei() {
    // An empty string means either off the phone or a failed read; the failure is not logged, so
    // the caller cannot tell them apart.
    if (!IsEnabled()) return {};
    try {
        return activity().call<std::string>("getImei");
    } catch (const std::exception&) {
        return {};
    }
}

int32_t Corvala::GetAndroidVersion() {
    // The bridge method answers with a version number, despite its name. 20 is the stand-by answer
    // both here and after a failed call, so it does not prove that the device reported 20.
    if (!IsEnabled()) return 20;
    try {
        const int32_t v = activity().call<int32_t>("isBelowKitKat");
        debugError("isBelowKitKat version:" + std::to_string(v));
        return v;
    } catch (const std::exception& e) {
        debugError(std::string("isBelowKitKat:") + e.what());
        return 20;
    }
}

void Corvala::GetPhoneModel() {
    if (!IsEnabled()) return;
    try {
        Globals::phoneModel = activity().call<std::string>("GetPhoneModel");
        debugError("------------phoneModel-------------- " + Globals::phoneModel);
        Globals::SetSpecialPhoneThirdPayment();
        // Combined with its own old value, so a later call can set this flag but not clear it.
        isSpecialPhoneForThirdPayment =
            isSpecialPhoneForThirdPayment || Globals::isSpecialPhoneForThirdPayment;
        Globals::SetNoHeatedPhone();
    } catch (const std::exception& e) {
        debugError(e.what());
    }
}

// Besides answering, this sets the profile's local SIM mark when the location check passes and the
// SIM card type is not 0; it never clears the mark here. The type is asked only when the mark is
// still missing. A failed call answers true, the same as off the phone.
bool Corvala::isUserLocationInCn() {
    if (!IsEnabled()) return true;
    try {
        const bool r = activity().call<bool>("getUserLocation");
        PlayerInfo& profile = PlayerInfo::Instance();
        if (r && !profile.isLocalSimCard() && getSimCardType() != 0) profile.isLocalSimCard(true);
        return r;
    } catch (const std::exception&) {
        return true;
    }
}

bool Corvala::IsHeteromorphismScreen() {
    // Not gated: off the phone the call fails for want of an activity.
    try {
        return activity().call<bool>("Heteromorphism");
    } catch (const std::exception& e) {
        debugInfo(e.what());
        return false;
    }
}

bool Corvala::IsIphoneX() {
    // Judges by shape alone, without asking for the device model: 2436 by 1125 passes because 2436
    // is above 2250, while a screen of exactly two to one does not.
    return eng::Screen::height() > 2 * eng::Screen::width();
}

bool Corvala::isServerReachable() {
    // Off the phone the network is what the game was told it may reach: none at all when it plays
    // offline, so the screens that need the servers show their offline state rather than wait.
    if (!IsEnabled()) return net::ReachPolicy::current() != net::Reach::Nowhere;
    // A failed call counts as unreachable, whereas IsInstall and isUserLocationInCn answer true on
    // failure.
    try {
        return activity().call<bool>("isServerReachable");
    } catch (const std::exception&) {
        return false;
    }
}

// Only a clear no from the platform gives false; off the phone or after a failed call the answer
// is true and the caller goes on as if the package were present. With showTips a false also queues
// a message for WEIXIN and QQ, while other packages get false without one.
bool Corvala::IsInstall(std::string_view packageName, bool showTips) {
    eng::Log::info("IsInstallMessage>>>>>>>>>>>>>>>>>>>>>");
    if (!IsEnabled()) return true;
    try {
        const bool r = activity().call<bool>("isInstall", std::string(packageName));
        if (r || !showTips) return r;
        if (packageName == WEIXIN)
            PlatformScreens::QueueErrorMessage(Strings::Get("NOT_INSTALL_WECHAT"));
        else if (packageName == QQ)
            PlatformScreens::QueueErrorMessage(Strings::Get("NOT_INSTALL_QQ"));
        return false;
    } catch (const std::exception& e) {
        debugError(std::string("IsInstall:") + e.what());
        return true;
    }
}

namespace {
// A call without an answer whose failure goes to the debug info line.
template <class... A>
void callQuietly(const char* method, A&&... args) {
    // Keeps the gate, the try block and the logging in one place for the wrappers below. The
    // activity is fetched inside the try, so a missing one is logged as well.
    if (!Corvala::IsEnabled()) return;
    try {
        activity().call(method, std::forward<A>(args)...);
    } catch (const std::exception& e) {
        debugInfo(e.what());
    }
}
}  // namespace

// Off the phone nothing appears and the caller gets no sign of it, so a toast must not be the only
// effect a caller relies on.
void Corvala::ShowToast(const std::string& toastInfo) {
    callQuietly("showToast", toastInfo);
}
void Corvala::ClipBoardSet(const std::string& clipBoard) {
    callQuietly("clipboardSet", clipBoard);
}
void Corvala::ShowProgressDialog(const std::string& title, const std::string& description) {
    callQuietly("showProgressDialog", title, description);
}
void Corvala::HideProgressDialog() {
    callQuietly("hideProgressDialog");
}
void Corvala::RestartApplication() {
    callQuietly("restartApplication");
}

void Corvala::hideSplash() {
    if (!IsEnabled()) return;
    try {
        debugError("__________________________hidesplash");
        activity().call("HideSplash");
    } catch (const std::exception& e) {
        debugError(e.what());
    }
}

void Corvala::showRestart() {
    if (!IsEnabled()) return;
    eng::Log::info("button showRestart 1.1 ");
    try {
        activity().call("showRestart");
    } catch (const std::exception& e) {
        eng::Log::info(e.what());
    }
    // Written after a failed call too, so this line does not show that the dialog opened; showExit
    // logs in the same way.
    eng::Log::info("button showRestart 1.2");
}

void Corvala::showExit() {
    if (!IsEnabled()) return;
    debugInfo("button showExit 1.1 ");
    try {
        activity().call("showExit");
    } catch (const std::exception& e) {
        debugInfo(e.what());
    }
    debugInfo("button showExit 1.2");
}

bool Corvala::isCM() {
    if (!IsEnabled()) return false;
    try {
        // Only the exact answer "cm" gives true; any other text gives false, as does a failed
        // call.
        return activity().call<std::string>("getCorvalaConfig", std::string("pay")) == "cm";
    } catch (const std::exception& e) {
        debugInfo(e.what());
        return false;
    }
}

// ---- tests ------------------------------------------------------------------------------------------

void Corvala::ResetForTests() {
    // Connections are dropped before the values are put back, so the facade's handlers are
    // detached while the state is reset. A new static that Init or a handler writes needs a line
    // below, or its value carries over into the next test.
    leaveAll();
    currentActivity.reset();
    storeStandIn_ = nullptr;
    // With this empty, the next Init off the phone sends no simulated channel or login unless the
    // test sets an id again.
    desktopUserId.clear();
    _CurrentChannel = Channel::CHANNEL_FREE;
    isTestServer = 1;
    commitUID = ChangeSimCardToTrue = CTVIP = m_unicomRule = false;
    IsSoundEnable = true;
    ActiveSoundControl = false;
    amountOfKeys = amountOfCoins = hoverboardNum = 0;
    isExitPopupShowing = isPauseUIClicked = isSpecialPhoneForThirdPayment = false;
    corvala_detail::resetFeeds();
    corvala_detail::resetAds();
    callSimType = 0;
    sim_type = -1;
    isSupportSms = hasGetPredictPayment = m_getGooglePrice = false;
    simCardTypeForTests.reset();
    // Clears the events themselves, including listeners added by other code, whereas leaveAll
    // drops only the facade's own connections.
    giveOutViravevAwardsEvent.clear();
    OnGoogleGetPriceSuccess.clear();
}
