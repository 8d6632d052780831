#pragma once
// The lookup behind the run's scene singletons: the cached instance, else the first object of that type
// in the running engine's world (also inactive ones), which is then cached. Each class clears its cache
// in its destroy step, so a destroyed object is never handed out. A search that found nothing is not
// repeated until a script has been attached somewhere: without a run (the menu, the track on its own)
// the run's code asks for its singletons every frame, and each search walks the whole world.
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/World.h"

template <typename T>
struct SceneInstanceMiss {
    static inline const eng::World* world = nullptr;
    static inline std::uint64_t attached = 0;
};

// The first object of that type in the running engine's world, or nullptr.
template <typename T>
T* SearchSceneInstance() {
    if (!eng::Engine::hasCurrent()) return nullptr;
    const eng::World& world = eng::World::current();
    using Miss = SceneInstanceMiss<T>;
    if (Miss::world == &world && Miss::attached == eng::World::scriptsAttached()) return nullptr;
    T* found = world.findFirst<T>(true);
    if (found == nullptr) {
        Miss::world = &world;
        Miss::attached = eng::World::scriptsAttached();
    }
    return found;
}

template <typename T>
T* FindSceneInstance(T*& cache) {
    if (cache == nullptr) cache = SearchSceneInstance<T>();
    return cache;
}

template <typename T>
T* FindSceneInstance(eng::Ref<T>& cache) {
    if (!cache) cache = SearchSceneInstance<T>();
    return cache.get();
}
