/*
 * Looks up a feature's category and then that category's stored answer, sampling the device on the
 * first Initialize() or the first question, whichever comes first.
 */
#include "data/quality/QualityPlatformSupportIOS.h"

#include "data/device/DeviceInfo.h"

namespace NORVAK::Common::Visuals {

QualityPlatformSupportIOS::QualityPlatformSupportIOS() {
    _qualityFeatureCategory[QualityFeature::EnvironmentFX] = IPhoneQualityCategory::HighPerformanceDevice;
}

void QualityPlatformSupportIOS::Initialize() {
    // IsSupported() calls this every time, so the flag keeps the performance level from being
    // sampled again.
    if (_isInitialized) return;
    _isInitialized = true;
    _qualityCategorySupport[IPhoneQualityCategory::HighPerformanceDevice] =
        DeviceInfo::Instance().IsDeviceCapablePerformance(DeviceInfo::PerformanceLevel::High);
}

bool QualityPlatformSupportIOS::IsSupported(QualityFeature feature) {
    Initialize();
    // find() is used instead of operator[], which would insert an entry for an unknown feature and
    // give it the first category, HighPerformanceDevice.
    auto category = _qualityFeatureCategory.find(feature);
    if (category == _qualityFeatureCategory.end()) return false;
    auto support = _qualityCategorySupport.find(category->second);
    return support != _qualityCategorySupport.end() && support->second;
}

}  // namespace NORVAK::Common::Visuals
