#include "run/routes/level/GamePositionRoot.h"

#include "run/character/CharacterBase.h"
#include "run/control/Game.h"
#include "run/routes/RouteFixture.h"

using NORVAK::Velmor::Level::GamePositionRoot;

namespace {

class GamePositionRootTest : public RouteFixture {
  protected:
    eng::Node& inactive(const char* name) {
        eng::Node& n = world.create(name);
        n.activate(false);
        return n;
    }
    // The run controller on an inactive node: found as the scene's controller without waking its wiring.
    eng::Node& gameNode = inactive("Game");
    Game& game = gameNode.add<Game>(1);
    eng::Node& runner = world.create("Runner");
    GamePositionRoot& root = GamePositionRoot::Get();
    GamePositionRootTest() {
        root.SetCharacter(&runner);
        root.AddOffsetTransform(runner);
    }
    void at(float z) { runner.xform().setPosition({0, 0, z}); }
};

TEST_F(GamePositionRootTest, ShiftsBackOncePastTheThresholdKeepingGamePositions) {
    struct Case {
        float runnerZ;
        float offset, worldAfter;
    } cases[] = {{49999.9f, 0, 49999.9f}, {50000.0f, 49000, 1000.0f}, {50123.75f, 49123, 1000.75f}};
    for (const Case& c : cases) {
        root.ResetOrigin();
        at(c.runnerZ);
        root.CheckShift();
        EXPECT_FLOAT_EQ(root.CurrentGameOffsetZ(), c.offset) << c.runnerZ;
        EXPECT_FLOAT_EQ(runner.xform().position().z, c.worldAfter) << c.runnerZ;
        EXPECT_FLOAT_EQ(root.GetGamePosition(runner).z, c.runnerZ) << c.runnerZ;
    }
}

TEST_F(GamePositionRootTest, LocksHoldTheShiftUntilReleased) {
    eng::Node& jetpack = world.create("Jetpack");
    root.AddLock(jetpack);
    root.AddLock(jetpack);
    at(50000);
    root.CheckShift();
    EXPECT_FLOAT_EQ(root.CurrentGameOffsetZ(), 0);
    at(61000.5f);
    root.RemoveLock(jetpack);
    root.CheckShift();
    EXPECT_FLOAT_EQ(root.CurrentGameOffsetZ(), 60000);
    EXPECT_FLOAT_EQ(runner.xform().position().z, 1000.5f);
}

// The shift goes by the runner's cached world z, the one its own logic read this frame: a move its
// cache has not yet taken shifts nothing, and once cached the shift brings the cache along.
TEST_F(GamePositionRootTest, ARunnerShiftsOnItsCachedPosition) {
    auto& character = runner.add<NORVAK::Velmor::Characters::CharacterBase>();
    character.CachePositions();
    at(50500);
    root.CheckShift();
    EXPECT_FLOAT_EQ(root.CurrentGameOffsetZ(), 0);
    character.CachePositions();
    root.CheckShift();
    EXPECT_FLOAT_EQ(root.CurrentGameOffsetZ(), 49500);
    EXPECT_FLOAT_EQ(character.TransformPosition().z, 1000);
    EXPECT_FLOAT_EQ(character.GamePosition().z, 50500);
}

// The runner's character script is kept between checks: one attached after the first checks, one
// destroyed, and the runner itself replaced are each seen at the next check.
TEST_F(GamePositionRootTest, TheRunnersCharacterIsSeenAsItComesAndGoes) {
    at(50500);  // past the threshold, but the character's cache says otherwise
    auto shiftsAt = [&](float cachedZ) {
        root.ResetOrigin();
        at(cachedZ);
        if (auto* c = runner.get<NORVAK::Velmor::Characters::CharacterBase>()) c->CachePositions();
        at(50500);
        root.CheckShift();
        return root.CurrentGameOffsetZ() != 0;
    };
    EXPECT_TRUE(shiftsAt(0));  // no character yet: the node's own z
    auto& character = runner.add<NORVAK::Velmor::Characters::CharacterBase>();
    EXPECT_FALSE(shiftsAt(10));  // the new character's cached z
    EXPECT_TRUE(shiftsAt(60000));
    world.destroyNow(character);
    EXPECT_TRUE(shiftsAt(10));  // gone: the node's own z again
    eng::Node& next = world.create("NextRunner");
    next.add<NORVAK::Velmor::Characters::CharacterBase>().CachePositions();  // cached at z 0
    next.xform().setPosition({0, 0, 50500});
    root.AddOffsetTransform(next);
    root.SetCharacter(&next);
    root.ResetOrigin();
    next.xform().setPosition({0, 0, 50500});
    root.CheckShift();
    EXPECT_FLOAT_EQ(root.CurrentGameOffsetZ(), 0);  // the next runner's own character decides
}

TEST_F(GamePositionRootTest, NeverShiftsInARealTimeRace) {
    game.type_ = GameType::RealPVP;
    at(80000);
    root.CheckShift();
    EXPECT_FLOAT_EQ(root.CurrentGameOffsetZ(), 0);
}

TEST_F(GamePositionRootTest, GameEndedResetsOffsetTransformsAndLocks) {
    frames(1);  // start: subscribes to the game-ended event
    eng::Node& holder = world.create("Holder");
    root.AddLock(holder);
    root.RemoveLock(holder);
    at(70000);
    root.CheckShift();
    ASSERT_GT(root.CurrentGameOffsetZ(), 0);
    root.AddLock(holder);
    Game::OnGameEnded()();
    EXPECT_FLOAT_EQ(root.CurrentGameOffsetZ(), 0);
    EXPECT_FALSE(root.IsLocked());
    EXPECT_FLOAT_EQ(runner.xform().position().z, 0);
    EXPECT_FLOAT_EQ(root.GetWorldPositionZ(123), 123);
}

}  // namespace
