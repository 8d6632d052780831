/*
 * Reads a bundle, a flat list of named byte entries, and makes engine objects from them on demand.
 * Loading validates the whole list before a Bundle is returned, and Pack writes the same layout.
 * The typed loaders look an entry up by name and extension, build the object once and keep it in
 * loaded_ for later calls. Instantiate clones a template into a world and remembers the node, so
 * that Unload can destroy it along with dropping the entries and cache.
 */
#include "engine/core/Bundle.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace eng {

namespace {

bool equalsNoCase(std::string_view a, std::string_view b) {
    // Sizes are compared first, because std::equal reads as many characters from b as a has. The
    // casts matter too: tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool endsWithNoCase(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && equalsNoCase(s.substr(s.size() - suffix.size()), suffix);
}

// Least significant byte first, so 1 is stored as 01 00 00 00; Reader::u32 reads the same order.
void putU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Bounds-checked cursor over bytes it does not own. pos never exceeds data.size(), so the
// remaining-length subtractions cannot wrap, and a failed read leaves pos where it was.
struct Reader {
    std::string_view data;
    std::size_t pos = 0;
    bool u32(std::uint32_t& v) {
        if (data.size() - pos < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<unsigned char>(data[pos + i])) << (8 * i);
        pos += 4;
        return true;
    }
    bool bytes(std::uint32_t n, std::string& out) {
        if (data.size() - pos < n) return false;
        out.assign(data.substr(pos, n));
        pos += n;
        return true;
    }
};

}  // namespace

std::unique_ptr<Bundle> Bundle::LoadFromFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("Bundle file not found: '" + file + "'");
        return nullptr;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return LoadFromMemory(ss.str(), file);
}

std::unique_ptr<Bundle> Bundle::LoadFromMemory(std::string bytes, std::string source) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Bundle> {
        Log::error("Bundle '" + source + "' is damaged: " + why);
        return nullptr;
    };
    if (bytes.size() < kMagic.size() || std::string_view(bytes).substr(0, kMagic.size()) != kMagic)
        return fail("no bundle signature");
    // The reader only views bytes, which as a by-value parameter lives until this function
    // returns.
    Reader r{bytes, kMagic.size()};
    std::uint32_t format = 0, count = 0;
    if (!r.u32(format) || !r.u32(count)) return fail("header cut short");
    if (format != kFormat) return fail("format " + std::to_string(format) + " is not known");
    // Tested before reserve, so a damaged count cannot ask for a huge allocation.
    if (count > kMaxEntries) return fail("too many entries");
    std::unique_ptr<Bundle> b(new Bundle());
    b->source_ = std::move(source);
    b->entries_.reserve(count);
    // Each entry is a name length, the name, a byte size and the bytes. Names must have 1 to 4096
    // characters; the bytes may be empty.
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t nameLen = 0, size = 0;
        Entry e;
        if (!r.u32(nameLen) || nameLen == 0 || nameLen > 4096 || !r.bytes(nameLen, e.name))
            return fail("entry " + std::to_string(i) + " has no readable name");
        if (!r.u32(size) || size > kMaxEntryBytes || !r.bytes(size, e.bytes))
            return fail("entry '" + e.name + "' is cut short");
        b->entries_.push_back(std::move(e));
    }
    // The entries have to use up the input exactly.
    if (r.pos != bytes.size()) return fail("bytes after the last entry");
    return b;
}

// Mirrors the layout LoadFromMemory reads but applies none of its limits, so the caller must keep
// to them: an entry with an empty name packs here and is refused on loading.
std::string Bundle::Pack(const std::vector<Entry>& entries) {
    std::string out(kMagic);
    putU32(out, kFormat);
    putU32(out, static_cast<std::uint32_t>(entries.size()));
    for (const Entry& e : entries) {
        putU32(out, static_cast<std::uint32_t>(e.name.size()));
        out += e.name;
        putU32(out, static_cast<std::uint32_t>(e.bytes.size()));
        out += e.bytes;
    }
    return out;
}

std::vector<std::string> Bundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    for (const Entry& e : entries_) out.push_back(e.name);
    return out;
}

// Matches without regard to case, on either the full path or the file name, both without
// extension. "ui/Menu.node.json" with ".node.json" is found as "ui/menu" or "MENU", but not as
// "Menu.node.json". When several entries match, the first in bundle order wins. The pointer refers
// into entries_ and is valid until Unload.
const Bundle::Entry* Bundle::find(std::string_view assetName, std::string_view extension) const {
    if (unloaded_) return nullptr;
    for (const Entry& e : entries_) {
        if (!endsWithNoCase(e.name, extension)) continue;
        std::string_view stem = std::string_view(e.name).substr(0, e.name.size() - extension.size());
        const std::size_t slash = stem.rfind('/');
        std::string_view file = slash == std::string_view::npos ? stem : stem.substr(slash + 1);
        if (equalsNoCase(stem, assetName) || equalsNoCase(file, assetName)) return &e;
    }
    return nullptr;
}

bool Bundle::Contains(std::string_view assetName, std::string_view extension) const {
    return find(assetName, extension) != nullptr;
}

