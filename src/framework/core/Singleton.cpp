/*
 * Holds the parts of the singleton base that do not depend on the class: the hidden or saved
 * state, kept in the object's hide flags, and the making of an object from a template path.
 * Singleton<T> uses the first to settle duplicates and the second to build an instance on demand.
 */
#include "framework/core/Singleton.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Resources.h"
#include "engine/core/Template.h"

namespace NORVAK::Components::Utilities {

namespace {
constexpr eng::HideFlags kHidden = eng::HideFlags::HideAndDontSave;

bool endsWithPrefab(const std::string& path) {
    static constexpr std::string_view ext = ".prefab";
    if (path.size() < ext.size()) return false;
    for (std::size_t i = 0; i < ext.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(path[path.size() - ext.size() + i])) != ext[i])
            return false;
    return true;
}
}  // namespace

bool Singleton<void>::IsSavedInHierarchy() const {
    if (isDestroyed() || node().isDestroyed()) return false;
    // One missing bit of the set is enough to count as saved.
    return (node().hideFlags() & kHidden) != kHidden;
}

void Singleton<void>::IsSavedInHierarchy(bool saved) {
    if (saved)
        node().setHideFlags(node().hideFlags() & ~kHidden);
    else
        node().setHideFlags(kHidden);
}

eng::Node* Singleton<void>::InstantiateGameObjectFromPath(std::string path) {
    if (endsWithPrefab(path)) {
        std::string given = path;
        // 7 is the length of ".prefab": "Managers/Audio.prefab" becomes "Managers/Audio".
        path.resize(path.size() - 7);
        LogWarningFormat(
            "Singleon.InstantiateFromPath({1}) The path of '{1}' has been automatically corrected to path "
            "'{0}' "
            "for proper functionality. Please it yourself and recompile.",
            {path, given});
    }
    auto tpl = eng::Resources::loadTemplate(path);
    if (!tpl) {
        LogErrorFormat(
            "Singleon.InstantiateFromPath({0}) Path is not valid. Move prefab within any 'Resources' folder "
            "and "
            "provide relative path within which excludes 'Resources'.",
            {path});
        return nullptr;
    }
    return &eng::World::current().clone(*tpl);
}

}  // namespace NORVAK::Components::Utilities
