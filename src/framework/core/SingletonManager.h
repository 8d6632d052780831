#pragma once
// Registry of the strict singletons (Singleton<T>), in registration order; lookups scan from the
// end, so the most recently registered match wins. Not part of any scene; lives for the process.
//
// Ownership: holds weak handles only; entries whose object is gone are dropped by
// RemoveAnyNullOrMissing().
#include <typeinfo>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace NORVAK::Components::Utilities {

template <typename T>
class Singleton;

class SingletonManager {
  public:
    static SingletonManager& Instance();
    static bool IsInstantiated() { return true; }

    int GetSingletonCount() const { return static_cast<int>(Singletons.size()); }
    template <typename T>
    int GetSingletonCount() const {
        int n = 0;
        for (const auto& s : Singletons)
            if (s.get() && dynamic_cast<const T*>(s.get())) ++n;
        return n;
    }

    Singleton<void>* FindSingleton(const eng::Node& node);
    bool HasSingleton(const eng::Node& node) { return FindSingleton(node) != nullptr; }
    // Exact class match: a subclass of T does not count.
    template <typename T>
    T* FindSingleton() {
        RemoveAnyNullOrMissing();
        for (std::size_t i = Singletons.size(); i-- > 0;) {
            Singleton<void>* s = Singletons[i].get();
            if (s && IsExactly(*s, typeid(T))) return static_cast<T*>(s);
        }
        return nullptr;
    }
    template <typename T>
    bool HasSingleton() {
        return FindSingleton<T>() != nullptr;
    }
    bool IsSingletonUniqueByType(const Singleton<void>& s) const;

    // Throws std::invalid_argument for null; no duplicate check.
    void RegisterSingleton(Singleton<void>* s);
    void UnregisterSingleton(const Singleton<void>* s);
    void UnregisterAndDestroySingleton(Singleton<void>* s);
    void DestroySingleton(Singleton<void>& s);
    void RemoveAnyNullOrMissing();
    void LogSingletons() const {}

    bool Contains(const Singleton<void>* s) const;

  private:
    static bool IsExactly(const Singleton<void>& s, const std::type_info& type);
    std::vector<eng::Ref<Singleton<void>>> Singletons;
};

}  // namespace NORVAK::Components::Utilities
