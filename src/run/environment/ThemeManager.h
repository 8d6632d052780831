#pragma once
// The scene component that holds the current theme: on the first frame (and on the next frame after a
// new theme is assigned) it pushes the theme's fog and gradient values into the global shader state,
// colours the main camera's background, sets the glow and the transparent-effects cull distance and
// prepares the pools; it answers the route builder's environment-model questions. The global shader
// values are set again whenever the screen controller reports the application resumed.
//
// Ownership: a scene component; it owns the working copy of its theme (shared with readers that keep
// it). The registered manager is a weak handle: a destroyed manager reads as none.
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vec4.h"
#include "engine/render/Material.h"
#include "run/environment/CameraCulling.h"
#include "run/environment/Theme.h"

namespace NORVAK::Velmor::Themes {

class ThemeManager : public eng::Script {
  public:
    ThemeManager() = default;
    ThemeManager(const ThemeManager& o) : eng::Script(o), _distortion(o._distortion), _theme(o._theme) {}

    // The registered manager, found in the scene and registered on first use. None while the
    // application is quitting (or after the registered one was destroyed), and none when the scene
    // holds no manager: nothing makes one.
    static ThemeManager* Instance();

    // The current theme (null while none is set).
    Themes::Theme* Theme() const { return _theme.get(); }
    const std::shared_ptr<Themes::Theme>& CurrentTheme() const { return _theme; }
    // Applied on the next frame, without raising ThemeChanged.
    void SetTheme(std::shared_ptr<Themes::Theme> theme) { _theme = std::move(theme); }

    // Raised once at start when a theme is set; later listeners read the theme themselves.
    eng::Event<Themes::Theme&>& ThemeChanged() { return _themeChanged; }

    // Flips the distortion's y and sets the global "_Distort" vector at once.
    void DistortionYFlipped(bool flipped);
    eng::Vec4 Distortion() const { return _distortion; }
    // Re-applies the theme now (the menu routine calls it before it shows the front screen).
    void ForceRefresh() { ResetTheme(); }
    void PrepoolThemePrefabs();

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

    // The globals the world's shaders read (also on every resume).
    void SetShaderStates();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onApplicationQuit() override { _applicationQuitting = true; }

    static void Register();

  private:
    void ResetTheme();

    eng::Event<Themes::Theme&> _themeChanged;
    eng::Vec4 _distortion{-0.0005f, -0.0003f, 0, 0};
    std::shared_ptr<Themes::Theme> _theme;
    std::shared_ptr<Themes::Theme> _themeRefDuplicate;
    eng::Ref<CameraCulling> _cameraCulling;
    eng::ScopedConnection _resumed;
    inline static bool _applicationQuitting = false;
    inline static eng::Ref<ThemeManager> _instance;
};

}  // namespace NORVAK::Velmor::Themes

// A theme field in templates: the theme's resource path, loaded as a working copy.
template <>
struct eng::FieldCodec<std::shared_ptr<NORVAK::Velmor::Themes::Theme>> {
    static bool read(const nlohmann::json& j, std::shared_ptr<NORVAK::Velmor::Themes::Theme>& out,
                     RefResolver& r) {
        if (j.is_null()) return out = nullptr, true;
        if (!j.is_string()) return false;
        if (r.checkOnly()) return true;
        out = NORVAK::Velmor::Themes::Theme::LoadCopy(
            j.get_ref<const std::string&>());  // a missing theme is logged and left empty
        return true;
    }
};
