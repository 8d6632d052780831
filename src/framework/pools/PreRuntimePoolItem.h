#pragma once
// Sits on an object placed in a scene ahead of play and hands it, at its start step, to the spawn pool
// named `poolName` as an instance of that pool's template called `prefabName` (idle when
// `despawnOnStart`, moved under the pool's group unless `doNotReparent`). A pool name no pool is
// registered under is an error line on the debug log naming the object and the pool.
#include <string>

#include "engine/core/Script.h"

namespace NORVAK::Components::Utilities {

class PreRuntimePoolItem : public eng::Script {
  public:
    std::string poolName;
    std::string prefabName;
    bool despawnOnStart = false;
    bool doNotReparent = false;

    void start() override;
};

}  // namespace NORVAK::Components::Utilities
