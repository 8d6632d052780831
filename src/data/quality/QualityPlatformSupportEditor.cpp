/*
 * Gives the same answer for every feature and asks DeviceInfo on each call, so Initialize() has
 * nothing to prepare.
 */
#include "data/quality/QualityPlatformSupportEditor.h"

#include "data/device/DeviceInfo.h"

namespace NORVAK::Common::Visuals {

bool QualityPlatformSupportEditor::IsSupported(QualityFeature /*feature*/) {
    return DeviceInfo::Instance().IsDeviceCapablePerformance(DeviceInfo::PerformanceLevel::High);
}

}  // namespace NORVAK::Common::Visuals
