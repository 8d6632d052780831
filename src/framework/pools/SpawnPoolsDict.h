#pragma once
// Spawn pools by name, in registration order.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace NORVAK::Components::Utilities {

class SpawnPool;

class SpawnPoolsDict {
  public:
    // A name already registered leaves the registry unchanged and triggers nothing; otherwise the
    // pool is entered and balancing is triggered with it as host.
    void Add(SpawnPool& spawnPool);
    bool Remove(SpawnPool& spawnPool);
    bool TryGetValue(const std::string& name, SpawnPool*& pool) const;
    bool ContainsKey(const std::string& name) const;
    int Count() const;
    // Throws std::out_of_range ("A Pool with the name '<name>' not found. \nPools=...") when unknown.
    SpawnPool& operator[](const std::string& name) const;
    std::vector<std::pair<std::string, SpawnPool*>> Entries() const;
    // The k-th pool in registration order (null past the end), without copying the registry: read
    // Count() first, and do not keep the answer across a wait.
    SpawnPool* At(int k) const;
    std::string ToString() const;
    void Clear() { _pools.clear(); }

  private:
    void Prune() const;
    mutable std::vector<std::pair<std::string, eng::Ref<SpawnPool>>> _pools;
};

}  // namespace NORVAK::Components::Utilities