std::shared_ptr<const Template> Bundle::LoadTemplate(std::string_view assetName) {
    const Entry* e = find(assetName, ".node.json");
    if (!e) return nullptr;
    // The prefix keeps the kinds apart in the shared map, which the static cast below depends on.
    // Using the entry's own name lets different spellings of assetName share one object.
    const std::string key = "t|" + e->name;
    if (auto it = loaded_.find(key); it != loaded_.end())
        return std::static_pointer_cast<const Template>(it->second);
    // The false argument makes a parse error come back as a discarded value instead of an
    // exception.
    nlohmann::json j = nlohmann::json::parse(e->bytes, nullptr, false);
    if (j.is_discarded()) {
        Log::error("Bundle '" + source_ + "': '" + e->name + "' is not valid JSON");
        return nullptr;
    }
    std::shared_ptr<const Template> t = Template::fromJson(j, source_ + ":" + e->name);
    // Only successes are cached, so a failed load is tried again on the next call.
    if (t) loaded_.emplace(key, t);
    return t;
}

std::shared_ptr<const Material> Bundle::LoadMaterial(std::string_view assetName) {
    const Entry* e = find(assetName, ".mat.json");
    if (!e) return nullptr;
    const std::string key = "m|" + e->name;
    if (auto it = loaded_.find(key); it != loaded_.end())
        return std::static_pointer_cast<const Material>(it->second);
    nlohmann::json j = nlohmann::json::parse(e->bytes, nullptr, false);
    if (j.is_discarded()) {
        Log::error("Bundle '" + source_ + "': '" + e->name + "' is not valid JSON");
        return nullptr;
    }
    auto m = Material::fromJson(j, source_ + ":" + e->name);
    if (!m) return nullptr;
    auto shared = std::make_shared<Material>(std::move(*m));
    loaded_.emplace(key, shared);
    return shared;
}

std::shared_ptr<const Texture2D> Bundle::LoadTexture(std::string_view assetName) {
    const Entry* e = nullptr;
    // When pictures share a name, .png is taken before .jpg and .jpeg.
    for (const char* ext : {".png", ".jpg", ".jpeg"})
        if ((e = find(assetName, ext))) break;
    if (!e) return nullptr;
    const std::string key = "x|" + e->name;
    if (auto it = loaded_.find(key); it != loaded_.end())
        return std::static_pointer_cast<const Texture2D>(it->second);
    auto t = std::make_shared<Texture2D>();
    if (!t->loadImage(e->bytes)) return nullptr;
    // The object is shared, so it keeps the spelling used by the call that first loaded it.
    t->name = std::string(assetName);
    loaded_.emplace(key, t);
    return t;
}

std::optional<std::string> Bundle::LoadBytes(std::string_view name) const {
    if (unloaded_) return std::nullopt;
    // An exact, case-sensitive name comes first, so a full entry name is never shadowed by the
    // looser match below.
    for (const Entry& e : entries_)
        if (e.name == name) return e.bytes;
    for (const Entry& e : entries_) {
        // The extension starts at the first dot after the last slash: "a.b/c.node.json" gives
        // ".node.json", and the dot in the folder is passed over. The entry is returned only if
        // find picks that same one for its extension.
        const std::size_t dot =
            e.name.find('.', e.name.rfind('/') == std::string::npos ? 0 : e.name.rfind('/'));
        if (dot != std::string::npos && find(name, std::string_view(e.name).substr(dot)) == &e)
            return e.bytes;
    }
    return std::nullopt;
}

template <>
std::shared_ptr<const Template> Bundle::LoadAsset<Template>(std::string_view assetName) {
    return LoadTemplate(assetName);
}
template <>
std::shared_ptr<const Material> Bundle::LoadAsset<Material>(std::string_view assetName) {
    return LoadMaterial(assetName);
}
template <>
std::shared_ptr<const Texture2D> Bundle::LoadAsset<Texture2D>(std::string_view assetName) {
    return LoadTexture(assetName);
}

Node* Bundle::Instantiate(World& world, std::string_view assetName, Node* parent) {
    auto t = LoadTemplate(assetName);
    if (!t) return nullptr;
    Node& n = world.clone(*t, parent);
    // Drops references to nodes that no longer exist, so repeated instantiation does not grow the
    // list without end.
    std::erase_if(objects_, [](const Ref<Node>& r) { return r.get() == nullptr; });
    objects_.emplace_back(&n);
    return &n;
}

// Assets that callers still hold through a shared_ptr outlive the cache. With false the
// instantiated nodes stay in their world and are forgotten here, so a later call with true does
// not reach them. Afterwards lookups find nothing.
void Bundle::Unload(bool unloadAllLoadedObjects) {
    if (unloadAllLoadedObjects)
        for (Ref<Node>& r : objects_)
            if (Node* n = r.get(); n && !n->isDestroyed()) n->world().destroy(*n);
    objects_.clear();
    loaded_.clear();
    entries_.clear();
    // clear keeps the vector's capacity; this asks for that memory back as well.
    entries_.shrink_to_fit();
    unloaded_ = true;
}

}  // namespace eng
