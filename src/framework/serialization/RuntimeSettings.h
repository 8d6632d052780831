#pragma once
// Run-time settings of the client.
#include <string_view>

#include "framework/serialization/SerialClass.h"

namespace NORVAK::Components::Settings {

struct RuntimeSettings {
    bool IsFinalBuild = false;  // a release or release-candidate build
};

// An empty base for scene components that hold settings.
struct SettingsBehaviour {};

}  // namespace NORVAK::Components::Settings

template <>
struct NORVAK::Components::Json::SerialClass<NORVAK::Components::Settings::RuntimeSettings> {
    using T = NORVAK::Components::Settings::RuntimeSettings;
    static constexpr std::string_view kFullName = "NORVAK.Components.Settings.RuntimeSettings";
    static constexpr std::string_view kName = "RuntimeSettings";
    template <class B>
    static void Describe(B& b) {
        b.field("IsFinalBuild", &T::IsFinalBuild);
    }
};
