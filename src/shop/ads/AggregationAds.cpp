/*
 * Answers the ad requests with log lines and fixed values, and turns text messages sent to the
 * receivers into listener calls. A message enters through a receiver's callback method, split cuts
 * it at its separator, and the fields go to the matching static listener if one is set and enough
 * fields arrived. No request raises a listener by itself; only an incoming message does.
 * ResetForTests clears the receivers and the listeners, which are separate static state.
 */
#include "shop/ads/AggregationAds.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace AggregationAdsSDK {

namespace {
// Returns at least one field, even for an empty message, and keeps empty fields. The separator
// must not be empty: find would then match at the same place for ever.
std::vector<std::string> split(const std::string& message, const std::string& separator) {
    std::vector<std::string> out;
    std::size_t from = 0;
    // The next search starts behind the whole separator: in "a<&&>b" it is found at 1 and is four
    // long, so the second field starts at 5.
    for (std::size_t at; (at = message.find(separator, from)) != std::string::npos;
         from = at + separator.size())
        out.push_back(message.substr(from, at - from));
    // The rest after the last separator, or the whole message when there was none.
    out.push_back(message.substr(from));
    return out;
}

// A message with fewer fields than its listener takes is malformed and dropped.
void raise2(const Listener2& listener, const std::string& message, const std::string& separator) {
    // Calling an empty std::function throws, so an event nobody listens to ends here, before any
    // splitting.
    if (!listener) return;
    const auto f = split(message, separator);
    // Fields beyond the second are ignored: "a<&&>b<&&>c" calls the listener with "a" and "b".
    if (f.size() >= 2) listener(f[0], f[1]);
}
// Works as raise2 with one field more, so a message of two fields reaches no listener here.
void raise3(const Listener3& listener, const std::string& message, const std::string& separator) {
    if (!listener) return;
    const auto f = split(message, separator);
    if (f.size() >= 3) listener(f[0], f[1], f[2]);
}

// Used by the callbacks that go through raise2 and raise3; the two SetCallback methods cut at a
// comma instead.
constexpr const char* kFields = "<&&>";

// R names the wrapper whose receiver must exist and cannot be deduced from the arguments, so each
// caller writes it out. The receiver is made before the line is logged.
template <typename R>
void logged(const char* prefix, const char* operation) {
    (void)R::Instance();
    eng::Log::info(std::string(prefix) + operation);
}
}  // namespace

// --- banner ---
void AggregationBannerAd::InitSDK(const std::string&, const std::vector<std::string>&) {
    // The key and the block ids are neither stored nor logged.
    logged<AggregationBannerAd>("AggregationBannerAd:", "InitSDK");
}
void AggregationBannerAd::LoadAndShow(const std::string&) {
    logged<AggregationBannerAd>("AggregationBannerAd:", "LoadAndShow");
}
void AggregationBannerAd::ValidateIntergration() {
    logged<AggregationBannerAd>("AggregationBannerAd:", "ValidateIntergration");
}
void AggregationBannerAd::SetLogLevel(const std::string&) {
    logged<AggregationBannerAd>("AggregationBannerAd:", "SetLogLevel");
}
std::string AggregationBannerAd::GetCurrentSDKVersion() {
    logged<AggregationBannerAd>("AggregationBannerAd:", "GetCurrentSDKVersion");
    return "";
}
void AggregationBannerAd::SetBannerAdLoadSuccessCallback(std::string m) {
    raise2(BannerAdLoadSuccessListener, m, kFields);
}
// A load failure needs three fields, while the other banner events need two.
void AggregationBannerAd::SetBannerAdLoadFailCallback(std::string m) {
    raise3(BannerAdLoadFailListener, m, kFields);
}
void AggregationBannerAd::SetBannerAdDidPresentCallback(std::string m) {
    raise2(BannerAdDidPresentListener, m, kFields);
}
void AggregationBannerAd::SetBannerAdDidClickedCallback(std::string m) {
    raise2(BannerAdDidClickedListener, m, kFields);
}
void AggregationBannerAd::SetBannerAdDidDismissCallback(std::string m) {
    raise2(BannerAdDidDismissListener, m, kFields);
}

