#pragma once
// A visual theme: one data asset (".asset.json", type "Theme") that fixes the look and sound of the
// run world: background layers, fog and sky-gradient values the world's shaders read as globals, the
// gold glow, roll-impact colours, cheaper materials for weaker devices, themed object templates, the
// environment models per route category and kind, the kinds without ground, the run music and the
// preloading of pools.
//
// Ownership: the theme manager owns its working copy (a loaded asset is copied, because the theme
// builds run-time lookup tables); readers that keep the theme (the roofed culling) share it. Object templates
// are weak handles; the template table (RoutePrefabs) keeps them alive.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/device/DeviceInfo.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/Material.h"
#include "run/environment/BackgroundCulling.h"
#include "run/environment/geometry/DistantEnvironmentController.h"
#include "run/environment/geometry/EnvironmentTransitionController.h"
#include "run/environment/geometry/GroundAssetGroup.h"
#include "run/environment/geometry/RoofedCulling.h"
#include "run/environment/visuals/ThemeEffect.h"
#include "run/routes/level/EnvironmentAssets.h"

namespace NORVAK::Velmor::Level {

// One depth layer of the backdrop (built by EnvironmentBackground). Templates are resource paths.
struct BackgroundLayer {
    // Selects the constructor that takes another layer's templates, speed, tint and index.
    struct FromLayer {};
    BackgroundLayer() = default;
    // The other values keep their defaults.
    BackgroundLayer(FromLayer, const BackgroundLayer& other)
        : SingleObjectPrefabs(other.SingleObjectPrefabs),
          SkylineFillObjectPrefabs(other.SkylineFillObjectPrefabs),
          _speed(other._speed),
          LayerIndex(other.LayerIndex),
          _commonMaterialTintColor(other._commonMaterialTintColor) {}

    std::string Name;
    std::vector<std::string> SingleObjectPrefabs;
    std::vector<std::string> SkylineFillObjectPrefabs;
    float _speed = 1;
    int LayerIndex = 0;
    eng::Vec3 _offsetFromLayerDefault;
    DeviceInfo::PerformanceLevel _requiredPerformanceLevel = DeviceInfo::PerformanceLevel::Low;
    bool _useCommonMaterial = false;
    eng::Color _commonMaterialTintColor = eng::Color::white();

    // The speed multiplier given to the movers of the layer's objects.
    float Speed() const { return _speed; }
    void Speed(float value) { _speed = value; }
    const eng::Vec3& OffsetFromLayerDefault() const { return _offsetFromLayerDefault; }
    DeviceInfo::PerformanceLevel RequiredPerformanceLevel() const { return _requiredPerformanceLevel; }
    bool UseCommonMaterial() const { return _useCommonMaterial; }
    const eng::Color& CommonMaterialTintColor() const { return _commonMaterialTintColor; }
    void CommonMaterialTintColor(const eng::Color& value) { _commonMaterialTintColor = value; }

    ENG_RECORD(BackgroundLayer, ENG_FIELD(BackgroundLayer, Name),
               ENG_FIELD(BackgroundLayer, SingleObjectPrefabs),
               ENG_FIELD(BackgroundLayer, SkylineFillObjectPrefabs), ENG_FIELD(BackgroundLayer, _speed),
               ENG_FIELD(BackgroundLayer, LayerIndex), ENG_FIELD(BackgroundLayer, _offsetFromLayerDefault),
               ENG_FIELD(BackgroundLayer, _requiredPerformanceLevel),
               ENG_FIELD(BackgroundLayer, _useCommonMaterial),
               ENG_FIELD(BackgroundLayer, _commonMaterialTintColor))
};

}  // namespace NORVAK::Velmor::Level

