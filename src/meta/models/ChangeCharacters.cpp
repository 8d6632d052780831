/*
 * Swaps the avatar's body mesh and material on the hoverboard's start and end events. Both
 * handlers go through Swap, which requests an outfit part, puts its mesh on the body and keeps the
 * part inactive until the next swap or the component's end. The fold methods stand apart and
 * forward to a fan prop.
 */
#include "meta/models/ChangeCharacters.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "meta/models/CharacterBundleParts.h"
#include "meta/models/CharacterMaterial.h"
#include "meta/models/FanFoldOut.h"
#include "run/character/Hoverboard.h"

void ChangeCharacters::remapReferences(const eng::CloneMap& m) {
    model = m.map(model.get());
}

void ChangeCharacters::awake() {
    _onStart = Hoverboard::PiratesOnStartHoverboard.subscribeScoped([this] { InstantiateParticle(); });
    _onEnd = Hoverboard::PiratesOnEndHoverboard.subscribeScoped([this] { InstantiateParticle1(); });
}

void ChangeCharacters::onDestroy() {
    // Connections go first, so no board event can start a swap during the teardown.
    _onStart = {};
    _onEnd = {};
    if (CharacterCustomizationBundle* p = _part.get()) p->node().world().destroy(p->node());
}

void ChangeCharacters::InstantiateParticle() {
    Swap(pirates1, "sailorpirates_outfit1");
}

void ChangeCharacters::InstantiateParticle1() {
    Swap(pirates, "sailorpirates_Mesh");
}

void ChangeCharacters::Swap(const std::string& partName, const char* requiredMesh) {
    if (CharacterCustomizationBundle* old = _part.get()) {
        old->node().world().destroy(old->node());
        _part = nullptr;
    }
    // Tested after the old part is released, so an avatar now on this layer gives up its part and
    // requests no new one.
    if (node().layer() == ScrollListLayer) return;
    eng::Ref<ChangeCharacters> self = this;
    CharacterCustomizationAssetsFactory::GetAssetPrefab(partName, 0, [&](CharacterCustomizationBundle* part) {
        ChangeCharacters* c = self.get();
        if (!part) return;
        // With the avatar gone nothing would own the part, so it is destroyed here.
        if (!c) {
            part->node().world().destroy(part->node());
            return;
        }
        part->node().activate(false);
        // Ownership is taken before the checks below, so the part is released later even when the
        // body keeps its mesh.
        c->_part = part;
        eng::MeshRenderer* body = c->model.get();
        const auto& outfit = part->Outfit();
        if (!body || !outfit.MainMesh) return;
        const eng::Mesh* current = body->drawnMesh();
        const std::string currentName = current ? current->name : std::string();
        // Only a body wearing requiredMesh changes: InstantiateParticle leaves it alone unless it
        // wears "sailorpirates_outfit1". A body already in the part's mesh is skipped too.
        if (currentName == outfit.MainMesh->name || currentName != requiredMesh) return;
        eng::Ref<eng::MeshRenderer> target = body;
        CharacterMaterial::Request(outfit.MainMaterialInfo.TextureName, outfit.MainMaterialInfo.ShaderType,
                                   false, DeviceInfo::PerformanceLevel::Low,
                                   [&](std::shared_ptr<eng::Material> m) {
                                       if (eng::MeshRenderer* r = target.get(); r && m)
                                           r->setSharedMaterial(m);
                                   });
        body->setMesh(outfit.MainMesh);
    });
}

FanFoldOut_diaochan* ChangeCharacters::Fan() {
    // The flag also remembers a failed search, so an avatar without a fan is searched once; a fan
    // added later is not found.
    if (!_diaochanLookedUp) {
        _diaochanLookedUp = true;
        diaochan = node().findInTree<FanFoldOut_diaochan>(true);
    }
    return diaochan.get();
}

void ChangeCharacters::PlayFoldOut() {
    if (FanFoldOut_diaochan* fan = Fan()) fan->PlayFoldOut();
}

void ChangeCharacters::PlayFoldIn() {
    if (FanFoldOut_diaochan* fan = Fan()) fan->PlayFoldIn();
}
