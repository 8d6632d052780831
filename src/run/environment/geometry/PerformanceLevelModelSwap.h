#pragma once
// Per-device-level models of a scene object. PerformanceLevelModelSwap gives its object the mesh and
// materials stored for the device's performance level, or, on devices below High without such a model,
// the current theme's cheaper replacement for each material that has one; the swap is evaluated once
// (the combinable-mesh component forces it before it combines). PerformanceLevelObjectDestroy removes
// its object on devices below a minimum level.
//
// Ownership: components of their node; the per-level meshes and materials are shared assets.
#include "data/device/DeviceInfo.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "run/environment/geometry/ModelInfo.h"

namespace NORVAK::Velmor::Themes {
class ThemeManager;
}

namespace NORVAK::Velmor::Level {

struct PerformanceLevelModelInfo {
    ::NORVAK::Common::Utilities::ModelInfo LowPerformance, MediumPerformance, HighPerformance;
    ENG_RECORD(PerformanceLevelModelInfo, ENG_FIELD(PerformanceLevelModelInfo, LowPerformance),
               ENG_FIELD(PerformanceLevelModelInfo, MediumPerformance),
               ENG_FIELD(PerformanceLevelModelInfo, HighPerformance))
};

class PerformanceLevelModelSwap : public eng::Script {
  public:
    PerformanceLevelModelInfo performanceLevelModel;

    PerformanceLevelModelSwap() = default;
    PerformanceLevelModelSwap(const PerformanceLevelModelSwap& o)
        : eng::Script(o), performanceLevelModel(o.performanceLevelModel) {}

    void InitializeCheck();
    // Once; safe before the component's own start.
    void SwapMaterials();
    // The model of that level when it has a mesh: false otherwise (any other level too).
    bool SwapMaterials(DeviceInfo::PerformanceLevel level);
    bool UpdateModel(const ::NORVAK::Common::Utilities::ModelInfo& info);
    bool SwapEvaluated() const { return _swapEvaluated; }

    void start() override;

  private:
    bool _initialized = false;
    bool _swapEvaluated = false;
    eng::MeshRenderer* _meshFilter = nullptr;  // the engine's renderer carries the mesh as well
    eng::MeshRenderer* _renderer = nullptr;
    eng::Ref<NORVAK::Velmor::Themes::ThemeManager> _themeManager;
};

}  // namespace NORVAK::Velmor::Level

namespace NORVAK::Velmor {

class PerformanceLevelObjectDestroy : public eng::Script {
  public:
    DeviceInfo::PerformanceLevel _minDevicePerformance = DeviceInfo::PerformanceLevel::Low;
    void awake() override;
};

}  // namespace NORVAK::Velmor
