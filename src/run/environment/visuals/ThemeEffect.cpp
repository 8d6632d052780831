/*
 * Copies theme effects and runs the falling snow that keeps pace with the runner. Initialize
 * clones the snow template, records its starting position and subscribes to four game events; the
 * handlers then start and stop the emitter, while UpdateEffect moves it. Which start event counts
 * depends on the run type: RealPVP snow waits for the ready event. Copying goes through the type
 * registry, which is where Register enters the snow effect.
 */
#include "run/environment/visuals/ThemeEffect.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/routes/RoutePrefabs.h"

namespace NORVAK::Velmor::Visuals {

namespace {
GameType CurrentRunType() {
    Game* game = Game::Instance();
    // Without a game the type counts as Normal, so the RealPVP handlers do nothing.
    return game ? game->type_ : GameType::Normal;
}
}  // namespace

std::shared_ptr<ThemeEffect> ThemeEffect::Copy(const ThemeEffect& effect) {
    const eng::TypeInfo* info = eng::TypeRegistry::of(effect);
    if (!info || !info->copy) return nullptr;
    std::unique_ptr<eng::Script> s = info->copy(effect);
    auto* e = dynamic_cast<ThemeEffect*>(s.get());
    if (!e) return nullptr;
    // The cast pointer and s name the same object, so s gives it up only after the cast succeeded;
    // on a failed cast s still deletes the copy.
    s.release();
    return std::shared_ptr<ThemeEffect>(e);
}

std::shared_ptr<ThemeEffect> ThemeEffect::LoadCopy(std::string_view path) {
    auto asset = eng::Resources::loadData(path);
    if (!asset) return nullptr;
    const auto* effect = dynamic_cast<const ThemeEffect*>(asset.get());
    if (!effect) {
        eng::Log::error("Theme effect '" + std::string(path) + "' is not a theme effect");
        return nullptr;
    }
    return Copy(*effect);
}

void FallingSnowThemeEffect::Initialize(eng::Node& root) {
    if (!_snowPrefab && !_snowPrefabPath.empty())
        _snowPrefab = NORVAK::Velmor::Routes::RoutePrefabs::Load(_snowPrefabPath);
    if (eng::Node* tpl = _snowPrefab.get()) {
        eng::Node& snow = root.world().clone(*tpl, nullptr);
        snow.setParent(&root, true);
        snow.activate(true);
        _snow = snow.findInTree<eng::ParticleEmitter>(true);
        _snowOriginalPosition = snow.xform().position();
        if (!_snow) eng::Log::error("The snow template '" + tpl->name() + "' has no particle system");
    }
    // The connections are members, so the handlers that capture this are dropped together with the
    // effect.
    _started = Game::OnGameStarted().subscribeScoped([this] { Game_OnGameStarted(); });
    _pvpReady = Game::OnRealPvpReady().subscribeScoped([this] { Game_OnRealPvpReady(); });
    _ended = Game::OnGameEnded().subscribeScoped([this] { Game_OnGameEnded(); });
    _pvpEnded = Game::OnRealPvpGameEnded().subscribeScoped([this] { Game_OnRealPvpGameEnded(); });
}

void FallingSnowThemeEffect::UpdateEffect() {
    eng::ParticleEmitter* snow = _snow.get();
    if (!snow) return;
    Character* runner = Character::Instance();
    if (!runner) return;
    // Only z follows the runner: with the runner at z 120 and zOffset 30 the snow sits at z 150,
    // while x and y keep their recorded values through sideways moves and jumps.
    snow->node().xform().setPosition(
        {_snowOriginalPosition.x, _snowOriginalPosition.y, runner->TransformPosition().z + zOffset});
}

void FallingSnowThemeEffect::Game_OnGameStarted() {
    eng::ParticleEmitter* snow = _snow.get();
    if (!snow || CurrentRunType() == GameType::RealPVP) return;
    snow->clear();
    snow->play();
}

void FallingSnowThemeEffect::Game_OnRealPvpReady() {
    eng::ParticleEmitter* snow = _snow.get();
    if (!snow || CurrentRunType() != GameType::RealPVP) return;
    snow->clear();
    snow->play();
}

void FallingSnowThemeEffect::Game_OnGameEnded() {
    if (eng::ParticleEmitter* snow = _snow.get()) snow->stop();
}

void FallingSnowThemeEffect::Game_OnRealPvpGameEnded() {
    eng::ParticleEmitter* snow = _snow.get();
    if (snow && CurrentRunType() == GameType::RealPVP) snow->stop();
}

void ThemeEffects::Register() {
    static bool done = false;
    if (done) return;
    done = true;
    // The data key _snowPrefab fills the path string, not the node handle of the same name.
    eng::TypeRegistry::add<FallingSnowThemeEffect>(
        "FallingSnowThemeEffect",
        {eng::field<FallingSnowThemeEffect>("_snowPrefab", &FallingSnowThemeEffect::_snowPrefabPath),
         ENG_FIELD(FallingSnowThemeEffect, zOffset)});
}

}  // namespace NORVAK::Velmor::Visuals
