#pragma once
// Keeps the avatars' high-resolution textures out of memory until a character using them shows: the
// avatar materials shipped under "Materials/Avatars" are indexed once and stripped of their textures;
// a renderer that becomes visible gets "Textures/avatarsHD/" + its material's texture name (Load), and
// Release strips them all again. Each texture is looked up at most once between two releases, a miss
// included. Main thread only.
//
// Textures are named by resource path here: the texture name is the last segment of the path the
// indexed material had when it was indexed.
//
// Ownership: one process-wide manager (Instance) owns its copies of the indexed materials; renderer
// materials passed in are the caller's and are only given a texture.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Material.h"

class CharacterModelTexturesManager {
  public:
    static constexpr const char* MaterialsFolder = "Materials/Avatars";
    static constexpr const char* HighResFolder = "Textures/avatarsHD/";

    static CharacterModelTexturesManager& Instance();

    // Indexes once (later calls do nothing), then strips the indexed textures.
    void Init();
    // Empties the texture cache and strips every indexed material's texture; nothing before Init.
    void Release();
    // Strips the given materials' textures (none skipped).
    void ReleaseTexture(const std::vector<eng::Material*>& materials);
    // Gives each renderer material whose name (without " (Instance)") is indexed, and its indexed
    // counterpart, the high-resolution texture where they have none. Unindexed materials are untouched.
    void Load(const std::vector<eng::Material*>& materials);
    // As Load, logging each material's name, and answers the list with every indexed entry replaced by
    // its indexed material (an empty list for an empty one).
    std::vector<eng::Material*> LoadMaterial(std::vector<eng::Material*> materials);
    // Once indexed: every indexed material gets its high-resolution texture when the resource exists.
    void LoadAll();
    // Whether the cache holds a lookup (a hit or a miss) for the texture name.
    bool SelectLoadTexture(const std::string& texName) const;

    // The indexed materials by name; null for a name not indexed.
    eng::Material* Indexed(const std::string& name) const;
    bool hasInit = false;
    std::vector<std::shared_ptr<eng::Material>> characterMaterials;
    std::map<const eng::Material*, std::string> dictionaryMaterials;
    std::map<std::string, eng::Material*, std::less<>> dictionaryNameMaterials;
    // Texture name → the high-resolution resource path, or none when it does not exist.
    std::map<std::string, std::optional<std::string>, std::less<>> dictionaryLoadTextures;

    // Forgets everything (tests).
    void Reset();

  private:
    // The high-resolution texture of a name, looked up once until the next release.
    std::optional<std::string> HighResTexture(const std::string& texName, bool cache);
    eng::Material* Match(const eng::Material& m) const;
};
