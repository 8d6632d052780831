#pragma once
// The route manager's configuration asset, kept by the route manager's template. It has no settings
// yet and nothing reads it.
#include "engine/core/Script.h"

namespace NORVAK::Velmor::Routes {

class RouteManagerConfigurationSO : public eng::Script {
  public:
    static constexpr const char* PREFAB_ASSET_PATH =
        "Assets/Resources/Prefabs/Routes/RouteManagerConfigurationSO.asset";
    static constexpr const char* PREFAB_RESOURCE_PATH = "Prefabs/Routes/RouteManagerConfigurationSO";
};

}  // namespace NORVAK::Velmor::Routes
