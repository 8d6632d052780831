#pragma once
// Lightweight singleton base for scene services. The first access finds the first active copy in
// the loaded scenes, or builds one from the class's PrefabPath() template, or makes a new object;
// the object is named after the class and kept across scene loads. Initialize() runs once, on the
// first access, then OnInitialized fires. Duplicates are not destroyed: the copy that woke first is
// the instance, and destroying any copy clears it.
//
// Ownership: the world owns the object; the class keeps only a weak handle, so an instance that is
// destroyed (or whose world ends) reads as absent and the next access makes a new one. A copy whose
// destroy waits for the frame's end counts as gone already: it is never handed out, and when its
// destroy finally runs it leaves alone the instance made in its place.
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
    // False as well while the instance's destroy waits for the frame's end.
    static bool IsInstantiated() {
        T* t = _instance.get();
        if (!t) return false;
        if (!eng::World::isDying(*t)) return true;
        PassOver(*t);
        return false;
    }
    static T& Instantiate() { return Instance(); }

    // Receives the instance once it has been initialised.
    static eng::Event<T&>& OnInitialized() { return _onInitialized; }

    static void Destroy() {
        if (T* t = _instance.get()) {
            if (!t->node().isDestroyed()) t->world().destroy(t->node());
            static_cast<SingletonMonobehavior&>(*t).passedOver_ = true;
            _instance.reset();
        }
        _initialized = false;
    }

    void awake() override {
        if (!IsInstantiated()) {
            // A new instance is not initialised, even when the last one vanished with its world
            // without its destroy step.
            _instance = eng::Ref<T>(static_cast<T*>(this));
            _initialized = false;
        }
    }
    void onDestroy() override {
        // A copy already given up as dying runs this at the frame's end, after an instance may have
        // been made in its place: that one stays.
        if (passedOver_) return;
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
        if (T* found = FindLiveCopy(world)) {
            _instance = eng::Ref<T>(found);
            return;
        }
        eng::Node* node = nullptr;
        if constexpr (HasPrefabPath<T>) {
            std::string path = PrefabPathAttribute(T::PrefabPath()).Path;
            // Any failure to load or clone the template is logged with its own message (this platform
            // keeps no stack trace to add) and fails the access; no instance is made.
            std::string failure;
            try {
                if (auto tpl = eng::Resources::loadTemplate(path))
                    node = &world.clone(*tpl);
                else
                    failure = "template not found";
            } catch (const std::exception& e) {
                failure = e.what();
            }
            if (!node) {
                std::string msg = "Could not instantiate prefab of " + path + ": " + failure + "\n";
                SDebug::LogError(msg);
                throw std::runtime_error(msg);
            }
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

    // The first active copy in the world whose destroy is not waiting; the dying ones met on the way
    // are given up.
    static T* FindLiveCopy(eng::World& world) {
        T* first = world.findFirst<T>(false);
        if (!first || !eng::World::isDying(*first)) return first;
        // Rare (a copy destroyed this frame): the full search is worth its list.
        for (T* t : world.findAll<T>(false)) {
            if (!eng::World::isDying(*t)) return t;
            PassOver(*t);
        }
        return nullptr;
    }

    // The instance is dropped (not cleared by its own destroy later) and must be initialised anew.
    static void PassOver(T& t) {
        static_cast<SingletonMonobehavior&>(t).passedOver_ = true;
        if (_instance.get() == &t) {
            _instance.reset();
            _initialized = false;
            _initializing = false;
        }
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

    // Set once this copy is dying and no longer the instance: its onDestroy clears nothing.
    bool passedOver_ = false;

    inline static eng::Ref<T> _instance;
    inline static bool _initialized = false;
    inline static bool _initializing = false;
    inline static eng::Event<T&> _onInitialized;
};

}  // namespace NORVAK::Common::Components::Singleton
