/*
 * Adapts an object to the device's performance level, either by changing its look or by removing
 * it. The swap runs at most once per object, from start or from an earlier call to SwapMaterials:
 * a model set for the level wins, and without one the current theme may replace single materials
 * below the High level. A separate component destroys its node on devices under a minimum level.
 */
#include "run/environment/geometry/PerformanceLevelModelSwap.h"

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "run/environment/ThemeManager.h"

using NORVAK::Velmor::Themes::Theme;
using NORVAK::Velmor::Themes::ThemeManager;

namespace NORVAK::Velmor::Level {

// Called from each entry point that needs the handles, so a swap requested before start still
// finds its renderer.
void PerformanceLevelModelSwap::InitializeCheck() {
    if (_initialized) return;
    _initialized = true;
    _renderer = node().get<eng::MeshRenderer>();
    _meshFilter = _renderer;
    _themeManager = ThemeManager::Instance();
}

void PerformanceLevelModelSwap::SwapMaterials() {
    if (_swapEvaluated) return;
    InitializeCheck();
    const DeviceInfo::PerformanceLevel level = DeviceInfo::Instance().performanceLevel;
    if (!SwapMaterials(level) && level != DeviceInfo::PerformanceLevel::High && _renderer) {
        ThemeManager* tm = _themeManager ? _themeManager.get() : ThemeManager::Instance();
        Theme* theme = tm ? tm->CurrentTheme().get() : nullptr;
        if (theme) {
            // Works on a copy and assigns the whole list back; a material without a replacement
            // keeps its slot, so the pairing with sub-meshes holds.
            auto materials = _renderer->sharedMaterials;
            for (auto& m : materials) {
                std::shared_ptr<const eng::Material> replacement;
                if (m && theme->TryGetDevicePerformanceRelativeMaterial(m.get(), replacement) && replacement)
                    m = replacement;
            }
            _renderer->sharedMaterials = std::move(materials);
        }
    }
    // Set even when nothing was replaced, so a theme that becomes available later does not trigger
    // another attempt.
    _swapEvaluated = true;
}

bool PerformanceLevelModelSwap::SwapMaterials(DeviceInfo::PerformanceLevel level) {
    switch (level) {
        case DeviceInfo::PerformanceLevel::High:
            return UpdateModel(performanceLevelModel.HighPerformance);
        case DeviceInfo::PerformanceLevel::Medium:
            return UpdateModel(performanceLevelModel.MediumPerformance);
        case DeviceInfo::PerformanceLevel::Low:
            return UpdateModel(performanceLevelModel.LowPerformance);
    }
    return false;
}

// False means that this level has no model of its own, which lets the caller fall back to the
// theme.
bool PerformanceLevelModelSwap::UpdateModel(const ::NORVAK::Common::Utilities::ModelInfo& info) {
    if (!info.Mesh) return false;
    InitializeCheck();
    if (_meshFilter) _meshFilter->setMesh(info.Mesh);
    if (_renderer) _renderer->sharedMaterials = info.Materials;
    return true;
}

void PerformanceLevelModelSwap::start() {
    InitializeCheck();
    if (!_swapEvaluated) SwapMaterials();
}

}  // namespace NORVAK::Velmor::Level

namespace NORVAK::Velmor {

// The comparison relies on the enum values rising with performance. A device exactly at the
// minimum keeps the object.
void PerformanceLevelObjectDestroy::awake() {
    if (static_cast<int>(DeviceInfo::Instance().performanceLevel) < static_cast<int>(_minDevicePerformance))
        world().destroy(node());
}

}  // namespace NORVAK::Velmor
