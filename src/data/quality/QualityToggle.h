#pragma once
// Swaps between a rich and a plain child object, once, when the component wakes.
#include "data/quality/QualityFeature.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"

namespace eng {
class Node;
}

namespace NORVAK::Common::Visuals {

class QualityToggle : public eng::Script {
  public:
    QualityFeature _feature = QualityFeature::None;
    eng::Ref<eng::Node> _unsupported;
    eng::Ref<eng::Node> _supported;

    void awake() override;
};

}  // namespace NORVAK::Common::Visuals
