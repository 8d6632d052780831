#pragma once
// The layered backdrop behind the track (skylines, hills, clouds): it stands 1000 units ahead of the
// runner camera and moves with it. It builds the theme's layers that the device can afford, lets the
// movable pieces slide along their layer and recycles them at the skyline limits once a second, and
// keeps the culling blocks of the roofed environments from the route's segment reports.
//
// Ownership: a scene component (one in the run scene); the layer pieces and culling objects are nodes
// below its own node, made once per theme and destroyed on the next reset. It copies the theme values
// its once-a-second turns read, and holds no link to the theme itself.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/render/Material.h"
#include "run/environment/BackgroundCulling.h"
#include "run/environment/BackgroundObject.h"
#include "run/environment/Theme.h"

namespace NORVAK::Velmor::Themes {
class ThemeManager;
}
namespace NORVAK::Velmor::Level {
class EnvironmentKind;
}
namespace NORVAK::Velmor::Routes {
class Route;
}

namespace NORVAK::Velmor::Level {

class EnvironmentBackground : public eng::Script {
  public:
    static constexpr const char* CullingShaderName = "Hidden/Background Culling";
    // How far ahead of the runner camera the backdrop stands.
    static constexpr float DistanceAheadOfCamera = 1000;

    // One layer as built on this device: the authored layer and its instances.
    struct ActiveLayer {
        BackgroundLayer layer;
        std::vector<eng::Ref<BackgroundObject>> _backgroundObjects;
        std::vector<eng::Ref<BackgroundObject>> _movingSingleObjects;
        std::vector<eng::Ref<BackgroundObject>> _movingSkylineFillObjects;
        int NextSingleObjectSpawnIndex = 0;
        std::shared_ptr<eng::Material> MaterialInstance;
    };

    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

    void RouteChunk_OnEnvironmentSegmentSpawned(const EnvironmentKind& kind, int gamePositionZ,
                                                NORVAK::Velmor::Routes::Route* route);
    void Game_OnMenuScreenShown();
    void ThemeManager_ThemeChanged(NORVAK::Velmor::Themes::Theme& theme) { ResetBackground(theme); }

    // Rebuilds every layer and culling entry of the theme (the device's layers only).
    void ResetBackground(NORVAK::Velmor::Themes::Theme& theme);
    void PrepareLayer(ActiveLayer& layer);
    void ClearData(ActiveLayer& layer);
    // The once-a-second turn: single objects past the right limit hand over to the next one; skyline
    // pieces past it go back to the left end of their row.
    void UpdateLayer(ActiveLayer& layer);
    void ExecuteOnEachBackgroundLayer(const std::function<void(ActiveLayer&)>& action);
    // Null, logged, when the template is missing.
    BackgroundObject* InitializeBackgroundObject(eng::Node* templateNode, ActiveLayer& layer);
    void PlaceMovingSingleObjects(std::vector<eng::Ref<BackgroundObject>>& list, ActiveLayer& layer);
    void PlaceSkylineFillObjects(ActiveLayer& layer);
    int UpdateMovingSingleObjects(std::vector<eng::Ref<BackgroundObject>>& list, ActiveLayer& layer,
                                  int index);
    void UpdateSkylineFillMovement(std::vector<eng::Ref<BackgroundObject>>& list, ActiveLayer& layer);
    float GetZ(int layerIndex) const { return -static_cast<float>(layerIndex) * _layerSpacing; }
    static void SetObjectVisibility(BackgroundObject& object, bool visible);
    static float GetMaxBoundsSizeX(const std::vector<eng::Ref<eng::MeshRenderer>>& renderers);

    const std::vector<ActiveLayer>& Layers() const { return _backgroundLayers; }
    std::vector<ActiveLayer>& Layers() { return _backgroundLayers; }
    const BackgroundCullingTracker& Culling() const { return _backgroundCulling; }
    EnvironmentType LastSpawnedEnvironmentType() const {
        return _backgroundCulling._lastSpawnedEnvironmentType;
    }

  private:
    eng::Routine Run();
    eng::Vec3 LayerPosition(const ActiveLayer& layer, float x) const;

    std::vector<ActiveLayer> _backgroundLayers;
    BackgroundCullingTracker _backgroundCulling;
    std::shared_ptr<eng::Material> _cullingMaterial;
    eng::Ref<eng::Node> _characterCameraTransform;
    eng::Ref<NORVAK::Velmor::Themes::ThemeManager> _themeManager;
    float _layerSpacing = 5;
    float _skylineLeft = -350, _skylineRight = 750;
    std::string _commonMaterialShader = "Unlit/Color";
    eng::ScopedConnection _segmentSpawned, _menuShown, _themeChanged;
};

}  // namespace NORVAK::Velmor::Level
