#pragma once
// Answers, for a quality feature, whether this device may show it. The answer comes from a per-platform
// support that samples the performance level once, so a feature's support never changes in a run.
// A scene singleton (kept across scenes), main thread only.
#include <memory>
#include <vector>

#include "data/quality/IQualityPlatformSupport.h"
#include "data/quality/QualityFeature.h"
#include "framework/core/SingletonMonobehavior.h"

namespace NORVAK::Common::Visuals {

class QualityManager : public NORVAK::Common::Components::Singleton::SingletonMonobehavior<QualityManager> {
  public:
    // True for None; otherwise the platform support's answer (false on a platform without one).
    bool IsSupported(QualityFeature feature);
    bool PrewarmParticleSystems(QualityFeature feature) const;

    // Scene content: the features whose particle effects are pre-warmed.
    std::vector<QualityFeature> _prewarmParticleSystems;

  protected:
    void Initialize() override;

  private:
    std::unique_ptr<IQualityPlatformSupport> _platformSupport;
};

}  // namespace NORVAK::Common::Visuals
