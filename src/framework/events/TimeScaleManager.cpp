/*
 * Passes the time scale straight through to eng::Time and keeps no copy of the current value.
 */
#include "framework/events/TimeScaleManager.h"

#include "engine/core/Time.h"
#include "framework/scene/HierarchyUtility.h"

namespace NORVAK::Common::Managers {

using NORVAK::Common::Utilities::HierarchyPathType;
using NORVAK::Common::Utilities::HierarchyUtility;

float TimeScaleManager::TimeScale() const {
    return eng::Time::timeScale();
}
void TimeScaleManager::TimeScale(float scale) {
    eng::Time::setTimeScale(scale);
}

void TimeScaleManager::Initialize() {
    // Uses the inherited node(), so the object must already be attached to one when this runs.
    HierarchyUtility::ReparentByHierarchyPathType(node(), HierarchyPathType::DynamicManagers, false);
}

}  // namespace NORVAK::Common::Managers
