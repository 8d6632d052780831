/*
 * Keeps one process-wide table from names to values that hold an int, a float or four floats. The
 * typed setters and getters all funnel through write and read, which share the lazily created
 * store. Nothing here locks, so calls must not overlap across threads.
 */
#include "engine/render/ShaderGlobals.h"

#include <map>
#include <string>
#include <variant>

namespace eng {

namespace {
using Entry = std::variant<int, float, std::array<float, 4>>;
// The transparent comparator std::less<> lets find take a string_view without building a
// std::string.
struct Store {
    std::map<std::string, Entry, std::less<>> values;
    int warmUps = 0;
};
Store& store() {
    static Store s;
    return s;
}
// Found before it is stored: a name already set is assigned in place, with no key text made.
void write(std::string_view name, const Entry& value) {
    auto& v = store().values;
    if (auto it = v.find(name); it != v.end())
        it->second = value;
    else
        v.emplace(std::string(name), value);
}
template <class T>
T read(std::string_view name, const T& def) {
    auto& v = store().values;
    auto it = v.find(name);
    if (it == v.end()) return def;
    // The stored kind must match T exactly, with no conversion: after setInt("a", 1),
    // getFloat("a", 0.5f) answers 0.5.
    if (auto* p = std::get_if<T>(&it->second)) return *p;
    return def;
}
}  // namespace

void ShaderGlobals::setInt(std::string_view name, int value) {
    write(name, value);
}
void ShaderGlobals::setFloat(std::string_view name, float value) {
    write(name, value);
}
void ShaderGlobals::setVector(std::string_view name, const std::array<float, 4>& value) {
    write(name, value);
}
int ShaderGlobals::getInt(std::string_view name, int def) {
    return read(name, def);
}
float ShaderGlobals::getFloat(std::string_view name, float def) {
    return read(name, def);
}
std::array<float, 4> ShaderGlobals::getVector(std::string_view name, const std::array<float, 4>& def) {
    return read(name, def);
}
bool ShaderGlobals::has(std::string_view name) {
    return store().values.find(name) != store().values.end();
}
void ShaderGlobals::warmUpAll() {
    ++store().warmUps;
}
int ShaderGlobals::warmUpCount() {
    return store().warmUps;
}
void ShaderGlobals::resetForTests() {
    // Drops the warm-up count along with the values.
    store() = Store{};
}

}  // namespace eng
