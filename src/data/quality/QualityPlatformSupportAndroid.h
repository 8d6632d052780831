#pragma once
// Android: each feature needs a device category; the categories are sampled once from the device's
// performance level.
#include <map>

#include "data/quality/IQualityPlatformSupport.h"

namespace NORVAK::Common::Visuals {

class QualityPlatformSupportAndroid : public IQualityPlatformSupport {
  public:
    enum class AndroidQualityCategory { HighPerformanceDevice = 0 };

    QualityPlatformSupportAndroid();
    void Initialize() override;
    bool IsSupported(QualityFeature feature) override;

  private:
    std::map<QualityFeature, AndroidQualityCategory> _qualityFeatureCategory;
    std::map<AndroidQualityCategory, bool> _qualityCategorySupport;
};

}  // namespace NORVAK::Common::Visuals
