#pragma once
// Puts its object back to the position and rotation it had at its start step whenever it is
// disabled, so moved or animated segments come back clean when reused. A disable before the start step
// resets nothing.
#include <array>
#include <memory>

#include "engine/core/Script.h"
#include "framework/components/ValueResetters.h"

namespace Tovrik {

class ResetValuesOnDisable : public eng::Script {
  public:
    ResetValuesOnDisable() = default;
    ResetValuesOnDisable(const ResetValuesOnDisable& o)
        : Script(o), _positionSpaceType(o._positionSpaceType), _rotationSpaceType(o._rotationSpaceType) {}

    SpaceType _positionSpaceType = SpaceType::World;  // scene-configured
    SpaceType _rotationSpaceType = SpaceType::World;

    void start() override;
    void onDisable() override;

  private:
    // position first, then rotation; empty until the start step
    std::array<std::unique_ptr<IValueResetter<eng::Xform&>>, 2> _valueResetters;
};

}  // namespace Tovrik
