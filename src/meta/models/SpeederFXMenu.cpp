/*
 * Switches the particle emitters and mesh renderers of one node tree on and off together, driven
 * by two events of the preview factory. The subscriptions are made once on waking, and each event
 * then searches the tree afresh, so parts added or removed in between are handled.
 */
#include "meta/models/SpeederFXMenu.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/render/MeshRenderer.h"
#include "meta/models/HoverboardModelPreviewFactory.h"

void SpeederFXMenu::awake() {
    HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance();
    // Without a factory at this moment nothing is subscribed, and there is no later retry.
    if (!factory) return;
    // The lambdas capture this, so the scoped connections are members and end together with the
    // component.
    _started = factory->OnSpeederStart.subscribeScoped([this] { SetEffectsEnabled(true); });
    _ended = factory->OnSpeederEnd.subscribeScoped([this] { SetEffectsEnabled(false); });
}

void SpeederFXMenu::SetEffectsEnabled(bool on) {
    std::vector<eng::ParticleEmitter*> emitters;
    node().findAllInTree(emitters, true);
    for (eng::ParticleEmitter* e : emitters) {
        e->setEmissionEnabled(on);
        if (on)
            e->play(false);
        else
            e->stop(false);
    }
    std::vector<eng::MeshRenderer*> renderers;
    node().findAllInTree(renderers, true);
    for (eng::MeshRenderer* r : renderers) r->setEnabled(on);
}

void SpeederFXMenu::registerType() {
    eng::TypeRegistry::add<SpeederFXMenu>("SpeederFXMenu", {});
}
