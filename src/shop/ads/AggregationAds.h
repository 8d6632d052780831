/*
 * Gives each ad wrapper one receiver object, made on first need, and static listeners for the
 * events that come back. AggregationReceiver is the shared base: its Instance creates a node under
 * the wrapper's kReceiverName, keeps it across scenes and adds the wrapper as its script. Static
 * functions are the requests the game makes; the member functions listed in ENG_MESSAGES are the
 * way back in, and they end in a listener call. Listeners belong to the class and not to the
 * receiver, so they stay set if the receiver is replaced. The two wrappers in Ads share the base
 * but have no messages or listeners.
 */
#pragma once
// The game side of an ad-aggregation SDK on the phone's native side: banner, interstitial, native and
// rewarded-video ads by block id (a block id names one ad position), cross-promotion ads, and open and
// login tracking. The game's own ads go through the publisher's SDK and AdManager; nothing calls this
// wrapper, and its requests are inert: each makes sure its receiver object exists, logs and answers
// neutrally. What binds a host that wires a real SDK in are the receiver names, the callback messages
// and their formats, the listener signatures and the records. Static state, main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Messages.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/core/World.h"
#include "engine/math/Vec2.h"

namespace AggregationAdsSDK {

// The numbers are written out and start at 1, so reordering the names does not change a value and
// 0 is none of the four corners.
enum class NativeLogoLocation {
    NativeLogoTopLeft = 1,
    NativeLogoTopRight = 2,
    NativeLogoBottomLeft = 3,
    NativeLogoBottomRight = 4
};

// GetNativeAdData fills this by position, so the order of the members matters: the block id comes
// first and the action text last.
struct NativeAdDataInfo {
    std::string blockid, adName, title, iconLocalURL;
    // Local paths of the main pictures.
    std::vector<std::string> mainfigureLocalImgUrls;
    std::string descriptionText;
    // 0 until filled; the placeholder record uses 5.
    int32_t rating = 0;
    std::string actionLanguageText;
};
// Passed along with a show report, whose answer does not depend on it.
struct NativeAdDetailsInfo {
    bool isGame = false;
};
struct NativeAdExtraOptionInfo {
    NativeLogoLocation logoLocation = NativeLogoLocation::NativeLogoTopLeft;
};

// Each text equals its own name. The wrapper does not compare against them: SetCallback hands the
// first field of a message to the listener unchanged, and the comparison is left to the listener.
struct AggregationVideoAdkCallback {
    static constexpr const char* PlayVideoAdError = "PlayVideoAdError";
    static constexpr const char* AggregationVideoAdCanSendReward = "AggregationVideoAdCanSendReward";
    static constexpr const char* AggregationVideoAdCannotSendReward = "AggregationVideoAdCannotSendReward";
};
// Texts for the state argument of the interstitial listener, again passed through without a check.
struct AggregationInterstitialAdCallback {
    static constexpr const char* AggregationInterstitialPresentScreen =
        "AggregationInterstitialPresentScreen";
    static constexpr const char* AggregationInterstitialDismissScreen =
        "AggregationInterstitialDismissScreen";
};
// Levels are strings because SetLogLevel takes a string. This set has no LOG_INFO, unlike the
// interstitial one below.
struct AggregationBannerAdLogLevel {
    static constexpr const char* LOG_DEBUG = "LOG_DEBUG";
    static constexpr const char* LOG_ERROR = "LOG_ERROR";
};
struct AggregationInterstitialAdLogLevel {
    static constexpr const char* LOG_INFO = "LOG_INFO";
    static constexpr const char* LOG_DEBUG = "LOG_DEBUG";
    static constexpr const char* LOG_ERROR = "LOG_ERROR";
};

using Listener2 = std::function<void(const std::string&, const std::string&)>;
using Listener3 = std::function<void(const std::string&, const std::string&, const std::string&)>;
using Listener1 = std::function<void(const std::string&)>;

// Each wrapper is the script of one kept object with a fixed name, made on first use.
template <typename Self>
class AggregationReceiver : public eng::Script {
  public:
    // The receiver object; made when there is none.
    static Self& Instance();
    // Asks without creating, whereas a call to Instance() would make the receiver.
    static bool HasInstance() { return instance_.get() != nullptr; }
    // Affects this wrapper's reference only and leaves its listeners set.
    static void ResetForTests() { instance_.reset(); }

