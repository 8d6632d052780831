/*
 * Gathers the bundle names that a character's entry in the build list stands for.
 * GetAllAssetBundleNames passes the single parts, the outfits and the textures to the TryAdd
 * overloads, which all end in the one taking a name; lower-casing and the check for duplicates
 * happen there alone.
 */
#include "online/transport/AssetBundleBuildLists.h"

#include <algorithm>
#include <cctype>

void AssetBundleBuildLists::BuildListEntry::TryAdd(std::string_view bundleName,
                                                   std::vector<std::string>& list) {
    if (bundleName.empty()) return;
    std::string name(bundleName);
    // The cast matters: tolower is undefined for negative values, which a plain char can hold.
    // "Hero_A" and "hero_a" thus become one entry.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(std::move(name));
}

void AssetBundleBuildLists::BuildListEntry::TryAdd(
    const std::vector<::CharacterCustomizationBundle*>& objects, std::vector<std::string>& list) {
    for (const ::CharacterCustomizationBundle* o : objects)
        if (o) TryAdd(o->name(), list);
}

// "chars/hero/Body" gives "Body". Without a slash rfind returns npos, and adding 1 wraps to 0, so
// the whole name is kept.
void AssetBundleBuildLists::BuildListEntry::TryAdd(
    const std::vector<std::shared_ptr<const eng::Texture2D>>& objects, std::vector<std::string>& list) {
    // A texture loaded by resource path carries the path as its name; its object name is the file's.
    for (const auto& o : objects)
        if (o) TryAdd(std::string_view(o->name).substr(o->name.rfind('/') + 1), list);
}

std::vector<std::string> AssetBundleBuildLists::BuildListEntry::GetAllAssetBundleNames() const {
    std::vector<std::string> names;
    if (CharacterAssets) TryAdd(CharacterAssets->name(), names);
    if (CharacterIdles) TryAdd(CharacterIdles->name(), names);
    TryAdd(CharacterCustomizationAssets, names);
    TryAdd(CharacterTextures, names);
    return names;
}

void AssetBundleBuildLists::registerType() {
    eng::TypeRegistry::add<AssetBundleBuildLists>("AssetBundleBuildLists",
                                                  {ENG_FIELD(AssetBundleBuildLists, CharacterEntries)});
}

// Only the raw object pointers are redirected to their copies; the textures are shared assets and
// stay as they are.
void AssetBundleBuildLists::remapReferences(const eng::CloneMap& map) {
    for (BuildListEntry& e : CharacterEntries) {
        e.CharacterAssets = map.map(e.CharacterAssets);
        e.CharacterIdles = map.map(e.CharacterIdles);
        for (auto*& o : e.CharacterCustomizationAssets) o = map.map(o);
    }
}
