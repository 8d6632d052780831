#pragma once
// Strict singleton base. Every instance that becomes Instance is registered with SingletonManager;
// duplicates are settled in the wake-up step: the newer copy wins unless the older one is placed in
// the scene and the newer one is hidden (made by code), so a copy placed in a scene always wins over
// a hidden one. Made on demand from the class's PrefabPath() template or by its static Construct().
//
// Singleton<> (Singleton<void>) is the non-generic base; Singleton<T> is the one classes derive from.
// Ownership: the world owns the objects; the class keeps a weak handle. A subclass that overrides
// awake() or onDestroy() must call the base's, or Instance raises InvalidOverrideException.
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/core/World.h"
#include "framework/analytics/SDebug.h"
#include "framework/core/InvalidOverrideException.h"
#include "framework/core/PrefabPathAttribute.h"
#include "framework/core/SingletonManager.h"
#include "framework/core/TypeName.h"

namespace NORVAK::Components::Utilities {

using NORVAK::Common::Components::Singleton::HasPrefabPath;
using NORVAK::Common::Components::Singleton::PrefabPathAttribute;

template <typename T = void>
class Singleton;

template <>
class Singleton<void> : public eng::Script {
  public:
    static constexpr const char* LogCategoryName = "Utilities";

    bool IsDestroyed = false;

    // The instance id of the object carrying the component.
    int ID() const { return node().id(); }

    // False when the object carries the whole hide-and-don't-save set of hide flags.
    bool IsSavedInHierarchy() const;
    void IsSavedInHierarchy(bool saved);

    virtual Singleton<void>* GetInstance() = 0;
    virtual std::string ToString() const = 0;

    // Loads and clones the template at path; a trailing ".prefab" (any case) is cut after a warning.
    // Null, with an error logged, when there is no such template.
    static eng::Node* InstantiateGameObjectFromPath(std::string path);

    static void LogFormat(int, std::string_view, std::initializer_list<std::string>) {}
    static void LogWarningFormat(std::string_view format, std::initializer_list<std::string> args) {
        SDebug::LogWarningFormat(format, args);
    }
    static void LogErrorFormat(std::string_view format, std::initializer_list<std::string> args) {
        SDebug::LogErrorFormat(format, args);
    }
};

template <typename T>
class Singleton : public Singleton<void> {
  public:
    static constexpr bool IsShuttingDown = false;

    bool HasRunWakeUp() const { return _hasRunWakeUp; }

    // Null (after an error line) when the template is missing or made no T.
    static T* Instance() {
        if (IsInstantiated()) {
            T* t = _instance.get();
            t->CheckHasRunWakeUp();
            return t;
        }
        std::string name = NORVAK::Common::TypeName<T>();
        if constexpr (HasPrefabPath<T>) {
            _attribute = PrefabPathAttribute(T::PrefabPath());
            _hasAttribute = true;
            if (!InstantiateGameObjectFromPath(_attribute.Path)) {
                LogErrorFormat("Singleton<{0}>.Instance - Prefab not found: '{0}' looking for '{1}'",
                               {name, _attribute.Path});
                return nullptr;
            }
            if (!_instance.get()) {
                LogErrorFormat("Singleton<{0}>.Instance - Instantiated prefab '{1}' but didn't get any '{0}'",
                               {name, _attribute.Path});
                return nullptr;
            }
        } else {
            T* made = T::Construct();
            Instance(made);
            if (!_instance.get()) {
                LogErrorFormat("Singleton<{0}>.Instance - invoked Construct but didn't return a {0}", {name});
                return nullptr;
            }
        }
        T* t = _instance.get();
        t->IsSavedInHierarchy(false);
        t->CheckHasRunWakeUp();
        return t;
    }

    // Assigning a second live instance throws std::logic_error; null clears without unregistering.
    static void Instance(T* v) {
        if (!v) {
            _instance.reset();
            return;
        }
        T* cur = _instance.get();
        if (cur == v) return;  // identical assignment from code
        if (cur)
            throw std::logic_error(
                SDebug::Format("Attempting to set the {0}.Instance it has already been set.",
                               {NORVAK::Common::TypeName<T>()}));
        _instance = eng::Ref<T>(v);
        SingletonManager::Instance().RegisterSingleton(v);
    }

