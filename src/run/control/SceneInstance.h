#pragma once
// The lookup behind the run's scene singletons: the cached instance, else the first object of that type
// in the running engine's world (also inactive ones), which is then cached. The cache is a weak handle,
// not a pointer: each class also clears it in its destroy step, but an engine torn down with its world
// frees what is left without running those steps (a race scene left behind, then the menus of the next
// engine asking for the board's sets), and a weak handle then reads as none rather than as freed
// memory. A search that found nothing is not repeated until a script has been attached or a tree
// admitted somewhere: without a run (the menu, the track on its own) the run's code asks for its
// singletons every frame, and each search walks the whole world.
//
// A type that derives from SceneInstanceCount<itself> is searched only while an object of it (or of a
// subclass) exists at all: in a race the track's coins and pickups ask for managers the scene does not
// have each time a chunk wakes, and every chunk attaches scripts, so the miss above would not hold.
#include <cstdint>
#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/core/World.h"

template <typename T>
struct SceneInstanceMiss {
    static inline const eng::World* world = nullptr;
    static inline std::uint64_t attached = 0;
    // Objects of T (subclasses too) alive anywhere: in a world, held aside, or destroyed and not yet
    // freed. Kept by SceneInstanceCount<T>; only read for types that hold one.
    static inline std::int64_t live = 0;
};

// A base of a scene singleton type (`class CoinPool : public eng::Script, private
// SceneInstanceCount<CoinPool>`), so its searches stop while no object of it exists. The object's
// own lifetime is the count's: copies (clones) and subclasses count too.
template <typename T>
class SceneInstanceCount {
  protected:
    SceneInstanceCount() noexcept { ++SceneInstanceMiss<T>::live; }
    SceneInstanceCount(const SceneInstanceCount&) noexcept : SceneInstanceCount() {}
    SceneInstanceCount& operator=(const SceneInstanceCount&) noexcept { return *this; }
    ~SceneInstanceCount() { --SceneInstanceMiss<T>::live; }
};

// Whatever the base's access: a private base still counts.
template <typename T>
concept CountsSceneInstances = std::is_base_of_v<SceneInstanceCount<T>, T>;

// The first object of that type in the running engine's world, or nullptr.
template <typename T>
T* SearchSceneInstance() {
    if constexpr (CountsSceneInstances<T>) {
        if (SceneInstanceMiss<T>::live == 0) return nullptr;
    }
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
T* FindSceneInstance(eng::Ref<T>& cache) {
    if (!cache) cache = SearchSceneInstance<T>();
    return cache.get();
}