namespace NORVAK::Velmor::Themes {

class Theme : public eng::Script {
  public:
    struct Background {
        float SkylineLeftLimit = -350;
        float SkylineRightLimit = 750;
        std::string LayerCommonMaterialShader = "Unlit/Color";
        float LayerSpacing = 5;
        std::vector<NORVAK::Velmor::Level::BackgroundLayer> Layers;
        float GradientTop = 1;
        float GradientBottom = 0.5f;
        eng::Color GradientTopColor;
        eng::Color GradientBottomColor;
        std::vector<NORVAK::Velmor::Level::BackgroundCulling> Culling;
        eng::Color BackgroundCullingColor = eng::Color::white();
        ENG_RECORD(Background, ENG_FIELD(Background, SkylineLeftLimit),
                   ENG_FIELD(Background, SkylineRightLimit), ENG_FIELD(Background, LayerCommonMaterialShader),
                   ENG_FIELD(Background, LayerSpacing), ENG_FIELD(Background, Layers),
                   ENG_FIELD(Background, GradientTop), ENG_FIELD(Background, GradientBottom),
                   ENG_FIELD(Background, GradientTopColor), ENG_FIELD(Background, GradientBottomColor),
                   ENG_FIELD(Background, Culling), ENG_FIELD(Background, BackgroundCullingColor))
    };
    struct MaterialGroup {
        std::string Name;
        std::shared_ptr<const eng::Material> HighPerformance, MediumPerformance, LowPerformance;
        ENG_RECORD(MaterialGroup, ENG_FIELD(MaterialGroup, Name), ENG_FIELD(MaterialGroup, HighPerformance),
                   ENG_FIELD(MaterialGroup, MediumPerformance), ENG_FIELD(MaterialGroup, LowPerformance))
    };
    // A generic object template and this theme's version of it; content names them by resource path,
    // code may set the templates directly.
    struct GenericAndThemePrefab {
        static constexpr const char* FieldPatternGenericPrefab = "GenericPrefab";
        static constexpr const char* FieldPatternThemePrefab = "ThemePrefab";
        std::string GenericPrefabPath, ThemePrefabPath;
        eng::Ref<eng::Node> GenericPrefab, ThemePrefab;
        ENG_RECORD(GenericAndThemePrefab,
                   eng::field<GenericAndThemePrefab>("GenericPrefab",
                                                     &GenericAndThemePrefab::GenericPrefabPath),
                   eng::field<GenericAndThemePrefab>("ThemePrefab", &GenericAndThemePrefab::ThemePrefabPath))
    };
    struct GenericAndThemePrefabGroup {
        static constexpr const char* FieldPatternName = "Name";
        static constexpr const char* FieldPatternPrefabMappings = "PrefabMappings";
        std::string Name;
        std::vector<GenericAndThemePrefab> PrefabMappings;
        ENG_RECORD(GenericAndThemePrefabGroup, ENG_FIELD(GenericAndThemePrefabGroup, Name),
                   ENG_FIELD(GenericAndThemePrefabGroup, PrefabMappings))
    };
    class ThemePreloadSetting {
      public:
        ThemePreloadSetting() = default;
        explicit ThemePreloadSetting(eng::Node& prefab) : _prefabName(prefab.name()), _prefab(&prefab) {}
        eng::Node* Prefab() const { return _prefab.get(); }
        // Logs "Unhandled performance level in preload settings" and answers 0 for any other level.
        int GetPreloadAmount(DeviceInfo::PerformanceLevel level) const;
        void SetPreloadAmount(DeviceInfo::PerformanceLevel level, int amount);

        std::string _prefabName;
        std::string _prefabPath;  // content names the template by resource path
        eng::Ref<eng::Node> _prefab;
        int _preloadAmountLowPerf = 0, _preloadAmountMediumPerf = 0, _preloadAmountHighPerf = 0;
        ENG_RECORD(ThemePreloadSetting, ENG_FIELD(ThemePreloadSetting, _prefabName),
                   eng::field<ThemePreloadSetting>("_prefab", &ThemePreloadSetting::_prefabPath),
                   ENG_FIELD(ThemePreloadSetting, _preloadAmountLowPerf),
                   ENG_FIELD(ThemePreloadSetting, _preloadAmountMediumPerf),
                   ENG_FIELD(ThemePreloadSetting, _preloadAmountHighPerf))
    };

    static constexpr const char* ThemesPath = "Assets/Themes";
    static constexpr const char* GenericAssetDirectoryName = "0.00_Generic";
    static constexpr const char* FieldPatternGroundAsset = "_groundAssets.";
    static constexpr float MinFogTransitionDistance = 1.0f;

    Theme() = default;
    Theme(const Theme&) = default;
    Theme& operator=(const Theme&) = delete;

    // The theme at a resource path as a working copy (null, logged, when it is missing or broken).
    static std::shared_ptr<Theme> LoadCopy(std::string_view path);

