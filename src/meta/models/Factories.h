#pragma once
// The scene object that owns the asset-bundle item factories of the character parts, materials and
// textures, and the table of which asset bundles each character needs (rows set on the object's
// template). It raises OnLateUpdate once a frame, after the frame's updates, so the factories' clean-up
// runs and bundles whose copies are all gone get unloaded.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"
#include "framework/core/SingletonMonobehavior.h"
#include "meta/catalogue/Characters.h"
#include "meta/models/CharacterBundleParts.h"
#include "online/transport/AssetBundleFactory.h"

namespace eng {
class Material;
class Texture2D;
}  // namespace eng

class Factories : public NORVAK::Common::Components::Singleton::SingletonMonobehavior<Factories> {
  public:
    static NORVAK::Common::Components::Singleton::PrefabPathAttribute PrefabPath() {
        return {"Prefabs/Characters/Factories"};
    }

    // The scene's object, made from its template on first use (its types registered first).
    static Factories& Instance() {
        registerType();
        return SingletonMonobehavior<Factories>::Instance();
    }

    struct AssetBundleMapping {
        std::string CharacterTypeName;
        Characters::CharacterType CharacterType = Characters::CharacterType::slick;
        std::vector<std::string> AssetBundleNames;
        ENG_RECORD(AssetBundleMapping, ENG_FIELD(AssetBundleMapping, CharacterTypeName),
                   ENG_FIELD(AssetBundleMapping, CharacterType),
                   ENG_FIELD(AssetBundleMapping, AssetBundleNames))
    };

    std::vector<AssetBundleMapping> _assetBundleMappings;
    eng::Event<> OnLateUpdate;

    AssetBundleFactory<::CharacterCustomizationBundle>& CharacterCustomizationBundle() { return *_outfits; }
    AssetBundleFactory<::CharacterIdlesBundle>& CharacterIdlesBundle() { return *_idles; }
    AssetBundleFactory<::CharacterAssetsBundle>& CharacterAssetsBundle() { return *_characters; }
    AssetBundleFactory<eng::Material>& MaterialFactory();
    AssetBundleFactory<eng::Texture2D>& TextureFactory();

    Factories();
    ~Factories() override;

    // The bundle names of the character; an empty list, logged, for a character without a row.
    std::vector<std::string> GetReferencedAssetBundleNames(Characters::CharacterType characterType) const;

    void awake() override;
    void lateUpdate() override;
    // Registers the object and the three part types for templates (once; later calls cost a lookup).
    static void registerType();

  private:
    void FillRunTimeMapping();

    std::unique_ptr<AssetBundleFactory<::CharacterCustomizationBundle>> _outfits;
    std::unique_ptr<AssetBundleFactory<::CharacterIdlesBundle>> _idles;
    std::unique_ptr<AssetBundleFactory<::CharacterAssetsBundle>> _characters;
    std::unique_ptr<AssetBundleFactory<eng::Material>> _materials;
    std::unique_ptr<AssetBundleFactory<eng::Texture2D>> _textures;
    std::map<std::uint8_t, std::vector<std::string>> _runTimeAssetBundleMapping;
};
