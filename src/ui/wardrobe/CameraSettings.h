#pragma once
// How a model camera is set up: a partial set of camera values in which every property may be left
// "unset" (its type's marker: -1 for numbers, clear mode 4, colour (0, 0, 0, 0)), and the one shared
// set of defaults that the render-texture cameras start from. Applying an override on top of the
// defaults takes each set property of the override and the default for every unset one, so an
// override cannot ask for the marker values themselves.
#include <cstdint>

#include "engine/math/Color.h"

namespace eng {
class Camera;
}

namespace UI {

class CameraSettings {
  public:
    // The stored clear modes; the engine has no sky, so a sky-box camera clears to its background
    // colour as a solid-colour one does.
    enum class ClearFlags : std::int32_t { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

    static constexpr int kUnsetInt = -1;
    static constexpr float kUnsetFloat = -1.0f;
    static constexpr ClearFlags kUnsetClearFlags = ClearFlags::Nothing;
    static constexpr eng::Color kUnsetColor{0, 0, 0, 0};

    // Every property unset.
    CameraSettings() = default;

    int layer() const { return _layer; }
    void layer(int v) { _layer = v; }
    ClearFlags clearFlags() const { return _clearFlags; }
    void clearFlags(ClearFlags v) { _clearFlags = v; }
    float nearClipPlane() const { return _nearClipPlane; }
    void nearClipPlane(float v) { _nearClipPlane = v; }
    float farClipPlane() const { return _farClipPlane; }
    void farClipPlane(float v) { _farClipPlane = v; }
    eng::Color backgroundColor() const { return _backgroundColor; }
    void backgroundColor(eng::Color v) { _backgroundColor = v; }
    float depth() const { return _depth; }
    void depth(float v) { _depth = v; }
    int fieldOfView() const { return _fieldOfView; }
    void fieldOfView(int v) { _fieldOfView = v; }

    // The unset marker of a value type: -1 for int and float, (0, 0, 0, 0) for colours, clear mode 4.
    template <class T>
    static constexpr T GetDefaultValue();

    // The default when the override is its type's unset marker (exact equality), else the override.
    static int GetValue(int overrideValue, int defaultCameraValue);
    static float GetValue(float overrideValue, float defaultCameraValue);
    static ClearFlags GetValue(ClearFlags overrideValue, ClearFlags defaultCameraValue);
    static eng::Color GetValue(eng::Color overrideValue, eng::Color defaultCameraValue);

    // Sets, from this instance's values under the override's set ones: the layer of the camera's
    // node, a culling mask of that layer alone, the clear mode, far and near planes, field of view,
    // depth and background colour.
    void ApplySettingsToCamera(eng::Camera& camera, const CameraSettings& overrideCameraSettings) const;
    // The shared render-texture defaults under the override (none: all unset).
    static void ApplyRenderTextureCameraSettings(eng::Camera& camera,
                                                 const CameraSettings* overrideCameraSettings);
    // Field of view 35, sky-box clearing, near 0.3, far 15, transparent black, depth 20, on the
    // render-texture layer.
    static const CameraSettings& RenderTextureDefaults();

    // The single-bit mask of a layer; the layer number is taken modulo 32 (its low five bits), so an
    // out-of-range layer such as -1 gives bit 31, never a negative shift.
    static std::uint32_t LayerMask(int layer);

  private:
    int _layer = kUnsetInt;
    ClearFlags _clearFlags = kUnsetClearFlags;
    float _nearClipPlane = kUnsetFloat;
    float _farClipPlane = kUnsetFloat;
    eng::Color _backgroundColor = kUnsetColor;
    float _depth = kUnsetFloat;
    int _fieldOfView = kUnsetInt;
};

template <>
constexpr int CameraSettings::GetDefaultValue<int>() {
    return kUnsetInt;
}
template <>
constexpr float CameraSettings::GetDefaultValue<float>() {
    return kUnsetFloat;
}
template <>
constexpr eng::Color CameraSettings::GetDefaultValue<eng::Color>() {
    return kUnsetColor;
}
template <>
constexpr CameraSettings::ClearFlags CameraSettings::GetDefaultValue<CameraSettings::ClearFlags>() {
    return kUnsetClearFlags;
}

}  // namespace UI
