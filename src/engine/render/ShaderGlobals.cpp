#include "engine/render/ShaderGlobals.h"

#include <map>
#include <variant>

namespace eng {

namespace {
using Entry = std::variant<int, float, std::array<float, 4>>;
struct Store {
    std::map<std::string, Entry> values;
    int warmUps = 0;
};
Store& store() {
    static Store s;
    return s;
}
template <class T>
T read(const std::string& name, const T& def) {
    auto& v = store().values;
    auto it = v.find(name);
    if (it == v.end()) return def;
    if (auto* p = std::get_if<T>(&it->second)) return *p;
    return def;
}
}  // namespace

void ShaderGlobals::setInt(const std::string& name, int value) {
    store().values[name] = value;
}
void ShaderGlobals::setFloat(const std::string& name, float value) {
    store().values[name] = value;
}
void ShaderGlobals::setVector(const std::string& name, const std::array<float, 4>& value) {
    store().values[name] = value;
}
int ShaderGlobals::getInt(const std::string& name, int def) {
    return read(name, def);
}
float ShaderGlobals::getFloat(const std::string& name, float def) {
    return read(name, def);
}
std::array<float, 4> ShaderGlobals::getVector(const std::string& name, const std::array<float, 4>& def) {
    return read(name, def);
}
bool ShaderGlobals::has(const std::string& name) {
    return store().values.count(name) != 0;
}
void ShaderGlobals::warmUpAll() {
    ++store().warmUps;
}
int ShaderGlobals::warmUpCount() {
    return store().warmUps;
}
void ShaderGlobals::resetForTests() {
    store() = Store{};
}

}  // namespace eng
