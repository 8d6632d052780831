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

namespace {
// The copy keeps its template's own name, so clips played on the holder reach "Root/Hip/..." below it
// whichever way the model came.
void dropCloneSuffix(eng::Node& model) {
    constexpr std::string_view suffix = "(Clone)";
    const std::string& name = model.name();
    if (name.size() > suffix.size() && name.ends_with(suffix))
        model.setName(name.substr(0, name.size() - suffix.size()));
}
}  // namespace

void BundledModel::awake() {
    if (_model) return;
    if (eng::Node* m = InstantiateFromBundle(bundleName, node())) {
        _model = m;
        _fromBundle = true;
        dropCloneSuffix(*m);
        return;
    }
    if (fallbackPrefab.empty()) return;
    if (auto tpl = eng::Resources::loadTemplate(fallbackPrefab)) {
        _model = &world().clone(*tpl, &node());
        dropCloneSuffix(*_model);
    }
}

void BundledModel::registerType() {
    eng::TypeRegistry::add<BundledModel>(
        "BundledModel", {ENG_FIELD(BundledModel, bundleName), ENG_FIELD(BundledModel, fallbackPrefab)});
}
