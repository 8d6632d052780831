/*
 * Turns a theme asset into a working copy and answers lookups on it. LoadCopy copies the asset,
 * fills the template handles from their resource paths and then builds two tables: generic
 * template to themed template, and high-performance material to its cheaper replacement. The
 * TryGet lookups and PrepoolPrefabs call Initialize themselves, so after Invalidate the next of
 * them rebuilds the tables. Template handles are weak, so an entry that was valid when the table
 * was built can be empty at lookup time. Register describes the theme's types to the type
 * registry, once per process.
 */
#include "run/environment/Theme.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "framework/analytics/SDebug.h"
#include "framework/pools/PoolManager.h"
#include "run/routes/RoutePrefabs.h"
#include "run/routes/placeholders/Placeholder.h"

using NORVAK::Components::Utilities::PoolManager;
using namespace NORVAK::Velmor::Level;

namespace NORVAK::Velmor::Themes {

namespace {

// Gives the text used in the log line of SetPreloadAmount; a value outside the three levels comes
// out as "Unknown".
const char* LevelName(DeviceInfo::PerformanceLevel level) {
    switch (level) {
        case DeviceInfo::PerformanceLevel::Low:
            return "Low";
        case DeviceInfo::PerformanceLevel::Medium:
            return "Medium";
        case DeviceInfo::PerformanceLevel::High:
            return "High";
    }
    return "Unknown";
}

// Content names templates by path; code may have set the template directly.
eng::Node* Resolve(eng::Ref<eng::Node>& ref, const std::string& path) {
    // A handle that is already set wins over the path. The result is stored back through the
    // reference, so later calls return it without loading; a path that failed to load is tried
    // again on the next call, because its handle is still empty.
    if (!ref && !path.empty()) ref = NORVAK::Velmor::Routes::RoutePrefabs::Load(path);
    return ref.get();
}

}  // namespace

int Theme::ThemePreloadSetting::GetPreloadAmount(DeviceInfo::PerformanceLevel level) const {
    switch (level) {
        case DeviceInfo::PerformanceLevel::Low:
            return _preloadAmountLowPerf;
        case DeviceInfo::PerformanceLevel::Medium:
            return _preloadAmountMediumPerf;
        case DeviceInfo::PerformanceLevel::High:
            return _preloadAmountHighPerf;
    }
    SDebug::LogError("Unhandled performance level in preload settings");
    return 0;
}

// Logs the change before making it, using the template's own name when the handle is set and the
// stored _prefabName otherwise. A level outside the enum is logged as an error and leaves all
// three amounts as they were.
void Theme::ThemePreloadSetting::SetPreloadAmount(DeviceInfo::PerformanceLevel level, int amount) {
    SDebug::Log(std::string(LevelName(level)) + " : " + std::to_string(amount) + " : " +
                (_prefab ? _prefab->name() : _prefabName));
    switch (level) {
        case DeviceInfo::PerformanceLevel::Low:
            _preloadAmountLowPerf = amount;
            return;
        case DeviceInfo::PerformanceLevel::Medium:
            _preloadAmountMediumPerf = amount;
            return;
        case DeviceInfo::PerformanceLevel::High:
            _preloadAmountHighPerf = amount;
            return;
    }
    SDebug::LogError("Unhandled performance level in preload settings");
}

std::shared_ptr<Theme> Theme::LoadCopy(std::string_view path) {
    auto asset = eng::Resources::loadData<Theme>(path);
    if (!asset) return nullptr;
    // The copy constructor works member by member, so materials and audio clips held by shared
    // pointer stay shared with the loaded asset; only the effects are duplicated below.
    auto copy = std::make_shared<Theme>(*asset);
    // Effects keep state (their scene objects, subscriptions): each working copy gets its own.
    for (auto& effect : copy->_effects)
        if (effect) effect = NORVAK::Velmor::Visuals::ThemeEffect::Copy(*effect);
    // Keeps what follows the last slash: "Assets/Themes/Foo" gives "Foo". Without a slash,
    // find_last_of returns npos, and npos + 1 wraps to 0, so the whole path becomes the name.
    copy->_assetName = std::string(path.substr(path.find_last_of('/') + 1));
    // The copy also took over the source's _initialized flag and tables. If the source had been
    // initialised, Initialize would return at once without this reset, and the copy would keep the
    // source's entries.
    copy->Invalidate();
    copy->ResolvePrefabPaths();
    copy->Initialize();
    return copy;
}

void Theme::ResolvePrefabPaths() {
    auto members = _groundAssets.Members();
    // Handles and paths are paired by index, so Members() must list the pieces in the order of
    // Paths and must not be longer than it.
    for (std::size_t i = 0; i < members.size(); ++i) Resolve(*members[i], _groundAssets.Paths[i]);
    for (auto& category : _routeEnvironmentModelAssets)
        for (auto& models : category.EnvironmentAssets)
            for (auto& sequence : models.SequenceVariations)
                for (EnvironmentSegmentParts* parts : {&sequence.Start, &sequence.Mid, &sequence.End}) {
                    Resolve(parts->Left, parts->LeftPath);
                    Resolve(parts->Right, parts->RightPath);
                    Resolve(parts->Joint, parts->JointPath);
                }
    for (auto& config : _distantObjectConfigs) {
        // Only grows the list, so handles set by code survive: with two handles and three paths it
        // becomes three long, the first two are kept if set, and the third is loaded.
        if (config._prefabs.size() < config._prefabPaths.size())
            config._prefabs.resize(config._prefabPaths.size());
        for (std::size_t i = 0; i < config._prefabPaths.size(); ++i)
            Resolve(config._prefabs[i], config._prefabPaths[i]);
    }
    // Prefab is rewritten on each call from the entry's handle, and becomes null when the handle
    // is empty and the path is empty or fails to load.
    for (auto& config : _environmentTransitionConfigs)
        for (auto* container : {&config._transitionStart, &config._transitionEnd})
            for (auto* entry : container->Entries())
                entry->Prefab = Resolve(entry->_prefabRef, entry->_prefabPath);
}

void Theme::Initialize() {
    if (_initialized) return;
    // Invalidate only lowers the flag, so the old entries are still here. Without clearing, pairs
    // since removed from the mappings would go on being found.
    _genericToThemePrefabDict.clear();
    _devicePerformanceRelativeMaterialsDict.clear();
    for (auto& group : _prefabMappingsGeneric)
        for (auto& pair : group.PrefabMappings) {
            eng::Node* generic = Resolve(pair.GenericPrefab, pair.GenericPrefabPath);
            eng::Node* themed = Resolve(pair.ThemePrefab, pair.ThemePrefabPath);
            // A pair with either side unresolved gets no entry, so lookups for its generic
            // template answer false.
            if (!generic || !themed) continue;
            // The key is the address of the generic template. When several pairs name the same
            // generic template, the last one wins.
            _genericToThemePrefabDict.insert_or_assign(generic, eng::Ref<eng::Node>(themed));
            // Templates sit asleep under their holder: the component wakes with each spawned copy.
            themed->getOrAdd<NORVAK::Velmor::Placeholders::PlaceholderPrefab>();
        }
    // The level is read when the tables are built; a later change of level has no effect on them
    // until Invalidate. At High the material table stays empty, so each lookup answers false.
    const DeviceInfo::PerformanceLevel level = DeviceInfo::Instance().performanceLevel;
    if (level != DeviceInfo::PerformanceLevel::High)
        for (const MaterialGroup& g : _devicePerformanceRelativeMaterials) {
            if (!g.HighPerformance) continue;
            const auto& swap =
                level == DeviceInfo::PerformanceLevel::Medium ? g.MediumPerformance : g.LowPerformance;
            // There is no fallback between levels: on a Medium device a group with only a
            // low-performance material adds nothing, and the lookup answers false for it.
            if (swap) _devicePerformanceRelativeMaterialsDict.insert_or_assign(g.HighPerformance.get(), swap);
        }
    for (ThemePreloadSetting& s : _themePreloadSettings) Resolve(s._prefab, s._prefabPath);
    _initialized = true;
}

// Unlike TryGetThemePrefabFromGeneric, this never substitutes the generic template itself: an
// entry whose themed template is gone is logged and answered with false. On each false result
// themePrefab is null.
bool Theme::TryGetSynchronizedThemeAssetFromGeneric(eng::Node* generic, eng::Node*& themePrefab) {
    Initialize();
    themePrefab = nullptr;
    if (!generic) return false;
    auto it = _genericToThemePrefabDict.find(generic);
    if (it == _genericToThemePrefabDict.end()) return false;
    if (eng::Node* t = it->second.get()) {
        themePrefab = t;
        return true;
    }
    SDebug::LogError(
        "Theme.TryGetSharedThemePrefabFromGeneric(): generic prefab is set, but theme specific "
        "missing. Generic: " +
        generic->name());
    return false;
}

bool Theme::TryGetThemePrefabFromGeneric(eng::Node* generic, eng::Node*& themePrefab) {
    Initialize();
    themePrefab = nullptr;
    auto it = generic ? _genericToThemePrefabDict.find(generic) : _genericToThemePrefabDict.end();
    if (it == _genericToThemePrefabDict.end()) return false;
    // The themed template was destroyed after the table was built. The generic one is written into
    // the table, so the error is logged once per entry rather than on each call, and
    // TryGetSynchronizedThemeAssetFromGeneric finds the generic template from then on too.
    if (!it->second) {
        SDebug::LogError(
            "Theme.TryGetThemePrefabFromGeneric(): generic prefab is set, but theme specific missing. "
            "Setting "
            "theme prefab to generic " +
            generic->name());
        it->second = eng::Ref<eng::Node>(generic);
    }
    themePrefab = it->second.get();
    return true;
}

// On false, replacement keeps the caller's value; it is not reset as themePrefab is in the
// template lookups. A null material is never found, since groups without a high-performance
// material are left out of the table.
bool Theme::TryGetDevicePerformanceRelativeMaterial(const eng::Material* material,
                                                    std::shared_ptr<const eng::Material>& replacement) {
    Initialize();
    auto it = _devicePerformanceRelativeMaterialsDict.find(material);
    if (it == _devicePerformanceRelativeMaterialsDict.end()) return false;
    replacement = it->second;
    return true;
}

bool Theme::ShouldIgnoreBase(const EnvironmentKind& kind) const {
    return std::find(_baseIgnoredEnvironmentKinds.begin(), _baseIgnoredEnvironmentKinds.end(), kind) !=
           _baseIgnoredEnvironmentKinds.end();
}

// The result points into the theme's own vectors, so it is valid only while the theme lives and
// those lists are not changed.
const EnvironmentModelAssets* Theme::FindModels(RouteCategory category, const EnvironmentKind& kind) const {
    for (const auto& set : _routeEnvironmentModelAssets)
        if (set.Category == category) {
            for (const auto& m : set.EnvironmentAssets)
                if (m.Environment == kind) return &m;
            return nullptr;  // only the first set of a category counts
        }
    return nullptr;
}

void Theme::PrepoolPrefabs() {
    if (!eng::Engine::hasCurrent()) return;
    Initialize();
    for (auto& group : _prefabMappingsGeneric)
        for (auto& pair : group.PrefabMappings) {
            eng::Node* generic = pair.GenericPrefab.get();
            eng::Node* themed = pair.ThemePrefab.get();
            if (!generic || !themed) continue;
            // The amount acts as a switch: 5 marks the pool with 1, and 0 marks it with 0. A
            // generic template without a PreloadSetting leaves the pool's value alone.
            if (const PreloadSetting* s = generic->get<PreloadSetting>())
                PoolManager::GetPrefabPool(*themed).preloadAmount = s->PreloadAmount() > 0 ? 1 : 0;
        }
    const DeviceInfo& device = DeviceInfo::Instance();
    for (const ThemePreloadSetting& s : _themePreloadSettings) {
        // Adds up the amounts of the levels the device is capable of. If it is capable of Low and
        // Medium with amounts 0 and 2, the sum is 2 and the pool is marked with 1.
        int sum = 0;
        for (auto level : {DeviceInfo::PerformanceLevel::Low, DeviceInfo::PerformanceLevel::Medium,
                           DeviceInfo::PerformanceLevel::High})
            if (device.IsDeviceCapablePerformance(level)) sum += s.GetPreloadAmount(level);
        // Only ever writes 1, so a listed template can raise a pool the first loop set to 0, but a
        // sum of 0 does not undo a 1.
        if (sum >= 1 && s._prefab) PoolManager::GetPrefabPool(*s._prefab).preloadAmount = 1;
    }
    // Comes after both loops so that balancing is asked for once, with the final amounts in place.
    PoolManager::TriggerPoolBalancing(nullptr);
}

// Works from the layer with the highest LayerIndex; among equal indices the first in the list
// counts. With a spacing of 5, index 3 and a z offset of 20 the result is 20 - 5 * 3 + 1000 =
// 1005. Without layers it is 1000.
float Theme::GetCameraDistanceToClosestBackgroundLayer() const {
    const BackgroundLayer* farthest = nullptr;
    for (const BackgroundLayer& l : _background.Layers)
        if (!farthest || l.LayerIndex > farthest->LayerIndex) farthest = &l;
    if (!farthest) return 1000;
    return farthest->OffsetFromLayerDefault().z -
           _background.LayerSpacing * static_cast<float>(farthest->LayerIndex) + 1000;
}

void Theme::Register() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::TypeRegistry::addEnum<DeviceInfo::PerformanceLevel>(
        "PerformanceLevel", {{"Low", DeviceInfo::PerformanceLevel::Low},
                             {"Medium", DeviceInfo::PerformanceLevel::Medium},
                             {"High", DeviceInfo::PerformanceLevel::High}});
    using NORVAK::Velmor::Level::Environments::DistantEnvironmentController;
    eng::TypeRegistry::addEnum<DistantEnvironmentController::EnvironmentSide>(
        "DistantEnvironmentSide", {{"Left", DistantEnvironmentController::EnvironmentSide::Left},
                                   {"Right", DistantEnvironmentController::EnvironmentSide::Right},
                                   {"Both", DistantEnvironmentController::EnvironmentSide::Both}});
    eng::TypeRegistry::addEnum<RouteCategory>(
        "RouteCategory", {{"Default", RouteCategory::Default}, {"Skatepark", RouteCategory::Skatepark}});
    // _assetName, the flag and the two tables are not listed because they are run-time state,
    // filled by LoadCopy and Initialize.
    eng::TypeRegistry::add<Theme>("Theme", {ENG_FIELD(Theme, _background),
                                            ENG_FIELD(Theme, _fogColor),
                                            ENG_FIELD(Theme, _fogStartDistance),
                                            ENG_FIELD(Theme, _fogEndDistance),
                                            ENG_FIELD(Theme, _backgroundStartDistance),
                                            ENG_FIELD(Theme, _distantFogStartDistance),
                                            ENG_FIELD(Theme, _distantFogEndDistance),
                                            ENG_FIELD(Theme, _distantBackgroundStartDistance),
                                            ENG_FIELD(Theme, _glowGoldColor),
                                            ENG_FIELD(Theme, _glowGold),
                                            ENG_FIELD(Theme, _glowGoldFalloff),
                                            ENG_FIELD(Theme, _effects),
                                            ENG_FIELD(Theme, _roofedCullingEnabled),
                                            ENG_FIELD(Theme, _rollImpactRockColor),
                                            ENG_FIELD(Theme, _rollImpactDustColorMin),
                                            ENG_FIELD(Theme, _rollImpactDustColorMax),
                                            ENG_FIELD(Theme, _devicePerformanceRelativeMaterials),
                                            ENG_FIELD(Theme, _prefabMappingsGeneric),
                                            ENG_FIELD(Theme, _gameMusic),
                                            ENG_FIELD(Theme, _themePreloadSettings),
                                            ENG_FIELD(Theme, _groundAssets),
                                            ENG_FIELD(Theme, _distantObjectGlobalConfig),
                                            ENG_FIELD(Theme, _distantObjectConfigs),
                                            ENG_FIELD(Theme, _environmentTransitionConfigs),
                                            ENG_FIELD(Theme, _roofedCullingEnvironmentsHigh),
                                            ENG_FIELD(Theme, _roofedCullingEnvironmentsLow),
                                            ENG_FIELD(Theme, _roofedCullingEnvironmentsCustom),
                                            ENG_FIELD(Theme, _routeEnvironmentModelAssets),
                                            ENG_FIELD(Theme, _baseIgnoredEnvironmentKinds)});
    NORVAK::Velmor::Visuals::ThemeEffects::Register();
    eng::TypeRegistry::add<PreloadSetting>("PreloadSetting", {ENG_FIELD(PreloadSetting, _preloadAmount)});
    eng::TypeRegistry::add<NORVAK::Velmor::Common::AssetTag>(
        "AssetTag", {ENG_FIELD(NORVAK::Velmor::Common::AssetTag, _themeUsage)});
}

void Theme::InitializeEnvironmentTransitions() {
    for (auto& config : _environmentTransitionConfigs) config.Initialize();
    // The returned controller is not used; the call is made for its effect alone, after the
    // configurations are initialised.
    NORVAK::Velmor::Level::Environments::EnvironmentTransitionController::Instance();
}

}  // namespace NORVAK::Velmor::Themes