  private:
    // A static member of a template, so every Self has its own. It is read through get(), where
    // null means that a receiver has to be made.
    static inline eng::Ref<Self> instance_;
};

// Self is still incomplete while it derives from this base, but the body is compiled only where it
// is used, when kReceiverName is known. Every wrapper therefore has to declare that constant.
template <typename Self>
Self& AggregationReceiver<Self>::Instance() {
    // Later calls end here, so one receiver serves all requests as long as the reference holds.
    if (Self* self = instance_.get()) return *self;
    eng::World& world = eng::World::current();
    // The node's name is the address for incoming messages, so it comes from the wrapper's
    // constant and not from the caller.
    eng::Node& node = world.create(Self::kReceiverName);
    // Without this the receiver would belong to the scene in which the first request happened to
    // be made, and messages arriving after a scene change would find no object.
    world.keepAcrossScenes(node);
    Self& self = node.add<Self>();
    instance_ = eng::Ref<Self>(self);
    return self;
}

// Its operations all pass through Instance(), the listener setters included, so any first use
// leaves a receiver ready for messages.
class AggregationBannerAd : public AggregationReceiver<AggregationBannerAd> {
    // Maps message names to member functions. The strings are the contract with the sender:
    // renaming a method is harmless as long as its string stays. A new callback can be reached by
    // message only once it is listed here.
    ENG_MESSAGES(AggregationBannerAd,
                 M("SetBannerAdLoadSuccessCallback", &AggregationBannerAd::SetBannerAdLoadSuccessCallback),
                 M("SetBannerAdLoadFailCallback", &AggregationBannerAd::SetBannerAdLoadFailCallback),
                 M("SetBannerAdDidPresentCallback", &AggregationBannerAd::SetBannerAdDidPresentCallback),
                 M("SetBannerAdDidClickedCallback", &AggregationBannerAd::SetBannerAdDidClickedCallback),
                 M("SetBannerAdDidDismissCallback", &AggregationBannerAd::SetBannerAdDidDismissCallback))
  public:
    static constexpr const char* kReceiverName = "AggregationBannerAd";

    static void InitSDK(const std::string& appkey, const std::vector<std::string>& blockids);
    static void LoadAndShow(const std::string& blockid);
    static void ValidateIntergration();
    static void SetLogLevel(const std::string& logLevel);
    static std::string GetCurrentSDKVersion();
    // Every banner operation makes the receiver.
    static void SetDebug(bool) { (void)Instance(); }
    static void SetDefaultLogPrint(bool) { (void)Instance(); }
    static void SetWriteLogFile(bool) { (void)Instance(); }
    // The comma operator makes the receiver first and then stores the listener, so an event that
    // has a listener also has an object to arrive at. Each event holds one listener, and a second
    // call replaces the first.
    static void SetBannerAdLoadSuccessListener(Listener2 l) {
        (void)Instance(), BannerAdLoadSuccessListener = std::move(l);
    }
    // Takes three arguments, to match raise3 in the callback.
    static void SetBannerAdLoadFailListener(Listener3 l) {
        (void)Instance(), BannerAdLoadFailListener = std::move(l);
    }
    static void SetBannerAdDidPresentListener(Listener2 l) {
        (void)Instance(), BannerAdDidPresentListener = std::move(l);
    }
    static void SetBannerAdDidClickedListener(Listener2 l) {
        (void)Instance(), BannerAdDidClickedListener = std::move(l);
    }
    static void SetBannerAdDidDismissListener(Listener2 l) {
        (void)Instance(), BannerAdDidDismissListener = std::move(l);
    }

    // Callbacks: fields separated by "<&&>".
    void SetBannerAdLoadSuccessCallback(std::string message);
    // The message must hold three fields; the other four banner callbacks are content with two.
    void SetBannerAdLoadFailCallback(std::string message);
    void SetBannerAdDidPresentCallback(std::string message);
    void SetBannerAdDidClickedCallback(std::string message);
    void SetBannerAdDidDismissCallback(std::string message);

