#pragma once
// An asset bundle: one file holding named content files (templates, materials, pictures, raw bytes),
// loaded as a whole and read by asset name. The file layout (all integers little-endian):
//
//   "VELMORBUNDLE" | u32 format (1) | u32 entry count | per entry: u32 name length, name (UTF-8,
//   the file's path inside the packed folder with its extension, '/' separated), u32 size, bytes
//
// An asset's name is its entry name without the content extension, or its file name without it,
// compared without letter case ("Prefabs/Slick.node.json" answers "slick" and "prefabs/slick").
// Loaded assets are kept by the bundle, so a second load answers the same object. Nodes made with
// instantiate() are the bundle's objects: unload(true) destroys those still alive.
//
// Nothing throws: a damaged file, a missing asset or a broken one answers null and logs.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

class Template;
class Material;
class Texture2D;
class Node;
class World;

class Bundle {
  public:
    static constexpr std::string_view kMagic = "VELMORBUNDLE";
    static constexpr std::uint32_t kFormat = 1;
    // Entries above this many bytes, or files with more entries than this, are refused.
    static constexpr std::uint32_t kMaxEntryBytes = 256u << 20;
    static constexpr std::uint32_t kMaxEntries = 65536;

    struct Entry {
        std::string name;
        std::string bytes;
    };

    // Null, logged with the file's path, when the file is missing or not a well-formed bundle.
    static std::unique_ptr<Bundle> LoadFromFile(const std::string& file);
    // `source` names the bundle in messages.
    static std::unique_ptr<Bundle> LoadFromMemory(std::string bytes, std::string source);
    // The file form of these entries (the packing tool writes the same bytes).
    static std::string Pack(const std::vector<Entry>& entries);

    const std::string& source() const { return source_; }
    bool isUnloaded() const { return unloaded_; }
    // Entry names in file order.
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(std::string_view assetName, std::string_view extension) const;

    // Typed loads by asset name; null when absent, broken or after unload().
    std::shared_ptr<const Template> LoadTemplate(std::string_view assetName);
    std::shared_ptr<const Material> LoadMaterial(std::string_view assetName);
    // A ".png" or ".jpg" entry.
    std::shared_ptr<const Texture2D> LoadTexture(std::string_view assetName);
    // The bytes of an entry by its full name (with extension), or by asset name when the name has no
    // exact entry; nullopt when absent.
    std::optional<std::string> LoadBytes(std::string_view name) const;

    template <typename T>
    std::shared_ptr<const T> LoadAsset(std::string_view assetName);

    // Makes a copy of the template asset in the world; the node counts as loaded from this bundle.
    Node* Instantiate(World& world, std::string_view assetName, Node* parent = nullptr);

    // Releases the file's bytes and the kept assets (holders keep theirs). With
    // unloadAllLoadedObjects, the live nodes made by Instantiate are destroyed too. Idempotent.
    void Unload(bool unloadAllLoadedObjects);

  private:
    Bundle() = default;
    const Entry* find(std::string_view assetName, std::string_view extension) const;

    std::string source_;
    std::vector<Entry> entries_;
    bool unloaded_ = false;
    std::map<std::string, std::shared_ptr<const void>, std::less<>> loaded_;
    std::vector<Ref<Node>> objects_;
};

template <>
std::shared_ptr<const Template> Bundle::LoadAsset<Template>(std::string_view assetName);
template <>
std::shared_ptr<const Material> Bundle::LoadAsset<Material>(std::string_view assetName);
template <>
std::shared_ptr<const Texture2D> Bundle::LoadAsset<Texture2D>(std::string_view assetName);

}  // namespace eng
