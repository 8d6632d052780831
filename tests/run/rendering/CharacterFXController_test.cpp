/*
 * Checks when a runner's stumble leaves, dizzy stars and roll puff appear and how long they last.
 * The fixture starts a real run, hangs a second effects controller with its own templates under
 * the runner, and counts active children of that controller by name prefix. Stumbles are fed
 * straight to the controller's handler, while critical hits, landings and state changes arrive
 * through the runner and the game. Time passes only through frames, so a countdown moves only when
 * a test steps them.
 */
#include "run/rendering/CharacterFXController.h"

#include <gtest/gtest.h>

#include "../control/RunFixture.h"
#include "framework/pools/PoolManager.h"
#include "run/character/states/JetpackState.h"
#include "run/character/states/RunningState.h"

using NORVAK::Components::Utilities::PoolManager;
using NORVAK::Velmor::Characters::CharacterFXController;
using Hit = CharacterBase::StumbleHorizontalHit;
using Level = CharacterBase::StumbleVerticalHit;
using Kind = CharacterBase::StumbleType;

namespace {

struct FxWorld : RunWorld {
    FxWorld() {
        PoolManager::ResetForTests();
        bootGame();
        frame();
        game->StartNewRun(GameType::Normal);
        // The run takes some frames to give the runner a state; the cap of 200 keeps a run that
        // never starts from looping forever.
        for (int i = 0; i < 200 && game->GetCharacterState() == nullptr; ++i) frame();
        for (int i = 0; i < 3; ++i) frame();
        runner = Character::Instance();
        eng::Node& n = engine.world().create("FX", &runner->node());
        // The node is off while the component is added and its fields are filled, so the
        // controller first becomes active with its templates and the half-second leaf duration in
        // place.
        n.activate(false);
        fx = &n.add<CharacterFXController>();
        fx->_dizzyStarsPrefab = &prefab("Stars");
        fx->_bushLeavesPrefab = &prefab("Leaves");
        fx->_leavesDuration = 0.5f;
        fx->_jumpRollPrefab = &prefab("Puff");
        fx->_grindSparkPrefab = &prefab("Sparks");
        n.activate(true);
    }
    ~FxWorld() { PoolManager::ResetForTests(); }

    eng::Node& prefab(const std::string& name) {
        eng::Node& t = engine.world().create(name);
        t.activate(false);
        return t;
    }
    // Effects shown now under the controller, by template name prefix.
    int shown(const std::string& name) const {
        int count = 0;
        for (const auto& c : fx->node().children())
            if (c->isActiveInTree() && c->name().rfind(name, 0) == 0) ++count;
        return count;
    }
    // The controller's handler alone: the run controller's own handler would start its stumble death.
    void stumble(Kind k, Hit h, Level v) { fx->Character_OnStumble("Stumble", k, h, v, "side", false); }
    void seconds(float s) {
        // Counts a frame as a sixtieth of a second, so 1.5 s is about 90 frames. The durations
        // hold only while the default step of frame() matches that.
        for (float t = 0; t < s; t += 1.0f / 60.0f) frame();
    }

    Character* runner = nullptr;
    CharacterFXController* fx = nullptr;
};

}  // namespace

TEST(CharacterFXController, EachStumbleShowsItsEffect) {
    struct Case {
        Kind kind;
        Hit hit;
        Level level;
        int leaves, stars;
    };
    // A bush gives leaves and no stars, and a plain centre hit at middle height gives nothing.
    // Stars come from an upper hit, a side stumble, or a hit off the centre.
    for (const Case& c : {Case{Kind::Bush, Hit::Center, Level::Middle, 1, 0},
                          Case{Kind::Normal, Hit::Center, Level::Middle, 0, 0},
                          Case{Kind::Normal, Hit::Center, Level::Upper, 0, 1},
                          Case{Kind::Side, Hit::Center, Level::Lower, 0, 1},
                          Case{Kind::Side, Hit::LeftCorner, Level::Middle, 0, 1},
                          Case{Kind::Normal, Hit::Right, Level::Middle, 0, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.hit) * 10 + static_cast<int>(c.level));
        // A new world per case keeps one case's effects out of the next count.
        FxWorld w;
        w.stumble(c.kind, c.hit, c.level);
        EXPECT_EQ(w.shown("Leaves"), c.leaves);
        EXPECT_EQ(w.shown("Stars"), c.stars);
    }
}

