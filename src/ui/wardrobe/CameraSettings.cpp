/*
 * Resolves camera values property by property and writes them to an engine camera.
 * ApplyRenderTextureCameraSettings passes the shared defaults and an optional override to
 * ApplySettingsToCamera, where the GetValue overloads choose between the two and ToEngine
 * translates the resulting clear mode. The defaults are built on first use and stay constant
 * afterwards.
 */
#include "ui/wardrobe/CameraSettings.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "framework/events/Layers.h"

namespace UI {

namespace {

eng::CameraClear ToEngine(CameraSettings::ClearFlags f) {
    switch (f) {
        case CameraSettings::ClearFlags::Depth:
            return eng::CameraClear::Depth;
        case CameraSettings::ClearFlags::Nothing:
            return eng::CameraClear::Nothing;
        case CameraSettings::ClearFlags::Skybox:
        case CameraSettings::ClearFlags::SolidColor:
            break;
    }
    // Skybox and SolidColor break out of the switch to here; a value outside the enum ends here
    // too.
    return eng::CameraClear::SolidColor;
}

CameraSettings MakeRenderTextureDefaults() {
    CameraSettings s;
    s.fieldOfView(35);
    s.clearFlags(CameraSettings::ClearFlags::Skybox);
    s.nearClipPlane(0.3f);
    s.farClipPlane(15.0f);
    // Transparent black equals the unset marker, so an override with this colour resolves to the
    // same value either way.
    s.backgroundColor({0, 0, 0, 0});
    s.depth(20.0f);
    s.layer(Layers::Instance()._RENDERTEXTURE);
    return s;
}

}  // namespace

int CameraSettings::GetValue(int overrideValue, int defaultCameraValue) {
    return overrideValue == GetDefaultValue<int>() ? defaultCameraValue : overrideValue;
}

float CameraSettings::GetValue(float overrideValue, float defaultCameraValue) {
    return overrideValue == GetDefaultValue<float>() ? defaultCameraValue : overrideValue;
}

CameraSettings::ClearFlags CameraSettings::GetValue(ClearFlags overrideValue, ClearFlags defaultCameraValue) {
    return overrideValue == GetDefaultValue<ClearFlags>() ? defaultCameraValue : overrideValue;
}

eng::Color CameraSettings::GetValue(eng::Color overrideValue, eng::Color defaultCameraValue) {
    constexpr eng::Color unsetColor = GetDefaultValue<eng::Color>();
    // All four channels must match the marker: an override of (0, 0, 0, 0.5) is kept, while (0, 0,
    // 0, 0) yields the default.
    const bool unset = overrideValue.r == unsetColor.r && overrideValue.g == unsetColor.g &&
                       overrideValue.b == unsetColor.b && overrideValue.a == unsetColor.a;
    return unset ? defaultCameraValue : overrideValue;
}

std::uint32_t CameraSettings::LayerMask(int layer) {
    return 1u << (static_cast<std::uint32_t>(layer) & 31u);
}

void CameraSettings::ApplySettingsToCamera(eng::Camera& camera, const CameraSettings& o) const {
    // Node layer and culling mask share this one resolved number, so the two cannot disagree. A
    // camera without a node still gets the mask.
    const int l = GetValue(o.layer(), layer());
    if (camera.hasNode()) camera.node().setLayer(l);
    camera.cullingMask = LayerMask(l);
    camera.clearFlags = ToEngine(GetValue(o.clearFlags(), clearFlags()));
    camera.farClip = GetValue(o.farClipPlane(), farClipPlane());
    camera.nearClip = GetValue(o.nearClipPlane(), nearClipPlane());
    camera.fieldOfView = static_cast<float>(GetValue(o.fieldOfView(), fieldOfView()));
    camera.depth = GetValue(o.depth(), depth());
    camera.backgroundColor = GetValue(o.backgroundColor(), backgroundColor());
}

const CameraSettings& CameraSettings::RenderTextureDefaults() {
    static const CameraSettings _renderTextureCameraSettings = MakeRenderTextureDefaults();
    return _renderTextureCameraSettings;
}

void CameraSettings::ApplyRenderTextureCameraSettings(eng::Camera& camera,
                                                      const CameraSettings* overrideCameraSettings) {
    // A null override becomes an all-unset one, so each property falls back to its default.
    const CameraSettings none;
    RenderTextureDefaults().ApplySettingsToCamera(camera,
                                                  overrideCameraSettings ? *overrideCameraSettings : none);
}

}  // namespace UI
