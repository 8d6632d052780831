/*
 * Checks the dummy racers' AI from its pure rules up to its stateful helpers. Tables of cases feed
 * hand-built inputs to the decision, catch-up, contact and obstacle-score functions and compare
 * the whole result. The property, power-up and chat tests work on real dummies instead, created
 * inside an AiRace, which sets and clears the static hooks and managers they share. Random draws
 * come from a script and times are passed in as plain numbers, so results do not depend on chance
 * or a clock. In the stateful tests the steps build on one another, so their order matters.
 */
#include "pvp/opponents/ai/DummyAI.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "pvp/net/PVPModuleMgr.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/opponents/HCharSpeed.h"
#include "pvp/opponents/ai/AIPropGroup.h"
#include "pvp/opponents/ai/HDummyAIProperty.h"
#include "testkit/LogCapture.h"

namespace {

using Action = AIDecision::Action;
using X = ObstacleImpactUtil::ImpactX;
using Y = ObstacleImpactUtil::ImpactY;
using Z = ObstacleImpactUtil::ImpactZ;
constexpr int kAiNick = 22;

// Draws handed out in order; an exhausted list answers the low end (and says so).
struct ScriptedRandom : AIRandom {
    // Whole-number and fractional draws wait in separate queues. A test scripts each queue in the
    // order the code asks for that kind, without regard to how the two kinds interleave.
    std::deque<int> ints;
    std::deque<float> floats;
    int used = 0;
    bool ranDry = false;
    int Range(int a, int b) override {
        ++used;
        if (ints.empty()) {
            ranDry = true;
            return a;
        }
        const int v = ints.front();
        ints.pop_front();
        // Holds a scripted value inside the asked range, whose upper end b is exclusive: a
        // scripted 9 for Range(0, 5) comes back as 4, and a -1 as 0.
        return v < a ? a : (v >= b ? b - 1 : v);
    }
    // Unlike the whole-number overload, this one hands the scripted value out unclamped and does
    // not set ranDry when the list is empty. A test may rely on that to get the low end without
    // scripting it.
    float Range(float a, float b) override {
        (void)b;
        if (floats.empty()) return a;
        const float v = floats.front();
        floats.pop_front();
        return v;
    }
};

// Builds a level 1 row from its chances in percent. The fields not set here, such as the
// intervals, keep the defaults of HDummyAIProperty.
HDummyAIProperty Row(float change, float jump, float roll, float octopus = 0, float devil = 0) {
    HDummyAIProperty r;
    r.aiLevel = 1;
    r.changeTrackPercent = change;
    r.jumpPercent = jump;
    r.rollPercent = roll;
    r.octopusPercent = octopus;
    r.devilPercent = devil;
    return r;
}

TEST(DummyAI, DecisionsFollowScoresLanesChancesAndEffects) {
    const HDummyAIProperty always = Row(100, 100, 100, 100, 100), never = Row(0, 0, 0, 0, 0),
                           half = Row(50, 50, 50, 50, 50);
    // One decision: the input, the draws it must consume in this order, and the full expected
    // result. direction is the side the scores favour and laneStep the move really made, so the
    // two differ when a draw fails or the devil reverses the move.
    struct Case {
        const char* what;
        AIDecisionInput in;
        std::vector<int> draws;
        bool skipped, reversed;
        int direction;
        Action action;
        int laneStep;
    };
    // Stores the address of the row, not a copy, so the row has to outlive the case table. The
    // three rows above are locals of the test and do.
    auto in = [](int lane, int l, int f, int r, const HDummyAIProperty& row) {
        AIDecisionInput i;
        i.lane = lane;
        i.left = l;
        i.front = f;
        i.right = r;
        i.row = &row;
        return i;
    };
    // Takes the input by value, so the edit changes a copy and the result can be used directly in
    // the table.
    auto with = [](AIDecisionInput i, auto edit) {
        edit(i);
        return i;
    };
    // A special effect draws before the ordinary move: in the octopus case with {50, 0}, 50 fails
    // against a chance of 50 and 0 then passes the lane change. With near-equal sides the first
    // draw picks the side: 5 against 3 differs by 2 and is drawn, 6 against 3 differs by 3 and is
    // not. When the devil strikes, direction stays -1 while laneStep becomes 1. A ramp ahead stops
    // the change before a draw is taken, hence its empty list.
    const std::vector<Case> cases = {
        {"equal sides are no candidates", in(1, 0, 0, 0, always), {}, false, false, 0, Action::None, 0},
        {"lane 0 never looks left", in(0, 50, -10, -20, always), {}, false, false, 0, Action::None, 0},
        {"lane 2 never looks right", in(2, -20, -10, 50, always), {}, false, false, 0, Action::None, 0},
        {"off the track only below -1000",
         in(0, 0, -1010, -2000, always),
         {0},
         false,
         false,
         -1,
         Action::ChangeLane,
         -1},
        {"5 against 3 is drawn: right",
         in(1, 5, 0, 3, always),
         {1, 0},
         false,
         false,
         1,
         Action::ChangeLane,
         1},
        {"5 against 3 is drawn: left",
         in(1, 5, 0, 3, always),
         {0, 0},
         false,
         false,
         -1,
         Action::ChangeLane,
         -1},
        {"6 beats 3", in(1, 6, 0, 3, always), {0}, false, false, -1, Action::ChangeLane, -1},
        {"right beats left by more than 2",
         in(1, 0, -10, 3, always),
         {0},
         false,
         false,
         1,
         Action::ChangeLane,
         1},
        {"the change draw must be below the chance",
         in(1, 0, -10, -20, half),
         {50},
         false,
         false,
         -1,
         Action::None,
         0},
        {"the change draw 49 passes 50",
         in(1, 0, -10, -20, half),
         {49},
         false,
         false,
         -1,
         Action::ChangeLane,
         -1},
        {"a chance of 0 never changes", in(1, 0, -10, -20, never), {0}, false, false, -1, Action::None, 0},
        {"a ramp ahead blocks the change",
         with(in(1, 5, -2, -20, always), [](auto& i) { i.frontRamp = true; }),
         {},
         false,
         false,
         -1,
         Action::None,
         0},
        {"roll before jump",
         with(in(1, -10, -4, -10, always), [](auto& i) { i.frontRoll = i.frontJump = true; }),
         {0},
         false,
         false,
         0,
         Action::Roll,
         0},
        {"a failed roll draw does not jump",
         with(in(1, -10, -4, -10, half), [](auto& i) { i.frontRoll = i.frontJump = true; }),
         {99},
         false,
         false,
         0,
         Action::None,
         0},
        {"a jump blocker jumps",
         with(in(1, -10, -2, -10, always), [](auto& i) { i.frontJump = true; }),
         {0},
         false,
         false,
         0,
         Action::Jump,
         0},
        {"the octopus takes the decision",
         with(in(1, 5, 0, 0, half), [](auto& i) { i.octopus = true; }),
         {49},
         true,
         false,
         0,
         Action::None,
         0},
        {"the octopus draw above the chance",
         with(in(1, 5, 0, 0, half), [](auto& i) { i.octopus = true; }),
         {50, 0},
         false,
         false,
         -1,
         Action::ChangeLane,
         -1},
        {"the devil turns a left move right",
         with(in(1, 5, 0, 0, always), [](auto& i) { i.devil = true; }),
         {0, 0},
         false,
         true,
         -1,
         Action::ChangeLane,
         1},
        {"the devil turns a roll into a jump",
         with(in(1, -10, -2, -10, always), [](auto& i) { i.devil = true, i.frontRoll = true; }),
         {0, 0},
         false,
         true,
         0,
         Action::Jump,
         0},
        {"the devil turns a jump into a roll",
         with(in(1, -10, -2, -10, always), [](auto& i) { i.devil = true, i.frontJump = true; }),
         {0, 0},
         false,
         true,
         0,
         Action::Roll,
         0},
        {"a missed devil draw keeps the move",
         with(in(1, 5, 0, 0, half), [](auto& i) { i.devil = true; }),
         {50, 0},
         false,
         false,
         -1,
         Action::ChangeLane,
         -1},
    };
    for (const Case& c : cases) {
        // A fresh script for each case, so a draw left over from one case cannot answer in the
        // next.
        ScriptedRandom r;
        r.ints.assign(c.draws.begin(), c.draws.end());
        const AIDecision d = DummyAI::Decide(c.in, r);
        EXPECT_EQ(d.skipped, c.skipped) << c.what;
        EXPECT_EQ(d.reversed, c.reversed) << c.what;
        EXPECT_EQ(d.direction, c.direction) << c.what;
        EXPECT_EQ(d.action, c.action) << c.what;
        EXPECT_EQ(d.laneStep, c.laneStep) << c.what;
        // Together with the next check this pins the exact number of whole-number draws. Adding,
        // dropping or skipping a draw in the rules shows up here even where the outcome happens to
        // stay the same.
        EXPECT_FALSE(r.ranDry) << c.what << ": a draw the case did not expect";
        EXPECT_TRUE(r.ints.empty()) << c.what << ": a draw the rules did not take";
    }
}

TEST(DummyAI, CatchUpFactorFollowsTheGapBehind) {
    // A straight line from 1.0 at 0 to 1.5 at 1, which makes the expected factors easy to work
    // out: a gap of 500 over 1000 reads the curve at 0.5 and gives 1.25.
    const eng::Curve line = eng::Curve::linear(0.0f, 1.0f, 1.0f, 1.5f);
    struct Case {
        float gap, length, factor;
    };
    // The last row separates the minimum length from the clamp at the curve's end: 256 / 512 is
    // 0.5 and gives 1.25, while 256 / 100 would run past the end and give 1.5.
    const std::vector<Case> cases = {
        {-100.0f, 1000.0f, 1.0f},  // ahead: no catch-up
        {0.0f, 1000.0f, 1.0f},    {500.0f, 1000.0f, 1.25f},
        {1000.0f, 1000.0f, 1.5f}, {5000.0f, 1000.0f, 1.5f},  // beyond the length the curve's end holds
        {256.0f, 100.0f, 1.25f},                             // a length below 512 counts as 512
    };
    for (const Case& c : cases)
        EXPECT_NEAR(DummyAI::CatchUpFactor(line, c.gap, c.length), c.factor, 1e-4f)
            << c.gap << " " << c.length;
    // The shipped curve starts level and rises all the way.
    const eng::Curve& shipped = DummyAI::DefaultCatchUpCurve();
    // Only the start value is pinned for the shipped curve. The other two checks compare sizes, so
    // its shape can be tuned as long as it is above 1 half way and higher still at the full
    // length.
    EXPECT_NEAR(DummyAI::CatchUpFactor(shipped, 0.0f, 1000.0f), 1.0f, 1e-4f);
    EXPECT_GT(DummyAI::CatchUpFactor(shipped, 500.0f, 1000.0f), 1.0f);
    EXPECT_GT(DummyAI::CatchUpFactor(shipped, 1000.0f, 1000.0f),
              DummyAI::CatchUpFactor(shipped, 500.0f, 1000.0f));
}

TEST(DummyAI, ContactRulesByHitSide) {
    using Lane = AIContactOutcome::Lane;
    using S = AIContactOutcome::Stumble;
    // One contact with its full expected outcome. The stumbles are compared in order, so the list
    // states the sequence as well as the content.
    struct Case {
        const char* what;
        AIContactInput in;
        Lane lane;
        bool critical;
        float throwUp;
        std::vector<S> stumbles;
    };
    // Sets the geometry of a hit. The flags for special obstacles and for the racer's own state
    // stay at the defaults of AIContactInput until a case edits them.
    auto hit = [](X x, Y y, Z z, int moving, bool towards, bool shortOfFront) {
        AIContactInput i;
        i.x = x;
        i.y = y;
        i.z = z;
        i.trackMovement = moving;
        i.towards = towards;
        i.shortOfFront = shortOfFront;
        return i;
    };
    auto with = [](AIContactInput i, auto edit) {
        edit(i);
        return i;
    };
    // shortOfFront decides between the two side rules: moving into the start with it set is a
    // corner hit that forces the racer back, and without it the racer counts as inside and changes
    // back. In the stumble entries the second number goes with the place of the hit: 1 and 3 for
    // the left and right corners, 0 and 4 for the left and right sides from inside, 2 for the
    // front. The bounce-only hit into the start expects two entries, the low one first.
    const std::vector<Case> cases = {
        {"side hit into an obstacle's start is forced back, then a corner stumble",
         hit(X::Left, Y::Middle, Z::Before, 1, true, true),
         Lane::ForceBack,
         false,
         0,
         {{0, 1, 1, false}}},
        {"the right side stumbles on the right corner",
         hit(X::Right, Y::Middle, Z::Before, -1, true, true),
         Lane::ForceBack,
         false,
         0,
         {{0, 3, 1, false}}},
        {"a moving train's side is a critical hit",
         with(hit(X::Left, Y::Middle, Z::Before, 1, true, true), [](auto& i) { i.movingTrain = true; }),
         Lane::None,
         true,
         0,
         {{0, 1, 1, false}}},
        {"bounce-only into the start stumbles low",
         with(hit(X::Left, Y::Middle, Z::Before, 1, true, true), [](auto& i) { i.bounceOnly = true; }),
         Lane::None,
         false,
         0,
         {{0, 2, 2, false}, {0, 1, 1, false}}},
        {"bounce-only along its side is forced back",
         with(hit(X::Left, Y::Middle, Z::After, 1, false, true), [](auto& i) { i.bounceOnly = true; }),
         Lane::ForceBack,
         false,
         0,
         {{0, 1, 1, false}}},
        {"an ordinary side away from the start only stumbles",
         hit(X::Left, Y::Middle, Z::After, 1, false, true),
         Lane::None,
         false,
         0,
         {{0, 1, 1, false}}},
        {"the end of an obstacle when not changing lanes: nothing",
         hit(X::Middle, Y::Middle, Z::After, 0, true, true),
         Lane::None,
         false,
         0,
         {}},
        {"a front hit at middle height is critical",
         hit(X::Middle, Y::Middle, Z::Before, 0, true, true),
         Lane::None,
         true,
         0,
         {{0, 2, 1, true}}},
        {"an upper front hit is critical",
         hit(X::Middle, Y::Upper, Z::Before, 0, true, true),
         Lane::None,
         true,
         0,
         {{0, 2, 0, true}}},
        {"an upper hit the jump already cleared is nothing",
         with(hit(X::Middle, Y::Upper, Z::Before, 0, true, true), [](auto& i) { i.evadedUpper = true; }),
         Lane::None,
         false,
         0,
         {}},
        {"a moving train's front is critical without a stumble",
         with(hit(X::Middle, Y::Middle, Z::Before, 0, true, true), [](auto& i) { i.movingTrain = true; }),
         Lane::None,
         true,
         0,
         {}},
        {"a low front hit throws the racer up",
         hit(X::Middle, Y::Lower, Z::Before, 0, true, true),
         Lane::None,
         false,
         8.0f,
         {{0, 2, 2, false}}},
        {"on a glider the throw is low",
         with(hit(X::Middle, Y::Lower, Z::Before, 0, true, true), [](auto& i) { i.glider = true; }),
         Lane::None,
         false,
         1.5f,
         {{0, 2, 2, false}}},
        {"inside an obstacle while changing lanes: back, stumble on the side",
         hit(X::Right, Y::Middle, Z::Middle, 1, false, false),
         Lane::ChangeBack,
         false,
         0,
         {{0, 4, 1, false}}},
        {"past the start moving into it counts as inside",
         hit(X::Left, Y::Middle, Z::Before, -1, true, false),
         Lane::ChangeBack,
         false,
         0,
         {{0, 0, 1, false}}},
        {"a teleport board takes every stumble",
         with(hit(X::Middle, Y::Middle, Z::Before, 0, true, true), [](auto& i) { i.teleboard = true; }),
         Lane::None,
         true,
         0,
         {}},
    };
    for (const Case& c : cases) {
        const AIContactOutcome o = DummyAI::Impact(c.in);
        EXPECT_EQ(o.lane, c.lane) << c.what;
        EXPECT_EQ(o.critical, c.critical) << c.what;
        EXPECT_FLOAT_EQ(o.throwUp, c.throwUp) << c.what;
        // Has to stop the test on a mismatch, because the loop below indexes the expected list by
        // the actual count and would read past its end.
        ASSERT_EQ(o.stumbles, static_cast<int>(c.stumbles.size())) << c.what;
        for (int i = 0; i < o.stumbles; ++i)
            EXPECT_EQ(o.stumble[i], c.stumbles[i]) << c.what << " stumble " << i;
    }
}

TEST(AIPropGroup, TagsScoresAndLaneTurns) {
    // One obstacle as the track describes it, by tag, name and ramp flag, with the type and the
    // score that must follow.
    struct Case {
        const char* tag;
        const char* name;
        bool ramp;
        AIPropType type;
        int score;
    };
    // The name settles the type where the tag leaves it open: HitBarrier is a roll or a jump
    // blocker by name, and Stumble is a full blocker for the light signal but a jump blocker for
    // the bush. The ramp flag counts for the untagged slope, yet leaves HitTrain a train and
    // Ground unknown.
    const std::vector<Case> cases = {
        {"HProp", "box", false, AIPropType::PowerupProp, 5},
        {"HAccBand", "", false, AIPropType::AccBand, 2},
        {"HEnergy", "", false, AIPropType::Energy, 1},
        {"HDecBand", "", false, AIPropType::DecBand, -5},
        {"HBubble", "", false, AIPropType::Bubble, -5},
        {"HPeel", "", false, AIPropType::Peel, -2},
        {"HitPillar", "", false, AIPropType::Blocker, -10},
        {"HitTrain", "", true, AIPropType::Train, -10},
        {"HitMovingTrain", "", false, AIPropType::MovingTrain, -15},
        {"HitBarrierJump", "", false, AIPropType::JumpBlocker, -2},
        {"RollBarrier", "", false, AIPropType::RollBlocker, -2},
        {"HitBarrier", "BarrierRoll", false, AIPropType::RollBlocker, -2},
        {"HitBarrier", "BarrierJump", false, AIPropType::JumpBlocker, -2},
        {"Stumble", "lightSignal_02", false, AIPropType::Blocker, -10},
        {"Stumble", "bush", false, AIPropType::JumpBlocker, -2},
        {"Ground", "", true, AIPropType::Unknown, 0},
        {"", "slope", true, AIPropType::Ramp, -2},
        {"Decor", "", false, AIPropType::Unknown, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AIPropGroup::TypeOf(c.tag, c.name, c.ramp), c.type) << c.tag << " " << c.name;
        // Scores the expected type rather than the one just computed, so a wrong classification
        // does not also fail as a wrong score.
        EXPECT_EQ(AIPropGroup::ScoreOf(c.type), c.score) << c.tag;
    }

    AIPropGroup g;
    g.AddType(AIPropType::Train, AIColliderSide::Left);
    g.AddType(AIPropType::PowerupProp, AIColliderSide::Front);
    g.AddType(AIPropType::PowerupProp, AIColliderSide::Front);  // twice recorded, twice counted
    g.AddType(AIPropType::Energy, AIColliderSide::Right);
    EXPECT_EQ(g.CalcScore(AIColliderSide::Front), 10);
    // The three sides are the valid indexes here, and one past them answers null instead of a
    // list.
    EXPECT_EQ(g.GetAIPropList(3), nullptr);
    g.ChangeTrackBy(-1);  // one lane left: the old left is ahead, the old front to the right
    EXPECT_EQ(g.CalcScore(AIColliderSide::Front), -10);
    EXPECT_EQ(g.CalcScore(AIColliderSide::Right), 10);
    // What lies beyond the old left lane has not been recorded, so the new left side starts empty
    // and scores 0.
    EXPECT_EQ(g.CalcScore(AIColliderSide::Left), 0);
    g.ChangeTrackBy(1);
    EXPECT_EQ(g.CalcScore(AIColliderSide::Front), 10);
    EXPECT_EQ(g.CalcScore(AIColliderSide::Left), -10);
    // A shift drops the side that falls off the far edge. The energy on the right, worth 1, was
    // lost in the move to the left, so moving back leaves this side at 0 and does not restore it.
    EXPECT_EQ(g.CalcScore(AIColliderSide::Right), 0);
    // A change by 0 must leave the sides as they are, neither shifting nor clearing them.
    g.ChangeTrackBy(0);
    EXPECT_EQ(g.CalcScore(AIColliderSide::Front), 10);
}

// A race of AI dummies on logic frames the test steps (no engine: the dummies have no node).
struct AiRace {
    // Static because the hook below is a lambda without captures, which could not reach a member
    // of one race. Two races alive at once would share it, along with the managers.
    static inline int frame = 0;
    // Starts from an empty dummy table and a reset module manager, so nothing from an earlier test
    // takes part in this race.
    AiRace() {
        frame = 0;
        HCharSpeedBase::isRealPvpRun = [] { return true; };
        HCharSpeedBase::currentFrame = [] { return frame; };
        PVPModuleMgr::Reset();
        DummyMgr::ClearDummy();
    }
    // The dummies are cleared while the hooks still answer, and the hooks are removed last. They
    // are static, so leaving them set would make later tests believe they run inside a real race.
    ~AiRace() {
        DummyMgr::ClearDummy();
        PVPModuleMgr::Reset();
        HCharSpeedBase::isRealPvpRun = nullptr;
        HCharSpeedBase::currentFrame = nullptr;
    }
    // Creates an AI dummy and places it along the track; a larger z is further ahead. The tests
    // keep these references while creating more dummies, so the manager has to keep a dummy at its
    // address as the table grows.
    static Dummy& ai(int id, float z) {
        Dummy& d = DummyMgr::CreateDummy(id, kAiNick, 0, 0, "ai" + std::to_string(id), true,
                                         "ai" + std::to_string(id), "");
        d.gamePosition.z = z;
        return d;
    }
};

TEST(HDummyAIProperty, TheShippedTableAndTheFallbacks) {
    HDummyAIPropertyManager& m = HDummyAIPropertyManager::instance();
    // The manager is a single shared instance, so the test loads the shipped table itself instead
    // of counting on what ran before.
    m._Init();
    ASSERT_NE(m.GetDummyAIProperty(1), nullptr);
    EXPECT_EQ(m.GetDummyAIProperty(1)->aiLevel, 1);
    // A level the table lacks drives as level 1.
    EXPECT_EQ(m.GetDummyAIProperty(999), m.GetDummyAIProperty(1));
    // Equal bounds are allowed and mean a fixed interval. A logic interval of 0 is not.
    for (const auto& [key, row] : m.properties()) {
        EXPECT_GT(row.logicInterval, 0.0f) << key;
        EXPECT_LE(row.powerupIntervalMin, row.powerupIntervalMax) << key;
        EXPECT_LE(row.catchUpIntervalMin, row.catchUpIntervalMax) << key;
    }

    // Without the row "1" a missing level has no row: the AI racer is switched off, with a log line.
    ASSERT_TRUE(m._Parse("t\naiLevel,logicInterval\n3,0.2\n"));
    EXPECT_EQ(m.GetDummyAIProperty(7), nullptr);
    {
        // The inner block ends the race before the table is loaded again below, so no dummy of
        // this race is alive while the rows are replaced.
        AiRace race;
        testkit::LogCapture log;
        Dummy& d = AiRace::ai(-1, 0.0f);
        d.InitAILevel(7);
        ASSERT_NE(d.ai(), nullptr);
        EXPECT_FALSE(d.ai()->enabled());
        EXPECT_TRUE(log.contains("no HDummyAIProperty row for level 7"));
        // The same dummy can be given a level again: level 3 is in the small table, so this time
        // it gets a row.
        d.InitAILevel(3);
        EXPECT_NE(d.ai()->aiProperty(), nullptr);
    }
    // Puts the shipped table back into the shared instance. Otherwise later tests would find only
    // the level 3 row.
    m._Init();
}

// The race message carries a position as the float's thousandths, truncated: a racer at 0.005 sends 5
// (the float times 1000 is 5 exactly), not the 4 of a product in double precision.
TEST(DummyAIPoweruper, PacksPositionsAsTheFloatsThousandths) {
    AiRace race;
    Dummy& me = AiRace::ai(-1, 0.005f);
    Dummy& other = AiRace::ai(-2, 150.035f);
    me.gamePosition.x = -0.005f;
    DummyAIPoweruper& p = me.ai()->poweruper();
    Package_UseSkill pkg;
    p.CollectPowerupProp(HPowerupPropType::Missile);
    ASSERT_TRUE(p.BuildUse(pkg));
    EXPECT_EQ(pkg.m_senderPos[0], -5);
    EXPECT_EQ(pkg.m_senderPos[2], 5);
    EXPECT_EQ(pkg.m_targetPos[2], 150035);
    p.CollectPowerupProp(HPowerupPropType::Devil);
    ASSERT_TRUE(p.BuildUse(pkg));
    // Four numbers for the one other racer, its id followed by x, y and z, so its z stands at
    // index 3.
    ASSERT_EQ(pkg.m_targetPos.size(), 4u);
    EXPECT_EQ(pkg.m_targetPos[3], 150035) << other.UID();
}

TEST(DummyAIPoweruper, TargetsTheGuardAndTheSpentProp) {
    AiRace race;
    // The racer stands at 100 with one rival 50 ahead and another 200 ahead, which tells a rule
    // that picks the nearest racer in front from one that picks the leader.
    Dummy& me = AiRace::ai(-1, 100.0f);
    Dummy& near = AiRace::ai(-2, 150.0f);
    Dummy& far = AiRace::ai(-3, 300.0f);
    DummyAIPoweruper& p = me.ai()->poweruper();
    Package_UseSkill pkg;

    // A prop type, whether its use produces a message, and the racer the message names. Where
    // nothing is sent the target is a filler and is not compared.
    struct Case {
        HPowerupPropType type;
        bool sent;
        int target;
    };
    // Missile and Fly go to the nearest racer ahead, -2, and Lightning to the leader, -3. The
    // other props that are sent name the user itself, -1.
    const std::vector<Case> cases = {
        {HPowerupPropType::Missile, true, -2},   {HPowerupPropType::Fly, true, -2},
        {HPowerupPropType::Lightning, true, -3}, {HPowerupPropType::Shield, true, -1},
        {HPowerupPropType::Peel, true, -1},      {HPowerupPropType::Bubble, true, -1},
        {HPowerupPropType::Octopus, true, -1},   {HPowerupPropType::Empty, false, 0},
        {HPowerupPropType::Energy, false, 0},
    };
    for (const Case& c : cases) {
        p.CollectPowerupProp(c.type);
        EXPECT_EQ(p.BuildUse(pkg), c.sent) << static_cast<int>(c.type);
        // The package is reused between cases, so after a refused use its fields may not belong to
        // this case and are not looked at.
        if (!c.sent) continue;
        EXPECT_EQ(pkg.m_senderId, -1);
        EXPECT_EQ(pkg.m_targetId, c.target) << static_cast<int>(c.type);
        EXPECT_EQ(pkg.m_skillId, static_cast<int>(c.type));
        EXPECT_EQ(pkg.m_senderPos[2], 100000);
    }
    // The octopus names every other racer: id, then x, y, z in thousandths.
    p.CollectPowerupProp(HPowerupPropType::Devil);
    ASSERT_TRUE(p.BuildUse(pkg));
    // Two other racers at four numbers apiece give 8, so the second racer's id is at index 4. The
    // user itself is not in the list.
    ASSERT_EQ(pkg.m_targetPos.size(), 8u);
    EXPECT_EQ(pkg.m_targetPos[0], -2);
    EXPECT_EQ(pkg.m_targetPos[3], 150000);
    EXPECT_EQ(pkg.m_targetPos[4], -3);

    // At equal z the first dummy in the table is the nearer one.
    far.gamePosition.z = 150.0f;
    p.CollectPowerupProp(HPowerupPropType::Missile);
    ASSERT_TRUE(p.BuildUse(pkg));
    EXPECT_EQ(pkg.m_targetId, -2);

    // In the lead a missile and a lightning find nobody, and the use spends the prop all the same.
    me.gamePosition.z = 500.0f;
    for (HPowerupPropType t : {HPowerupPropType::Missile, HPowerupPropType::Lightning}) {
        p.CollectPowerupProp(t);
        EXPECT_FALSE(p.BuildUse(pkg));
        // Adding the number of the type sets the two uses whole seconds apart, which keeps the
        // one-second limit checked below out of this part.
        p.UsePowerupPropAt(10.0f + static_cast<float>(static_cast<int>(t)));
        EXPECT_EQ(p.type(), HPowerupPropType::Empty);
    }
    // A second use within a second keeps the prop for the next interval.
    p.CollectPowerupProp(HPowerupPropType::Shield);
    p.UsePowerupPropAt(200.0f);
    EXPECT_EQ(p.type(), HPowerupPropType::Empty);
    p.CollectPowerupProp(HPowerupPropType::Shield);
    // 0.9 s after the last use is too early and the prop stays. At 201.0 exactly one second has
    // passed since 200.0 and the use goes through, which also shows that the refused attempt did
    // not restart the wait.
    p.UsePowerupPropAt(200.9f);
    EXPECT_EQ(p.type(), HPowerupPropType::Shield);
    p.UsePowerupPropAt(201.0f);
    EXPECT_EQ(p.type(), HPowerupPropType::Empty);
    (void)near;
}

TEST(DummyAIPoweruper, EnergyFillsToTheReleaseValueAndSprints) {
    AiRace race;
    Dummy& me = AiRace::ai(-1, 0.0f);
    DummyAIPoweruper& p = me.ai()->poweruper();
    const HCharSpeedProperty& row = me.charSpeedDummy().property();
    // The loop below needs both values positive: with no gain per orb the bar could not fill, and
    // with a release value of 0 there would be nothing to fill.
    ASSERT_GT(row.energyValue, 0.0f);
    ASSERT_GT(row.energyReleaseValue, 0.0f);
    int orbs = 0;
    // The limit of 1000 orbs ends the loop if the bar does not fill, so that case fails in the
    // check after it instead of hanging the test.
    while (!p.CanReleaseEnergy() && orbs < 1000) {
        p.IncEnergy();
        ++orbs;
    }
    // The bar must stop exactly at the release value even if the last orb overshoots: with a gain
    // of 30 and a release value of 100, say, the fourth orb gives 100 and not 120.
    EXPECT_EQ(p.energy(), static_cast<int>(row.energyReleaseValue));
    p.IncEnergy();  // a full bar stays full
    EXPECT_EQ(p.energy(), static_cast<int>(row.energyReleaseValue));
    p.ReleaseEnergy();
    EXPECT_EQ(p.energy(), 0);
    EXPECT_EQ(me.charSpeedDummy().state(), HCharSpeedState::Energy);
}

TEST(DummyAIChater, MomentsIntervalsAndTheHitEmoji) {
    AiRace race;
    Dummy& me = AiRace::ai(-1, 0.0f);
    ScriptedRandom r;
    // Installed before the chater is built and switched on, while the script is still empty, so
    // the draw for the first check answers its low end.
    me.ai()->SetRandom(r);
    DummyAIChater c(*me.ai(), 0.0f);
    c.SetEnabled(true);
    EXPECT_FLOAT_EQ(c.nextCheckTimer(), 0.0f);  // the first check: now + the draw (0 here)

    // Ready, no emoji (draw 0.7): the next check 0.5 to 1 s on.
    r.floats = {0.7f, 0.8f};
    c.DoUpdateAt(DummyStateType::None, 0.1f);
    // The next check is counted from the time the last one was due, not from the update: 0 + 0.8
    // gives 0.8 although the update ran at 0.1. In the same way the next step gives 0.8 + 16 =
    // 16.8, not 17.
    EXPECT_FLOAT_EQ(c.nextCheckTimer(), 0.8f);
    EXPECT_TRUE(c.sent().empty());
    // Ready with an emoji (draw 0.2): a prepare id, and the next check 15 to 20 s on.
    r.floats = {0.2f, 16.0f};
    // The draw is an index and the ids of this group start at 1, so a draw of 2 sends 3.
    r.ints = {2};
    c.DoUpdateAt(DummyStateType::None, 1.0f);
    ASSERT_EQ(c.sent().size(), 1u);
    EXPECT_EQ(c.sent().back(), 3);
    EXPECT_FLOAT_EQ(c.nextCheckTimer(), 16.8f);

    // A hit: one emoji pending; a second hit while it waits schedules nothing.
    r.floats = {0.1f, 2.0f};
    c.DoHitEmojiAt(5.0f);
    EXPECT_TRUE(c.hitPending());
    r.floats = {0.1f, 1.0f};
    // Had this hit replaced the first, its emoji would be due at 5.5 + 1.0 = 6.5 and the update at
    // 6.9 would send it. Nothing goes out until 7.0, so the first one stands.
    c.DoHitEmojiAt(5.5f);
    // Removes draws the second hit may have left untouched, so they cannot feed a later step.
    r.floats.clear();
    c.DoUpdateAt(DummyStateType::DummyRunning, 6.9f);
    EXPECT_EQ(c.sent().size(), 1u);
    r.ints = {4};
    c.DoUpdateAt(DummyStateType::DummyRunning, 7.0f);
    EXPECT_FALSE(c.hitPending());
    ASSERT_EQ(c.sent().size(), 2u);
    EXPECT_EQ(c.sent().back(), 201);

    // The end: once, 0.5 to 2 s after the end state began.
    r.floats = {1.5f};
    r.ints = {0};
    c.DoUpdateAt(DummyStateType::PVPEnd, 30.0f);
    EXPECT_EQ(c.phase(), DummyStateType::PVPEnd);
    c.DoUpdateAt(DummyStateType::PVPEnd, 31.4f);
    EXPECT_EQ(c.sent().size(), 2u);
    c.DoUpdateAt(DummyStateType::PVPEnd, 31.6f);
    ASSERT_EQ(c.sent().size(), 3u);
    EXPECT_EQ(c.sent().back(), 1);
    // Long after the end emoji another update must add nothing, since the end is answered once
    // however long the state lasts.
    c.DoUpdateAt(DummyStateType::PVPEnd, 1000.0f);
    EXPECT_EQ(c.sent().size(), 3u);

    // With the chat switched off nothing runs.
    DummyAIChater off(*me.ai(), 0.0f);
    // Switched off before the hit, so the hit must not even be remembered as pending, and the late
    // update must find nothing to send.
    off.SetEnabled(false);
    off.DoHitEmojiAt(0.0f);
    off.DoUpdateAt(DummyStateType::None, 100.0f);
    EXPECT_TRUE(off.sent().empty());
    EXPECT_FALSE(off.hitPending());
}

}  // namespace
