#include "framework/serialization/ComponentManagerSettings.h"

#include "data/store/BuildKeys.h"
#include "framework/analytics/SDebug.h"

namespace NORVAK::Components::Manager {

ComponentManagerSettings::ComponentManagerSettings()
    : _componentZipPath{"Assets/Norvak/Components/{0}"},
      _gitlabGetTagsURIFormat{
          "https://source.norvak.local/api/v3/projects/norvak%2Fcomponents/repository/"
          "tags?private_token={0}"},
      _gitlabDownloadURIFormat{
          "https://source.norvak.local/norvak/components/repository/"
          "archive.tar?ref={0}-{1}&private_token={2}"} {}

std::string ComponentManagerSettings::Format(std::string_view pattern, const std::vector<std::string>& args) {
    switch (args.size()) {
        case 0:
            return SDebug::Format(pattern, {});
        case 1:
            return SDebug::Format(pattern, {args[0]});
        case 2:
            return SDebug::Format(pattern, {args[0], args[1]});
        default:
            return SDebug::Format(pattern, {args[0], args[1], args[2]});
    }
}

const std::string& ComponentManagerSettings::AccessToken() {
    return BuildKeys::Get(BuildKeys::kComponentsToken);
}

}  // namespace NORVAK::Components::Manager
