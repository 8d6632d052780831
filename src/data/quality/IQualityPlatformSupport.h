#pragma once
#include "data/quality/QualityFeature.h"

namespace NORVAK::Common::Visuals {

// Per platform, which quality features this device may show.
class IQualityPlatformSupport {
  public:
    virtual ~IQualityPlatformSupport() = default;
    virtual void Initialize() = 0;
    virtual bool IsSupported(QualityFeature feature) = 0;
};

}  // namespace NORVAK::Common::Visuals
