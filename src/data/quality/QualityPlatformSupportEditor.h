#pragma once
// The desktop build: every feature follows the performance level.
#include "data/quality/IQualityPlatformSupport.h"

namespace NORVAK::Common::Visuals {

class QualityPlatformSupportEditor : public IQualityPlatformSupport {
  public:
    void Initialize() override {}
    bool IsSupported(QualityFeature feature) override;
};

}  // namespace NORVAK::Common::Visuals