// --- interstitial ---
void AggregationInterstitialAd::InitSDK(const std::string&) {
    // Logs the application's version and, unlike the banner's InitSDK, makes no receiver.
    eng::Log::info("Version of the runtime: " + eng::Application::version());
}
void AggregationInterstitialAd::ValidateIntergration() {
    logged<AggregationInterstitialAd>("AggregationInterstitialAd:", "ValidateIntergration");
}
void AggregationInterstitialAd::SetLogLevel(const std::string&) {
    logged<AggregationInterstitialAd>("AggregationInterstitialAd:", "SetLogLevel");
}
void AggregationInterstitialAd::SetGameVersion(const std::string&) {
    logged<AggregationInterstitialAd>("AggregationInterstitialAd:", "SetGameVersion");
}
bool AggregationInterstitialAd::IsAvailable(const std::string&) {
    logged<AggregationInterstitialAd>("AggregationInterstitialAd:", "IsAvailable");
    // The same answer for every block id, so a caller that asks before showing takes its "no
    // advert" path.
    return false;
}
void AggregationInterstitialAd::SetInterstitialListener(Listener2 listener) {
    (void)Instance();
    // Replaces the earlier listener; an empty one turns the event off.
    AdInterstitialListener = std::move(listener);
}
void AggregationInterstitialAd::SetCallback(std::string message) {
    // "AggregationInterstitialPresentScreen,7" becomes that state and block id "7". A further
    // comma would end the block id, since the third field is not used.
    const auto f = split(message, ",");
    if (f.size() >= 2) SetInterstitialStateAndBlockid(f[0], f[1]);
}
// Can also be called directly with fields that are already separate, so it checks the listener
// itself.
void AggregationInterstitialAd::SetInterstitialStateAndBlockid(const std::string& state,
                                                               const std::string& blockid) {
    if (AdInterstitialListener) AdInterstitialListener(state, blockid);
}
// This listener and the three used below have no setter; they are public static members, assigned
// directly.
void AggregationInterstitialAd::SetLoadFailCallback(std::string m) {
    raise3(InterstitialAdLoadFailListener, m, kFields);
}
void AggregationInterstitialAd::SetShowFailCallback(std::string m) {
    raise3(InterstitialAdShowFailListener, m, kFields);
}
void AggregationInterstitialAd::SetDidPresentCallback(std::string m) {
    raise2(InterstitialAdDidPresentListener, m, kFields);
}
void AggregationInterstitialAd::SetDidDismissCallback(std::string m) {
    raise2(InterstitialAdDidDismissListener, m, kFields);
}

// --- native ---
void AggregationNativeAd::InitSDK(const std::string&, const std::vector<std::string>&) {
    (void)Instance();
}
// The native switches make the receiver but log nothing and drop their value.
void AggregationNativeAd::SetDebug(bool) {
    (void)Instance();
}
void AggregationNativeAd::SetDefaultLogPrint(bool) {
    (void)Instance();
}
void AggregationNativeAd::SetWriteLogFile(bool) {
    (void)Instance();
}
void AggregationNativeAd::SetOptionInfo(const NativeAdExtraOptionInfo&) {
    (void)Instance();
}
void AggregationNativeAd::SetIsCanClick(const std::string&, bool) {
    (void)Instance();
}
void AggregationNativeAd::ReportNativeAdClick(const std::string&) {
    (void)Instance();
}
void AggregationNativeAd::ValidateIntergration() {
    logged<AggregationNativeAd>("AggregationNativeAd:", "ValidateIntergration");
}
void AggregationNativeAd::SetLogLevel(const std::string&) {
    logged<AggregationNativeAd>("AggregationNativeAd:", "SetLogLevel");
}
std::string AggregationNativeAd::GetCurrentSDKVersion() {
    logged<AggregationNativeAd>("AggregationNativeAd:", "GetCurrentSDKVersion");
    return "";
}
NativeAdDataInfo AggregationNativeAd::GetNativeAdData(const std::string&) {
    (void)Instance();
    // Filled by position in the order of the struct's members, so moving a member there means
    // moving its value here. The record carries its own "demo_blockid", not the id asked for, and
    // a list of two empty picture paths.
    return {"demo_blockid", "demo_adName", "demo_title", "", {"", ""}, "demo_descriptionText", 5, "立即安装"};
}
bool AggregationNativeAd::ReportNativeAdClose(const std::string&) {
    (void)Instance();
    return false;
}
bool AggregationNativeAd::ReportNativeAdShow(const std::string&, const eng::Vec2&,
                                             const NativeAdDetailsInfo&) {
    (void)Instance();
    return false;
}

