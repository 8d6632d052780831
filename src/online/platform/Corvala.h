#pragma once
// The publisher SDK facade: only what the persistence and settings code asks of it so far. The SDK
// bridge fills in the rest; off the phone platforms every answer is the neutral one.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

class Corvala {
  public:
    // Distribution channel id, sent as the field "t"; the publisher user id, empty until delivered.
    static inline std::string ChannelId;
    static inline std::string _userid;
    // The platform's access token, sent by a few unsigned requests in an authorisation header.
    static inline std::string access_token;
    // Package name of the WeChat application, for IsInstall.
    static constexpr std::string_view WEIXIN = "com.tencent.mm";
    // Ad slot of the video mystery box.
    static constexpr std::string_view videoAd_07 = "videoAd_07";

    // Server mode reported by the SDK: 1 live (until the SDK answers), 0 test, -1 beta, 2 and 3 further.
    static int IsTestServer() { return isTestServer_; }
    // Second field of the server-and-login answer. Read, but never allowed to downgrade the live
    // server to plain HTTP.
    static bool commitUID() { return commitUID_; }
    // Takes the SDK's "GetServerAndLoginUID" reply: "<mode>,<commitUID>[,...]". Malformed fields keep
    // the previous values.
    static void SetServerAndLoginUID(std::string_view reply);

    static bool IsEnabled();
    static bool Version_JL() { return channel_ == Channel::JL; }
    static bool Version_CM() { return channel_ == Channel::CM || channel_ == Channel::CU; }
    static bool Version_CU() { return channel_ == Channel::CU; }
    static bool Version_GOOGLE() { return channel_ == Channel::GOOGLE; }
    static bool Version_Free() { return channel_ == Channel::Free; }
    static bool Version_OP() { return channel_ == Channel::OP; }
    static bool Version_VV() { return channel_ == Channel::VV; }
    static bool Version_WC() { return channel_ == Channel::WC; }
    // The SDK's "show_revival_dialog" value: 1 = a revive that lacks keys opens the revive popup.
    static inline int show_revival_dialog = 0;

    // The Java class of the SDK's static bridge methods.
    static constexpr const char* SDK_CLASS = "com.corvala.sdk.CorvalaBridge";
    // Whether the SDK reports a notched screen (Java "Heteromorphism"); false off the phone or when the
    // call fails (logged).
    static bool IsHeteromorphismScreen();
    // SIM operator: 0 unknown, 1 China Mobile, 2 China Unicom, 3 China Telecom.
    static int getSimCardType() { return simCardType_; }
    static void SetSimCardTypeForTests(int type) { simCardType_ = type; }
    // Whether the game server is reachable; true off the phone platforms.
    static inline bool serverReachable = true;
    static bool isServerReachable() { return serverReachable; }
    // The China Unicom rule flag of the server-and-login answer.
    static inline bool UnicomRule = false;
    // Raised every time the SDK delivers a new non-empty user id.
    static eng::Event<>& getUserIdHandler() {
        static eng::Event<> e;
        return e;
    }
    // Stores the id and raises getUserIdHandler (empty ids are ignored).
    static void SetUserId(const std::string& userId);

    // Takes the bridge up. Off the phone platforms it only logs.
    static void Init();
    static void ClipBoardSet(const std::string& text);
    // On the Google channel, asks for the prices of the in-app products once.
    static void GetGooglePrice();

    // Analytics reports. Enabled: the Java method of the same meaning with the values in order; a
    // failing call is logged with the method's prefix. Not enabled: the values go to the debug log.
    static void OnEvent_SimpleStr(const std::string& eventId, const std::string& key,
                                  const std::string& value, const std::string& info);
    static void OnEvent_SimpleInt(const std::string& eventId, const std::string& key, int32_t value);
    static void OnEvent_MoneyFlow(int32_t addOrReduce, int32_t afterMoney, int32_t iMoney, int32_t reason,
                                  int32_t iMoneyType, int32_t level, const std::string& productid,
                                  const std::string& place);
    static void OnEvent_ItemMoneyFlow(int32_t iGoodsType, int32_t iGoodsId, int32_t count, int32_t iMoney,
                                      int32_t reason, int32_t level, int32_t iMoneyType);
    static void OnEvent_RoundFlow(int32_t score, int32_t rank, int32_t time, int32_t goldNumber,
                                  const std::string& extStr);
    static void OnEvent_PlayerExpFlow(int32_t level);
    static void OnEvent_LoadingCompleted(int32_t value);

    // Engagement-campaign reports: the bridge has no engagement service, so these do nothing.
    static void ReportTapReasonCustomEvent(const std::string&, int) {}
    static void ReportTapReasonActionResult(int64_t, const std::string&, int) {}
    static void ReportTapReasonActionImpression(int64_t) {}
    static void ReportTapReasonActionDismiss(int64_t) {}
    static void ReportTapReasonActionClick(int64_t) {}

    // Whether an application package is installed; false where there is no SDK.
    static bool IsInstall(std::string_view packageName, bool showTips);

    enum class Channel { Other, CM, CU, JL, GOOGLE, Free, OP, VV, WC };
    static void SetChannelForTests(Channel channel) { channel_ = channel; }
    static void ResetForTests();

    // Run snapshot handed to the SDK at run start.
    static inline int amountOfKeys = 0;
    static inline int amountOfCoins = 0;
    static inline int hoverboardNum = 0;

  private:
    static inline int isTestServer_ = 1;
    static inline bool commitUID_ = false;
    static inline Channel channel_ = Channel::Other;
    static inline int simCardType_ = 0;
};

// The SDK's push channel: raised with the push content (a JSON text) when a push notice arrives.
class CorvalaSDKController {
  public:
    static eng::Event<const std::string&>& OnReceivePushContentEvent() {
        static eng::Event<const std::string&> e;
        return e;
    }
};
