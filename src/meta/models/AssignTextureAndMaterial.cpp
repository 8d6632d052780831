#include "meta/models/AssignTextureAndMaterial.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "meta/models/CharacterMaterial.h"

namespace {
// The object's renderers and those of descendants that are active below it. Judged by the nodes' own
// flags, not by their state in the world: during this object's wake-up its children are not yet
// marked active in the world, though they are about to be.
void collectActive(const eng::Node& n, std::vector<eng::MeshRenderer*>& out) {
    for (eng::MeshRenderer* r : n.getAll<eng::MeshRenderer>()) out.push_back(r);
    for (const auto& c : n.children())
        if (c->isActiveSelf() && !c->isDestroyed()) collectActive(*c, out);
}
}  // namespace

void AssignTextureAndMaterial::awake() {
    // The material may arrive after this component is gone: reach it through a checked reference.
    eng::Ref<AssignTextureAndMaterial> self(this);
    CharacterMaterial::Request(_textureName, CharacterMaterial::CharacterMaterialShaderType::Default, false,
                               DeviceInfo::PerformanceLevel::Low, [self](std::shared_ptr<eng::Material> m) {
                                   if (AssignTextureAndMaterial* c = self.get()) c->OnMaterial(std::move(m));
                               });
}

void AssignTextureAndMaterial::OnMaterial(std::shared_ptr<eng::Material> material) {
    _material = std::move(material);
    std::vector<eng::MeshRenderer*> renderers;
    if (_replaceInChildren)
        collectActive(node(), renderers);
    else if (eng::MeshRenderer* own = node().get<eng::MeshRenderer>())
        renderers.push_back(own);
    for (eng::MeshRenderer* r : renderers) {
        r->setSharedMaterial(_material);
        _assigned.emplace_back(r);
    }
}

void AssignTextureAndMaterial::onDestroy() {
    if (!_material) return;
    _material->texture.clear();
    for (const auto& ref : _assigned)
        if (eng::MeshRenderer* r = ref.get())
            for (auto& slot : r->sharedMaterials)
                if (slot == _material) slot = nullptr;
    _assigned.clear();
    _material.reset();
}

void AssignTextureAndMaterial::registerType() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::TypeRegistry::add<AssignTextureAndMaterial>(
        "AssignTextureAndMaterial", {ENG_FIELD(AssignTextureAndMaterial, _textureName),
                                     ENG_FIELD(AssignTextureAndMaterial, _replaceInChildren)});
}
