/*
 * Pushes the current theme into global shader values, the main camera's background, the glow
 * material and a cull distance, and looks up environment models in that theme. Assigning a theme
 * only swaps a pointer; update notices that it differs from the last applied one and then runs
 * ResetTheme and the prefab pooling. SetShaderStates is the part that also runs alone, on a
 * resume. The registered instance and the quitting flag are static, so awake, Instance and
 * onDestroy have to keep them in step across managers.
 */
#include "run/environment/ThemeManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/render/SharedMaterial.h"
#include "framework/analytics/SDebug.h"
#include "run/routes/level/EnvironmentEnums.h"
#include "ui/framework/UIScreenController.h"

using namespace NORVAK::Velmor::Level;

namespace NORVAK::Velmor::Themes {

namespace {

// 0 for a zero-length transition instead of an infinity the shaders cannot use.
float Reciprocal(float length) {
    // A length of 200 gives 0.005. A negative length is let through and gives a negative
    // reciprocal.
    return length == 0 ? 0.0f : 1.0f / length;
}

void SetColor(const std::string& name, eng::Color c) {
    eng::ShaderGlobals::setVector(name, {c.r, c.g, c.b, c.a});
}

}  // namespace

ThemeManager* ThemeManager::Instance() {
    // Tested before the search, so a late call during shutdown gets null without touching the
    // world.
    if (_applicationQuitting) return nullptr;
    // Searches only while no live manager is registered. One found here before its awake has run
    // is registered early; awake then meets itself in _instance and logs nothing.
    if (!_instance && eng::Engine::hasCurrent())
        if (ThemeManager* found = eng::World::current().findFirst<ThemeManager>()) _instance = found;
    return _instance.get();
}

void ThemeManager::DistortionYFlipped(bool flipped) {
    // Only the sign changes: the size becomes 0.0003 whatever y was set in content. The result
    // stays in _distortion, so later calls of SetShaderStates send the flipped value too.
    _distortion.y = flipped ? 0.0003f : -0.0003f;
    eng::ShaderGlobals::setVector("_Distort", {_distortion.x, _distortion.y, _distortion.z, _distortion.w});
}

void ThemeManager::awake() {
    // The newcomer is reported but still takes over the registration below. When the earlier
    // manager is destroyed it no longer matches _instance, so it leaves the registration alone.
    if (_instance && _instance.get() != this)
        SDebug::LogError("Instatiated multiple ThemeManagers!", &node());
    // The flag is static and outlives the manager that set it in onDestroy. Without this reset
    // Instance() would keep answering null after the next manager wakes.
    _applicationQuitting = false;
    _instance = this;
    _resumed = UIScreenController::OnApplicationResumed().subscribeScoped([this] { SetShaderStates(); });
}

void ThemeManager::start() {
    // Raises the event only; applying the theme is left to update.
    if (_theme) _themeChanged(*_theme);
}

void ThemeManager::update() {
    // Compares pointers, not contents: values edited inside the same theme go unnoticed until
    // ForceRefresh. Setting a null theme applies nothing, so the previous theme's values stay in
    // the shaders.
    if (_theme && _theme != _themeRefDuplicate) {
        // Replaced before ResetTheme, so this manager has let go of the previous theme by the time
        // unused resources are unloaded there.
        _themeRefDuplicate = _theme;
        ResetTheme();
        PrepoolThemePrefabs();
    }
}

void ThemeManager::onDestroy() {
    _resumed.reset();
    if (_instance.get() == this) {
        _applicationQuitting = true;
        _instance = nullptr;
    }
}

void ThemeManager::PrepoolThemePrefabs() {
    if (_theme) _theme->PrepoolPrefabs();
}

void ThemeManager::SetShaderStates() {
    // Without a theme nothing is sent, not even the distortion.
    if (!_theme) return;
    const Themes::Theme& t = *_theme;
    const Theme::Background& bg = t.GetBackground();
    eng::ShaderGlobals::setVector("_Distort", {_distortion.x, _distortion.y, _distortion.z, _distortion.w});
    SetColor("_BackgroundGradientTopColor", bg.GradientTopColor);
    SetColor("_BackgroundGradientBottomColor", bg.GradientBottomColor);
    eng::ShaderGlobals::setFloat("_BackgroundGradientBottom", bg.GradientBottom);
    eng::ShaderGlobals::setFloat("_BackgroundGradientTop", bg.GradientTop);
    SetColor("_FogColor", t._fogColor);
    eng::ShaderGlobals::setFloat("_BackgroundStartDistance", t._backgroundStartDistance);
    eng::ShaderGlobals::setFloat("_FogEndDistance", t._fogEndDistance);
    eng::ShaderGlobals::setFloat("_FogStartDistance", t._fogStartDistance);
    // With fog from 100 to 300 this sends 1 / 200 = 0.005; equal distances send 0.
    eng::ShaderGlobals::setFloat("_FogTransitionLengthReciprocal",
                                 Reciprocal(t._fogEndDistance - t._fogStartDistance));
    // Covers the stretch from the end of the fog to the start of the background, so the two
    // distances come in the opposite order to their names in the fog length above.
    eng::ShaderGlobals::setFloat("_BackgroundToFogTransitionLengthReciprocal",
                                 Reciprocal(t._backgroundStartDistance - t._fogEndDistance));
    eng::ShaderGlobals::setFloat("_DistantBackgroundStartDistance", t._distantBackgroundStartDistance);
    eng::ShaderGlobals::setFloat("_DistantFogEndDistance", t._distantFogEndDistance);
    eng::ShaderGlobals::setFloat("_DistantFogStartDistance", t._distantFogStartDistance);
    eng::ShaderGlobals::setFloat("_DistantFogTransitionLengthReciprocal",
                                 Reciprocal(t._distantFogEndDistance - t._distantFogStartDistance));
    eng::ShaderGlobals::setFloat("_DistantBackgroundToFogTransitionLengthReciprocal",
                                 Reciprocal(t._distantBackgroundStartDistance - t._distantFogEndDistance));
}

void ThemeManager::ResetTheme() {
    // ForceRefresh comes straight here, without the null test in update.
    if (!_theme) return;
    SetShaderStates();
    // The engine has no fixed-function fog to switch off: fog reaches the shaders only through the globals.
    if (eng::Camera* cam = eng::Camera::main(world()))
        cam->backgroundColor = _theme->GetBackground().GradientBottomColor;
    // The loaded glow material itself: every renderer drawing it shows the theme's glow.
    if (eng::Material* glow = eng::editableSharedMaterial(_theme->_glowGold)) {
        glow->setColor("_MainColor", _theme->_glowGoldColor);
        glow->setFloat("_Falloff", _theme->_glowGoldFalloff);
    }
    // Kept after the first find; while the scene has none, each reset searches again.
    if (!_cameraCulling) _cameraCulling = world().findFirst<CameraCulling>();
    // The glow falloff doubles as the cull distance, so tuning it in a theme changes both.
    if (_cameraCulling) _cameraCulling->TransparentFXCullingDistance(_theme->_glowGoldFalloff);
    eng::Resources::unloadUnused();
}

int ThemeManager::GetEnvironmentModelVariationCount(RouteCategory category, const EnvironmentKind& kind) {
    // No theme, no models for this kind and an empty list all count as 0.
    const EnvironmentModelAssets* m = _theme ? _theme->FindModels(category, kind) : nullptr;
    return m ? static_cast<int>(m->SequenceVariations.size()) : 0;
}

// The result points into the given segments and is valid only as long as they are. An unlisted
// sequence value gives null, which GetEnvironmentSegmentModel passes on.
const EnvironmentSegmentParts* ThemeManager::GetSequenceModel(const EnvironmentSegmentSequence& segments,
                                                              EnvironmentSequence sequence) {
    switch (sequence) {
        case EnvironmentSequence::Start:
            return &segments.Start;
        case EnvironmentSequence::Mid:
            return &segments.Mid;
        case EnvironmentSequence::End:
            return &segments.End;
        default:
            return nullptr;
    }
}

eng::Node* ThemeManager::GetEnvironmentSegmentModel(RouteCategory category, const EnvironmentKind& kind,
                                                    EnvironmentSequence sequence, EnvironmentSide side,
                                                    int variation) {
    const EnvironmentModelAssets* m = _theme ? _theme->FindModels(category, kind) : nullptr;
    // Variations count from 1, so 0 and below are turned away here, before the index is formed.
    if (!m || m->SequenceVariations.empty() || variation < 1) return nullptr;
    const int count = static_cast<int>(m->SequenceVariations.size());
    // With 3 variations a request for 5 is logged and becomes 3, which reads index 2.
    if (count < variation) {
        SDebug::LogError("Models for " + ToString(kind.Type()) + " do not have " + std::to_string(variation) +
                         " variations! Use last variation " + std::to_string(count));
        variation = count;
    }
    const EnvironmentSegmentParts* parts =
        GetSequenceModel(m->SequenceVariations[static_cast<size_t>(variation - 1)], sequence);
    if (!parts) return nullptr;
    switch (side) {
        case EnvironmentSide::Right:
            return parts->Right.get();
        case EnvironmentSide::Left:
            return parts->Left.get();
        // Every side other than Right and Left gets the joint piece.
        default:
            return parts->Joint.get();
    }
}

void ThemeManager::Register() {
    static bool done = false;
    if (done) return;
    done = true;
    Theme::Register();
    // Content can set just these two fields, the same two that the copy constructor carries over.
    eng::TypeRegistry::add<ThemeManager>(
        "ThemeManager", {ENG_FIELD(ThemeManager, _distortion), ENG_FIELD(ThemeManager, _theme)});
    eng::TypeRegistry::add<CameraCulling>("CameraCulling", {ENG_FIELD(CameraCulling, distances)});
}

}  // namespace NORVAK::Velmor::Themes
