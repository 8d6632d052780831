/*
 * Answers in two lookups: feature to category, then category to a stored yes or no. The
 * constructor fills the first map and Initialize() the second, so Initialize() has to run before
 * an answer can be true.
 */
#include "data/quality/QualityPlatformSupportAndroid.h"

#include "data/device/DeviceInfo.h"

namespace NORVAK::Common::Visuals {

QualityPlatformSupportAndroid::QualityPlatformSupportAndroid() {
    _qualityFeatureCategory[QualityFeature::EnvironmentFX] = AndroidQualityCategory::HighPerformanceDevice;
}

void QualityPlatformSupportAndroid::Initialize() {
    _qualityCategorySupport[AndroidQualityCategory::HighPerformanceDevice] =
        DeviceInfo::Instance().IsDeviceCapablePerformance(DeviceInfo::PerformanceLevel::High);
}

bool QualityPlatformSupportAndroid::IsSupported(QualityFeature feature) {
    auto category = _qualityFeatureCategory.find(feature);
    // A feature without a category is unsupported, so a new feature stays off on Android until the
    // constructor maps it.
    if (category == _qualityFeatureCategory.end()) return false;
    auto support = _qualityCategorySupport.find(category->second);
    return support != _qualityCategorySupport.end() && support->second;
}

}  // namespace NORVAK::Common::Visuals
