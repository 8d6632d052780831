#pragma once
// The scene component that holds the current theme: on the first frame (and on the next frame after a
// new theme is assigned) it pushes the theme's fog and gradient values into the global shader state,
// colours the main camera's background, sets the glow and the transparent-effects cull distance and
// prepares the pools; it answers the route builder's environment-model questions. The global shader
// values are set again when the application resumes.
//
// Ownership: a scene component; it owns the working copy of its theme (shared with readers that keep
// it). Kept in the global namespace: route generation names it there.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec4.h"
#include "engine/render/Material.h"
#include "framework/core/SingletonMonobehavior.h"
#include "run/environment/CameraCulling.h"
#include "run/environment/Theme.h"

class ThemeManager : public NORVAK::Common::Components::Singleton::SingletonMonobehavior<ThemeManager> {
  public:
    ThemeManager() = default;
    ThemeManager(const ThemeManager& o)
        : SingletonMonobehavior(o), _distortion(o._distortion), _theme(o._theme) {}

    // The registered manager; none while the application is quitting (or after the registered one was
    // destroyed), so late callers do not make a new one.
    static ThemeManager* Find();

    // The current theme; a manager without one gets an empty theme (filled by code in tests).
    Theme& GetTheme();
    const std::shared_ptr<Theme>& CurrentTheme() const { return _theme; }
    // Applied on the next frame, without raising ThemeChanged.
    void SetTheme(std::shared_ptr<Theme> theme) { _theme = std::move(theme); }

    // Raised once at start when a theme is set; later listeners read the theme themselves.
    eng::ScopedConnection SubscribeThemeChanged(std::function<void(Theme&)> h) {
        return _themeChanged.subscribeScoped(std::move(h));
    }

    void SetDistortionYFlipped(bool flipped);
    eng::Vec4 Distortion() const { return _distortion; }
    // Re-applies the theme now (the menu routine calls it before it shows the front screen).
    void ForceRefresh() { ResetTheme(); }
    void PrepoolThemePrefabs();
    // The glow material as the theme manager coloured it (a copy of the theme's; null without one).
    const std::shared_ptr<eng::Material>& GlowGoldMaterial() const { return _glowMaterial; }

    int GetEnvironmentModelVariationCount(NORVAK::Velmor::Level::RouteCategory category,
                                          const NORVAK::Velmor::Level::EnvironmentKind& kind);
    // None when the theme lacks it. A variation above the count logs "Models for ... do not have ..."
    // and the last one is used; variations below 1 answer none.
    eng::Node* GetEnvironmentSegmentModel(NORVAK::Velmor::Level::RouteCategory category,
                                          const NORVAK::Velmor::Level::EnvironmentKind& kind,
                                          NORVAK::Velmor::Level::EnvironmentSequence sequence,
                                          NORVAK::Velmor::Level::EnvironmentSide side, int variation);
    static const NORVAK::Velmor::Level::EnvironmentSegmentParts* GetSequenceModel(
        const NORVAK::Velmor::Level::EnvironmentSegmentSequence& segments,
        NORVAK::Velmor::Level::EnvironmentSequence sequence);
    static bool NeedSameVariationForAllSegments(NORVAK::Velmor::Level::EnvironmentType type) {
        return type == NORVAK::Velmor::Level::EnvironmentType::Epic;
    }

    // The roofed-block culling of the run: made when the manager wakes, initialised the first time a
    // theme with roofed culling switched on is applied, and re-pointed at each theme applied after.
    // Null while the current theme has the switch off; the runner's run-effects component steps it
    // (UpdateCulling) once per frame while it is not null.
    NORVAK::Velmor::Visuals::RoofedCulling* ActiveRoofedCulling() const;

    // The globals the world's shaders read (also on every resume).
    void SetShaderStates();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override { _applicationQuitting = true; }

    static void Register();

  private:
    void ResetTheme();

    eng::Event<Theme&> _themeChanged;
    eng::Vec4 _distortion{-0.0005f, -0.0003f, 0, 0};
    std::shared_ptr<Theme> _theme;
    std::shared_ptr<Theme> _themeRefDuplicate;
    std::shared_ptr<eng::Material> _glowMaterial;
    eng::Ref<CameraCulling> _cameraCulling;
    std::unique_ptr<NORVAK::Velmor::Visuals::RoofedCulling> _roofedCulling;
    bool _roofedCullingInitialized = false;
    inline static bool _applicationQuitting = false;
};

// A theme field in templates: the theme's resource path, loaded as a working copy.
template <>
struct eng::FieldCodec<std::shared_ptr<Theme>> {
    static bool read(const nlohmann::json& j, std::shared_ptr<Theme>& out, RefResolver& r) {
        if (j.is_null()) return out = nullptr, true;
        if (!j.is_string()) return false;
        if (r.checkOnly()) return true;
        out = Theme::LoadCopy(j.get_ref<const std::string&>());  // a missing theme is logged and left empty
        return true;
    }
};