// --- video ---
void AggregationVideoAd::InitSDK(const std::string&, const std::vector<std::string>&) {
    logged<AggregationVideoAd>("AggregationVideoAd:", "InitSDK");
}
void AggregationVideoAd::Show(const std::string&) {
    logged<AggregationVideoAd>("AggregationVideoAd:", "Show");
}
void AggregationVideoAd::ValidateIntergration() {
    logged<AggregationVideoAd>("AggregationVideoAd:", "ValidateIntergration");
}
bool AggregationVideoAd::IsAvailable(const std::string&) {
    logged<AggregationVideoAd>("AggregationVideoAd:", "IsAvailable");
    return false;
}
void AggregationVideoAd::SetDebug(bool isDebug) {
    (void)Instance();
    // Written out instead of using logged because the value is appended: true gives
    // "AggregationVideoAd:SetDebug:True".
    eng::Log::info(std::string("AggregationVideoAd:SetDebug:") + (isDebug ? "True" : "False"));
}
void AggregationVideoAd::SetWriteLogFile(bool isWriteLogFile) {
    (void)Instance();
    eng::Log::info(std::string("AggregationVideoAd:SetWriteLogFile:") + (isWriteLogFile ? "True" : "False"));
}
void AggregationVideoAd::SetCallback(std::string message) {
    const auto f = split(message, ",");
    // "AggregationVideoAdCanSendReward,7" calls the listener with that text and "7"; without a
    // comma there is one field and no call.
    if (f.size() >= 2) SetCallbackForBlockid(f[0], f[1]);
}
void AggregationVideoAd::SetCallbackForBlockid(const std::string& msg, const std::string& blockid) {
    if (VideoAdListener) VideoAdListener(msg, blockid);
}
void AggregationVideoAd::SetErrorMsgCallback(std::string message) {
    // The text is passed on uncut, so commas and separators inside it reach the listener.
    if (VideoAdErrorMsgListener) VideoAdErrorMsgListener(message);
}

// Each wrapper has its own receiver reference, so each is reset by name. After this the next
// Instance() call makes a new receiver.
void ResetForTests() {
    AggregationBannerAd::ResetForTests();
    AggregationInterstitialAd::ResetForTests();
    AggregationNativeAd::ResetForTests();
    AggregationVideoAd::ResetForTests();
    Ads::CrossPromoteAd::ResetForTests();
    Ads::AdTrackInvoker::ResetForTests();
    // Listeners are not part of the receiver and survive its reset. One added to a wrapper needs a
    // line here too, or a function set by one test would still be called in the next.
    AggregationBannerAd::BannerAdLoadSuccessListener = {};
    AggregationBannerAd::BannerAdLoadFailListener = {};
    AggregationBannerAd::BannerAdDidPresentListener = {};
    AggregationBannerAd::BannerAdDidClickedListener = {};
    AggregationBannerAd::BannerAdDidDismissListener = {};
    AggregationInterstitialAd::AdInterstitialListener = {};
    AggregationInterstitialAd::InterstitialAdLoadFailListener = {};
    AggregationInterstitialAd::InterstitialAdShowFailListener = {};
    AggregationInterstitialAd::InterstitialAdDidPresentListener = {};
    AggregationInterstitialAd::InterstitialAdDidDismissListener = {};
    AggregationVideoAd::VideoAdListener = {};
    AggregationVideoAd::VideoAdErrorMsgListener = {};
}

}  // namespace AggregationAdsSDK
