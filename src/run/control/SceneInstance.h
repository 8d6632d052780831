#pragma once
// The lookup behind the run's scene singletons: the cached instance, else the first object of that type
// in the running engine's world (also inactive ones), which is then cached. Each class clears its cache
// in its destroy step, so a destroyed object is never handed out.
#include "engine/core/Engine.h"
#include "engine/core/World.h"

template <typename T>
T* FindSceneInstance(T*& cache) {
    if (cache != nullptr) return cache;
    if (!eng::Engine::hasCurrent()) return nullptr;
    cache = eng::World::current().findFirst<T>(true);
    return cache;
}
