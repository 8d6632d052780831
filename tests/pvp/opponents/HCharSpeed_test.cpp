/*
 * Steps the racers' speed model frame by frame and compares its states, speeds, timings and
 * effects with figures worked out by hand. SpeedRace puts a small known table and a hand-held
 * frame counter behind the model. The first tests look at the table, the formulas and the state
 * machine; later ones cover dummies and the local runner, whose trail, board, HUD bar, wind and
 * sound follow the state. The counter, the config loader and the race hooks are shared statics, so
 * a SpeedRace has to exist before a model's Init and Begin.
 */
#include "pvp/opponents/HCharSpeed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "data/store/DataConfigReader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/opponents/HPowerupManager.h"
#include "run/character/Character.h"
#include "run/character/Hoverboard.h"
#include "run/character/RovurirediZtate.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/control/CharacterCamera.h"
#include "run/control/RunFixture.h"
#include "run/environment/audio/So.h"

namespace {

using NORVAK::Velmor::Characters::Character;
namespace Cameras = NORVAK::Velmor::Cameras;

// A race with its logic frame held by the test, and a speed table of round numbers: N 1000, p 10 %,
// band time 1999.9 ms (39 frames), sprint 3000 ms (60 frames).
struct SpeedRace {
    // Static because the clock hook below is a lambda without captures and must still read it. It
    // is one clock for the whole test program: constructing a SpeedRace rewinds it to 0, and two
    // alive together would share it.
    static inline int frame = 0;
    DataConfigReader::TextLoader previous;
    SpeedRace() {
        frame = 0;
        HCharSpeedBase::isRealPvpRun = [] { return true; };
        HCharSpeedBase::currentFrame = [] { return frame; };
        // Answers for one path and gives nullopt for others, so other configs cannot be read
        // through it while a SpeedRace lives. SetTextLoader hands back the loader it replaces,
        // which is kept for the destructor.
        previous = DataConfigReader::SetTextLoader([](const std::string& path) -> std::optional<std::string> {
            if (path != "Config/HCharSpeedProperty") return std::nullopt;
            return std::string(
                "speeds\n"
                "roleID,normalSpeed,acceleration,weightParameter,energySprintTime,energySprintSpeed,"
                "startingSpeed,conventionalFriction,accelerationBandFriction,accelerationBandTime,"
                "accelerationBandPercentage,decelerationBandFriction,decelerationBandPercentage,"
                "energySprintAcceleration,stumbleSpeedLossPercentage\n"
                "nick,1000,400,2,3000,2000,500,200,100,1999.9,10,600,70,2000,30\n"
                "slick,1200,400,2,3000,2000,600,200,100,1999.9,10,600,70,2000,30\n");
        });
        // The manager is a singleton and may hold rows read earlier, so it reads again once the
        // loader is in place; with the two steps swapped it would parse the former text.
        HCharSpeedPropertyManager::instance()._Init();
    }
    ~SpeedRace() {
        // The old loader goes back first and the table is then read through it; the other way
        // round, the test's rows would stay in the singleton for the tests that follow.
        DataConfigReader::SetTextLoader(previous);
        HCharSpeedPropertyManager::instance()._Init();
        HCharSpeedBase::isRealPvpRun = nullptr;
        HCharSpeedBase::currentFrame = nullptr;
    }
    // Steps the model to `to`, one logic frame at a time as the race clock does.
    static void runTo(HCharSpeedBase& s, int to) {
        while (frame < to) s.LogicUpdate(++frame);
    }
};

// A role without a row falls back to nick's instead of failing, so an unlisted character runs at
// 1000.
TEST(HCharSpeed, RowsAreReadByRoleAndUnknownCharactersTakeNick) {
    SpeedRace race;
    const auto& table = HCharSpeedPropertyManager::instance();
    EXPECT_FLOAT_EQ(table.GetCharSpeedProperty("slick").normalSpeed, 1200.0f);
    EXPECT_FLOAT_EQ(table.GetCharSpeedProperty("nobody").normalSpeed, 1000.0f);
    // A logic frame is 50 ms and the quotient is cut, not rounded: 3000 / 50 = 60, while 1999.9 /
    // 50 = 39.998 gives 39. Rounding would give 40 and move the expiry frames in the tests below.
    EXPECT_EQ(HCharSpeedProperty::DurationFrames(3000.0f), 60);
    EXPECT_EQ(HCharSpeedProperty::DurationFrames(1999.9f), 39);
}

// Every state as a table: the speed one frame of that state makes of a known speed, and the state the
// machine is in a frame after the request.
TEST(HCharSpeed, EachStateStepsItsOwnFormula) {
    // A row holds the request with its loss in percent (for the bump) and level (for the
    // acceleration band), the speed fed to the formula, and the two results. Other states receive
    // loss and level too, but their formulas do not take them.
    struct Case {
        const char* name;
        HCharSpeedState request;
        float loss;
        int level;
        float from;
        HCharSpeedState stateAfter;
        float expected;  // speed after one frame
    };
    // dt 0.05; c 200, w 2, a 400, N 1000.
    const float normalFrom800 =
        800.0f + std::min((200.0f / 2.0f) * (1000.0f / 800.0f - 1.0f), 400.0f) * 0.05f;
    // The driving term shrinks as speed grows: 1000 * 200 / 1050 = 190.48. Less the band's 100 and
    // divided by weight 2 it is 45.24 per second, so one frame gives 1052.26. The outer min is the
    // level-2 cap, 1000 * (1 + 2 * 10 / 100) = 1200.
    const float accFrom1050 = std::min(
        1050.0f + (std::min(1000.0f * 200.0f / 1050.0f, 200.0f + 400.0f * 2.0f) - 100.0f) / 2.0f * 0.05f,
        1200.0f);
    // The same driving term against 600: 222.22 - 600, halved, is -188.89 per second, so one frame
    // takes 9.44 off and leaves 890.56. The max is the floor at 70 % of N; the min keeps a
    // deceleration band from raising the speed.
    const float decFrom900 =
        std::min(std::max(900.0f + (std::min(1000.0f * 200.0f / 900.0f, 200.0f + 400.0f * 2.0f) - 600.0f) /
                                       2.0f * 0.05f,
                          700.0f),
                 900.0f);
    // The rows near a limit would overshoot it in one frame: 1199.9 would reach about 1201.57,
    // 700.5 would fall to about 692.64, and 1990 + 2000 * 0.05 would be 2090. The clamps bring
    // them to 1200, 700 and 2000.
    const std::vector<Case> cases = {
        {"idle stands", HCharSpeedState::Idle, 0, 1, 800, HCharSpeedState::Idle, 0.0f},
        {"normal cruises up to N", HCharSpeedState::Normal, 0, 1, 800, HCharSpeedState::Normal,
         normalFrom800},
        {"a level-2 band caps at 1200", HCharSpeedState::Acc, 0, 2, 1199.9f, HCharSpeedState::Acc, 1200.0f},
        {"a band below its cap", HCharSpeedState::Acc, 0, 2, 1050, HCharSpeedState::Acc, accFrom1050},
        {"a deceleration band slows", HCharSpeedState::Dec, 0, 1, 900, HCharSpeedState::Dec, decFrom900},
        {"a deceleration band stops at q", HCharSpeedState::Dec, 0, 1, 700.5f, HCharSpeedState::Dec, 700.0f},
        {"a bump takes its loss once", HCharSpeedState::Bump, 40, 1, 1000, HCharSpeedState::Normal, 600.0f},
        {"a sprint accelerates", HCharSpeedState::Energy, 0, 1, 1000, HCharSpeedState::Energy, 1100.0f},
        {"a sprint is capped", HCharSpeedState::Energy, 0, 1, 1990, HCharSpeedState::Energy, 2000.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpeedRace race;
        HCharSpeedBase s;
        s.Init("nick");
        s.Begin();
        s.ChangeState(c.request, c.loss, c.level);
        const HCharSpeedProperty& p = s.property();
        float next = 0.0f;
        // The formula is called directly with the row's speed, not with the one the machine holds
        // after Begin. Below, only the machine's state is compared, not its speed.
        switch (c.request) {
            case HCharSpeedState::Idle:
                next = 0.0f;
                break;
            case HCharSpeedState::Normal:
                next = p.FrameSpeed(c.from, 0.05f);
                break;
            case HCharSpeedState::Acc:
                next = p.AccBandFrameSpeed(c.from, 0.05f, c.level);
                break;
            case HCharSpeedState::Dec:
                next = p.DecBandFrameSpeed(c.from, 0.05f);
                break;
            case HCharSpeedState::Bump:
                next = HCharSpeedProperty::BumpFrameSpeed(c.from, c.loss);
                break;
            case HCharSpeedState::Energy:
                next = p.EnergyFrameSpeed(c.from, 0.05f);
                break;
        }
        EXPECT_NEAR(next, c.expected, 1e-3f);
        // And the machine: after one frame the state is the case's.
        SpeedRace::runTo(s, SpeedRace::frame + 1);
        // A bump lasts a single step: requested on frame 0, it has already given way to Normal on
        // frame 1, while the other states in the table still hold.
        EXPECT_EQ(s.state(), c.stateAfter);
    }
}

// A request's level is added to the current one and held at 3, and the end is set to the current
// frame plus the band's 39.
TEST(HCharSpeed, AccelerationLevelsRiseToThreeAndExpireOnTime) {
    SpeedRace race;
    HCharSpeedBase s;
    s.Init("nick");
    s.Begin();
    s.ChangeState(HCharSpeedState::Acc, 0, 2);
    EXPECT_EQ(s.accLevel(), 2);
    EXPECT_EQ(s.durationFrameEnd(), 39);
    SpeedRace::runTo(s, 10);
    s.ChangeState(HCharSpeedState::Acc, 0, 1);  // a second band restarts the time
    // 2 + 1 = 3, and the end moves from 39 to 10 + 39 = 49; the time left of the first band is not
    // added on top.
    EXPECT_EQ(s.accLevel(), 3);
    EXPECT_EQ(s.durationFrameEnd(), 49);
    s.ChangeState(HCharSpeedState::Acc, 0, 1);  // a fourth raise stays at 3
    EXPECT_EQ(s.accLevel(), 3);
    s.ChangeState(HCharSpeedState::Acc, 0, 0);  // a rise below 1 does nothing
    EXPECT_EQ(s.durationFrameEnd(), 49);
    // The end frame still belongs to the band: level 3 holds on 49 and is gone on 50, so expiry
    // needs a frame strictly greater than durationFrameEnd.
    SpeedRace::runTo(s, 49);
    EXPECT_EQ(s.accLevel(), 3);
    SpeedRace::runTo(s, 50);
    EXPECT_EQ(s.accLevel(), 0) << "expired";
    EXPECT_EQ(s.state(), HCharSpeedState::Acc) << "the state stays; the band now caps at N";
    SpeedRace::runTo(s, 400);
    EXPECT_LE(s.speed(), 1000.0f + 1e-3f);
}

// In these three cases the sprint ends with level 3 and that level's speed. What differs is the
// state: Acc when a band came before or during the sprint, otherwise Normal.
TEST(HCharSpeed, ASprintEndsInNormalOrAccAtLevelThree) {
    struct Case {
        const char* name;
        bool fromAcc;
        bool bandDuringSprint;
        HCharSpeedState after;
    };
    for (const Case& c : std::vector<Case>{{"from normal", false, false, HCharSpeedState::Normal},
                                           {"from a band", true, false, HCharSpeedState::Acc},
                                           {"a band met during it", false, true, HCharSpeedState::Acc}}) {
        SCOPED_TRACE(c.name);
        SpeedRace race;
        HCharSpeedBase s;
        s.Init("nick");
        s.Begin();
        if (c.fromAcc) s.ChangeState(HCharSpeedState::Acc, 0, 1);
        s.ChangeState(HCharSpeedState::Energy, 0, 1);
        EXPECT_EQ(s.durationFrameEnd(), 60);
        // A band met during a sprint is remembered without changing the state. The Normal request
        // after it does not erase that memory, since this row still ends in Acc.
        if (c.bandDuringSprint) {
            s.ChangeState(HCharSpeedState::Acc, 0, 1);
            EXPECT_EQ(s.state(), HCharSpeedState::Energy);
            s.ChangeState(HCharSpeedState::Normal, 0, 1);  // leaving the band is ignored
            EXPECT_EQ(s.state(), HCharSpeedState::Energy);
        }
        // The sprint includes frame 60 and is over on 61. Gaining 2000 * 0.05 = 100 a frame, it
        // has reached its cap of 2000 long before, so the 1300 below is a cut made at the
        // hand-over and not a speed still climbing.
        SpeedRace::runTo(s, 60);
        EXPECT_EQ(s.state(), HCharSpeedState::Energy);
        SpeedRace::runTo(s, 61);
        EXPECT_EQ(s.state(), c.after);
        EXPECT_EQ(s.accLevel(), 3);
        EXPECT_FLOAT_EQ(s.speed(), 1300.0f) << "N x (1 + 3p / 100)";
    }
}

TEST(HCharSpeed, ADecelerationOrBumpRequestEndsASprintAtOnce) {
    SpeedRace race;
    HCharSpeedBase s;
    s.Init("nick");
    s.Begin();
    s.ChangeState(HCharSpeedState::Energy, 0, 1);
    // No frame is stepped here, so the change has to come from ChangeState itself. The flag that
    // would lead the end of a sprint into Acc must be off once the sprint is broken off.
    s.ChangeState(HCharSpeedState::Dec, 0, 1);
    EXPECT_EQ(s.state(), HCharSpeedState::Dec);
    EXPECT_FALSE(s.isAccAfterEnergy());
}

TEST(HCharSpeed, OutsideARaceNothingChangesAndBackwardFramesStepNothing) {
    SpeedRace race;
    HCharSpeedBase s;
    s.Init("nick");
    s.Begin();
    // Five frames first, so that the mark stands at 5 and the call with 2 is a real step back.
    SpeedRace::runTo(s, 5);
    const float v = s.speed();
    s.LogicUpdate(2);  // backwards: only the mark moves
    EXPECT_FLOAT_EQ(s.speed(), v);
    // Taken out of the race midway: neither a bump that would halve the speed nor a jump in frames
    // may touch state or speed. The destructor of SpeedRace clears the replaced hook as well.
    HCharSpeedBase::isRealPvpRun = [] { return false; };
    s.ChangeState(HCharSpeedState::Bump, 50, 1);
    s.LogicUpdate(20);
    EXPECT_EQ(s.state(), HCharSpeedState::Normal);
    EXPECT_FLOAT_EQ(s.speed(), v);
}

TEST(HCharSpeed, RemoteDummiesCopyTheirPhoneAndAIDummiesApplyTheirFactor) {
    SpeedRace race;
    Dummy remote;
    remote._characterID = 22;
    HCharSpeedDummy& r = remote.charSpeedDummy();
    r.Init(remote);
    // State, level and speed are taken as streamed, and stepping does not alter them: 500 frames
    // are far past a band's 39, yet level 2 and 1100 stay.
    r.UpdateState(HCharSpeedState::Acc, 2, 1100.0f);
    SpeedRace::runTo(r, 500);
    EXPECT_EQ(r.accLevel(), 2) << "a streamed level never expires here";
    EXPECT_FLOAT_EQ(r.speed(), 1100.0f) << "bands and bumps met here change nothing";
    r.ChangeState(HCharSpeedState::Bump, 50, 1);
    EXPECT_EQ(r.state(), HCharSpeedState::Acc);

    Dummy ai;
    ai._characterID = 22;
    ai._isAIMode = true;
    HCharSpeedDummy& a = ai.charSpeedDummy();
    a.Init(ai);
    a.Begin();
    a.UpdateState(HCharSpeedState::Energy, 3, 5000.0f);  // a racer this phone drives ignores streams
    EXPECT_EQ(a.state(), HCharSpeedState::Normal);
    a.SetSpeedFator(1.2f);
    // The clock is shared and already stands at 500, so the target is relative. 2000 frames of
    // 0.05 s are 100 s, enough to settle at 1000 * 1.2 = 1200; CurrentSpeed gives a tenth of that,
    // 120.
    SpeedRace::runTo(a, SpeedRace::frame + 2000);
    EXPECT_NEAR(a.speed(), 1200.0f, 0.5f);
    EXPECT_NEAR(ai.CurrentSpeed(), 120.0f, 0.05f);
}

// The speed model's effects on a dummy: each acceleration level shows its own trail under the racer's
// model, a new level replaces it and the level's end takes it away.
TEST(HCharSpeed, AnAIDummysAccelerationLevelShowsItsTrail) {
    SpeedRace race;
    eng::Engine engine;
    // The list of dummies is static and may still hold racers from another test. It is cleared
    // again at the end, while the engine that holds the models is alive.
    DummyMgr::ClearDummy();
    Dummy& ai = DummyMgr::CreateDummy(-1, 22, 0, 0, "bot", true, "-10000", "");
    ai.AttachModel(engine.world().create("Racers"));
    ASSERT_NE(ai.model(), nullptr);
    HCharSpeedDummy& a = ai.charSpeedDummy();
    a.Begin();
    // Turns a missing effect into an empty name, so the checks need no null test of their own.
    // rfind with position 0 is a prefix match, which leaves the rest of the effect's name open.
    const auto trail = [&] { return a.accFX() != nullptr ? a.accFX()->name() : std::string(); };
    EXPECT_EQ(trail(), "");
    a.ChangeState(HCharSpeedState::Acc, 0, 1);
    EXPECT_EQ(trail().rfind("AccLevel1", 0), 0u) << trail();
    EXPECT_EQ(a.accFX()->parent(), ai.model());
    EXPECT_EQ(a.fxAccLevel(), 1);
    // Raised on frame 0 like the first, so the end stays at 39 and frame 40 is the first without a
    // trail.
    a.ChangeState(HCharSpeedState::Acc, 0, 1);
    EXPECT_EQ(trail().rfind("AccLevel2", 0), 0u) << trail();
    SpeedRace::runTo(a, 40);  // the band's 39 frames are over
    EXPECT_EQ(a.accLevel(), 0);
    EXPECT_EQ(a.accFX(), nullptr);
    EXPECT_EQ(a.fxAccLevel(), 0);
    DummyMgr::ClearDummy();
}

// The local runner's sprint: its board, its bar on the HUD for the sprint's time and the wind before
// the camera; a bump ends all three. The top acceleration level trails the runner.
TEST(HCharSpeed, TheLocalSprintRidesABoardUnderItsBarAndWindUntilABump) {
    RunWorld run;
    run.bootGame();
    run.ignoreObstacles();
    run.frame();
    run.game->StartNewRun(GameType::Normal);
    // The character may take some frames to appear after StartNewRun; the limit of 300 keeps a run
    // that fails to start from hanging the test.
    for (int i = 0; i < 300 && run.game->GetCharacterState() == nullptr; ++i) run.frame();
    // The board the sprint rides: the default one, a bare model.
    Hoverboard& boards = run.game->Modifiers()->Hoverboard();
    Hoverboard::RovurirediZelection board;
    board.boardType = Rovurirediz::BoardType::normal;
    board.assetbundleName = "Board";
    board.hoverboardPrefab = eng::Template::fromJson(
        nlohmann::json{{"name", "Board"},
                       {"components", nlohmann::json::array({{{"type", "MeshRenderer"}}})}},
        "Board");
    // The single entry replaces whatever boards were configured, so the sprint's board does not
    // depend on game data.
    boards.rovurirediZelector = {board};
    boards.intialize();
    // Built after the boot, because from here on the text loader answers for the speed table
    // alone, while the boot has read its configs through the usual one.
    SpeedRace race;
    Character* runner = Character::Instance();
    ASSERT_NE(runner, nullptr);
    // The trail, wind and sound accessors are reached through HCharSpeed; the cast gives null if
    // the runner carries another kind of model.
    auto* speed = dynamic_cast<HCharSpeed*>(runner->charSpeed());
    ASSERT_NE(speed, nullptr);
    speed->Init("nick");
    speed->Begin();
    HPowerupManager& props = HPowerupManager::instance();
    props.Prepare();
    EXPECT_FALSE(speed->loopsLoaded());
    props.StockRaceObjects();
    EXPECT_TRUE(speed->loopsLoaded()) << "the race's start reads the loops, not the first sprint";
    // Read before the request with no frame in between, so the start of the bar can be compared
    // with it directly.
    const float now = eng::Time::time();
    speed->ChangeState(HCharSpeedState::Energy, 0, 1);
    ASSERT_TRUE(runner->BoardState() != nullptr && runner->BoardState()->isActive());
    ASSERT_EQ(props.buffs().size(), 1u);
    EXPECT_EQ(props.buffs()[0].type, HPowerupPropType::Energy);
    EXPECT_FLOAT_EQ(props.buffs()[0].to - props.buffs()[0].from, 3.0f) << "the sprint's 3000 ms";
    EXPECT_FLOAT_EQ(props.buffs()[0].from, now);
    ASSERT_NE(speed->energyWindFX(), nullptr);
    EXPECT_EQ(speed->energyWindFX()->parent(), &Cameras::CharacterCamera::Instance()->node());
    // The sprint's rush loops, once however often the sprint is asked for again.
    run.add<So>();
    run.startPending();
    // Asked again now that So has been added and started, and this request must yield a sound. The
    // third one must hand back the same object instead of starting a second loop.
    speed->ChangeState(HCharSpeedState::Energy, 0, 1);
    ASSERT_NE(So::Instance(), nullptr);
    const Sound* rush = speed->energySound();
    ASSERT_NE(rush, nullptr);
    EXPECT_TRUE(rush->audioSource()->loop);
    EXPECT_TRUE(rush->audioSource()->isPlaying());
    speed->ChangeState(HCharSpeedState::Energy, 0, 1);
    EXPECT_EQ(speed->energySound(), rush);

    // The bump breaks off the sprint within the call, as no frame runs before the checks. The
    // model lets go of the sound, but the sound object remains, so rush can still be examined.
    speed->ChangeState(HCharSpeedState::Bump, 40, 1);
    EXPECT_FALSE(runner->BoardState()->isActive());
    EXPECT_TRUE(props.buffs().empty());
    EXPECT_EQ(speed->energyWindFX(), nullptr);
    EXPECT_EQ(speed->energySound(), nullptr);
    EXPECT_FALSE(rush->audioSource()->isPlaying()) << "paused and rewound";
    EXPECT_FALSE(rush->IsAvailable()) << "a paused loop is taken again only when the pool takes it over";
    EXPECT_EQ(rush->audioSource()->time(), 0.0f);

    // From level 0 after the bump, two rises reach level 2 and stay silent; the third reaches 3
    // and brings the hum.
    for (int i = 0; i < 2; ++i) speed->ChangeState(HCharSpeedState::Acc, 0, 1);
    EXPECT_EQ(speed->accSound(), nullptr) << "only the top level hums";
    speed->ChangeState(HCharSpeedState::Acc, 0, 1);
    ASSERT_NE(speed->accFX(), nullptr);
    EXPECT_EQ(speed->accFX()->name().rfind("AccLevel3", 0), 0u);
    EXPECT_EQ(speed->accFX()->parent(), &runner->node());
    ASSERT_NE(speed->accSound(), nullptr);
    EXPECT_TRUE(speed->accSound()->audioSource()->isPlaying());
    // End has to take the trail and the hum down itself: the state is still Acc and the band's
    // time has not run out.
    speed->End();
    EXPECT_EQ(speed->accFX(), nullptr);
    EXPECT_EQ(speed->accSound(), nullptr);
    props.Clear();
}

}  // namespace
