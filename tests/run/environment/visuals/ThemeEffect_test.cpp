/*
 * Checks a falling snow effect that clones a particle node under a root, moves it along z with the
 * runner, and plays or stops it on static game events. The effect is a plain object and not a
 * component, so the tests call Initialize and UpdateEffect themselves. Its subscriptions last as
 * long as the object, while the snow node belongs to the world and can be destroyed first.
 */
#include "run/environment/visuals/ThemeEffect.h"

#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "framework/EngineFixture.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/environment/EnvironmentTypes.h"
#include "run/environment/Theme.h"

using NORVAK::Velmor::Themes::Theme;

using NORVAK::Velmor::Visuals::FallingSnowThemeEffect;

namespace {

// Game and Character sit on switched-off nodes, so tests can set their state without either
// running frames of its own.
class FallingSnowTest : public EngineFixture {
  protected:
    FallingSnowTest() {
        NORVAK::Velmor::Level::EnvironmentTypes::Register();
        eng::Node& g = world.create("Game");
        g.activate(false);
        game = &g.add<Game>();
        Game::Instance();
        eng::Node& c = world.create("Character");
        c.activate(false);
        runner = &c.add<Character>();
        Character::Instance();
        snowTemplate = &world.create("Snow");
        snowTemplate->xform().setPosition({3, 40, 0});
        snowTemplate->add<eng::ParticleEmitter>().playOnAwake = false;
        snowTemplate->activate(false);
        root = &world.create("RunEffects");
        root->xform().setPosition({0, 0, 10});
    }
    Game* game = nullptr;
    Character* runner = nullptr;
    eng::Node* snowTemplate = nullptr;
    eng::Node* root = nullptr;
};

TEST_F(FallingSnowTest, PlaysForNormalRunsFromTheStartAndForRacesFromTheReadyEvent) {
    FallingSnowThemeEffect snow;
    snow._snowPrefab = snowTemplate;
    snow.Initialize(*root);
    eng::ParticleEmitter* ps = snow.Snow();
    ASSERT_NE(ps, nullptr);
    EXPECT_TRUE(ps->node().isChildOf(*root));
    // With the root at z 10, the clone needs a local z of -10 to stay at world z 0.
    EXPECT_EQ(ps->node().xform().position(), (eng::Vec3{3, 40, 0}));  // the world position is kept

    struct Case {
        GameType type;
        bool playsOnStart, playsOnReady, stopsOnRaceEnd;
    } cases[] = {{GameType::Normal, true, false, false}, {GameType::RealPVP, false, true, true}};
    for (const Case& c : cases) {
        game->type_ = c.type;
        // The emitter is stopped or played by hand before an event, so that the check after it
        // shows what that event alone did.
        ps->stop();
        Game::OnGameStarted().invoke();
        EXPECT_EQ(ps->isPlaying(), c.playsOnStart);
        ps->stop();
        Game::OnRealPvpReady().invoke();
        EXPECT_EQ(ps->isPlaying(), c.playsOnReady);
        ps->play();
        Game::OnRealPvpGameEnded().invoke();
        EXPECT_EQ(ps->isPlaying(), !c.stopsOnRaceEnd);
        ps->play();
        Game::OnGameEnded().invoke();
        EXPECT_FALSE(ps->isPlaying());
    }
}

TEST_F(FallingSnowTest, FollowsTheRunnerAlongZAndIgnoresADestroyedInstance) {
    auto snow = std::make_unique<FallingSnowThemeEffect>();
    snow->_snowPrefab = snowTemplate;
    snow->zOffset = 25;
    snow->Initialize(*root);
    runner->node().xform().setPosition({10, 0, 400});
    // No frame runs in this test, so the cached position is refreshed by hand after the move. Only
    // z follows the runner; x stays 3 although the runner stands at 10.
    runner->CachePositions();
    snow->UpdateEffect();
    EXPECT_EQ(snow->Snow()->node().xform().position().x, 3);
    EXPECT_EQ(snow->Snow()->node().xform().position().y, 40);
    EXPECT_FLOAT_EQ(snow->Snow()->node().xform().position().z, runner->TransformPosition().z + 25);

    // Destroying the root takes the snow with it, and both the update and the start event must
    // cope with the missing emitter.
    world.destroyNow(*root);
    snow->UpdateEffect();
    Game::OnGameStarted().invoke();
    snow.reset();
    Game::OnGameStarted().invoke();  // the effect's subscriptions went with it
}

// The copy must be a separate object of the same concrete type, since the reference cast would
// throw otherwise, and must carry over the changed offset of 12.
TEST(ThemeEffect, EveryThemeCopyOwnsItsEffects) {
    NORVAK::Velmor::Level::EnvironmentTypes::Register();
    Theme theme;
    auto effect = std::make_shared<FallingSnowThemeEffect>();
    effect->zOffset = 12;
    theme._effects = {effect, nullptr};
    auto copy = FallingSnowThemeEffect::Copy(*effect);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), effect.get());
    EXPECT_FLOAT_EQ(dynamic_cast<FallingSnowThemeEffect&>(*copy).zOffset, 12);
}

}  // namespace
