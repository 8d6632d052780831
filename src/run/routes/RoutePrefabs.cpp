#include "run/routes/RoutePrefabs.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "run/routes/RouteTypes.h"

namespace NORVAK::Velmor::Routes {

namespace {
// Looked up at every placeholder's spawn inside play: one hash of the path, where an ordered table
// compared it with a dozen others sharing its long folder prefix.
struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};
using Table = std::unordered_map<std::string, eng::Ref<eng::Node>, PathHash, std::equal_to<>>;
Table& table() {
    static Table t;
    return t;
}
eng::Ref<eng::Node>& holder() {
    static eng::Ref<eng::Node> h;
    return h;
}
}  // namespace

eng::Node* RoutePrefabs::FromTemplate(const eng::Template& tpl) {
    RouteTypes::Register();
    eng::World& w = eng::World::current();
    if (!holder()) {
        eng::Node& h = w.create("RoutePrefabs");
        h.activate(false);  // templates below stay asleep: no wake-up, no pooled state
        w.keepAcrossScenes(h);
        holder() = &h;
    }
    // Named as authored: placeholders name their instances after the template.
    eng::Node& n = w.clone(tpl, holder().get());
    n.setName(tpl.name());
    return &n;
}

eng::Node* RoutePrefabs::Find(std::string_view path) {
    auto& t = table();
    auto it = t.find(path);
    return it == t.end() ? nullptr : it->second.get();
}

eng::Node* RoutePrefabs::Store(std::string_view path, const eng::Template& tpl) {
    if (eng::Node* n = Find(path)) return n;
    eng::Node* n = FromTemplate(tpl);
    table()[std::string(path)] = n;
    return n;
}

eng::Node* RoutePrefabs::Load(std::string_view path) {
    if (eng::Node* n = Find(path)) return n;
    RouteTypes::Register();
    auto tpl = eng::Resources::loadTemplate(path);
    if (!tpl) return nullptr;
    return Store(path, *tpl);
}

void RoutePrefabs::Clear() {
    table().clear();
    holder().reset();
}

}  // namespace NORVAK::Velmor::Routes
