#pragma once
// iPhone: as on Android, each feature needs a device category, sampled once from the device's
// performance level; the first question samples it when the manager has not.
#include <map>

#include "data/quality/IQualityPlatformSupport.h"

namespace NORVAK::Common::Visuals {

class QualityPlatformSupportIOS : public IQualityPlatformSupport {
  public:
    enum class IPhoneQualityCategory { HighPerformanceDevice = 0 };

    QualityPlatformSupportIOS();
    void Initialize() override;
    bool IsSupported(QualityFeature feature) override;

  private:
    std::map<QualityFeature, IPhoneQualityCategory> _qualityFeatureCategory;
    std::map<IPhoneQualityCategory, bool> _qualityCategorySupport;
    bool _isInitialized = false;
};

}  // namespace NORVAK::Common::Visuals
