#pragma once
// Settings of one log category, filled by the settings engine from the "Categories" section.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/serialization/SerialClass.h"

namespace NORVAK::Components::Logging {

struct LogCategorySettings {
    std::string categoryText;       // hidden in the editor
    std::string categoryClassName;  // hidden in the editor
    bool pauseOnError = false;
    bool pauseOnWarning = false;
    int32_t logLevel = 0;
    int32_t hideStackLevel = 0;
};

}  // namespace NORVAK::Components::Logging

template <>
struct NORVAK::Components::Json::SerialClass<NORVAK::Components::Logging::LogCategorySettings> {
    using T = NORVAK::Components::Logging::LogCategorySettings;
    static constexpr std::string_view kFullName = "NORVAK.Components.Logging.LogCategorySettings";
    static constexpr std::string_view kName = "LogCategorySettings";
    template <class B>
    static void Describe(B& b) {
        b.field("categoryText", &T::categoryText)
            .field("categoryClassName", &T::categoryClassName)
            .field("pauseOnError", &T::pauseOnError)
            .field("pauseOnWarning", &T::pauseOnWarning)
            .field("logLevel", &T::logLevel)
            .field("hideStackLevel", &T::hideStackLevel);
    }
};
