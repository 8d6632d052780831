#pragma once
#include <list>
#include <unordered_map>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"

namespace NORVAK::Components::Utilities {

class PrefabPool;

// Bookkeeping of one pooled instance. Records live in their pool's in-use or idle list and move
// between them by splicing, so spawning and despawning allocate nothing.
struct PooledInstanceData {
    std::list<PooledInstanceData>::iterator node;  // this record's place in its current list
    bool inUse = false;
    // Made asleep (PrefabPool::SpawnAsleep) and not yet spawned: its first spawn gives it fresh ids.
    bool asleep = false;
    int instanceId = 0;
    eng::Ref<eng::Node> transform;
    PrefabPool* pool = nullptr;
};

// Records by instance id (PoolManager's lookup).
using PooledLookup = std::unordered_map<int, PooledInstanceData*>;

}  // namespace NORVAK::Components::Utilities
