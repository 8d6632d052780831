/*
 * Builds the five bundle factories in awake and hands each of them the same OnLateUpdate event,
 * which lateUpdate then raises. The mapping rows are indexed into a map at the same moment, and
 * the name lookup tries that map before scanning the rows. The factory accessors dereference their
 * pointers directly, so they may be used only after awake; Instance registers the types before it
 * asks for the object.
 */
#include "meta/models/Factories.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "framework/util/EnumNames.h"
#include "meta/models/BundledModel.h"
#include "online/transport/AssetBundleBuildLists.h"

Factories::Factories() = default;
// Defined here because the header only forward-declares Material and Texture2D; destroying their
// factories may need the full types.
Factories::~Factories() = default;

AssetBundleFactory<eng::Material>& Factories::MaterialFactory() {
    return *_materials;
}
AssetBundleFactory<eng::Texture2D>& Factories::TextureFactory() {
    return *_textures;
}

void Factories::awake() {
    SingletonMonobehavior<Factories>::awake();
    // Building them again would destroy factories that callers may still hold by reference.
    if (_outfits) return;  // a second wake of the same object
    _outfits = std::make_unique<AssetBundleFactory<::CharacterCustomizationBundle>>(OnLateUpdate);
    _idles = std::make_unique<AssetBundleFactory<::CharacterIdlesBundle>>(OnLateUpdate);
    _characters = std::make_unique<AssetBundleFactory<::CharacterAssetsBundle>>(OnLateUpdate);
    _materials = std::make_unique<AssetBundleFactory<eng::Material>>(OnLateUpdate);
    _textures = std::make_unique<AssetBundleFactory<eng::Texture2D>>(OnLateUpdate);
    FillRunTimeMapping();
}

void Factories::lateUpdate() {
    OnLateUpdate.invoke();
}

void Factories::FillRunTimeMapping() {
    _runTimeAssetBundleMapping.clear();
    // The first row for a type wins: rows A, B, A, C put A and B in the map, and C is found by the
    // row scan.
    for (const AssetBundleMapping& row : _assetBundleMappings) {
        const auto key = static_cast<std::uint8_t>(row.CharacterType);
        // A second row for a type ends the table here; the lookup finds the later rows in the rows.
        if (!_runTimeAssetBundleMapping.emplace(key, row.AssetBundleNames).second) {
            eng::Log::error("Duplicate asset bundle mapping for " + std::string(::NameOf(row.CharacterType)) +
                            " (row " + row.CharacterTypeName + ")");
            return;
        }
    }
}

std::vector<std::string> Factories::GetReferencedAssetBundleNames(
    Characters::CharacterType characterType) const {
    if (auto it = _runTimeAssetBundleMapping.find(static_cast<std::uint8_t>(characterType));
        it != _runTimeAssetBundleMapping.end())
        return it->second;
    for (const AssetBundleMapping& row : _assetBundleMappings)
        if (row.CharacterType == characterType) return row.AssetBundleNames;
    eng::Log::error("Missing asset bundle mapping for " + std::string(::NameOf(characterType)));
    return {};
}

void Factories::registerType() {
    if (eng::TypeRegistry::find("Factories") && eng::TypeRegistry::find("CharacterAssetsBundle") &&
        eng::TypeRegistry::find("BundledModel"))
        return;
    // The static guard adds the enum once even if the check above lets a later call through. It
    // comes before Factories, whose mapping rows have a field of this enum.
    static const bool once = [] {
        std::vector<std::pair<std::string, Characters::CharacterType>> names;
        for (const auto& [value, name] : Tovrik::Common::EnumNames<Characters::CharacterType>::entries)
            names.emplace_back(std::string(name), value);
        eng::TypeRegistry::addEnum<Characters::CharacterType>("CharacterType", std::move(names));
        return true;
    }();
    (void)once;
    eng::TypeRegistry::add<Factories>("Factories", {ENG_FIELD(Factories, _assetBundleMappings)});
    ::CharacterAssetsBundle::registerType();
    ::CharacterCustomizationBundle::registerType();
    ::CharacterIdlesBundle::registerType();
    BundledModel::registerType();
    AssetBundleBuildLists::registerType();
}
