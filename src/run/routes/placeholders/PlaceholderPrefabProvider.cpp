/*
 * Turns authored template paths into the list of nodes a placeholder is to spawn. Initialize runs
 * once per provider and takes the theme manager; for a list it also resolves the paths and drops
 * entries the device is too weak for. Evaluate then fills _prefabsToSpawn with themed versions:
 * the single provider keeps its first answer, the multiple one decides anew at each call. Multiple
 * providers share a static table of last picks, so a pick in one narrows the choice in others that
 * list the same flagged template.
 */
#include "run/routes/placeholders/PlaceholderPrefabProvider.h"

#include <set>

#include "engine/math/Rng.h"
#include "framework/analytics/SDebug.h"
#include "run/environment/Theme.h"
#include "run/environment/ThemeManager.h"
#include "run/routes/RoutePrefabs.h"
#include "run/routes/TrackRandom.h"

namespace NORVAK::Velmor::Placeholders {

namespace {
std::string FullName(const eng::Node& n) {
    std::string s;
    for (const eng::Node* p = &n; p; p = p->parent()) s = "/" + p->name() + s;
    return s;
}
}  // namespace

eng::Node* PlaceholderPrefabProviderBase::Resolve(const std::string& path) {
    if (path.empty()) return nullptr;
    eng::Node* n = Routes::RoutePrefabs::Load(path);
    if (!n) {
        static std::set<std::string> reported;
        if (reported.insert(path).second)
            SDebug::LogError("Placeholder content \"" + path + "\" names no template; skipped");
    }
    return n;
}

DeviceInfo::PerformanceLevel PlaceholderPrefabProviderBase::DeviceLevel() {
    return DeviceInfo::Instance().performanceLevel;
}

eng::Node* PlaceholderPrefabProviderBase::GetThemedPrefab(eng::Node* prefab) {
    // An Initialize override must not call this method: _initialized is set only after Initialize
    // returns, so the check would start Initialize again without end.
    InitializeCheck();
    eng::Node* themed = nullptr;
    Themes::ThemeManager* themes = _themeManager.get();
    // A theme manager made after this provider woke is taken at its first use.
    if (!themes) _themeManager = themes = Themes::ThemeManager::Instance();
    if (prefab && themes && themes->CurrentTheme() &&
        themes->CurrentTheme()->TryGetThemePrefabFromGeneric(prefab, themed) && themed)
        return themed;
    return prefab;
}

void PlaceholderPrefabProviderBase::Initialize() {
    _themeManager = Themes::ThemeManager::Instance();
}

void PlaceholderPrefabProvider::Evaluate() {
    InitializeCheck();
    if (evaluated) return;
    if (static_cast<int>(DeviceLevel()) >= static_cast<int>(MinDevicePerformance))
        if (eng::Node* p = Resolve(_prefab)) _prefabsToSpawn.push_back(GetThemedPrefab(p));
    // Set even when the device is too weak or the path failed, so neither is tried again.
    evaluated = true;
}

void MultiplePlaceholderPrefabProvider::Initialize() {
    PlaceholderPrefabProviderBase::Initialize();
    _entries.clear();
    // A first wake inside a frame: the lists take their room once rather than growing entry by entry.
    _entries.reserve(_prefabList.size());
    _prefabPickingList.reserve(_prefabList.size());
    for (const GenericSpawnInfo& info : _prefabList) {
        // Skipped entries make _entries shorter than _prefabList, so an index into one does not
        // fit the other; GetPrefab goes by _prefabList.
        if (static_cast<int>(info.MinDevicePerformance) > static_cast<int>(DeviceLevel())) continue;
        // An entry whose target is missing stays, with its weight: a pick of it spawns nothing.
        eng::Node* target = Resolve(info.Target);
        _entries.push_back({target, info.Weight});
        if (SpawnSettings* s = target ? target->get<SpawnSettings>() : nullptr;
            s && s->DontRepeatInMultiplePlaceholders) {
            _nonRepeatablePrefabs.push_back(target);
            // A last pick already recorded by another provider stays in place; a plain assignment
            // would wipe it.
            _nonRepeatableToLastPrefabDict.try_emplace(target, nullptr);
        }
    }
    _weightSum = 0;
    for (const Entry& e : _entries) _weightSum += e.weight;
    _prefabPickingList = _entries;
}

eng::Node* MultiplePlaceholderPrefabProvider::GetPrefab(int i) {
    if (i < 0 || i >= PrefabCount()) return nullptr;
    return Resolve(_prefabList[static_cast<size_t>(i)].Target);
}

// Refuses whatever was picked last, flagged or not. With A flagged and B plain in one list, a pick
// of B stores B under A, so B is refused next time, here and in other providers that list A.
bool MultiplePlaceholderPrefabProvider::CanPickPrefab(eng::Node* prefab) const {
    if (_nonRepeatablePrefabs.empty()) return true;
    auto& m = _nonRepeatableToLastPrefabDict;
    for (eng::Node* d : _nonRepeatablePrefabs)
        if (auto it = m.find(d); it != m.end() && it->second == prefab) return false;
    return true;
}

void MultiplePlaceholderPrefabProvider::RecomputePickingList() {
    if (!NeedRecomputePickingList()) return;
    _prefabPickingList.clear();
    for (const Entry& e : _entries)
        if (CanPickPrefab(e.target)) _prefabPickingList.push_back(e);
}

// Needs a non-empty picking list, as the uniform choice indexes it unchecked, and a _weightSum
// that matches it. The weighted draw walks running sums: with weights 1 and 3, a draw of 0.5 takes
// the first entry, while 2.5 is not below 1 but is below 4 and takes the second.
eng::Node* MultiplePlaceholderPrefabProvider::SelectPrefab() {
    if (_spawnWeighted) {
        const float r = NORVAK::Velmor::Routes::TrackRandom().range(0.0f, _weightSum);
        float sum = 0;
        for (const Entry& e : _prefabPickingList) {
            sum += e.weight;
            if (r < sum) {
                if (e.target) return e.target;
                break;
            }
        }
    }
    const int i = NORVAK::Velmor::Routes::TrackRandom().range(0, static_cast<int>(_prefabPickingList.size()));
    if (_spawnWeighted)
        SDebug::LogError(
            "Failed to pick prefab based on weight and resorted on uniform choice. Something wrong at " +
                FullName(node()),
            &node());
    return _prefabPickingList[static_cast<size_t>(i)].target;
}

void MultiplePlaceholderPrefabProvider::RecomputeWeightAndPickingList() {
    RecomputePickingList();
    _weightSum = 0;
    for (const Entry& e : _prefabPickingList) _weightSum += e.weight;
}

void MultiplePlaceholderPrefabProvider::Evaluate() {
    InitializeCheck();
    _prefabsToSpawn.clear();
    RecomputeWeightAndPickingList();
    if (_prefabPickingList.empty()) return;
    if (_spawnAll) {
        // Walks _entries rather than the picking list, so the repeat rule drops nothing here and
        // no last pick is recorded.
        for (const Entry& e : _entries)
            if (e.target) _prefabsToSpawn.push_back(GetThemedPrefab(e.target));
        return;
    }
    _lastSelectedObject = SelectPrefab();
    if (!_lastSelectedObject) return;
    _prefabsToSpawn.push_back(GetThemedPrefab(_lastSelectedObject));
    // Stores the generic template, not its themed version, because CanPickPrefab is asked about
    // the entries' generic targets.
    for (eng::Node* d : _nonRepeatablePrefabs) _nonRepeatableToLastPrefabDict[d] = _lastSelectedObject;
}

}  // namespace NORVAK::Velmor::Placeholders
