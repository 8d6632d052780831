/*
 * Indexes copies of the avatar materials by name and hands high-resolution textures to renderer
 * materials on demand. Init fills three linked structures: the owning list, a map from material to
 * texture name, and a map from material name to material. Load and LoadMaterial go from a
 * renderer's material through Match to its indexed twin, then through HighResTexture to a path,
 * which is cached until Release. Before Init the maps are empty, so both leave every material's
 * texture as it is.
 */
#include "meta/models/CharacterModelTexturesManager.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace {
constexpr std::string_view kInstanceSuffix = " (Instance)";

// "Textures/avatars/foo" gives "foo"; a path without a slash comes back whole.
std::string LastSegment(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

CharacterModelTexturesManager& CharacterModelTexturesManager::Instance() {
    static CharacterModelTexturesManager manager;
    return manager;
}

void CharacterModelTexturesManager::Init() {
    if (hasInit) return;
    std::vector<std::shared_ptr<eng::Material>> index;
    for (const std::string& path : eng::Resources::list(MaterialsFolder, ".mat.json")) {
        const auto loaded = eng::Material::load(path);
        // Without a texture there is no name to look up later, so such a material stays out of the
        // index.
        if (!loaded || loaded->texture.empty()) continue;
        // A copy, so that stripping and renaming leave the loaded material alone.
        auto own = std::make_shared<eng::Material>(*loaded);
        own->name = LastSegment(path);
        // Must be recorded before the Release below clears the texture path, which is the only
        // source of this name.
        dictionaryMaterials[own.get()] = LastSegment(own->texture);
        dictionaryNameMaterials.emplace(own->name, own.get());  // the first of a name wins
        index.push_back(std::move(own));
    }
    // Release walks characterMaterials, so the new list has to be in place before it is called.
    characterMaterials = std::move(index);
    hasInit = true;
    Release();
}

namespace {
// Strips a material's main texture and unloads that texture: a renderer still naming it loads it again.
void StripTexture(eng::Material& m) {
    if (m.texture.empty()) return;
    // The path is still needed here, so it is cleared only afterwards.
    eng::Texture2D::forget(m.texture);
    m.texture.clear();
}
}  // namespace

void CharacterModelTexturesManager::Release() {
    dictionaryLoadTextures.clear();
    for (const auto& m : characterMaterials) StripTexture(*m);
}

void CharacterModelTexturesManager::ReleaseTexture(const std::vector<eng::Material*>& materials) {
    for (eng::Material* m : materials)
        if (m) StripTexture(*m);
}

// Takes the exact name; unlike Match it does not cut the instance suffix.
eng::Material* CharacterModelTexturesManager::Indexed(const std::string& name) const {
    auto it = dictionaryNameMaterials.find(name);
    return it == dictionaryNameMaterials.end() ? nullptr : it->second;
}

eng::Material* CharacterModelTexturesManager::Match(const eng::Material& m) const {
    std::string_view name = m.name;
    // The engine appends the suffix to a renderer's own copy of a material.
    if (name.ends_with(kInstanceSuffix)) name.remove_suffix(kInstanceSuffix.size());
    // "foo (Instance)" is looked up as "foo". Only one suffix is cut.
    auto it = dictionaryNameMaterials.find(name);
    return it == dictionaryNameMaterials.end() ? nullptr : it->second;
}

bool CharacterModelTexturesManager::SelectLoadTexture(const std::string& texName) const {
    return !dictionaryLoadTextures.empty() && dictionaryLoadTextures.contains(texName);
}

std::optional<std::string> CharacterModelTexturesManager::HighResTexture(const std::string& texName,
                                                                         bool cache) {
    // A remembered miss is returned here as an empty optional, without asking the resources again.
    if (SelectLoadTexture(texName)) return dictionaryLoadTextures.find(texName)->second;
    std::optional<std::string> path;
    const std::string candidate = std::string(HighResFolder) + texName;
    if (eng::Resources::exists(candidate, ".png")) path = candidate;
    if (cache) dictionaryLoadTextures.emplace(texName, path);
    return path;
}

void CharacterModelTexturesManager::Load(const std::vector<eng::Material*>& materials) {
    for (eng::Material* m : materials) {
        if (!m) continue;
        eng::Material* indexed = Match(*m);
        if (!indexed) continue;
        // One of the pair lacking a texture is enough to go on; the one that has a texture keeps
        // it.
        if (!indexed->texture.empty() && !m->texture.empty()) continue;
        const auto tex = HighResTexture(dictionaryMaterials[indexed], true);
        if (!tex) continue;  // stays without texture; the miss is remembered
        if (indexed->texture.empty()) indexed->texture = *tex;
        if (m->texture.empty()) m->texture = *tex;
    }
}

// Works on its own copy of the list. Null and unindexed entries keep their place, so positions
// still match the caller's.
std::vector<eng::Material*> CharacterModelTexturesManager::LoadMaterial(
    std::vector<eng::Material*> materials) {
    for (eng::Material*& m : materials) {
        if (!m) continue;
        eng::Log::error("materials[i].name:" + m->name);
        eng::Material* indexed = Match(*m);
        if (!indexed) continue;
        const std::string& texName = dictionaryMaterials[indexed];
        if ((indexed->texture.empty() || m->texture.empty()) && !texName.empty())
            if (const auto tex = HighResTexture(texName, true)) {
                if (indexed->texture.empty()) indexed->texture = *tex;
                if (m->texture.empty()) m->texture = *tex;
            }
        // Replaced even when no high-resolution texture was found.
        m = indexed;
    }
    return materials;
}

void CharacterModelTexturesManager::LoadAll() {
    if (!hasInit) return;
    // Overwrites a texture already set and adds nothing to the cache, though it reads lookups held
    // there.
    for (const auto& m : characterMaterials)
        if (const auto tex = HighResTexture(dictionaryMaterials[m.get()], false)) m->texture = *tex;
}

// The maps hold raw pointers into characterMaterials, so all are emptied together. Clearing
// hasInit lets the next Init index afresh.
void CharacterModelTexturesManager::Reset() {
    hasInit = false;
    characterMaterials.clear();
    dictionaryMaterials.clear();
    dictionaryNameMaterials.clear();
    dictionaryLoadTextures.clear();
}
