/*
 * Builds HTTP requests that carry headers describing the application and the device.
 * InitAutomatically gathers the values from the device and passes them to InitWithClientInfo,
 * which checks them and keeps the finished header list in one static optional. CreateRequest adds
 * that list to a request from HTTPFactory, so initialization has to come first. The list has no
 * lock of its own, so it must be in place before other threads create requests.
 */
#include "online/transport/TovrikWebClient.h"

#include <cmath>
#include <cstdio>

#include "data/device/DeviceUtility.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Device.h"
#include "framework/text/CDateTime.h"
#include "framework/text/TimeUtility.h"
#include "online/transport/HTTPFactory.h"

namespace Tovrik::HTTP {

using Plugins::DeviceUtility::DeviceUtility;

void TovrikWebClient::Log(const std::string& msg) {
    eng::Log::info("[TovrikWebClient] " + msg);
}
void TovrikWebClient::LogError(const std::string& msg) {
    eng::Log::error("[TovrikWebClient] " + msg);
}

// Splits the locale at its dashes and normalizes case: "en-gb" gives "en" and "GB", while "DE"
// alone gives "de" and the fallback "US". Neither result is ever empty, which matters because
// InitWithClientInfo refuses empty texts.
void TovrikWebClient::GetLanguageAndCountry(const std::string& locale, std::string& language,
                                            std::string& country) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dash = locale.find('-', start);
        // Without a further dash the count is huge and substr stops at the end of the text. One
        // part is therefore stored even for an empty locale, which keeps parts[0] valid below.
        parts.push_back(locale.substr(start, dash - start));
        if (dash == std::string::npos) break;
        start = dash + 1;
    }
    language = parts[0];
    // The cast to unsigned char is required: tolower and toupper are undefined for negative char
    // values, which non-ASCII bytes can be.
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (language.empty()) language = "en";
    country = parts.size() > 1 ? parts[1] : "";
    for (char& c : country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (country.empty()) country = "US";
}

void TovrikWebClient::GetLanguageAndCountry(std::string& language, std::string& country) {
    GetLanguageAndCountry(DeviceUtility::GetLocale(), language, country);
}

std::string TovrikWebClient::GetOSIdentifier() {
    switch (eng::Application::platform()) {
        case eng::PlatformKind::Android:
            return "android";
        case eng::PlatformKind::IPhone:
            return "ios";
        case eng::PlatformKind::Desktop:
            break;
    }
    return "other";
}

// Truncation gives the whole hours and the remaining fraction gives the minutes: 5.75 splits into
// 5 and 0.75 * 60 = 45, so the text is "+05:45".
std::string TovrikWebClient::FormatTimeZone(double hours) {
    const int h = static_cast<int>(std::trunc(hours));
    int m = static_cast<int>(std::lround(std::fabs(hours - h) * 60));
    int absH = std::abs(h);
    if (m == 60) {  // 5.999 hours rounds to a whole hour
        m = 0;
        ++absH;
    }
    // The sign is the whole hours' (the servers read it so): an offset between -1 and 0 gives '+'.
    char buf[16];
    // The sign is printed separately, so the hours must be passed as their absolute value;
    // otherwise a negative offset would show two signs.
    std::snprintf(buf, sizeof buf, "%c%02d:%02d", h < 0 ? '-' : '+', absH, m);
    return buf;
}

void TovrikWebClient::InitAutomatically(const std::string& appId) {
    std::string language, country;
    GetLanguageAndCountry(language, country);
    const auto offset = Common::TimeUtility::GetCurrentTimeZoneUTCOffset(Tovrik::CDateTime::UtcNow());
    // Dividing as doubles keeps the part of an hour: an offset of five and a half hours becomes
    // 5.5, where integer division would give 5.
    const double zone =
        static_cast<double>(offset.ticks) / static_cast<double>(Tovrik::TimeSpan::TicksPerHour);
    std::string version = DeviceUtility::GetBundleVersion();
    // An empty version would make InitWithClientInfo refuse the whole set, so a placeholder stands
    // in for it.
    if (version.empty()) version = "0.0";
    InitWithClientInfo(appId, version, GetPlatformIdentifier(), eng::Device::model(), GetOSIdentifier(),
                       DeviceUtility::GetOSVersion(), language, country, zone);
}

void TovrikWebClient::InitWithClientInfo(const std::string& appId, const std::string& appVersion,
                                         const std::string& platformId, const std::string& deviceModel,
                                         const std::string& osId, const std::string& osVersion,
                                         const std::string& deviceLanguage, const std::string& deviceCountry,
                                         double deviceTimeZone) {
    // All checks run before the assignment below, so a refusal cannot leave a half-updated list.
    for (const std::string* s : {&appId, &appVersion, &platformId, &deviceModel, &osId, &osVersion,
                                 &deviceLanguage, &deviceCountry}) {
        if (s->empty()) {
            LogError("Initialize: Invalid initialization parameters");
            return;
        }
    }
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused too.
    if (!(deviceTimeZone >= -12 && deviceTimeZone <= 14)) {
        LogError("Initialize: Invalid initialization parameters");
        return;
    }
    _clientInfoHeaders = std::vector<std::pair<std::string, std::string>>{
        {"Tovrik-App-Identifier", appId},
        {"Tovrik-App-Version", appVersion},
        {"Tovrik-Build-Identifier", platformId},
        {"Tovrik-Device-Model", deviceModel},
        {"Tovrik-Os-Identifier", osId},
        {"Tovrik-Os-Version", osVersion},
        {"Tovrik-Device-Language", deviceLanguage},
        {"Tovrik-Device-Country", deviceCountry},
        {"Tovrik-Device-Time-Zone", FormatTimeZone(deviceTimeZone)},
    };
}

std::shared_ptr<IRequest> TovrikWebClient::CreateRequest(const std::string& method,
                                                         std::string_view address) {
    auto r = HTTPFactory::CreateRequest(method, address);
    r->headers().Set("Connection", "close");
    // The request is returned even without client information, so callers get a usable pointer and
    // the log is the only sign of the omission.
    if (!_clientInfoHeaders) {
        LogError("Client info not set. Call SetClientInfo before making requests.");
        return r;
    }
    r->headers().AddAll(*_clientInfoHeaders);
    return r;
}

}  // namespace Tovrik::HTTP
