#pragma once
// Names the object template from which a class's singleton is made. A class (or one of its bases)
// opts in with a static member:
//
//   static NORVAK::Common::Components::Singleton::PrefabPathAttribute PrefabPath() { return
//   {"Managers/Audio"}; }
#include <string>
#include <utility>

namespace NORVAK::Common::Components::Singleton {

struct PrefabPathAttribute {
    PrefabPathAttribute() = default;
    PrefabPathAttribute(std::string path) : Path(std::move(path)) {}
    std::string Path;
};

template <typename T>
concept HasPrefabPath = requires {
    { T::PrefabPath() } -> std::convertible_to<PrefabPathAttribute>;
};

}  // namespace NORVAK::Common::Components::Singleton