    // Authored values (defaults as at creation). The fog defaults put the start beyond the end; the
    // shaders receive the values as they are, so authored themes set a start before the end.
    Background _background;
    eng::Color _fogColor;
    static constexpr float DefaultFogEndDistance = 300;
    float _fogStartDistance = 700, _fogEndDistance = DefaultFogEndDistance, _backgroundStartDistance = 1000;
    float _distantFogStartDistance = 850, _distantFogEndDistance = 850,
          _distantBackgroundStartDistance = 1500;
    eng::Color _glowGoldColor;
    std::shared_ptr<const eng::Material> _glowGold;
    float _glowGoldFalloff = 200;
    // The theme's own effect copies (entries whose asset is missing stay empty and are skipped).
    std::vector<std::shared_ptr<NORVAK::Velmor::Visuals::ThemeEffect>> _effects;
    bool _roofedCullingEnabled = false;
    eng::Color _rollImpactRockColor = eng::Color::white();
    eng::Color _rollImpactDustColorMin = eng::Color::white();
    eng::Color _rollImpactDustColorMax = eng::Color::white();
    std::vector<MaterialGroup> _devicePerformanceRelativeMaterials;
    std::vector<GenericAndThemePrefabGroup> _prefabMappingsGeneric;
    // Environment models per route category, and the kinds under which no ground model is placed.
    std::vector<NORVAK::Velmor::Level::RouteEnvironmentModelAssets> _routeEnvironmentModelAssets;
    std::vector<NORVAK::Velmor::Level::EnvironmentKind> _baseIgnoredEnvironmentKinds;
    std::shared_ptr<const eng::AudioClip> _gameMusic;
    std::vector<ThemePreloadSetting> _themePreloadSettings;
    // Ground and track pieces, distant scenery, environment transitions and roofed culling.
    GroundAssetGroup _groundAssets;
    NORVAK::Velmor::Level::Environments::DistantEnvironmentController::DistantObjectGlobalConfig
        _distantObjectGlobalConfig;
    std::vector<NORVAK::Velmor::Level::Environments::DistantEnvironmentController::DistantObjectConfig>
        _distantObjectConfigs;
    std::vector<NORVAK::Velmor::Level::Environments::TransitionConfig> _environmentTransitionConfigs;
    std::vector<NORVAK::Velmor::Level::EnvironmentType> _roofedCullingEnvironmentsHigh,
        _roofedCullingEnvironmentsLow;
    std::vector<NORVAK::Velmor::Visuals::RoofedCulling::CustomRoofedCulling> _roofedCullingEnvironmentsCustom;

    // Read-only views.
    const Background& GetBackground() const { return _background; }
    float BackgroundLayerSpacing() const { return _background.LayerSpacing; }
    const std::vector<NORVAK::Velmor::Level::BackgroundLayer>& BackgroundLayers() const {
        return _background.Layers;
    }
    const std::vector<NORVAK::Velmor::Level::BackgroundCulling>& BackgroundCulling() const {
        return _background.Culling;
    }
    eng::Color BackgroundCullingColor() const { return _background.BackgroundCullingColor; }
    const std::string& BackgroundLayerCommonMaterialShader() const {
        return _background.LayerCommonMaterialShader;
    }
    float SkylineLeftLimit() const { return _background.SkylineLeftLimit; }
    float SkylineRightLimit() const { return _background.SkylineRightLimit; }
    eng::Color BackgroundGradientTopColor() const { return _background.GradientTopColor; }
    eng::Color BackgroundGradientBottomColor() const { return _background.GradientBottomColor; }
    float BackgroundGradientTop() const { return _background.GradientTop; }
    float BackgroundGradientBottom() const { return _background.GradientBottom; }
    const NORVAK::Velmor::Level::Environments::DistantEnvironmentController::DistantObjectGlobalConfig&
    DistantObjectGlobalConfig() const {
        return _distantObjectGlobalConfig;
    }
    const std::vector<NORVAK::Velmor::Level::Environments::DistantEnvironmentController::DistantObjectConfig>&
    DistantObjectConfigs() const {
        return _distantObjectConfigs;
    }
    const std::vector<NORVAK::Velmor::Level::Environments::TransitionConfig>& EnvironmentTransitionConfigs()
        const {
        return _environmentTransitionConfigs;
    }
    const std::vector<std::shared_ptr<NORVAK::Velmor::Visuals::ThemeEffect>>& Effects() const {
        return _effects;
    }
    eng::Color FogColor() const { return _fogColor; }
    float FogStartDistance() const { return _fogStartDistance; }
    float FogEndDistance() const { return _fogEndDistance; }
    float BackgroundStartDistance() const { return _backgroundStartDistance; }
    float DistantFogStartDistance() const { return _distantFogStartDistance; }
    float DistantFogEndDistance() const { return _distantFogEndDistance; }
    float DistantBackgroundStartDistance() const { return _distantBackgroundStartDistance; }
    // The shared material of the theme's glow path: the theme manager colours it, and every renderer
    // drawing that path shows the change.
    const std::shared_ptr<const eng::Material>& GlowGoldMaterial() const { return _glowGold; }
    eng::Color GlowGoldColor() const { return _glowGoldColor; }
    float GlowGoldFalloff() const { return _glowGoldFalloff; }
    bool RoofedCullingEnabled() const { return _roofedCullingEnabled; }
    const std::vector<NORVAK::Velmor::Level::EnvironmentType>& RoofedCullingEnvironmentsHigh() const {
        return _roofedCullingEnvironmentsHigh;
    }
    const std::vector<NORVAK::Velmor::Level::EnvironmentType>& RoofedCullingEnvironmentsLow() const {
        return _roofedCullingEnvironmentsLow;
    }
    const std::vector<NORVAK::Velmor::Visuals::RoofedCulling::CustomRoofedCulling>&
    RoofedCullingEnvironmentsCustom() const {
        return _roofedCullingEnvironmentsCustom;
    }
    const std::shared_ptr<const eng::AudioClip>& GameMusic() const { return _gameMusic; }
    eng::Color RollImpactRockColor() const { return _rollImpactRockColor; }
    eng::Color RollImpactDustColorMin() const { return _rollImpactDustColorMin; }
    eng::Color RollImpactDustColorMax() const { return _rollImpactDustColorMax; }
    const std::vector<GenericAndThemePrefabGroup>& GenericToThemePrefabMappingGroups() const {
        return _prefabMappingsGeneric;
    }
    const std::vector<NORVAK::Velmor::Level::RouteEnvironmentModelAssets>& RouteEnvironmentModelAssets()
        const {
        return _routeEnvironmentModelAssets;
    }
    const std::string& AssetName() const { return _assetName; }
    std::string ThemePath() const { return std::string(ThemesPath) + "/" + _assetName; }