    static bool IsInstantiated() {
        if (_instance.get()) return true;
        T* candidate = nullptr;
        SingletonManager& mgr = SingletonManager::Instance();
        if (mgr.HasSingleton<T>()) {
            candidate = mgr.FindSingleton<T>();
        } else {
            if (!eng::Engine::hasCurrent()) return false;
            auto all = eng::World::current().findAll<T>(false);
            if (all.empty()) return false;
            candidate = all.front();
            for (std::size_t i = 1; i < all.size(); ++i)
                if (all[i]->IsSavedInHierarchy()) {
                    candidate = all[i];
                    break;
                }
        }
        Instance(candidate);
        return true;
    }
    static T* Instantiate() { return Instance(); }

    // The T on the new object, or the first T among its children; null when nothing was made.
    static T* InstantiateFromPath(const std::string& path) {
        eng::Node* n = InstantiateGameObjectFromPath(path);
        if (!n) return nullptr;
        if (T* t = n->get<T>()) return t;
        return n->findInTree<T>(true);
    }
    static bool HasPrefabPathAttribute() { return HasPrefabPath<T>; }
    static const PrefabPathAttribute* GetPrefabPathAttribute() {
        if constexpr (HasPrefabPath<T>) {
            static const PrefabPathAttribute attr = T::PrefabPath();
            return &attr;
        }
        return nullptr;
    }

    // The default factory: a new object named after the class with one T. A class may hide it with
    // its own static Construct().
    static T* Construct() {
        eng::Node& n = eng::World::current().create(NORVAK::Common::TypeName<T>());
        return &n.add<T>();
    }

    void CheckHasRunWakeUp() const {
        if (!_hasRunWakeUp)
            throw InvalidOverrideException(
                "Singleton<" + NORVAK::Common::TypeName<T>() +
                ">.Instance failed: a subclass replaced awake() without calling the base's awake().");
    }

    // The copy that loses is unregistered and destroyed.
    static void DestroyNewMeOrOldInstance(Singleton<T>* newSingleton, Singleton<T>* oldSingleton) {
        SingletonManager& mgr = SingletonManager::Instance();
        if (!oldSingleton->IsSavedInHierarchy() || newSingleton->IsSavedInHierarchy()) {
            mgr.UnregisterAndDestroySingleton(oldSingleton);
            _instance.reset();
            Instance(static_cast<T*>(newSingleton));
        } else {
            mgr.UnregisterAndDestroySingleton(newSingleton);
        }
    }

    Singleton<void>* GetInstance() override { return Instance(); }

    bool Equals(const Singleton<void>* other) const {
        auto* o = dynamic_cast<const T*>(other);
        return o && !o->isDestroyed() && o->ID() == ID();
    }
    std::size_t GetHashCode() const { return std::hash<int>{}(ID()); }

    std::string ToString() const override {
        std::string name = NORVAK::Common::TypeName<T>();
        if (isDestroyed() || node().isDestroyed() || IsDestroyed)
            return SDebug::Format("[{0} (IsDestroyed={1})]", {name, IsDestroyed ? "True" : "False"});
        std::string saved = IsSavedInHierarchy() ? "True" : "False";
        if (_hasAttribute)
            return SDebug::Format("[{0} (ID={1}, IsSavedInHierarchy={2}, Path={3})]",
                                  {name, std::to_string(ID()), saved, _attribute.Path});
        return SDebug::Format("[{0} (ID={1}, IsSavedInHierarchy={2})]", {name, std::to_string(ID()), saved});
    }

    void awake() override {
        if (_hasRunWakeUp) {
            LogWarningFormat("Singleton<{0}>.awake() ran twice on the same object '{1}'",
                             {NORVAK::Common::TypeName<T>(), node().name()});
            return;
        }
        _hasRunWakeUp = true;
        world().keepAcrossScenes(node());
        T* current = Instance();
        if (current != static_cast<T*>(this) && current) DestroyNewMeOrOldInstance(this, current);
    }

    void onDestroy() override {
        IsDestroyed = true;
        SingletonManager::Instance().UnregisterSingleton(this);
    }

  private:
    bool _hasRunWakeUp = false;
    inline static eng::Ref<T> _instance;
    inline static PrefabPathAttribute _attribute;
    inline static bool _hasAttribute = false;
};

}  // namespace NORVAK::Components::Utilities
