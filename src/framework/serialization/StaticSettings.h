#pragma once
// The root of the framework's static settings. The first Get() creates the component manager and
// run-time settings with their defaults and loads the settings documents; the log settings are
// created by that load.
#include <memory>
#include <string_view>

#include "framework/logging/LogSettings.h"
#include "framework/serialization/ComponentManagerSettings.h"
#include "framework/serialization/RuntimeSettings.h"
#include "framework/serialization/SerialClass.h"

namespace NORVAK::Components::Settings {

struct StaticSettingsFields {
    // section file "ComponentManager", debug setting
    std::unique_ptr<Manager::ComponentManagerSettings> ComponentManager;
    std::unique_ptr<Logging::LogSettings> Log;  // section file "LogSettings"
    std::unique_ptr<RuntimeSettings> Runtime;
    bool active = false;
};

class StaticSettings {
  public:
    // Loads on first use.
    static StaticSettingsFields& Get();
    // The tree as it stands, without loading (the settings engine reads into it).
    static StaticSettingsFields& Fields();
    // Back to the state before the first use: defaults again, nothing loaded.
    static void Reset();
};

}  // namespace NORVAK::Components::Settings

template <>
struct NORVAK::Components::Json::SerialClass<NORVAK::Components::Settings::StaticSettingsFields> {
    using T = NORVAK::Components::Settings::StaticSettingsFields;
    static constexpr std::string_view kFullName = "NORVAK.Components.Settings.StaticSettings";
    static constexpr std::string_view kName = "StaticSettings";
    template <class B>
    static void Describe(B& b) {
        b.field("ComponentManager", &T::ComponentManager,
                {.debugSetting = true, .settingFile = "ComponentManager"})
            .field("Log", &T::Log, {.settingFile = "LogSettings"})
            .field("Runtime", &T::Runtime)
            .field("active", &T::active);
    }
};
