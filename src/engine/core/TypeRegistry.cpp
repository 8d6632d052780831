/*
 * Keeps the process-wide tables of script types, type descriptions and layer names, and reads
 * field values from JSON. Registering a script updates its description first, then stores its
 * TypeInfo in a deque indexed by name and by C++ type. Delegates rely on that registry: their
 * codec checks type and method when a template loads, and invoke finds the method by name at each
 * call. The tables are function-local statics, so they exist on first use, even during static
 * initialisation.
 */
#include "engine/core/TypeRegistry.h"

#include <deque>
#include <map>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/TypeReflection.h"

namespace eng {

namespace {
// A deque: loaded templates keep TypeInfo pointers, which must survive later registrations.
std::deque<TypeInfo>& types() {
    static std::deque<TypeInfo> list;
    return list;
}

// Together with std::equal_to<> this lets the map be searched with a string_view without building
// a std::string. The standard guarantees that both hash alike for equal text.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The registered types by name and by C++ type: every clone looks each of its scripts up by type, and
// every template load each of its components by name, among some hundreds of types. A C++ type
// registered under two names finds the first, as a walk of the list in order would.
struct TypeIndex {
    std::unordered_map<std::string, const TypeInfo*, NameHash, std::equal_to<>> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;

    void add(const TypeInfo& t) {
        byName.try_emplace(t.name, &t);
        byType.try_emplace(t.type, &t);
    }
    // Needed whenever entries have moved or an entry's C++ type has changed, since the maps hold
    // plain pointers into the deque.
    void rebuild() {
        byName.clear();
        byType.clear();
        for (const TypeInfo& t : types()) add(t);
    }
};

TypeIndex& index() {
    static TypeIndex i;
    return i;
}
}  // namespace

// The array must have exactly n elements. On failure out may be partly written: [1, "a", 3] stores
// the 1 and then returns false.
bool readFloats(const nlohmann::json& j, float* out, std::size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

// Takes "#RRGGBB", "#RRGGBBAA" or an array of three or four numbers; alpha is full when left out.
// "#FF8000" gives 255, 128, 0 and alpha 255. On failure out is untouched.
bool readColor(const nlohmann::json& j, Color& out) {
    if (j.is_string()) {
        const std::string& t = j.get_ref<const std::string&>();
        if ((t.size() != 7 && t.size() != 9) || t[0] != '#') return false;
        std::uint8_t c[4] = {0, 0, 0, 255};
        for (std::size_t i = 1; i < t.size(); i += 2) {
            int v = 0;
            for (std::size_t k = i; k < i + 2; ++k) {
                const char ch = t[k];
                const int d = ch >= '0' && ch <= '9'   ? ch - '0'
                              : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                              : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                       : -1;
                if (d < 0) return false;
                v = v * 16 + d;
            }
            // The digit pairs start at 1, 3, 5 and 7, which halve to the slots 0, 1, 2 and 3.
            c[i / 2] = static_cast<std::uint8_t>(v);
        }
        out = Color32{c[0], c[1], c[2], c[3]};
        return true;
    }
    float v[4] = {0, 0, 0, 1};
    // The size is checked before readFloats because it is also the count to write, and v has room
    // for four.
    if (!j.is_array() || (j.size() != 3 && j.size() != 4) || !readFloats(j, v, j.size())) return false;
    out = Color{v[0], v[1], v[2], v[3]};
    return true;
}

// Four numbers are passed to the quaternion in order, as they are; three are Euler angles. Any
// other length fails in the second readFloats.
bool readRotation(const nlohmann::json& j, Quat& out) {
    float v[4] = {0, 0, 0, 1};
    if (j.is_array() && j.size() == 4 && readFloats(j, v, 4)) {
        out = Quat{v[0], v[1], v[2], v[3]};
        return true;
    }
    if (!readFloats(j, v, 3)) return false;
    out = Quat::euler(v[0], v[1], v[2]);
    return true;
}

// Splits at the first '#': "Door#Shop" gives the path "Door" and the type "Shop". Without a '#'
// the whole text is the path and the type is empty, which CloneResolver answers with the node.
bool readRefSpec(const nlohmann::json& j, std::string& path, std::string& type) {
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) return false;
    std::string text = j["ref"].get<std::string>();
    auto hash = text.find('#');
    path = text.substr(0, hash);
    type = hash == std::string::npos ? std::string{} : text.substr(hash + 1);
    return true;
}

// Each way to fail is logged and returns false: no live target, no such operation, or an argument
// that does not fit.
bool Delegate::invoke(const std::any& arg) const {
    Script* s = target.get();
    if (!s || method.empty()) {
        Log::error("Delegate '" + method + "' called without a live target");
        return false;
    }
    const MessageTable* table = s->messageTable();
    const MessageEntry* e = table ? table->find(method) : nullptr;
    if (!e) {
        Log::error("Delegate: '" + s->name() + "' has no operation '" + method + "'");
        return false;
    }
    if (!e->call(*s, arg)) {
        Log::error("Delegate: the argument does not fit '" + method + "' of '" + s->name() + "'");
        return false;
    }
    return true;
}

bool FieldCodec<Delegate>::read(const nlohmann::json& j, Delegate& out, RefResolver& r) {
    // Null is a valid value and clears the delegate.
    if (j.is_null()) return out = Delegate{}, true;
    if (!j.is_object() || !j.contains("target") || !j["target"].is_string() || !j.contains("method") ||
        !j["method"].is_string())
        return false;
    std::string text = j["target"].get<std::string>();
    std::string method = j["method"].get<std::string>();
    auto hash = text.find('#');
    if (hash == std::string::npos || method.empty()) return false;  // the target must name its type
    std::string path = text.substr(0, hash), type = text.substr(hash + 1);
    const TypeInfo* info = TypeRegistry::find(type);
    if (!info) return false;
    // The operation must exist on the named type, so a typo in a layout fails when it loads.
    const MessageTable* table = info->messages ? info->messages() : nullptr;
    if (!table || !table->find(method)) return false;
    // A check has no tree to search, so it ends once type and method are known to exist, leaving
    // out untouched.
    if (r.checkOnly()) return true;
    auto* s = dynamic_cast<Script*>(r.resolve(path, type));
    if (!s) return false;
    out.target = Ref<Script>(s);
    out.method = std::move(method);
    return true;
}

// Registers a script type, or replaces the entry of the same name.
void TypeRegistry::put(TypeInfo info) {
    // Every script is a described type too, so run-time queries see it beside data records.
    TypeDescription* d = TypeDescriptions::findMutable(info.type);
    if (d == nullptr) {
        TypeDescription made;
        made.type = info.type;
        d = &TypeDescriptions::put(std::move(made));
    }
    d->name = info.name;
    // Through make, so the script gets its hooks as a template clone would.
    auto make = info.make;
    // The complete object's address, as for any described type: the Script part need not be first.
    auto build = [make]() -> std::shared_ptr<void> {
        std::shared_ptr<Script> s(make());
        void* whole = dynamic_cast<void*>(s.get());
        // Shares ownership of the script while pointing at the complete object, so releasing it
        // still destroys it through Script.
        return std::shared_ptr<void>(std::move(s), whole);
    };
    // Drops an earlier parameterless constructor, such as the one describe adds, so that the one
    // going through make is the only one. Constructors with parameters stay.
    std::erase_if(d->constructors, [](const ConstructorInfo& c) { return c.parameters.empty(); });
    d->constructors.insert(
        d->constructors.begin(),
        ConstructorInfo{{}, [build](std::span<const std::any> args) -> std::shared_ptr<void> {
                            return args.empty() ? build() : nullptr;
                        }});
    d->uninitialized = build;
    if (auto it = index().byName.find(info.name); it != index().byName.end()) {
        // Overwritten in place, so TypeInfo pointers held by loaded templates stay valid and see
        // the new registration.
        TypeInfo& t = const_cast<TypeInfo&>(*it->second);
        // Compared before the assignment, after which the two types would always be equal. A
        // changed C++ type leaves byType with a stale key, hence the rebuild.
        const bool sameType = t.type == info.type;
        t = std::move(info);
        if (!sameType) index().rebuild();
        return;
    }
    types().push_back(std::move(info));
    index().add(types().back());
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
    const auto& byName = index().byName;
    const auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::find(std::type_index type) {
    const auto& byType = index().byType;
    const auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

void TypeRegistry::remove(std::string_view name) {
    // Done before the entry is erased, because t points into the list.
    if (const TypeInfo* t = find(name)) TypeDescriptions::remove(t->type);
    // Erasing from the middle of the deque moves the entries behind it.
    std::erase_if(types(), [&](const TypeInfo& t) { return t.name == name; });
    index().rebuild();
}

namespace {
// A deque, as for the script types: callers keep description pointers.
std::deque<TypeDescription>& descriptions() {
    static std::deque<TypeDescription> list;
    return list;
}
}  // namespace

TypeDescription* TypeDescriptions::findMutable(std::type_index type) {
    for (TypeDescription& d : descriptions())
        if (d.type == type) return &d;
    return nullptr;
}

TypeDescription& TypeDescriptions::put(TypeDescription description) {
    return descriptions().emplace_back(std::move(description));
}

const TypeDescription* TypeDescriptions::find(std::type_index type) {
    return findMutable(type);
}

const TypeDescription* TypeDescriptions::find(std::string_view name) {
    for (const TypeDescription& d : descriptions())
        if (d.name == name) return &d;
    return nullptr;
}

std::vector<const TypeDescription*> TypeDescriptions::all() {
    std::vector<const TypeDescription*> list;
    for (const TypeDescription& d : descriptions()) list.push_back(&d);
    return list;
}

void TypeDescriptions::remove(std::type_index type) {
    std::erase_if(descriptions(), [&](const TypeDescription& d) { return d.type == type; });
}

namespace Layers {
namespace {
// Number 3 has no name at first. The map is ordered, so when two layers share a name, nameToLayer
// returns the lower number.
std::map<int, std::string>& table() {
    static std::map<int, std::string> t{
        {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};
    return t;
}
}  // namespace
int nameToLayer(std::string_view name) {
    for (const auto& [i, n] : table())
        if (n == name) return i;
    return -1;
}
// Gives an empty string for a layer without a name.
std::string layerToName(int layer) {
    auto it = table().find(layer);
    return it == table().end() ? std::string{} : it->second;
}
void define(int layer, std::string name) {
    // A number outside 0..31 is ignored without a message; a layer that already has a name,
    // built-in ones included, is renamed.
    if (layer >= 0 && layer < 32) table()[layer] = std::move(name);
}
void undefine(int layer) {
    table().erase(layer);
}
}  // namespace Layers

}  // namespace eng