    // Builds the run-time tables once (a loaded copy builds them at once); every lookup calls it first.
    // Each themed template gets a PlaceholderPrefab when it has none, so that placeholders can spawn it.
    void Initialize();
    // Drops the tables (the asset was reloaded or edited); the next lookup builds them again.
    void Invalidate() { _initialized = false; }
    bool TryGetThemePrefabFromGeneric(eng::Node* generic, eng::Node*& themePrefab);
    bool TryGetSynchronizedThemeAssetFromGeneric(eng::Node* generic, eng::Node*& themePrefab);
    bool TryGetDevicePerformanceRelativeMaterial(const eng::Material* material,
                                                 std::shared_ptr<const eng::Material>& replacement);
    bool ShouldIgnoreBase(const NORVAK::Velmor::Level::EnvironmentKind& kind) const;
    // The first model set of the category and kind, or null.
    const NORVAK::Velmor::Level::EnvironmentModelAssets* FindModels(
        NORVAK::Velmor::Level::RouteCategory category,
        const NORVAK::Velmor::Level::EnvironmentKind& kind) const;
    // Only while the game plays: marks the pools of themed and preload-listed templates to keep one
    // instance ready, then asks for pool balancing.
    void PrepoolPrefabs();
    float GetCameraDistanceToClosestBackgroundLayer() const;
    // Content names templates by resource path; this loads every named one whose handle is still
    // empty (ground pieces, environment models, distant scenery, transition pieces). A path naming no
    // template is logged by the loader and leaves its handle empty. LoadCopy calls it.
    void ResolvePrefabPaths();
    // Initialises every transition configuration, then makes sure the transition controller exists.
    void InitializeEnvironmentTransitions();
    GroundAssetGroup GroundAssets() const { return _groundAssets; }

    static void Register();

  private:
    std::string _assetName;
    bool _initialized = false;
    std::unordered_map<const eng::Node*, eng::Ref<eng::Node>> _genericToThemePrefabDict;
    std::unordered_map<const eng::Material*, std::shared_ptr<const eng::Material>>
        _devicePerformanceRelativeMaterialsDict;
};

}  // namespace NORVAK::Velmor::Themes

// Authoring marker on object templates; the running game reads it nowhere.
namespace NORVAK::Velmor::Common {
enum class AssetTagThemeUsage : int {
    None = 0,
    DontThemeMaterials = 1,
    DontThemeMesh = 2,
    MeshCanBeMissing = 4
};
class AssetTag : public eng::Script {
  public:
    int _themeUsage = 0;
    AssetTagThemeUsage ThemeUsage() const { return static_cast<AssetTagThemeUsage>(_themeUsage); }
    bool HasTag(AssetTagThemeUsage f) const { return (_themeUsage & static_cast<int>(f)) != 0; }
    void AddTags(AssetTagThemeUsage f) { _themeUsage |= static_cast<int>(f); }
    void ClearTags(AssetTagThemeUsage f) { _themeUsage &= ~static_cast<int>(f); }
};
}  // namespace NORVAK::Velmor::Common

// On generic object templates: how many instances a themed pool keeps ready.
class PreloadSetting : public eng::Script {
  public:
    int _preloadAmount = 1;
    int PreloadAmount() const { return _preloadAmount; }
};
