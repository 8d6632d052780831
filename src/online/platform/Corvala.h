#pragma once
// The publisher SDK facade: only what the persistence and settings code asks of it so far. The SDK
// bridge fills in the rest; off the phone platforms every answer is the neutral one.
#include <string>
#include <string_view>

class Corvala {
  public:
    // Distribution channel id, sent as the field "t"; the publisher user id, empty until delivered.
    static inline std::string ChannelId;
    static inline std::string _userid;
    // Package name of the WeChat application, for IsInstall.
    static constexpr std::string_view WEIXIN = "com.tencent.mm";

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

    // Whether an application package is installed; false where there is no SDK.
    static bool IsInstall(std::string_view packageName, bool showTips);

    enum class Channel { Other, CM, CU, JL };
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
};
