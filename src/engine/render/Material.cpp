/*
 * Looks up and merges the named values of materials and of the blocks laid over them, and builds
 * materials from JSON. Lookups share one helper that answers an empty optional for a missing name,
 * so a caller can tell an absent value from a stored zero. Loading by path goes through a
 * process-wide cache: a hit returns the shared instance, a miss parses the file, and the result is
 * stored once the whole file has been accepted.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

namespace {

// The caller names V, as it cannot be deduced from the arguments. The maps compare with
// std::less<>, so a string_view is looked up without building a std::string. The value is copied
// out and stays valid when the map changes.
template <typename M, typename V>
std::optional<V> find(const M& map, std::string_view name) {
    auto it = map.find(name);
    if (it == map.end()) return std::nullopt;
    return it->second;
}

// Built on first call, so it does not depend on the initialisation order of other statics. No lock
// is taken, so loading and unloading must not overlap on different threads.
std::map<std::string, std::shared_ptr<const Material>, std::less<>>& cache() {
    static std::map<std::string, std::shared_ptr<const Material>, std::less<>> c;
    return c;
}

}  // namespace

std::optional<float> PropertyBlock::getFloat(std::string_view name) const {
    return find<decltype(floats_), float>(floats_, name);
}
std::optional<Color> PropertyBlock::getColor(std::string_view name) const {
    return find<decltype(colors_), Color>(colors_, name);
}
std::optional<Vec4> PropertyBlock::getVector(std::string_view name) const {
    return find<decltype(vectors_), Vec4>(vectors_, name);
}

void Material::setFloat(const std::string& n, float v) {
    floats_[n] = v;
}
float Material::getFloat(std::string_view n, float def) const {
    return find<decltype(floats_), float>(floats_, n).value_or(def);
}
// "_Color" goes to the field and not into the map, so direct writes to `color` and reads by name
// cannot disagree.
void Material::setColor(const std::string& n, Color c) {
    if (n == "_Color")
        color = c;
    else
        colors_[n] = c;
}
Color Material::getColor(std::string_view n, Color def) const {
    if (n == "_Color") return color;
    return find<decltype(colors_), Color>(colors_, n).value_or(def);
}
void Material::setVector(const std::string& n, Vec4 v) {
    vectors_[n] = v;
}
Vec4 Material::getVector(std::string_view n, Vec4 def) const {
    return find<decltype(vectors_), Vec4>(vectors_, n).value_or(def);
}
void Material::setTextureOffset(const std::string& n, Vec2 offset) {
    if (n == "_MainTex")
        textureOffset = offset;
    else
        offsets_[n] = offset;
}
Vec2 Material::getTextureOffset(std::string_view n) const {
    if (n == "_MainTex") return textureOffset;
    return find<decltype(offsets_), Vec2>(offsets_, n).value_or(Vec2::zero());
}
// "_Color" counts as present even when nobody set it; texture offsets are not looked at.
bool Material::hasProperty(std::string_view n) const {
    return n == "_Color" || floats_.count(n) || colors_.count(n) || vectors_.count(n);
}

Color Material::drawColor(const PropertyBlock* block) const {
    auto pick = [&](const char* n) -> std::optional<Color> {
        if (block)
            if (auto c = block->getColor(n)) return c;
        if (std::string_view(n) == "_Color") return color;
        return find<decltype(colors_), Color>(colors_, n);
    };
    // The order is block "_MainColor", material "_MainColor", block "_Color", `color`. A block's
    // "_Color" therefore has no effect on a material that has its own "_MainColor". The
    // dereference holds because picking "_Color" ends at the field.
    Color c = pick("_MainColor").value_or(*pick("_Color"));
    // The block's fade replaces the material's, they do not multiply: alpha 0.5 with a block fade
    // of 0.5 gives 0.25, whatever fade the material holds.
    std::optional<float> fade = block ? block->getFloat("_Fade") : std::nullopt;
    if (!fade) fade = find<decltype(floats_), float>(floats_, "_Fade");
    if (fade) c.a *= *fade;
    return c;
}

std::optional<Material> Material::fromJson(const nlohmann::json& j, std::string source) {
    auto fail = [&](const std::string& what) {
        Log::error("Material '" + source + "': " + what);
        return std::nullopt;
    };
    if (!j.is_object()) return fail("not an object");
    Material m;
    // Keeps what follows the last slash: "Materials/Red" becomes "Red", and a source without a
    // slash is used whole.
    m.name = source.substr(source.rfind('/') == std::string::npos ? 0 : source.rfind('/') + 1);
    for (const auto& [key, v] : j.items()) {
        if (key == "shader" || key == "texture") {
            if (!v.is_string()) return fail("\"" + key + "\" must be a text");
            (key == "shader" ? m.shader : m.texture) = v.get<std::string>();
        } else if (key == "color") {
            if (!readColor(v, m.color)) return fail("\"color\" must be [r, g, b(, a)] or \"#RRGGBB(AA)\"");
        } else if (key == "renderQueue") {
            // A number written with a fraction, such as 2000.0, is refused too.
            if (!v.is_number_integer()) return fail("\"renderQueue\" must be an integer");
            m.renderQueue = v.get<int>();
        } else if (key == "offset" || key == "scale") {
            // Fills x and y through a pointer to x, so the two must stay adjacent floats in Vec2.
            if (!readFloats(v, key == "offset" ? &m.textureOffset.x : &m.textureScale.x, 2))
                return fail("\"" + key + "\" must be [x, y]");
        } else if (key == "floats" || key == "colors" || key == "vectors") {
            if (!v.is_object()) return fail("\"" + key + "\" must be an object");
            for (const auto& [name, value] : v.items()) {
                bool ok = false;
                if (key == "floats") {
                    ok = value.is_number();
                    if (ok) m.setFloat(name, value.get<float>());
                } else if (key == "colors") {
                    Color c;
                    ok = readColor(value, c);
                    // A "_Color" entry here overwrites `color`. The JSON library walks keys in
                    // sorted order by default, so "colors" comes after "color" and wins.
                    if (ok) m.setColor(name, c);
                } else {
                    Vec4 vec;
                    ok = readFloats(value, &vec.x, 4);
                    if (ok) m.setVector(name, vec);
                }
                if (!ok) return fail("value \"" + name + "\" in \"" + key + "\" does not fit");
            }
        } else {
            return fail("unknown key \"" + key + "\"");
        }
    }
    return m;
}

std::shared_ptr<const Material> Material::load(std::string_view path) {
    // Keyed by the content root too, so a test that points the root elsewhere never sees stale ones.
    auto& c = cache();
    const std::string key = Resources::contentRoot() + "|" + std::string(path);
    if (auto it = c.find(key); it != c.end()) return it->second;
    auto j = Resources::loadJson(path, ".mat.json", "Material");
    // Failures are not cached, so the next call for this path tries the file again.
    if (!j) return nullptr;
    auto m = fromJson(*j, std::string(path));
    if (!m) return nullptr;
    auto shared = std::make_shared<Material>(std::move(*m));
    c.emplace(key, shared);
    return shared;
}

// A load after this makes a new instance, which can live beside an older one that a renderer still
// holds.
void Material::unloadCache() {
    cache().clear();
}

}  // namespace eng
