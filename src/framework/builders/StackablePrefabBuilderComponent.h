#pragma once
// Builds its stack once, at its start step: from its own world position straight down to the floor
// (the largest multiple of 90 not above its parent's world Y; its own Y without a parent).
#include "engine/core/Script.h"
#include "framework/builders/StackablePrefabData.h"

namespace NORVAK::Common::Components {

class StackablePrefabBuilderComponent : public eng::Script {
  public:
    Data::StackablePrefabData _stackablePrefabData;  // scene-configured

    // Throws SwitchDefaultException (logged by the engine) for a direction other than YDownToFloor.
    void start() override;
};

}  // namespace NORVAK::Common::Components
