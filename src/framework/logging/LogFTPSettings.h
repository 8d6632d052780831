#pragma once
// Upload settings of the log. The account password is a setting: it starts from the build's secrets
// file ("logFtpPassword" in build/keys.json) and a settings document may replace it. It is never
// written to any log.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/serialization/SerialClass.h"

namespace NORVAK::Components::Logging {

class LogFTPSettings {
  public:
    LogFTPSettings();

    bool StoreLogsWithFtp = true;  // not in final builds
    std::string StoreLogsFtpUri;   // debug setting; placeholders {0} and {1}
    int32_t FtpBuffers = 3;        // buffers the upload may fall behind before data is discarded
    std::string Username;          // debug setting
    std::string Password;          // debug setting
};

}  // namespace NORVAK::Components::Logging

template <>
struct NORVAK::Components::Json::SerialClass<NORVAK::Components::Logging::LogFTPSettings> {
    using T = NORVAK::Components::Logging::LogFTPSettings;
    static constexpr std::string_view kFullName = "NORVAK.Components.Logging.LogFTPSettings";
    static constexpr std::string_view kName = "LogFTPSettings";
    template <class B>
    static void Describe(B& b) {
        b.field("StoreLogsWithFtp", &T::StoreLogsWithFtp)
            .field("StoreLogsFtpUri", &T::StoreLogsFtpUri, {.debugSetting = true})
            .field("FtpBuffers", &T::FtpBuffers)
            .field("Username", &T::Username, {.debugSetting = true})
            .field("Password", &T::Password, {.debugSetting = true});
    }
};
