#pragma once
// The client-information front of the in-house HTTP client: requests that identify the application
// and the device by nine headers, sent after "Connection: close". Static state; set once at start-up.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "online/transport/IRequest.h"

namespace Tovrik::HTTP {

class TovrikWebClient {
  public:
    // No operation reads it; kept for callers that set it.
    static inline bool disableCache = false;

    // Gathers the device's values and calls InitWithClientInfo.
    static void InitAutomatically(const std::string& appId);
    // Refused (one logged error, earlier values kept) unless every text is non-empty and the time zone
    // lies in [-12, 14] hours.
    static void InitWithClientInfo(const std::string& appId, const std::string& appVersion,
                                   const std::string& platformId, const std::string& deviceModel,
                                   const std::string& osId, const std::string& osVersion,
                                   const std::string& deviceLanguage, const std::string& deviceCountry,
                                   double deviceTimeZone);
    static std::shared_ptr<IRequest> CreateRequest(const std::string& method, std::string_view address);
    static std::shared_ptr<IRequest> CreateGet(std::string_view a) { return CreateRequest("GET", a); }
    static std::shared_ptr<IRequest> CreatePost(std::string_view a) { return CreateRequest("POST", a); }
    static std::shared_ptr<IRequest> CreatePut(std::string_view a) { return CreateRequest("PUT", a); }
    static std::shared_ptr<IRequest> CreateDelete(std::string_view a) { return CreateRequest("DELETE", a); }

    static void GetLanguageAndCountry(std::string& language, std::string& country);
    static void GetLanguageAndCountry(const std::string& locale, std::string& language, std::string& country);
    static std::string GetOSIdentifier();
    static std::string GetPlatformIdentifier() { return GetOSIdentifier(); }
    static bool isKindleDevice() { return false; }
    // "+08:00", "-03:30": the sign is that of the whole hours, so -0.5 gives "+00:30".
    static std::string FormatTimeZone(double hours);

    static const std::optional<std::vector<std::pair<std::string, std::string>>>& clientInfoHeaders() {
        return _clientInfoHeaders;
    }
    static void ResetForTesting() { _clientInfoHeaders.reset(); }

    static void Log(const std::string& msg);
    static void LogError(const std::string& msg);

  private:
    static inline std::optional<std::vector<std::pair<std::string, std::string>>> _clientInfoHeaders;
};

}  // namespace Tovrik::HTTP
