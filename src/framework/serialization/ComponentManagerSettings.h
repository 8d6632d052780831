#pragma once
// Settings of the framework's component manager: where component archives are found. The patterns
// keep a placeholder for the repository's access token; the token itself is a setting of the build
// ("componentsToken" in build/keys.json), filled in by FormatWithToken and never logged.
#include <string>
#include <string_view>
#include <vector>

#include "framework/serialization/SerialClass.h"

namespace NORVAK::Components::Manager {

class ComponentManagerSettings {
  public:
    ComponentManagerSettings();

    // The pattern with {0}, {1}, ... replaced by the arguments in order.
    static std::string Format(std::string_view pattern, const std::vector<std::string>& args);
    // The repository's access token, from the build's secrets file.
    static const std::string& AccessToken();

    const std::vector<std::string>& ComponentZipPath() const { return _componentZipPath; }
    const std::vector<std::string>& GitlabGetTagsURIFormat() const { return _gitlabGetTagsURIFormat; }
    const std::vector<std::string>& GitlabDownloadURIFormat() const { return _gitlabDownloadURIFormat; }

    std::vector<std::string> _componentZipPath;         // placeholder 0: the component name
    std::vector<std::string> _gitlabGetTagsURIFormat;   // placeholder 0: the access token
    std::vector<std::string> _gitlabDownloadURIFormat;  // placeholders 0 and 1: the ref; 2: the access token
};

}  // namespace NORVAK::Components::Manager

template <>
struct NORVAK::Components::Json::SerialClass<NORVAK::Components::Manager::ComponentManagerSettings> {
    using T = NORVAK::Components::Manager::ComponentManagerSettings;
    static constexpr std::string_view kFullName = "NORVAK.Components.Manager.ComponentManagerSettings";
    static constexpr std::string_view kName = "ComponentManagerSettings";
    template <class B>
    static void Describe(B& b) {
        constexpr FieldMarks kDebug{.isPublic = false, .serializeField = true, .debugSetting = true};
        b.field("_componentZipPath", &T::_componentZipPath, kDebug)
            .field("_gitlabGetTagsURIFormat", &T::_gitlabGetTagsURIFormat, kDebug)
            .field("_gitlabDownloadURIFormat", &T::_gitlabDownloadURIFormat, kDebug);
    }
};
