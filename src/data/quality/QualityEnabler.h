#pragma once
// Shows its own object only where the feature is supported; checked again at every enable. Supported
// effects can start pre-warmed, so looping particles appear already running.
#include "data/quality/QualityFeature.h"
#include "engine/core/Script.h"

namespace NORVAK::Common::Visuals {

class QualityEnabler : public eng::Script {
  public:
    QualityFeature _feature = QualityFeature::None;
    QualityFeature Feature() const { return _feature; }

    void onEnable() override { ApplyQuality(); }
    void ApplyQuality();
};

}  // namespace NORVAK::Common::Visuals
