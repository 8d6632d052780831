#pragma once
// What the device services, the settings and analytics ask of the publisher's platform SDK. The SDK
// bridge above installs its answers (online/platform/CorvalaAnswers.cpp); until it does, every answer
// is the one the bridge gives off the phone, so code below the bridge never names it.
#include <functional>
#include <string>

struct PublisherSdk {
    // The distribution editions the settings tell apart. CM also holds for a China Unicom build.
    enum class Edition { JL, CM, CU, GOOGLE, Free, OP, VV, WC };

    std::function<bool(Edition)> isEdition = [](Edition) { return false; };
    // Server mode: 1 live, 0 test, -1 beta, 2 and 3 further.
    std::function<int()> testServer = [] { return 1; };
    std::function<bool()> serverReachable = [] { return true; };
    // SIM operator: 0 unknown, 1 China Mobile, 2 China Unicom, 3 China Telecom.
    std::function<int()> simCardType = [] { return 0; };
    std::function<bool()> unicomRule = [] { return false; };
    // The distribution channel id and the publisher user id (empty until delivered).
    std::function<std::string()> channelId = [] { return std::string(); };
    std::function<std::string()> userId = [] { return std::string(); };
    // Whether the WeChat application is installed (asked without showing the SDK's tip).
    std::function<bool()> weChatInstalled = [] { return false; };
    std::function<bool()> notchedScreen = [] { return false; };

    static PublisherSdk& current() {
        static PublisherSdk sdk;
        return sdk;
    }
};
