// AI racers on a piece of race track: the dummies' real capsules and notifiers in the engine's physics,
// the track's own obstacle templates, logic ticks stepped by the test.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "framework/events/Layers.h"
#include "pvp/net/PVPModuleMgr.h"
#include "pvp/net/race/RacePackages.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/opponents/HBumpProperty.h"
#include "pvp/opponents/HCharSpeed.h"
#include "pvp/opponents/HPowerupManager.h"
#include "pvp/opponents/ai/DummyAI.h"
#include "pvp/opponents/ai/HDummyAIProperty.h"
#include "pvp/opponents/props/HFXBehaviours.h"
#include "pvp/opponents/props/HPFXShield.h"
#include "run/control/Game.h"
#include "run/control/PvpBehaviour.h"
#include "run/routes/Route.h"
#include "run/routes/RouteTypes.h"
#include "run/routes/level/GamePositionRoot.h"
#include "testkit/LogCapture.h"

namespace {

using NORVAK::Velmor::Level::GamePositionRoot;
constexpr int kTrackNick = 22;

struct AiTrack {
    static inline int frame = 0;
    eng::Engine engine;
    AiTrack() {
        NORVAK::Velmor::Routes::RouteTypes::Register();
        RegisterPropRaceTypes();
        frame = 0;
        PvpBehaviour::Time::reset();
        HCharSpeedBase::isRealPvpRun = [] { return true; };
        HCharSpeedBase::currentFrame = [] { return frame; };
        PVPModuleMgr::Reset();
        engine.world().create("DummyMgr").add<DummyMgr>();
        engine.world().runStarts();
        DummyMgr::ClearDummy();
        HPowerupManager::instance().Prepare();
    }
    ~AiTrack() {
        HPowerupManager::instance().Clear();
        DummyMgr::ClearDummy();
        engine.world().destroyAll();
        PVPModuleMgr::Reset();
        HCharSpeedBase::isRealPvpRun = nullptr;
        HCharSpeedBase::currentFrame = nullptr;
    }
    static float laneX(int lane) {
        return static_cast<float>(NORVAK::Velmor::Routes::Route::GetTrackX(lane));
    }
    Dummy& racer(int lane, int level, int id = -1) {
        Dummy& d = DummyMgr::CreateDummy(id, kTrackNick, 0, 0, "ai", true, "ai-1", "");
        d.InitialTrackIndex(lane);
        d.InitAILevel(level);
        d.ChangeCharacterState(DummyStateType::DummyRunning);
        return d;
    }
    // A racer that sees nothing in time: the look-ahead switched off, only its body meets obstacles.
    Dummy& blindRacer(int lane, int id = -1) {
        Dummy& d = racer(lane, 1, id);
        for (AIColliderSide s : {AIColliderSide::Left, AIColliderSide::Front, AIColliderSide::Right})
            d.ai()->lookAhead(s)->setEnabled(false);
        return d;
    }
    // One of the track's obstacles, standing in a lane at game z where the route puts it (the lane's
    // middle at -20, 0 or 20 across).
    eng::Node& obstacle(const char* name, int lane, float z) {
        auto tpl = eng::Resources::loadTemplate(std::string("Prefabs/Obstacles/") + name);
        if (tpl == nullptr) throw std::runtime_error(std::string("no obstacle template ") + name);
        eng::Node& n = engine.world().clone(*tpl, nullptr);
        n.xform().setPosition(GamePositionRoot::Get().GetWorldPosition(
            NORVAK::Velmor::Routes::Route::GetPosition(laneX(lane), z)));
        return n;
    }
    // A real-time race, as the contact rules see it.
    void inRace() {
        eng::Node& gameNode = engine.world().create("Game");
        gameNode.activate(false);
        gameNode.add<Game>(1).type_ = GameType::RealPVP;
    }
    // A solid block on layer "Hit" in a lane, 12 wide and high, from game z `front` on for 40.
    eng::Node& block(const char* name, eng::Node* parent, int lane, float front) {
        eng::Node& n = engine.world().create(name, parent);
        n.setLayer(Layers::Instance().Hit);
        auto& box = n.add<eng::BoxCollider>();
        box.size = eng::Vec3{12.0f, 12.0f, 40.0f};
        box.center = eng::Vec3{0.0f, 6.0f, 20.0f};
        n.xform().setPosition(GamePositionRoot::Get().GetWorldPosition(
            NORVAK::Velmor::Routes::Route::GetPosition(laneX(lane), front)));
        return n;
    }
    // A logic tick, the dummies placed as a frame places them, and the physics step that follows.
    void tick() {
        ++frame;
        PvpBehaviour::Time::setDeltaTime(0.05f);
        DummyMgr::StepDummies(frame);
        DummyMgr::RenderDummies(0.05f, 0.0);
        eng::Physics::current().step();
    }
};

// A level's decision interval is the table's as it stands: at 0 the racer decides on every tick.
TEST(DummyAIOnTrack, ALevelDecidesAtItsTablesInterval) {
    HDummyAIPropertyManager& table = HDummyAIPropertyManager::instance();
    ASSERT_TRUE(table._Parse("t\naiLevel,logicInterval\n1,0\n"));
    {
        AiTrack t;
        Dummy& d = t.racer(1, 1);
        ASSERT_NE(d.ai(), nullptr);
        for (int i = 0; i < 20; ++i) t.tick();
        EXPECT_GE(d.ai()->decisions(), 19);
    }
    table._Init();
}

TEST(DummyAIOnTrack, SeesATrainAheadAndTakesTheFreeLane) {
    AiTrack t;
    Dummy& d = t.racer(1, 5);
    ASSERT_NE(d.ai(), nullptr);
    ASSERT_NE(d.ai()->bodyTrigger(), nullptr);
    ASSERT_NE(d.ai()->lookAhead(AIColliderSide::Front), nullptr);
    t.obstacle("TrainStatic", 1, 110.0f);
    t.obstacle("TrainStatic", 2, 100.0f);
    for (int i = 0; i < 30; ++i) t.tick();
    EXPECT_GT(d.ai()->decisions(), 0);
    EXPECT_EQ(d.trackIndexTarget, 0);
    EXPECT_EQ(d.ai()->stumbleCount(), 0) << d.ai()->stumble(0);
    EXPECT_GT(d.gamePosition.z, 110.0f);
}

TEST(DummyAIOnTrack, RollsUnderABarrierWhenTheSidesAreBlocked) {
    AiTrack t;
    Dummy& d = t.racer(1, 5);
    t.obstacle("TrainStatic", 0, 60.0f);
    t.obstacle("BarrierRoll", 1, 120.0f);
    t.obstacle("TrainStatic", 2, 60.0f);
    for (int i = 0; i < 40 && d.gamePosition.z < 160.0f; ++i) t.tick();
    EXPECT_GT(d.gamePosition.z, 125.0f);
    EXPECT_EQ(d.trackIndexTarget, 1);
    EXPECT_GT(d.ai()->rolls(), 0);
    EXPECT_EQ(d.ai()->stumbleCount(), 0) << d.ai()->stumble(0);
}

TEST(DummyAIOnTrack, RunningIntoATrainIsACriticalStumble) {
    AiTrack t;
    Dummy& d = t.racer(1, 1);
    // Nothing seen in time: the look-ahead switched off, the body still meets the train.
    for (AIColliderSide s : {AIColliderSide::Left, AIColliderSide::Front, AIColliderSide::Right})
        d.ai()->lookAhead(s)->setEnabled(false);
    t.obstacle("TrainStatic", 1, 40.0f);
    for (int i = 0; i < 20; ++i) t.tick();
    ASSERT_GT(d.ai()->stumbleCount(), 0);
    EXPECT_EQ(d.ai()->stumble(0).rfind("HitMid@TrainStatic", 0), 0u) << d.ai()->stumble(0);
}

// A fatal hit on the generated scenery drops the racer and bumps it at full loss; a shield it wears
// plays its defence and is spent, and takes none of that away.
TEST(DummyAIOnTrack, RunningIntoTheGeneratedTrackInARaceBumpsTheRacerAtFullLoss) {
    for (const bool shielded : {false, true}) {
        SCOPED_TRACE(shielded ? "shielded" : "bare");
        AiTrack t;
        t.inRace();
        // The second AI racer: without a room the local player's id is -1, the first one's.
        Dummy& d = t.blindRacer(1, -2);
        HPowerupManager& m = HPowerupManager::instance();
        if (shielded) {
            Package_UseSkill shield;
            shield.m_senderId = shield.m_targetId = d.playerID();
            shield.m_skillId = static_cast<int32_t>(HPowerupPropType::Shield);
            shield.m_triggerFps = shield.m_triggerFpsSender = PvpBehaviour::Time::frameCount();
            m.OnUsePowerupProp(shield);
        }
        auto liveShields = [&] {
            int n = 0;
            for (HPFXBase* fx : m.effects())
                if (auto* s = dynamic_cast<HPFXSheld*>(fx); s != nullptr && s->isActive()) ++n;
            return n;
        };
        ASSERT_EQ(liveShields(), shielded ? 1 : 0);
        // A solid piece of the generated scenery, with no bump object, across the racer's lane.
        t.block("Wall", &t.engine.world().create("GeneratedEnvironment"), 1, 20.0f);
        testkit::LogCapture log;
        for (int i = 0; i < 20 && d.ai()->criticalHits() == 0; ++i) t.tick();
        ASSERT_TRUE(log.has(eng::LogLevel::Info, "dummy - -2 is Bump in [Wall]"));
        EXPECT_EQ(liveShields(), 0);
        EXPECT_EQ(d.dropMovingProps, std::vector<int>{0});
        EXPECT_EQ(d.charSpeedDummy().state(), HCharSpeedState::Bump);
        EXPECT_EQ(d.charSpeedDummy().bumpSpeedLossPercentage(), 100.0f);
    }
}

TEST(DummyAIOnTrack, ChangingLanesIntoAMovingTrainsStartHitsItThenStumblesOnItsCorner) {
    AiTrack t;
    t.inRace();
    Dummy& d = t.blindRacer(1);
    // The train's start is met by the body's front while the racer is half way into its lane.
    eng::Node& train = t.block("Train", nullptr, 2, 46.0f);
    train.setTag("HitMovingTrain");
    train.add<HBumpProperty>();
    t.tick();
    d.ChangeTrackBy(1, 0.5f);
    for (int i = 0; i < 12 && d.ai()->criticalHits() == 0; ++i) t.tick();
    ASSERT_EQ(d.ai()->criticalHits(), 1);
    ASSERT_EQ(d.ai()->stumbleCount(), 1);
    EXPECT_EQ(d.ai()->stumble(0), "StumbleLeftCorner@Train");
    // The stumble comes after the critical hit: its loss is the one left.
    EXPECT_EQ(d.charSpeedDummy().bumpSpeedLossPercentage(), 40.0f);
}

TEST(DummyAIOnTrack, TheStuckGuardDropsTheBodyTriggerAndGivesItBack) {
    AiTrack t;
    Dummy& d = t.racer(1, 1);
    t.tick();  // the run begins
    eng::CapsuleCollider& body = *d.ai()->bodyTrigger();
    int still = 0;
    while (body.enabled() && still < 40) {
        d.gamePosition.z = 20.0f;
        t.tick();
        ++still;
    }
    // The first held tick still counts as a move (from where the run began); ten still ticks count the
    // guard down and the next one drops the trigger.
    EXPECT_EQ(still, 2 + DummyAI::kStillTicks);
    // While the racer keeps moving the trigger stays off; the next still tick gives it back.
    for (int moving = 0; moving < 30; ++moving) {
        t.tick();
        ASSERT_FALSE(body.enabled()) << "moving tick " << moving;
    }
    for (int held = 0; held < 2; ++held) {
        d.gamePosition.z = 400.0f;
        t.tick();
    }
    EXPECT_TRUE(body.enabled());
}

}  // namespace
