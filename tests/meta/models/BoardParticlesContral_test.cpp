// A board model's particle switch: menu particles outside a run, and both off on request.
#include "meta/models/BoardParticlesContral.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

TEST(BoardParticlesContral, ShowsTheMenuParticlesOutsideARunAndSwitchesBothOff) {
    eng::Engine engine;
    eng::Node& board = engine.world().create("Board");
    eng::Node& menu = engine.world().create("Menu", &board);
    eng::Node& game = engine.world().create("Game", &board);
    board.activate(false);
    auto& particles = board.add<BoardParticlesContral>();
    particles.MenuParticles = &menu;
    particles.GameParticles = &game;
    board.activate(true);
    EXPECT_TRUE(menu.isActiveSelf());
    EXPECT_FALSE(game.isActiveSelf());
    particles.SetEffect(false);
    EXPECT_FALSE(menu.isActiveSelf());
    EXPECT_FALSE(game.isActiveSelf());

    // A model without particle objects is left alone.
    eng::Node& bare = engine.world().create("Bare");
    bare.add<BoardParticlesContral>().SetEffect(true);
    EXPECT_EQ(bare.childCount(), 0);
}
