/*
 * Captures the transform through two resetters at start and replays them at each disable.
 */
#include "framework/components/ResetValuesOnDisable.h"

#include "engine/core/Node.h"

namespace Tovrik {

void ResetValuesOnDisable::start() {
    // Built at start, so each resetter takes the space type as it stands then.
    _valueResetters[0] = std::make_unique<PositionValueResetter>(_positionSpaceType);
    _valueResetters[1] = std::make_unique<RotationValueResetter>(_rotationSpaceType);
    for (auto& r : _valueResetters) r->Init(node().xform());
}

void ResetValuesOnDisable::onDisable() {
    for (auto& r : _valueResetters)
        if (r) r->ResetValues(node().xform());
}

}  // namespace Tovrik
