/*
 * Replaces a renderer's material list with private copies that use another shader when the
 * device's level is low enough. Initialize() does the swap, while registerType() and
 * remapReferences() let the component's fields and its renderer reference survive cloning.
 */
#include "data/quality/PerformanceLevelShaderSwapPrefab.h"

#include <memory>
#include <vector>

#include "engine/core/TypeRegistry.h"

void PerformanceLevelShaderSwapPrefab::Initialize() {
    eng::MeshRenderer* renderer = _renderer.get();
    if (!renderer) return;
    // Levels are compared as numbers, so the enumerators must grow with performance. With the
    // default Low, a Medium device leaves here and keeps its materials.
    if (static_cast<int>(DeviceInfo::Instance().performanceLevel) >
        static_cast<int>(_minPerformanceLevelForSwap))
        return;
    // Copies are collected in slot order and installed in one step at the end, so each material
    // keeps its index.
    std::vector<std::shared_ptr<const eng::Material>> copies;
    copies.reserve(renderer->sharedMaterials.size());
    for (const auto& shared : renderer->sharedMaterials) {
        // An empty slot stays empty: there is nothing to copy, and a made-up material would draw white.
        if (!shared) {
            copies.push_back(nullptr);
            continue;
        }
        // The shared material is const and may be in use elsewhere, so the shader is changed on
        // the copy only.
        auto copy = std::make_shared<eng::Material>(*shared);
        copy->shader = _swapShader;
        copies.push_back(std::move(copy));
    }
    renderer->sharedMaterials = std::move(copies);
}

// Passes the renderer reference through the clone map, so that a clone refers to its own renderer
// and not to the template's.
void PerformanceLevelShaderSwapPrefab::remapReferences(const eng::CloneMap& map) {
    _renderer = eng::Ref<eng::MeshRenderer>(map.map(_renderer.get()));
}

void PerformanceLevelShaderSwapPrefab::registerType() {
    static bool done = false;
    if (done) return;
    // Set before registering: if registration constructs an instance, the constructor's own call
    // returns at once instead of recursing.
    done = true;
    using Level = DeviceInfo::PerformanceLevel;
    eng::TypeRegistry::addEnum<Level>(
        "PerformanceLevel", {{"Low", Level::Low}, {"Medium", Level::Medium}, {"High", Level::High}});
    eng::TypeRegistry::add<PerformanceLevelShaderSwapPrefab>(
        "PerformanceLevelShaderSwapPrefab",
        {ENG_FIELD(PerformanceLevelShaderSwapPrefab, _renderer),
         ENG_FIELD(PerformanceLevelShaderSwapPrefab, _swapShader),
         ENG_FIELD(PerformanceLevelShaderSwapPrefab, _minPerformanceLevelForSwap)});
}
