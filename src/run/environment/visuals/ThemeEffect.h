#pragma once
// Effects a theme carries that follow the runner (falling snow). The runner's run-effects component
// sets every effect of the current theme up under its own node once, for the local runner, and steps
// each of them every frame.
//
// Ownership: an effect is a data asset (".asset.json"); every working copy of a theme owns its own
// copies of its effects, so two theme copies never share an effect's state. What an effect makes in
// the scene (the snow) lives under the root it was given and is held by weak handles only.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/math/Vec3.h"

namespace NORVAK::Velmor::Visuals {

class ThemeEffect : public eng::Script {
  public:
    virtual void Initialize(eng::Node& root) = 0;
    virtual void UpdateEffect() = 0;

    // A fresh copy of the effect asset at a resource path (null, logged, when missing or not an effect).
    static std::shared_ptr<ThemeEffect> LoadCopy(std::string_view path);
    // A fresh copy of an effect with the same authored values (a registered effect type).
    static std::shared_ptr<ThemeEffect> Copy(const ThemeEffect& effect);

  protected:
    ThemeEffect() = default;
    ThemeEffect(const ThemeEffect& o) : eng::Script(o) {}
};

// Snow that falls around the runner: it plays while a run goes on and follows the runner along z.
class FallingSnowThemeEffect : public ThemeEffect {
  public:
    FallingSnowThemeEffect() = default;
    FallingSnowThemeEffect(const FallingSnowThemeEffect& o)
        : ThemeEffect(o),
          _snowPrefabPath(o._snowPrefabPath),
          _snowPrefab(o._snowPrefab),
          zOffset(o.zOffset) {}

    // Makes the snow under root (keeping its world position) and starts listening to the run's start
    // and end. A template that is missing or carries no particle system leaves the effect idle.
    void Initialize(eng::Node& root) override;
    void UpdateEffect() override;

    // Handlers of the run controller's events; each ignores a snow instance that is gone.
    void Game_OnGameStarted();
    void Game_OnRealPvpReady();
    void Game_OnGameEnded();
    void Game_OnRealPvpGameEnded();

    eng::ParticleEmitter* Snow() const { return _snow.get(); }

    std::string _snowPrefabPath;      // content names the template by resource path
    eng::Ref<eng::Node> _snowPrefab;  // or code sets it
    float zOffset = 0;

  private:
    eng::Ref<eng::ParticleEmitter> _snow;
    eng::Vec3 _snowOriginalPosition{0, 0, 0};
    eng::ScopedConnection _started, _pvpReady, _ended, _pvpEnded;
};

// Two further bases with the same two operations; no effect derives from them yet.
class BaseThemeEffect : public eng::Script {
  public:
    virtual void Initialize(eng::Node& root) = 0;
    virtual void UpdateEffect() = 0;
};
class ABaseThemeEffect : public eng::Script {
  public:
    virtual void Initialize(eng::Node& root) = 0;
    virtual void UpdateEffect() = 0;
};

struct ThemeEffects {
    static void Register();
};

}  // namespace NORVAK::Velmor::Visuals

// A theme's effect field: the effect asset's resource path, loaded as the theme's own copy.
template <>
struct eng::FieldCodec<std::shared_ptr<NORVAK::Velmor::Visuals::ThemeEffect>> {
    static bool read(const nlohmann::json& j, std::shared_ptr<NORVAK::Velmor::Visuals::ThemeEffect>& out,
                     RefResolver& r) {
        if (j.is_null()) return out = nullptr, true;
        if (!j.is_string()) return false;
        if (r.checkOnly()) return true;
        // a missing effect is logged and left empty; the theme skips empty entries
        out = NORVAK::Velmor::Visuals::ThemeEffect::LoadCopy(j.get_ref<const std::string&>());
        return true;
    }
};
