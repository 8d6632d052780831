#pragma once
// Settings of the framework's log, filled by the settings engine from the section "LogSettings".
// The upload settings stay absent until the settings engine creates them.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "framework/logging/LogCategorySettings.h"
#include "framework/logging/LogFTPSettings.h"
#include "framework/serialization/SerialClass.h"

namespace NORVAK::Components::Logging {

class LogSettings {
  public:
    LogSettings();

    float MemoryBudget = 0.1f;  // megabytes
    std::map<std::string, LogCategorySettings> Categories;
    std::string LogsPathWin;              // debug setting; placeholder {0}
    std::unique_ptr<LogFTPSettings> Ftp;  // debug setting
    eng::Event<> Changed;                 // nothing in this system raises it
};

}  // namespace NORVAK::Components::Logging

template <>
struct NORVAK::Components::Json::SerialClass<NORVAK::Components::Logging::LogSettings> {
    using T = NORVAK::Components::Logging::LogSettings;
    static constexpr std::string_view kFullName = "NORVAK.Components.Logging.LogSettings";
    static constexpr std::string_view kName = "LogSettings";
    template <class B>
    static void Describe(B& b) {
        b.field("MemoryBudget", &T::MemoryBudget)
            .field("Categories", &T::Categories)
            .field("LogsPathWin", &T::LogsPathWin, {.debugSetting = true})
            .field("Ftp", &T::Ftp, {.debugSetting = true});
    }
};
