/*
 * Connects up to two mesh renderers on the listener's own node to the texture manager. start finds
 * them and keeps one scoped subscription per renderer; a showing runs OnBecameVisible, which
 * passes each renderer's materials through one reused list to Load. StartLoadTexture is a separate
 * path that takes its materials from the caller.
 */
#include "meta/models/CharacterVisibleListener.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "meta/models/CharacterModelTexturesManager.h"

void CharacterVisibleListener::start() {
    const std::vector<eng::MeshRenderer*> own = node().getAll<eng::MeshRenderer>();
    skinnedMeshRenderer = own.empty() ? nullptr : own[0];
    meshRenderer = own.size() < 2 ? nullptr : own[1];
    auto listen = [this](eng::MeshRenderer* r) {
        if (!r) return eng::ScopedConnection{};
        // The callback doesn't tell which renderer fired: either one showing requests the
        // materials of both.
        return r->visibilityChanged().subscribeScoped([this](bool visible) {
            if (visible) OnBecameVisible();
        });
    };
    _skinnedVisible = listen(skinnedMeshRenderer.get());
    _meshVisible = listen(meshRenderer.get());
}

void CharacterVisibleListener::OnBecameVisible() {
    CharacterModelTexturesManager& textures = CharacterModelTexturesManager::Instance();
    if (eng::MeshRenderer* r = skinnedMeshRenderer.get()) {
        r->materialsInto(_materials);
        textures.Load(_materials);
    }
    if (eng::MeshRenderer* r = meshRenderer.get()) {
        r->materialsInto(_materials);
        textures.Load(_materials);
    }
    _materials.clear();  // its room is kept, no pointer
}

eng::Routine CharacterVisibleListener::StartLoadTexture(
    std::vector<std::shared_ptr<eng::Material>> materials) {
    // The list is a by-value parameter, so the coroutine frame owns it across this yield; a
    // reference could dangle by then.
    co_yield eng::EndOfFrame{};
    std::vector<eng::Material*> raw;
    raw.reserve(materials.size());
    for (const auto& m : materials) raw.push_back(m.get());
    CharacterModelTexturesManager::Instance().Load(raw);
}

void CharacterVisibleListener::registerType() {
    eng::TypeRegistry::add<CharacterVisibleListener>("CharacterVisibleListener", {});
}
