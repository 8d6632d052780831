#pragma once
// On weak devices, gives a pooled template's renderer copies of its materials with a cheaper shader,
// once per template pool and before the first instance is made, so every instance (a clone of the
// template) shares those copies. The materials the renderer shared before stay as loaded for every
// other object that uses them. Main thread only.
#include <string>

#include "data/device/DeviceInfo.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/render/MeshRenderer.h"
#include "framework/pools/IPrefabBehaviour.h"

class PerformanceLevelShaderSwapPrefab : public eng::Script,
                                         public NORVAK::Components::Utilities::IPrefabBehaviour {
  public:
    eng::Ref<eng::MeshRenderer> _renderer;
    std::string _swapShader;  // shader name of the cheaper variant
    // Devices at this level or below get the swap.
    DeviceInfo::PerformanceLevel _minPerformanceLevelForSwap = DeviceInfo::PerformanceLevel::Low;

    void Initialize() override;
    void remapReferences(const eng::CloneMap& map) override;

    // Registered as "PerformanceLevelShaderSwapPrefab" (fields "_renderer", "_swapShader",
    // "_minPerformanceLevelForSwap" by number or name), so pooled templates can hold it and their
    // clones keep it. Idempotent; also done on first construction.
    static void registerType();
    PerformanceLevelShaderSwapPrefab() { registerType(); }
    PerformanceLevelShaderSwapPrefab(const PerformanceLevelShaderSwapPrefab&) = default;
};