    // Inline statics, so this header is also their definition and all code that includes it shares
    // the same listeners.
    static inline Listener2 BannerAdLoadSuccessListener;
    static inline Listener3 BannerAdLoadFailListener;
    static inline Listener2 BannerAdDidPresentListener, BannerAdDidClickedListener,
        BannerAdDidDismissListener;
};

// Makes its receiver less often than the banner: ValidateIntergration, SetLogLevel,
// SetGameVersion, IsAvailable and SetInterstitialListener do, while InitSDK and the functions with
// empty bodies do not. A host that expects messages has to call one of the former, or Instance(),
// first.
class AggregationInterstitialAd : public AggregationReceiver<AggregationInterstitialAd> {
    // SetInterstitialStateAndBlockid is not listed, so by message it is reached only through
    // SetCallback.
    ENG_MESSAGES(AggregationInterstitialAd, M("SetCallback", &AggregationInterstitialAd::SetCallback),
                 M("SetLoadFailCallback", &AggregationInterstitialAd::SetLoadFailCallback),
                 M("SetShowFailCallback", &AggregationInterstitialAd::SetShowFailCallback),
                 M("SetDidPresentCallback", &AggregationInterstitialAd::SetDidPresentCallback),
                 M("SetDidDismissCallback", &AggregationInterstitialAd::SetDidDismissCallback))
  public:
    static constexpr const char* kReceiverName = "AggregationInterstitialAd";

    static void InitSDK(const std::string& appkey);
    static void ValidateIntergration();
    static void SetLogLevel(const std::string& logLevel);
    static void SetGameVersion(const std::string& gameVersion);
    static bool IsAvailable(const std::string& blockid);
    static void ShowCache(const std::string&) {}
    // The listeners given here are neither stored nor called; the static members below keep what
    // they held.
    static void ShowCache(const std::string&, Listener2, Listener2, Listener3) {}
    static void Preload(const std::string&) {}
    static void Preload(const std::string&, Listener3) {}
    static void SetDebug(bool) {}
    static void SetDefaultLogPrint(bool) {}
    static void SetWriteLogFile(bool) {}
    static void SetInterstitialListener(Listener2 listener);

    void SetCallback(std::string message);  // "state,blockid"
    void SetLoadFailCallback(std::string message);
    void SetShowFailCallback(std::string message);
    void SetDidPresentCallback(std::string message);
    void SetDidDismissCallback(std::string message);
    void SetInterstitialStateAndBlockid(const std::string& state, const std::string& blockid);

    // (state, blockid)
    static inline Listener2 AdInterstitialListener;
    // Both failures carry three fields, cut at "<&&>", and a message with fewer is dropped.
    static inline Listener3 InterstitialAdLoadFailListener, InterstitialAdShowFailListener;
    static inline Listener2 InterstitialAdDidPresentListener, InterstitialAdDidDismissListener;
};

// Has no message table and no listeners: requests go out and are answered at once by their return
// value. All of them make the receiver.
class AggregationNativeAd : public AggregationReceiver<AggregationNativeAd> {
  public:
    static constexpr const char* kReceiverName = "AggregationNativeAd";

    static void InitSDK(const std::string& appkey, const std::vector<std::string>& blockids);
    static void SetDebug(bool);
    static void SetDefaultLogPrint(bool);
    static void SetWriteLogFile(bool);
    static void SetOptionInfo(const NativeAdExtraOptionInfo& optionInfo);
    static void SetIsCanClick(const std::string& blockid, bool isCanClick);
    static void ReportNativeAdClick(const std::string& blockid);
    static void ValidateIntergration();
    static void SetLogLevel(const std::string& logLevel);
    static std::string GetCurrentSDKVersion();
    // A placeholder record for any block id.
    static NativeAdDataInfo GetNativeAdData(const std::string& blockid);
    // Answers false for every block id, as ReportNativeAdShow does.
    static bool ReportNativeAdClose(const std::string& blockid);
    static bool ReportNativeAdShow(const std::string& blockid, const eng::Vec2& location,
                                   const NativeAdDetailsInfo& detailsInfo);
};

// Two kinds of message come in: a pair cut at the comma, and an error text passed on whole.
class AggregationVideoAd : public AggregationReceiver<AggregationVideoAd> {
    ENG_MESSAGES(AggregationVideoAd, M("SetCallback", &AggregationVideoAd::SetCallback),
                 M("SetErrorMsgCallback", &AggregationVideoAd::SetErrorMsgCallback))
  public:
    static constexpr const char* kReceiverName = "AggregationVideoAd";

    static void InitSDK(const std::string& appkey, const std::vector<std::string>& blockids);
    // Returns nothing and calls no listener; an outcome becomes known only when a message reaches
    // SetCallback or SetErrorMsgCallback.
    static void Show(const std::string& blockid);
    static void ValidateIntergration();
    static bool IsAvailable(const std::string& blockid);
    static void SetDebug(bool isDebug);
    static void SetWriteLogFile(bool isWriteLogFile);
    // The one video operation that makes no receiver.
    static void SetDefaultLogPrint(bool) {}
    // Set this before a message can arrive: a pair that comes in while the listener is empty is
    // dropped and not kept for later.
    static void SetVideoAdListener(Listener2 l) { (void)Instance(), VideoAdListener = std::move(l); }
    static void SetVideoAdErrorMsgListener(Listener1 l) {
        (void)Instance(), VideoAdErrorMsgListener = std::move(l);
    }

