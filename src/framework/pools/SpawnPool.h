#pragma once
// A scene component that owns a set of template pools, parents their instances under its own
// transform and carries the two balancing priorities.
//
// Ownership: owns its PrefabPools (unique_ptr); instances are world nodes under `group`. Destroying
// the component destroys every instance it still has and leaves its templates unpooled.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "framework/pools/InstanceHandler.h"
#include "framework/pools/PrefabPool.h"

namespace NORVAK::Components::Utilities {

// Template name -> template, for spawning by name. A name already entered keeps its first template.
class PrefabsDict {
  public:
    void Add(const std::string& name, eng::Node& prefab) {
        _prefabs.emplace(name, eng::Ref<eng::Node>(prefab));
    }
    // The template of that name, or null (also when the template is gone).
    eng::Node* TryGetValue(const std::string& name) const {
        auto it = _prefabs.find(name);
        return it == _prefabs.end() ? nullptr : it->second.get();
    }
    bool ContainsKey(const std::string& name) const { return _prefabs.contains(name); }
    int Count() const { return static_cast<int>(_prefabs.size()); }
    void Clear() { _prefabs.clear(); }

  private:
    std::map<std::string, eng::Ref<eng::Node>> _prefabs;
};

class SpawnPool : public eng::Script {
  public:
    struct PrefabPoolGroup {
        bool expandPrefabs = true;
        std::string name;
        std::vector<std::unique_ptr<PrefabPool>> prefabPools;
    };

    int spawnPriority = 0;
    int despawnPriority = 0;
    int logLevelAdjust = 0;
    std::string poolName;
    bool dontReparent = false;
    bool _dontDestroyOnLoad = false;
    bool sendEngineEvents = false;
    std::vector<PrefabPoolGroup> _prefabPoolGroups;
    float maxParticleDespawnTime = 300;
    eng::Node* group = nullptr;
    PrefabsDict prefabs;
    InstantiateDelegate instantiateDelegates;
    DestroyDelegate destroyDelegates;

    void awake() override;
    void onDestroy() override;

    // The pool's scene object survives scene changes (read at wake-up).
    bool dontDestroyOnLoad() const { return _dontDestroyOnLoad; }
    void dontDestroyOnLoad(bool keep) { _dontDestroyOnLoad = keep; }

    eng::Node* Spawn(eng::Node& prefab) {
        return Spawn(prefab, eng::Vec3::zero(), eng::Quat::identity(), nullptr);
    }
    eng::Node* Spawn(eng::Node& prefab, eng::Vec3 pos, eng::Quat rot) {
        return Spawn(prefab, pos, rot, nullptr);
    }
    eng::Node* Spawn(eng::Node& prefab, eng::Node* parent) {
        return Spawn(prefab, eng::Vec3::zero(), eng::Quat::identity(), parent);
    }
    eng::Node* Spawn(eng::Node& prefab, eng::Vec3 pos, eng::Quat rot, eng::Node* parent);

    // Ignored for an instance without record or not in use.
    void Despawn(eng::Node& instance);
    void Despawn(eng::Node& instance, float seconds);
    // The parent is not used: the instance goes back under the pool's group as in the forms above.
    void Despawn(eng::Node& instance, eng::Node* /*parent*/) { Despawn(instance); }
    void Despawn(eng::Node& instance, float seconds, eng::Node* /*parent*/) { Despawn(instance, seconds); }

    PrefabPool& GetPrefabPool(eng::Node& prefab);
    PrefabPool* GetPrefabPool(int index) const;
    int PrefabPoolCount() const { return static_cast<int>(_prefabPools.size()); }
    // Throws std::logic_error when the template is pooled already.
    void CreatePrefabPool(PrefabPool& prefabPool);
    // Declares a template pool as a scene pool would; adopted at wake-up (or at once when awake).
    PrefabPool& Declare(eng::Node& prefab, const std::string& groupName = "Scene Group");
    void Add(eng::Node& instance, const std::string& prefabName, bool despawn, bool parent);

    eng::Node* InstantiatePrefab(const eng::Node& prefab, eng::Vec3 pos, eng::Quat rot);
    void DestroyInstance(eng::Node& instance);
    int GetBalanceOperations() const;
    bool IsSpawned(const eng::Node& instance) const;
    eng::Node* GetPrefab(const eng::Node& instance) const;
    void DespawnAll();

    const std::vector<PrefabPool*>& prefabPools() const { return _prefabPools; }
    // A switched-off child of the group that asleep instances are cloned under (made on first use).
    eng::Node& AsleepHolder();
    // Gives the group's child list room for every instance of its pools (in use, idle and held aside)
    // and the asleep holder: any of them may be parked under it, and a list that grows at a despawn
    // allocates mid-play. Grows the room by doubling, so calling it for each new instance stays cheap.
    void KeepRoomForInstances();

  private:
    eng::Routine DespawnLater(eng::Ref<eng::Node> instance, float seconds);
    std::vector<PrefabPool*> _prefabPools;
    eng::Ref<eng::Node> _asleepHolder;
    bool awoken_ = false;
};

}  // namespace NORVAK::Components::Utilities
