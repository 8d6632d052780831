#pragma once
// The Alipay pay-code activity: once the publisher SDK reports a user id the server is asked for a
// list of pay codes ("/game/getPayCodeAct"), and one of them, chosen at random, goes to the phone's
// clipboard, at most the server's number of times a UTC day (preferences "ALI_PAY_CODE_TIME" and
// "ALI_PAY_CODE_COPY_NUM"). Only a code given as text or a number, printable and of bounded length,
// ever reaches the clipboard. The game shows nothing. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/settings/MyJsonData.h"
#include "engine/core/Event.h"
#include "online/social/client/GenericNetworkManager.h"

class AliPayCodeManager {
  public:
    static constexpr const char* URL = "/game/getPayCodeAct";
    static constexpr const char* kTimeKey = "ALI_PAY_CODE_TIME";
    static constexpr const char* kCopyNumKey = "ALI_PAY_CODE_COPY_NUM";
    // A pay code is a short token; texts of more characters are not codes.
    static constexpr std::size_t kMaxCodeLength = 64;

    static AliPayCodeManager& instance();

    // Subscribes UserIdHandler to the user-id event (a later call replaces the subscription).
    void Init();
    // Leaves the event and asks the server.
    void UserIdHandler();
    void OnRequestPayCode(const GenericNetworkManager::NetworkResult& result);
    // Copies one code when today's allowance permits.
    void TryCopyPayCode();

    // A code as it is copied: a text as it stands, any other value as its JSON text; none when it has
    // more than kMaxCodeLength characters.
    static std::optional<std::string> CodeText(const MyJsonData::Json& value);

    int32_t m_copyNum = 0;
    std::optional<std::vector<MyJsonData::Json>> m_payCodeList;

    static void ResetForTests();

  private:
    AliPayCodeManager() = default;
    eng::Connection userIdId_ = 0;
};