    void SetCallback(std::string message);  // "msg,blockid"
    void SetErrorMsgCallback(std::string message);
    // The second half of SetCallback, public so that a pair already cut can be delivered directly.
    void SetCallbackForBlockid(const std::string& msg, const std::string& blockid);

    // (msg, blockid)
    static inline Listener2 VideoAdListener;
    static inline Listener1 VideoAdErrorMsgListener;
};

// Forgets every receiver and listener.
void ResetForTests();

}  // namespace AggregationAdsSDK

namespace Ads {

// Names for the template argument; GetSizeForTemplate gives a zero size for each of them.
struct CrossPromoteAdBannerTemplate {
    static constexpr const char* Template1 = "TEMPLATE1";
    static constexpr const char* Template2 = "TEMPLATE2";
    static constexpr const char* Template3 = "TEMPLATE3";
    static constexpr const char* Template4 = "TEMPLATE4";
};

// Nine places numbered row by row from the top left: row times 3 plus column plus 1, both counted
// from 0, so the bottom centre is 2 * 3 + 1 + 1 = 8. They are plain ints and need no cast where an
// int is expected.
struct TemplateAdPosition {
    static constexpr int TOP_LEFT = 1, TOP_CENTER = 2, TOP_RIGHT = 3, MIDDLE_LEFT = 4, MIDDLE_CENTER = 5,
                         MIDDLE_RIGHT = 6, BOTTOM_LEFT = 7, BOTTOM_CENTER = 8, BOTTOM_RIGHT = 9;
};

// Filled by position in GetCustomAdData. The block id is the last member here, while in
// NativeAdDataInfo it is the first.
struct CustomAdDataInfo {
    std::string title, iconURL, iconLocalURL, descriptionText, blockid;
};

using ExtraInfo = std::map<std::string, std::string>;

// Apart from InitReceiver, the functions declared here leave the receiver alone, so it exists only
// after InitReceiver or Instance() has been called.
class CrossPromoteAd : public AggregationAdsSDK::AggregationReceiver<CrossPromoteAd> {
  public:
    static constexpr const char* kReceiverName = "CrossPromoteAd";
    static void InitReceiver() { (void)Instance(); }
    static void SetTestEnvironment() {}
    static void InitSDK(const std::string&) {}
    static void PreloadCustomWindowAd(const std::string&, const std::string&) {}
    static void SetDefaultLogPrint(bool) {}
    static void PresentWindowAd() {}
    static void LoadCustomBannerAdData(const std::string&) {}
    static void ReportCustomAdClick(const std::string&) {}
    static void ReportCustomAdClose(const std::string&, bool) {}
    static void ReportCustomAdShow(const std::string&) {}
    // The overloads differ in how the place is given: two vectors here, a single int in the next
    // one.
    static void ShowCustomAd(const std::string&, const std::string&, const eng::Vec2&, const eng::Vec2&,
                             const ExtraInfo&) {}
    static void ShowCustomAd(const std::string&, const std::string&, int, const ExtraInfo&) {}
    // A constant that does not depend on an earlier PreloadCustomWindowAd; the same holds for
    // IsCustomAdReady.
    static bool IsWindowAdReady() { return true; }
    static bool IsCustomAdReady(const std::string&) { return true; }
    // Returns the id it was asked for, unlike GetNativeAdData, so a caller can match the record to
    // its request.
    static CustomAdDataInfo GetCustomAdData(const std::string& blockid) {
        return {"demo title", "", "", "demo desc", blockid};
    }
    static eng::Vec2 GetSizeForTemplate(const std::string&) { return {0, 0}; }
};

class AdTrackInvoker : public AggregationAdsSDK::AggregationReceiver<AdTrackInvoker> {
  public:
    // Differs from the class name, unlike the other wrappers: messages have to be addressed to
    // "AdTrackManager".
    static constexpr const char* kReceiverName = "AdTrackManager";
    // The reports below have empty bodies and make no receiver, so this call is what puts the
    // object in the world.
    static void InitReceiver() { (void)Instance(); }
    static void ReportOpenTrack(const std::string&) {}
    static void ReportLoginTrack(const std::string&) {}
};

}  // namespace Ads
