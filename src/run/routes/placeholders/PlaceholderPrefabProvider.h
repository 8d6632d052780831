#pragma once
// The providers that decide which templates a placeholder spawns, evaluated right before each spawn:
// one fixed template decided once, or a weighted or uniform pick from a list (or the whole list).
// Templates too heavy for the device are left out; a multiple provider can avoid repeating, across all
// providers that list a "do not repeat" template, the template picked last.
//
// Templates are named by resource path; a path that names no template is logged once and left out,
// so one bad name never stops a chunk from being filled.
//
// Ownership: components of the placeholder's node; the templates belong to the template table.
#include <string>
#include <unordered_map>
#include <vector>

#include "data/device/DeviceInfo.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"
#include "run/routes/level/EnvironmentKind.h"

namespace NORVAK::Velmor::Themes {
class ThemeManager;
}
namespace NORVAK::Velmor::Routes {
struct RouteTypes;
}

namespace NORVAK::Velmor::Placeholders {

// On a spawnable template: marks it "do not repeat" for multiple providers. The environment kind it
// carries is for the designers; nothing in a run reads it.
class SpawnSettings : public eng::Script {
  public:
    bool DontRepeatInMultiplePlaceholders = false;
    Level::EnvironmentKind EnvironmentKindInfo;
};

// The components of a template that follow the theme; carried with the template, read by no run.
class SynchronizedThemeAsset : public eng::Script {
  public:
    const std::vector<eng::Ref<eng::Script>>& ThemedComponents() const { return _themedComponents; }
    void ThemedComponents(std::vector<eng::Ref<eng::Script>> components) {
        _themedComponents = std::move(components);
    }
    bool CanSynchronize() const { return _canSynchronize; }
    void CanSynchronize(bool v) { _canSynchronize = v; }

  private:
    std::vector<eng::Ref<eng::Script>> _themedComponents;
    bool _canSynchronize = true;
};

class PlaceholderPrefabProviderBase : public eng::Script {
  public:
    PlaceholderPrefabProviderBase() = default;
    // A copy starts unevaluated.
    PlaceholderPrefabProviderBase(const PlaceholderPrefabProviderBase& o) : eng::Script(o) {}
    void InitializeCheck() {
        if (_initialized) return;
        Initialize();
        _initialized = true;
    }
    // Takes the scene's theme manager when there is one (a provider makes none).
    virtual void Initialize();
    virtual void Evaluate() = 0;
    virtual int PrefabCount() const = 0;
    virtual eng::Node* GetPrefab(int prefabIndex) = 0;
    const std::vector<eng::Node*>& PrefabsToSpawn() const { return _prefabsToSpawn; }
    // The current theme's version of a template, or the template itself.
    eng::Node* GetThemedPrefab(eng::Node* prefab);
    void awake() override { InitializeCheck(); }

    // The template at a resource path, or null (logged once per path).
    static eng::Node* Resolve(const std::string& path);
    static DeviceInfo::PerformanceLevel DeviceLevel();

  protected:
    bool _initialized = false;
    eng::Ref<NORVAK::Velmor::Themes::ThemeManager> _themeManager;
    std::vector<eng::Node*> _prefabsToSpawn;
};

class PlaceholderPrefabProvider : public PlaceholderPrefabProviderBase {
  public:
    PlaceholderPrefabProvider() = default;
    PlaceholderPrefabProvider(const PlaceholderPrefabProvider& o)
        : PlaceholderPrefabProviderBase(o), _prefab(o._prefab), MinDevicePerformance(o.MinDevicePerformance) {
        _prefabsToSpawn.reserve(1);  // at the copy, not at the first spawn inside a frame
    }
    void Evaluate() override;
    int PrefabCount() const override { return 1; }
    eng::Node* GetPrefab(int) override { return Resolve(_prefab); }
    std::string _prefab;
    DeviceInfo::PerformanceLevel MinDevicePerformance = DeviceInfo::PerformanceLevel::Low;

  private:
    bool evaluated = false;
};

class MultiplePlaceholderPrefabProvider : public PlaceholderPrefabProviderBase {
  public:
    struct GenericSpawnInfo {
        std::string Target;
        float Weight = 1;
        DeviceInfo::PerformanceLevel MinDevicePerformance = DeviceInfo::PerformanceLevel::Low;
        ENG_RECORD(GenericSpawnInfo, ENG_FIELD(GenericSpawnInfo, Target), ENG_FIELD(GenericSpawnInfo, Weight),
                   ENG_FIELD(GenericSpawnInfo, MinDevicePerformance))
    };

    MultiplePlaceholderPrefabProvider() = default;
    // A copy takes its lists' room for the whole template list at once: the copy is a pooled clone,
    // made ahead, whose first wake then fills them inside a frame without allocating.
    MultiplePlaceholderPrefabProvider(const MultiplePlaceholderPrefabProvider& o)
        : PlaceholderPrefabProviderBase(o),
          _spawnWeighted(o._spawnWeighted),
          _spawnAll(o._spawnAll),
          _prefabList(o._prefabList) {
        _entries.reserve(_prefabList.size());
        _prefabPickingList.reserve(_prefabList.size());
        _nonRepeatablePrefabs.reserve(_prefabList.size());
        _prefabsToSpawn.reserve(_spawnAll ? _prefabList.size() : 1);
    }
    void Initialize() override;
    void Evaluate() override;
    int PrefabCount() const override { return static_cast<int>(_prefabList.size()); }
    eng::Node* GetPrefab(int i) override;
    const std::vector<GenericSpawnInfo>& PrefabList() const { return _prefabList; }

    // The picking list, then the sum of its weights.
    void RecomputeWeightAndPickingList();
    virtual void RecomputePickingList();
    virtual bool NeedRecomputePickingList() const { return !_nonRepeatablePrefabs.empty(); }
    virtual bool CanPickPrefab(eng::Node* prefab) const;
    virtual eng::Node* SelectPrefab();
    eng::Node* LastSelectedObject() const { return _lastSelectedObject; }
    // Forgets the shared "last pick" table (a new world in tests).
    static void ClearSharedHistory() { _nonRepeatableToLastPrefabDict.clear(); }

    bool _spawnWeighted = false;
    bool _spawnAll = false;
    std::vector<GenericSpawnInfo> _prefabList;

  private:
    struct Entry {
        eng::Node* target;
        float weight;
    };
    // For every "do not repeat" template, the template a provider listing it picked last; shared by
    // every provider for the application's life.
    inline static std::unordered_map<eng::Node*, eng::Node*> _nonRepeatableToLastPrefabDict;
    // _prefabList resolved, too heavy entries left out; an unknown name keeps its entry, with no target.
    std::vector<Entry> _entries;
    float _weightSum = 0;
    eng::Node* _lastSelectedObject = nullptr;
    std::vector<eng::Node*> _nonRepeatablePrefabs;
    std::vector<Entry> _prefabPickingList;
};

}  // namespace NORVAK::Velmor::Placeholders
