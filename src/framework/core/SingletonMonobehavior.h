#pragma once
// Lightweight singleton base for scene services. The first access finds the first active copy in
// the loaded scenes, or builds one from the class's PrefabPath() template, or makes a new object;
// the object is named after the class and kept across scene loads. Initialize() runs once, on the
// first access, then OnInitialized fires. Duplicates are not destroyed: the copy that woke first is
// the instance, and destroying any copy clears it.
//
// Ownership: the world owns the object; the class keeps only a weak handle, so an instance that is
// destroyed (or whose world ends) reads as absent and the next access makes a new one.
// A subclass that overrides awake() or onDestroy() must call the base's.
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Script.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "framework/analytics/SDebug.h"
#include "framework/core/PrefabPathAttribute.h"
#include "framework/core/TypeName.h"

namespace NORVAK::Common::Components::Singleton {

template <typename T>
class SingletonMonobehavior : public eng::Script {
  public:
    // Fails with std::runtime_error (after the log line) when the class's template cannot be made.
    static T& Instance() {
        if (!IsInstantiated()) CreateInstance();
        if (IsInstantiated()) InitializeInstance();
        return *_instance.get();
    }
    static bool IsInstantiated() { return _instance.get() != nullptr; }
    static T& Instantiate() { return Instance(); }

    // Receives the instance once it has been initialised.
    static eng::Event<T&>& OnInitialized() { return _onInitialized; }

    static void Destroy() {
        if (T* t = _instance.get()) {
            if (!t->node().isDestroyed()) t->world().destroy(t->node());
            _instance.reset();
        }
        _initialized = false;
    }

    void awake() override {
        if (!_instance.get()) {
            // A new instance is not initialised, even when the last one vanished with its world
            // without its destroy step.
            _instance = eng::Ref<T>(static_cast<T*>(this));
            _initialized = false;
        }
    }
    void onDestroy() override {
        _instance.reset();
        _initialized = false;
    }

  protected:
    virtual void Initialize() {}

  private:
    static void CreateInstance() {
        // A fresh instance has not been initialised, whatever happened to the previous one.
        _initialized = false;
        _initializing = false;
        eng::World& world = eng::World::current();
        if (T* found = world.findFirst<T>(false)) {
            _instance = eng::Ref<T>(found);
            return;
        }
        eng::Node* node = nullptr;
        if constexpr (HasPrefabPath<T>) {
            std::string path = PrefabPathAttribute(T::PrefabPath()).Path;
            auto tpl = eng::Resources::loadTemplate(path);
            if (!tpl) {
                std::string msg = "Could not instantiate prefab of " + path + ": template not found\n";
                SDebug::LogError(msg);
                throw std::runtime_error(msg);
            }
            node = &world.clone(*tpl);
        } else {
            node = &world.create(NORVAK::Common::TypeName<T>());
        }
        T* t = node->get<T>();
        if (!t) t = &node->add<T>();
        // add<T> on an active object wakes it, which may already have stored it.
        _instance = eng::Ref<T>(t);
        node->setName(NORVAK::Common::TypeName<T>());
        world.keepAcrossScenes(*node);
    }

    static void InitializeInstance() {
        if (_initialized || _initializing) return;
        _initializing = true;
        T& t = *_instance.get();
        try {
            static_cast<SingletonMonobehavior&>(t).Initialize();
        } catch (...) {
            _initializing = false;
            throw;
        }
        _initialized = true;
        _initializing = false;
        if (T* live = _instance.get()) _onInitialized.invoke(*live);
    }

    inline static eng::Ref<T> _instance;
    inline static bool _initialized = false;
    inline static bool _initializing = false;
    inline static eng::Event<T&> _onInitialized;
};

}  // namespace NORVAK::Common::Components::Singleton
