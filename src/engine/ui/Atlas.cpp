/*
 * Loads sprite atlases from JSON and answers lookups on them. load keeps parsed atlases in a cache
 * shared by the whole process and keyed by path, while fromJson does the parsing and touches no
 * cache. An atlas can point to a replacement; sprite and uv go through resolved() first, so they
 * answer from the atlas at the end of that chain. The image is looked up on the first call of
 * textureAsset.
 */
#include "engine/ui/Atlas.h"

#include <atomic>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace ui {

namespace {
struct Cache {
    std::string root;
    // The transparent comparator lets load search with a string_view without building a string
    // first.
    std::map<std::string, std::shared_ptr<Atlas>, std::less<>> atlases;
};
Cache& cache() {
    static Cache c;
    return c;
}

// Demands exactly n integers; 4.0 is refused like text. On failure out may be partly written.
bool readInts(const nlohmann::json& j, int* out, std::size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!j[i].is_number_integer()) return false;
        out[i] = j[i].get<int>();
    }
    return true;
}
}  // namespace

std::shared_ptr<Atlas> Atlas::load(std::string_view path) {
    Cache& c = cache();
    // A test that points the resources elsewhere must not see atlases of the old root.
    if (c.root != eng::Resources::contentRoot()) c.atlases.clear(), c.root = eng::Resources::contentRoot();
    if (auto it = c.atlases.find(path); it != c.atlases.end()) return it->second;
    auto j = eng::Resources::loadJson(path, ".atlas.json", "Atlas");
    // Failures are not cached, so a later load of the same path tries again.
    if (!j) return nullptr;
    auto slash = path.rfind('/');
    // The name is the last part of the path: "ui/main" gives "main".
    auto a = fromJson(*j, std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    if (!a) {
        eng::Log::error("Atlas '" + std::string(path) + "' is not an atlas");
        return nullptr;
    }
    // Without a texture entry the image is expected under the atlas's own path.
    if (a->texture_.empty()) a->texture_ = std::string(path);
    c.atlases.emplace(std::string(path), a);
    return a;
}

std::shared_ptr<Atlas> Atlas::fromJson(const nlohmann::json& j, std::string name) {
    if (!j.is_object() || !j.contains("sprites") || !j["sprites"].is_array()) return nullptr;
    auto a = std::make_shared<Atlas>();
    a->name_ = std::move(name);
    if (j.contains("texture") && j["texture"].is_string()) a->texture_ = j["texture"].get<std::string>();
    if (j.contains("width") && j["width"].is_number_integer()) a->texWidth_ = j["width"].get<int>();
    if (j.contains("height") && j["height"].is_number_integer()) a->texHeight_ = j["height"].get<int>();
    if (j.contains("pixelSize") && j["pixelSize"].is_number()) a->pixelSize_ = j["pixelSize"].get<float>();
    // The sizes are divisors in uv, so zero must not get through. The negated comparison also
    // refuses a NaN pixel size.
    if (a->texWidth_ <= 0 || a->texHeight_ <= 0 || !(a->pixelSize_ > 0)) return nullptr;
    // One malformed sprite refuses the whole atlas.
    for (const auto& s : j["sprites"]) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("rect"))
            return nullptr;
        AtlasSprite sp;
        sp.name = s["name"].get<std::string>();
        int rect[4];
        if (!readInts(s["rect"], rect, 4) || rect[2] < 0 || rect[3] < 0) return nullptr;
        sp.x = rect[0], sp.y = rect[1], sp.width = rect[2], sp.height = rect[3];
        int b[4] = {0, 0, 0, 0}, p[4] = {0, 0, 0, 0};
        if (s.contains("border") && !readInts(s["border"], b, 4)) return nullptr;
        if (s.contains("padding") && !readInts(s["padding"], p, 4)) return nullptr;
        // Four numbers run left, bottom, right, top: a border of [4, 6, 5, 8] has bottom 6 and top
        // 8.
        sp.borderLeft = b[0], sp.borderBottom = b[1], sp.borderRight = b[2], sp.borderTop = b[3];
        sp.paddingLeft = p[0], sp.paddingBottom = p[1], sp.paddingRight = p[2], sp.paddingTop = p[3];
        a->sprites_.push_back(std::move(sp));
    }
    return a;
}

std::shared_ptr<const eng::Texture2D> Atlas::textureAsset() const {
    // Tried once: an atlas without an image draws plain rectangles every frame without a log line each.
    if (!imageTried_) {
        // Set before loading, so a failed attempt counts as well.
        imageTried_ = true;
        if (!texture_.empty() && eng::Resources::exists(texture_, ".png"))
            image_ = eng::Texture2D::load(texture_);
    }
    return image_;
}

// A member not listed here starts at its default in the copy, so a new field that copies must
// carry has to be added.
Atlas::Atlas(const Atlas& other)
    : name_(other.name_),
      texture_(other.texture_),
      texWidth_(other.texWidth_),
      texHeight_(other.texHeight_),
      pixelSize_(other.pixelSize_),
      sprites_(other.sprites_),
      replacement_(other.replacement_),
      spriteMaterial_(other.spriteMaterial_),
      image_(other.image_),
      imageTried_(other.imageTried_) {}

bool Atlas::drawsGray() const {
    return spriteMaterial_ && spriteMaterial_->shader == kGrayscaleShader;
}

// Relaxed order is enough because only uniqueness matters. Counting starts at 1.
std::uint64_t Atlas::nextSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void Atlas::clearCache() {
    cache().atlases.clear();
}

void Atlas::setReplacement(std::shared_ptr<Atlas> a) {
    // Pointing an atlas at itself would make every lookup of its sprites loop.
    if (a.get() == this) a = nullptr;
    replacement_ = std::move(a);
}

// Follows at most 16 links. For A to B to A, starting at A, the second hop returns to the start
// and A itself is the answer; a ring further along is cut by the hop limit.
const Atlas& Atlas::resolved() const {
    const Atlas* a = this;
    for (int hops = 0; a->replacement_ && hops < 16; ++hops) {
        a = a->replacement_.get();
        if (a == this) break;
    }
    return *a;
}

// The first of several equal names wins. The pointer refers into the resolved atlas's own list.
const AtlasSprite* Atlas::sprite(std::string_view n) const {
    for (const AtlasSprite& s : resolved().sprites_)
        if (s.name == n) return &s;
    return nullptr;
}

eng::Rect Atlas::uv(const AtlasSprite& s) const {
    const Atlas& a = resolved();
    const float tw = static_cast<float>(a.texWidth_), th = static_cast<float>(a.texHeight_);
    // Sprite rectangles count y from the top, texture coordinates from the bottom. In a texture
    // 256 high, a sprite at y 0 with height 64 starts at 1 - 64/256 = 0.75.
    return {static_cast<float>(s.x) / tw, 1.0f - static_cast<float>(s.y + s.height) / th,
            static_cast<float>(s.width) / tw, static_cast<float>(s.height) / th};
}

}  // namespace ui
