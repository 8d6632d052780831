/*
 * One process-wide set of names, built on first use with the default already in it, answers every
 * lookup.
 */
#include "engine/render/ShaderLibrary.h"

#include <set>

namespace eng {

namespace {
std::set<std::string, std::less<>>& Names() {
    static std::set<std::string, std::less<>> names{"Unlit/Color"};
    return names;
}
}  // namespace

bool ShaderLibrary::exists(std::string_view name) {
    return Names().find(name) != Names().end();
}

void ShaderLibrary::add(std::string name) {
    Names().insert(std::move(name));
}

void ShaderLibrary::remove(std::string_view name) {
    // The default cannot be taken out, so exists() stays true for it.
    if (name == "Unlit/Color") return;
    auto it = Names().find(name);
    if (it != Names().end()) Names().erase(it);
}

}  // namespace eng
