/*
 * Applies the manager's answer for one feature to the component's own node, then advances the
 * particle emitters in its tree if that feature is listed for pre-warming.
 */
#include "data/quality/QualityEnabler.h"

#include <vector>

#include "data/quality/QualityManager.h"
#include "engine/core/Node.h"
#include "engine/fx/ParticleEmitter.h"

namespace NORVAK::Common::Visuals {

void QualityEnabler::ApplyQuality() {
    QualityManager& manager = QualityManager::Instance();
    const bool supported = manager.IsSupported(_feature);
    // Activation is requested only on a real change, so the usual call from onEnable() on a
    // supported device does not activate the node again.
    if (node().isActiveSelf() != supported) node().activate(supported);
    if (supported && manager.PrewarmParticleSystems(_feature)) {
        std::vector<eng::ParticleEmitter*> emitters;
        node().findAllInTree<eng::ParticleEmitter>(emitters, true);
        // Each emitter advances by its own duration: a 5-second effect starts as if it had run for
        // 5 seconds.
        for (eng::ParticleEmitter* e : emitters) e->simulate(e->duration);
    }
}

}  // namespace NORVAK::Common::Visuals
