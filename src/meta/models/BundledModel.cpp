#include "meta/models/BundledModel.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "meta/models/Factories.h"
#include "online/transport/AssetBundleManager.h"

eng::Node* BundledModel::InstantiateFromBundle(const std::string& bundleName, eng::Node& parent) {
    // Bundles are the game's once its start-up made their manager; before that (tools, scenes built
    // by hand) and for content without the factories object the loose templates stand in.
    if (bundleName.empty() || !AssetBundleManager::IsInstantiated() ||
        !eng::Resources::exists(Factories::PrefabPath().Path, ".node.json"))
        return nullptr;
    ::CharacterAssetsBundle* part = nullptr;
    try {
        Factories::Instance().CharacterAssetsBundle().RequestItemInstance(
            bundleName, [&](::CharacterAssetsBundle* p) { part = p; });
    } catch (const std::exception& e) {
        eng::Log::warning("The model bundle " + bundleName + " is not available: " + e.what());
        return nullptr;
    }
    if (part == nullptr) return nullptr;
    eng::Node& model = part->node();
    model.setParent(&parent, false);
    return &model;
}

void BundledModel::awake() {
    if (_model) return;
    if (eng::Node* m = InstantiateFromBundle(bundleName, node())) {
        _model = m;
        _fromBundle = true;
        return;
    }
    if (fallbackPrefab.empty()) return;
    if (auto tpl = eng::Resources::loadTemplate(fallbackPrefab)) _model = &world().clone(*tpl, &node());
}

void BundledModel::registerType() {
    eng::TypeRegistry::add<BundledModel>(
        "BundledModel", {ENG_FIELD(BundledModel, bundleName), ENG_FIELD(BundledModel, fallbackPrefab)});
}
