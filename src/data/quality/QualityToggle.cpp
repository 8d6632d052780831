/*
 * Reads the feature's support once and sets the two nodes to opposite states.
 */
#include "data/quality/QualityToggle.h"

#include "data/quality/QualityManager.h"
#include "engine/core/Node.h"

namespace NORVAK::Common::Visuals {

void QualityToggle::awake() {
    const bool supported = QualityManager::Instance().IsSupported(_feature);
    // The references are tested separately, so either may be left empty, for example when there is
    // no plain version to show.
    if (eng::Node* n = _unsupported.get()) n->activate(!supported);
    if (eng::Node* n = _supported.get()) n->activate(supported);
}

}  // namespace NORVAK::Common::Visuals
