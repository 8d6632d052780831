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
        return r->visibilityChanged().subscribeScoped([this](bool visible) {
            if (visible) OnBecameVisible();
        });
    };
    _skinnedVisible = listen(skinnedMeshRenderer.get());
    _meshVisible = listen(meshRenderer.get());
}

void CharacterVisibleListener::OnBecameVisible() {
    CharacterModelTexturesManager& textures = CharacterModelTexturesManager::Instance();
    if (eng::MeshRenderer* r = skinnedMeshRenderer.get()) textures.Load(r->materials());
    if (eng::MeshRenderer* r = meshRenderer.get()) textures.Load(r->materials());
}

eng::Routine CharacterVisibleListener::StartLoadTexture(
    std::vector<std::shared_ptr<eng::Material>> materials) {
    co_yield eng::EndOfFrame{};
    std::vector<eng::Material*> raw;
    raw.reserve(materials.size());
    for (const auto& m : materials) raw.push_back(m.get());
    CharacterModelTexturesManager::Instance().Load(raw);
}

void CharacterVisibleListener::registerType() {
    eng::TypeRegistry::add<CharacterVisibleListener>("CharacterVisibleListener", {});
}