TEST(CharacterFXController, StarsLastTwoSecondsAndASecondStumbleReplacesThem) {
    FxWorld w;
    w.stumble(Kind::Side, Hit::Left, Level::Middle);
    w.seconds(1.5f);
    w.stumble(Kind::Side, Hit::Right, Level::Middle);
    EXPECT_EQ(w.shown("Stars"), 1);
    // Now 3 s have passed since the first stumble but 1.5 s since the second, so stars still
    // showing prove that the countdown restarted. The next 0.6 s brings the second one to 2.1 s,
    // past its end.
    w.seconds(1.5f);
    EXPECT_EQ(w.shown("Stars"), 1);  // a fresh two seconds
    w.seconds(0.6f);
    EXPECT_EQ(w.shown("Stars"), 0);
    EXPECT_FALSE(w.fx->HasStarsCountdown());

    w.stumble(Kind::Side, Hit::Left, Level::Middle);
    w.runner->OnCriticalHit.invoke(Character::CriticalHitType::Train);
    EXPECT_EQ(w.shown("Stars"), 0);
}

TEST(CharacterFXController, TheEndOfALeavesCountdownKeepsTheStarsRemembered) {
    FxWorld w;
    w.stumble(Kind::Side, Hit::Left, Level::Middle);
    w.stumble(Kind::Bush, Hit::Center, Level::Middle);
    w.seconds(0.7f);  // the leaves are gone, the stars still count
    EXPECT_EQ(w.shown("Leaves"), 0);
    ASSERT_EQ(w.shown("Stars"), 1);
    EXPECT_TRUE(w.fx->HasStarsCountdown());
    // If the end of the leaves had dropped the reference to the first stars, this stumble could
    // not remove them and the count would be 2.
    w.stumble(Kind::Side, Hit::Right, Level::Middle);
    EXPECT_EQ(w.shown("Stars"), 1);
    w.runner->OnCriticalHit.invoke(Character::CriticalHitType::Barrier);
    EXPECT_EQ(w.shown("Stars"), 0);
}

TEST(CharacterFXController, EffectsGoWhenTheRunnerLeavesTheRunningState) {
    FxWorld w;
    w.stumble(Kind::Bush, Hit::Center, Level::Middle);
    w.stumble(Kind::Side, Hit::Left, Level::Middle);
    w.game->SetCharacterState(JetpackState::Instance());
    w.frame();
    EXPECT_EQ(w.shown("Leaves"), 0);
    EXPECT_EQ(w.shown("Stars"), 0);
}

TEST(CharacterFXController, ARollLandingOnTheGroundPuffsUntilShortlyAfterTheRoll) {
    FxWorld w;
    w.runner->IsRolling(true);
    w.game->Running()->currentRunPosition = RunningState::RunPositions::train;
    w.runner->OnLandingEnd.invoke(*w.runner);
    EXPECT_EQ(w.shown("Puff"), 0);  // on a train roof: none
    w.game->Running()->currentRunPosition = RunningState::RunPositions::ground;
    w.runner->OnLandingEnd.invoke(*w.runner);
    EXPECT_EQ(w.shown("Puff"), 1);
    w.seconds(0.3f);
    EXPECT_EQ(w.shown("Puff"), 1);
    // The puff outlives the roll briefly: it is still there 0.1 s after this line and gone after
    // 0.3 s.
    w.runner->IsRolling(false);
    w.seconds(0.1f);
    EXPECT_EQ(w.shown("Puff"), 1);
    w.seconds(0.2f);
    EXPECT_EQ(w.shown("Puff"), 0);
}

TEST(CharacterFXController, TheRunScenesRunnerCarriesItWithTheContentEffects) {
    FxWorld w;
    // This is the controller the runner came with, not the fixture's "FX" node, so its templates
    // are those of the content.
    eng::Node* own = w.runner->node().findChild("CharacterFX");
    ASSERT_NE(own, nullptr);
    auto* fx = own->get<CharacterFXController>();
    ASSERT_NE(fx, nullptr);
    for (eng::Node* tpl : {fx->_dizzyStarsPrefab.get(), fx->_bushLeavesPrefab.get(),
                           fx->_jumpRollPrefab.get(), fx->_grindSparkPrefab.get()}) {
        ASSERT_NE(tpl, nullptr);
        EXPECT_FALSE(tpl->isActiveInTree()) << tpl->name();
    }
    fx->Character_OnStumble("Stumble", Kind::Side, Hit::Left, Level::Middle, "side", false);
    ASSERT_NE(fx->DizzyStarsInstance(), nullptr);
    EXPECT_TRUE(fx->DizzyStarsInstance()->isActiveInTree());
    EXPECT_NE(fx->DizzyStarsInstance()->findInTree<NORVAK::Velmor::Visuals::DizzyStarsHeightControl>(true),
              nullptr);
}
