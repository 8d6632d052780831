#pragma once
// The bundle build's list of what goes into the character bundles: per character its part, idles,
// outfits and textures. Set in a scene by the content build; nothing reads it while the game runs.
// Each object's name, lower-cased, is the name of the bundle it goes into.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Texture2D.h"
#include "meta/catalogue/Characters.h"
#include "meta/models/CharacterBundleParts.h"

class AssetBundleBuildLists : public eng::Script {
  public:
    struct BuildListEntry {
        std::string Name;
        Characters::CharacterType CharacterType = Characters::CharacterType::slick;
        ::CharacterAssetsBundle* CharacterAssets = nullptr;
        ::CharacterIdlesBundle* CharacterIdles = nullptr;
        std::vector<::CharacterCustomizationBundle*> CharacterCustomizationAssets;
        std::vector<std::shared_ptr<const eng::Texture2D>> CharacterTextures;
        std::vector<std::shared_ptr<const eng::Texture2D>> CharacterTexturesHighres;

        // The bundle names of the character part, the idles, each outfit and each texture, in that
        // order, each once; the high-resolution textures are not among them.
        std::vector<std::string> GetAllAssetBundleNames() const;
        // Adds the lower-cased name when the list does not hold it yet; an empty name adds nothing.
        static void TryAdd(std::string_view bundleName, std::vector<std::string>& list);
        // TryAdd of each object's name, in order; none entries are passed over.
        static void TryAdd(const std::vector<::CharacterCustomizationBundle*>& objects,
                           std::vector<std::string>& list);
        static void TryAdd(const std::vector<std::shared_ptr<const eng::Texture2D>>& objects,
                           std::vector<std::string>& list);

        ENG_RECORD(BuildListEntry, ENG_FIELD(BuildListEntry, Name), ENG_FIELD(BuildListEntry, CharacterType),
                   ENG_FIELD(BuildListEntry, CharacterAssets), ENG_FIELD(BuildListEntry, CharacterIdles),
                   ENG_FIELD(BuildListEntry, CharacterCustomizationAssets),
                   ENG_FIELD(BuildListEntry, CharacterTextures),
                   ENG_FIELD(BuildListEntry, CharacterTexturesHighres))
    };

    std::vector<BuildListEntry> CharacterEntries;

    static void registerType();
    void remapReferences(const eng::CloneMap& map) override;
};
