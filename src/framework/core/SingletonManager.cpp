/*
 * Keeps the process-wide list of live singletons that Singleton<T> consults before it searches the
 * world or makes a new object. Registration and the lookups by node or class first purge entries
 * whose object is gone, while Contains and the uniqueness test read the list as it stands. Removal
 * from the list and destruction of the object are separate steps, joined in
 * UnregisterAndDestroySingleton.
 */
#include "framework/core/SingletonManager.h"

#include <stdexcept>

#include "framework/analytics/SDebug.h"
#include "framework/core/Singleton.h"

namespace NORVAK::Components::Utilities {

SingletonManager& SingletonManager::Instance() {
    static SingletonManager manager;
    return manager;
}

bool SingletonManager::IsExactly(const Singleton<void>& s, const std::type_info& type) {
    return typeid(s) == type;
}

Singleton<void>* SingletonManager::FindSingleton(const eng::Node& node) {
    RemoveAnyNullOrMissing();
    for (std::size_t i = Singletons.size(); i-- > 0;) {
        Singleton<void>* s = Singletons[i].get();
        if (s && &s->node() == &node) return s;
    }
    return nullptr;
}

bool SingletonManager::IsSingletonUniqueByType(const Singleton<void>& s) const {
    for (const auto& e : Singletons) {
        const Singleton<void>* o = e.get();
        // Compares dynamic classes, so an instance of a subclass does not spoil uniqueness.
        if (o && o != &s && typeid(*o) == typeid(s)) return false;
    }
    return true;
}

void SingletonManager::RegisterSingleton(Singleton<void>* s) {
    if (!s) throw std::invalid_argument("RegisterSingleton(SingletonManager) This cannot be null.");
    RemoveAnyNullOrMissing();
    Singletons.emplace_back(s);
}

void SingletonManager::UnregisterSingleton(const Singleton<void>* s) {
    for (auto it = Singletons.begin(); it != Singletons.end(); ++it)
        if (it->get() == s) {
            // Stops at the first match, so a singleton registered twice keeps one entry after this
            // call.
            Singletons.erase(it);
            return;
        }
}

void SingletonManager::UnregisterAndDestroySingleton(Singleton<void>* s) {
    // Goes first, so lookups stop finding the loser even if its destruction finishes later;
    // onDestroy() unregisters again, which is harmless once the entry is gone.
    UnregisterSingleton(s);
    if (!s) return;
    DestroySingleton(*s);
    if (Contains(s))
        SDebug::LogWarningFormat("\tUnregisterAndDestroySingleton() Destroyed, yet now isFound={0}. Why?",
                                 {s->IsSavedInHierarchy() ? "True" : "False"});
}

void SingletonManager::DestroySingleton(Singleton<void>& s) {
    s.IsDestroyed = true;
    if (!s.node().isDestroyed()) s.world().destroy(s.node());
}

void SingletonManager::RemoveAnyNullOrMissing() {
    // Runs backwards so that an erase shifts entries already checked: removing index 1 of 3 moves
    // the old index 2 down, and index 0 is next.
    for (std::size_t i = Singletons.size(); i-- > 0;) {
        Singleton<void>* s = Singletons[i].get();
        if (!s || s->node().isDestroyed()) {
            SDebug::LogWarningFormat("Singletons.Remove at {0} because its null", {std::to_string(i)});
            Singletons.erase(Singletons.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

bool SingletonManager::Contains(const Singleton<void>* s) const {
    for (const auto& e : Singletons)
        if (e.get() == s) return true;
    return false;
}

}  // namespace NORVAK::Components::Utilities
