/*
 * Keeps spawn pools in a vector of name and weak reference pairs, searched from the front.
 * Lookups, counts and listings first drop entries whose pool no longer exists, which is why the
 * vector is mutable and const methods may shorten it. Adding goes through the same lookup, so a
 * vanished pool's name can be taken again.
 */
#include "framework/pools/SpawnPoolsDict.h"

#include <stdexcept>

#include "engine/platform/Application.h"
#include "framework/pools/PoolManager.h"
#include "framework/pools/SpawnPool.h"

namespace NORVAK::Components::Utilities {

void SpawnPoolsDict::Prune() const {
    // Pools whose world ended without their destroy step must not be handed out.
    std::erase_if(_pools, [](const auto& e) { return e.second.get() == nullptr; });
}

void SpawnPoolsDict::Add(SpawnPool& spawnPool) {
    if (ContainsKey(spawnPool.poolName)) return;
    // The name is copied here and Remove compares against that copy, so poolName must not change
    // while the pool is registered. Entering comes before the trigger so that balancing finds the
    // pool.
    _pools.emplace_back(spawnPool.poolName, eng::Ref<SpawnPool>(spawnPool));
    PoolManager::TriggerPoolBalancing(&spawnPool);
}

bool SpawnPoolsDict::Remove(SpawnPool& spawnPool) {
    for (auto it = _pools.begin(); it != _pools.end(); ++it)
        if (it->first == spawnPool.poolName) {
            _pools.erase(it);
            return true;
        }
    // A missing entry counts as a failure only while the application is playing.
    if (eng::Application::isPlaying()) return false;
    return true;
}

bool SpawnPoolsDict::TryGetValue(const std::string& name, SpawnPool*& pool) const {
    // Pruning first means that a true result comes with a non-null pool.
    Prune();
    for (const auto& [n, p] : _pools)
        if (n == name) {
            pool = p.get();
            return true;
        }
    pool = nullptr;
    return false;
}

bool SpawnPoolsDict::ContainsKey(const std::string& name) const {
    SpawnPool* p = nullptr;
    return TryGetValue(name, p);
}

int SpawnPoolsDict::Count() const {
    Prune();
    return static_cast<int>(_pools.size());
}

SpawnPool& SpawnPoolsDict::operator[](const std::string& name) const {
    SpawnPool* p = nullptr;
    if (!TryGetValue(name, p))
        throw std::out_of_range("A Pool with the name '" + name + "' not found. \nPools=" + ToString());
    return *p;
}

std::vector<std::pair<std::string, SpawnPool*>> SpawnPoolsDict::Entries() const {
    Prune();
    std::vector<std::pair<std::string, SpawnPool*>> out;
    out.reserve(_pools.size());
    for (const auto& [n, p] : _pools) out.emplace_back(n, p.get());
    return out;
}

SpawnPool* SpawnPoolsDict::At(int k) const {
    // Does not prune, so positions hold still during a loop: if the second of three pools vanishes
    // after Count(), index 1 gives null and the third stays at index 2.
    if (k < 0 || k >= static_cast<int>(_pools.size())) return nullptr;
    return _pools[static_cast<std::size_t>(k)].second.get();
}

std::string SpawnPoolsDict::ToString() const {
    Prune();
    std::string s;
    for (const auto& [n, p] : _pools) {
        if (!s.empty()) s += ", ";
        s += n;
    }
    return s;
}

}  // namespace NORVAK::Components::Utilities
