#include "pvp/opponents/ai/QuenloAI.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/present/DrawList.h"
#include "engine/render/DebugLines.h"
#include "run/character/Character.h"
#include "run/character/states/RunningState.h"
#include "run/control/RunFixture.h"
#include "velmor_source_dir.h"

namespace {

using namespace QuenloAI;

// A model that acts on obstacles 10 or nearer and may be falling.
struct Model : QuenloAIInterface {
    bool falling = false;
    eng::LayerMask RaycastMask() override { return 0; }
    bool EnableAI() override { return true; }
    uint8_t CurRoleRoadIdx() override { return 1; }
    bool EnableCenterPriority() override { return true; }
    tObjType GetTypeByCollider(const eng::Collider*) override { return tObjType::kNone; }
    eng::Vec3 RoadPosition(int) override { return {}; }
    eng::Vec3 OnTrainRoadPosition(int) override { return {}; }
    void OpLogic(tOpKey) override {}
    bool IsCurAnimState(tOpKey key) override { return key == tOpKey::kKeyFall && falling; }
    float DistanceWithFps(int n) override { return static_cast<float>(n); }
    bool DoActFloorByWithDistance(tObjType, float d) override { return d - DistanceWithFps(10) <= 0.5f; }
};

TEST(QuenloAI, FloorWeightsByClassNearnessAndStops) {
    struct Case {
        const char* what;
        int road;
        bool falling;
        std::vector<LaneHit> hits;
        int weight;
        tAnimType act;
    };
    // The runner stands at z 0: a hit starting at s is t = 1 - s / 100 near.
    const std::vector<Case> cases = {
        {"an empty centre keeps its bonus", 1, false, {}, 3, tAnimType::kNormal},
        {"an empty side lane is 0", 0, false, {}, 0, tAnimType::kNormal},
        {"a train touched is a wall and ends the lane",
         0,
         false,
         {{tObjType::kTrain, 0, 0, 90}, {tObjType::kProp, 5, 20, 21}},
         -9999999,
         tAnimType::kNormal},
        {"a train half way ahead", 0, false, {{tObjType::kTrain, 50, 50, 140}}, -100, tAnimType::kNormal},
        {"100 or more ahead adds nothing",
         0,
         false,
         {{tObjType::kTrain, 100, 100, 190}},
         0,
         tAnimType::kNormal},
        {"a ramp adds and hides what lies beyond",
         2,
         false,
         {{tObjType::kSlope, 20, 20, 60}, {tObjType::kTrain, 0, 70, 160}},
         200,
         tAnimType::kNormal},
        {"a near box asks for a jump", 0, false, {{tObjType::kBox, 8, 8, 10}}, -73, tAnimType::kJump},
        {"a far box does not", 0, false, {{tObjType::kBox, 60, 60, 62}}, -32, tAnimType::kNormal},
        {"falling, the first obstacle asks for a slide",
         0,
         true,
         {{tObjType::kBox, 60, 60, 62}},
         -32,
         tAnimType::kSilde},
        {"a near handrail asks for a slide",
         0,
         false,
         {{tObjType::kHandrail, 5, 5, 7}},
         -57,
         tAnimType::kSilde},
        {"props and floors add by nearness",
         0,
         false,
         {{tObjType::kProp, 0, 0, 1},
          {tObjType::kSpeedupFloor, 50, 50, 60},
          {tObjType::kSpeeddownFloor, 75, 75, 80}},
         30 + 25 - 12,
         tAnimType::kNormal},
    };
    for (const Case& c : cases) {
        Model m;
        m.falling = c.falling;
        tAnimType act = tAnimType::kJump;
        EXPECT_EQ(QuenloRules::WeighFloor(c.hits, 0.0f, c.road, m, act), c.weight) << c.what;
        EXPECT_EQ(act, c.act) << c.what;
    }
}

// On the train roofs: the roof under the runner weighs by what is left of it, a ramp ahead on the
// runner's lane draws it up and ends the lane, and the next carriage is jumped to when the roof ends
// soon and the gap is short.
TEST(QuenloAI, OnTrainWeightsByRoofLeftRampsAndCarriageGaps) {
    struct Case {
        const char* what;
        int road;
        float y;
        std::vector<LaneHit> hits;
        int weight;
        tAnimType act;
    };
    // The runner stands at z 0 on lane 1; the model acts on what is 10 or nearer and runs 60 in 60 ticks.
    const std::vector<Case> cases = {
        {"an empty lane of the runner keeps its bonus", 1, 10, {}, 3, tAnimType::kNormal},
        {"a roof just begun under the runner",
         0,
         10,
         {{tObjType::kTrain, 0, 0, 100}},
         80,
         tAnimType::kNormal},
        {"a roof half run", 0, 10, {{tObjType::kTrain, 0, -50, 50}}, 40, tAnimType::kNormal},
        {"a ramp ahead on the runner's lane, and nothing beyond it",
         1,
         10,
         {{tObjType::kSlope, 20, 20, 60}, {tObjType::kBox, 0, 70, 72}},
         503,
         tAnimType::kNormal},
        {"a ramp ahead on another lane ends it too",
         2,
         10,
         {{tObjType::kSlope, 20, 20, 60}, {tObjType::kBox, 0, 70, 72}},
         0,
         tAnimType::kNormal},
        {"a train ahead seen from the floor's height adds nothing",
         0,
         10,
         {{tObjType::kTrain, 50, 50, 140}},
         0,
         tAnimType::kNormal},
        {"a train ahead seen from above the roofs",
         0,
         31,
         {{tObjType::kTrain, 50, 50, 140}},
         -100,
         tAnimType::kNormal},
        {"the roof ends soon and the next carriage is near: a jump",
         0,
         10,
         {{tObjType::kTrain, 0, -30, 10}, {tObjType::kTrain, 30, 40, 130}},
         20 + 80,
         tAnimType::kJump},
        {"the roof ends soon but the gap is too long",
         0,
         10,
         {{tObjType::kTrain, 0, -30, 10}, {tObjType::kTrain, 70, 80, 170}},
         20 + 80,
         tAnimType::kNormal},
        {"off a ramp no carriage jump",
         0,
         10,
         {{tObjType::kSlope, 0, -30, 10}, {tObjType::kTrain, 30, 40, 130}},
         20 + 80,
         tAnimType::kNormal},
        {"handrails block, props add",
         0,
         10,
         {{tObjType::kHandrail, 0, 0, 2}, {tObjType::kProp, 50, 50, 51}},
         -200 + 15,
         tAnimType::kNormal},
    };
    for (const Case& c : cases) {
        Model m;
        tAnimType act = tAnimType::kSilde;
        EXPECT_EQ(QuenloRules::WeighOnTrain(c.hits, {0, c.y, 0}, c.road, 1, m, act), c.weight) << c.what;
        EXPECT_EQ(act, c.act) << c.what;
    }
}

TEST(QuenloAI, LanesWeighedChosenAndKeysPressed) {
    // From lane 0 the right lane is weighed only behind a centre below the wall weight.
    EXPECT_FALSE(QuenloRules::WeighRight(0, 3));
    EXPECT_FALSE(QuenloRules::WeighRight(0, CfgWeight::m_wallWeight));
    EXPECT_TRUE(QuenloRules::WeighRight(0, CfgWeight::m_wallWeight - 1));
    EXPECT_FALSE(QuenloRules::WeighLeft(2, 0));
    EXPECT_TRUE(QuenloRules::WeighLeft(1, 0));

    struct Lanes {
        int w0, w1, w2;
        uint8_t best;
    };
    for (const Lanes& l : std::vector<Lanes>{{5, 5, 1, 0},
                                             {1, 5, 5, 1},
                                             {INT_MIN, 3, INT_MIN, 1},
                                             {INT_MIN, INT_MIN, INT_MIN, 0},
                                             {0, -10, 7, 2}}) {
        const std::array<RoadData, 3> roads{RoadData{l.w0}, RoadData{l.w1}, RoadData{l.w2}};
        EXPECT_EQ(QuenloRules::MaxLane(roads), l.best) << l.w0 << " " << l.w1 << " " << l.w2;
    }

    struct Press {
        uint8_t to, cur;
        tAnimType act;
        std::vector<tOpKey> keys;
    };
    const std::vector<Press> presses = {
        {2, 0, tAnimType::kNormal, {tOpKey::kKeyRight}},  // one lane per pass
        {1, 0, tAnimType::kJump, {tOpKey::kKeyRight, tOpKey::kKeyJump}},
        {1, 2, tAnimType::kNormal, {tOpKey::kKeyLeft}},
        {0, 1, tAnimType::kSilde, {tOpKey::kKeyLeft, tOpKey::kKeySlide}},
        {1, 1, tAnimType::kSilde, {tOpKey::kKeySlide}},
        {1, 1, tAnimType::kNormal, {}},
    };
    for (const Press& p : presses) {
        tOpKey out[2];
        const int n = QuenloRules::Keys(p.to, p.cur, p.act, out);
        ASSERT_EQ(n, static_cast<int>(p.keys.size())) << int(p.to) << " from " << int(p.cur);
        for (int i = 0; i < n; ++i) EXPECT_EQ(out[i], p.keys[static_cast<std::size_t>(i)]);
    }
}

// The autopilot on the runner of a real run: every pass shows each lane's look ahead (green, from 10
// ahead of the runner over the look distance) and the runner's reach to it (blue) as debug lines, while
// the marker template is there to switch its display on. A run without it draws none.
TEST(QuenloAI, APassShowsEachWeighedLaneAsDebugLines) {
    {
        RunWorld w;
        w.ignoreObstacles();
        w.bootGame();
        w.frame();
        w.game->StartNewRun(GameType::Normal);
        for (int i = 0; i < 300 && w.game->GetCharacterState() != w.game->Running(); ++i) w.frame(0.02f);
        ASSERT_EQ(w.game->GetCharacterState(), w.game->Running());
        w.frame(0.02f);
        EXPECT_TRUE(eng::DrawList::build(w.engine.world(), 320, 200).lines.empty())
            << "a run without the autopilot";

        NORVAK::Velmor::Characters::Character& runner = *w.game->GetCharacter();
        ASSERT_EQ(runner.TrackIndexTarget(), 1);
        // The content's marker template (the run itself stands on the test's bare track).
        eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/content");
        CharacterAI& ai = runner.node().add<CharacterAI>();
        w.frame(0.02f);  // the component starts
        const eng::Vec3 at = runner.node().xform().position();
        w.frame(0.02f);  // its first pass
        ASSERT_EQ(ai.passes(), 1);
        const std::vector<eng::DebugLine> lines = eng::DrawList::build(w.engine.world(), 320, 200).lines;
        // The runner in the centre lane: all three lanes weighed, the centre first, then left and right.
        ASSERT_EQ(lines.size(), 6u);
        const int order[] = {1, 0, 2};
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(order[k]);
            const eng::DebugLine& look = lines[static_cast<std::size_t>(2 * k)];
            const eng::DebugLine& reach = lines[static_cast<std::size_t>(2 * k + 1)];
            EXPECT_EQ(look.color, eng::Color::green());
            EXPECT_EQ(reach.color, eng::Color::blue());
            EXPECT_NEAR(look.from.x, ai.RoadPosition(order[k]).x, 1e-3f);
            EXPECT_FLOAT_EQ(look.from.y, CfgPatch::m_defY + CfgPatch::m_testOffY);
            EXPECT_NEAR(look.to.z - look.from.z, CfgPatch::m_LookDistance, 1e-3f);
            EXPECT_NEAR(look.to.x, look.from.x, 1e-3f);
            EXPECT_NEAR(reach.to.z - look.from.z, 10.0f, 1e-3f);
            EXPECT_NEAR(reach.to.x, look.from.x, 1e-3f);
            EXPECT_NEAR(reach.from.x, at.x, 1e-3f) << "from the runner, one up";
            EXPECT_NEAR(look.from.z - reach.from.z, 10.0f, 1e-2f)
                << "the sweep starts 10 ahead of the runner";
        }
    }
    eng::Resources::setContentRoot("");
}

}  // namespace
