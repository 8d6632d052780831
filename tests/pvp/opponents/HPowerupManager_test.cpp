#include "pvp/opponents/HPowerupManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/net/PVPModuleMgr.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/opponents/HCharSpeed.h"
#include "pvp/opponents/HPowerup.h"
#include "pvp/opponents/HPowerupPropProperty.h"
#include "run/character/TrackFixture.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

namespace {

using P = HPowerupPropType;

// The prop state alone: no race, and a content folder without effect templates (confirmed uses spawn
// nothing; the effects have their own tests).
struct Props {
    eng::Engine engine;
    HPowerupManager& m = HPowerupManager::instance();
    testkit::TempDir content;
    explicit Props(bool secondSlot) {
        eng::Resources::setContentRoot(content.path());
        PlayerInfo::Reset();
        PVPModuleMgr::Reset();
        DummyMgr::ClearDummy();
        if (secondSlot) {
            PlayerInfo::Instance().DailyRecords().SuperVIP(1);
            PlayerInfo::Instance().DailyRecords().OpenSuperVIP3(true);
            OnlineSettings::SetForTests({{"ShowSuperVIP", "true"}});
        }
        m.Prepare();
    }
    ~Props() {
        m.Clear();
        OnlineSettings::SetForTests({});
        DummyMgr::ClearDummy();
        PlayerInfo::Reset();
        eng::Resources::setContentRoot("");
        HCharSpeedPropertyManager::instance()._Init();  // the speed table as the content has it
    }
    std::vector<P> slots() const { return {m.GetPowerupPropType(0), m.GetPowerupPropType(1)}; }
};

}  // namespace

TEST(HPowerupManager, SlotsFillAndOverwriteAsTheSecondSlotAllows) {
    struct Case {
        const char* name;
        bool secondSlot;
        std::vector<P> collected;
        int emptyBefore;  // slot emptied before the last collection, or -1
        std::vector<P> slots;
        int overwriteIndex;
    };
    const std::vector<Case> cases = {
        {"one slot keeps the last", false, {P::Missile, P::Fly}, -1, {P::Fly, P::Empty}, 0},
        {"two slots fill in order", true, {P::Missile, P::Fly}, -1, {P::Missile, P::Fly}, 0},
        {"full: slot 0, then 1, then 0",
         true,
         {P::Missile, P::Fly, P::Peel, P::Devil, P::Shield},
         -1,
         {P::Shield, P::Devil},
         1},
        {"an emptied slot fills without moving the overwrite",
         true,
         {P::Missile, P::Fly, P::Missile, P::Bubble},
         0,
         {P::Bubble, P::Fly},
         1},
        {"a box that gave nothing empties the slot due",
         true,
         {P::Missile, P::Fly, P::Empty},
         -1,
         {P::Empty, P::Fly},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Props props(c.secondSlot);
        int updates = 0;
        auto sub = props.m.onPropUpdate().subscribeScoped([&] { ++updates; });
        for (std::size_t i = 0; i < c.collected.size(); ++i) {
            if (c.emptyBefore >= 0 && i + 1 == c.collected.size()) {
                // A lost prop (no target) empties its slot.
                ASSERT_EQ(props.m.UsePowerupProp(c.emptyBefore), P::Empty);
            }
            props.m.CollectPowerupProp(c.collected[i]);
        }
        EXPECT_EQ(props.slots(), c.slots);
        EXPECT_EQ(props.m.lastFillTypeIndex(), c.overwriteIndex);
        EXPECT_GE(updates, static_cast<int>(c.collected.size()));
        EXPECT_EQ(props.m.GetPowerupPropType(-1), P::Empty);
        EXPECT_EQ(props.m.GetPowerupPropType(2), P::Empty);
    }
}

TEST(HPowerupManager, APropWithoutATargetIsLostAndATapWhileWaitingSendsNothing) {
    Props props(false);
    props.m.CollectPowerupProp(P::Missile);
    EXPECT_EQ(props.m.UsePowerupProp(0), P::Empty) << "no dummy ahead";
    EXPECT_FALSE(props.m.isWaitingForResponse());

    // A dummy ahead: the request goes out and the prop stays until the answer.
    Dummy& ahead = DummyMgr::CreateDummy(2, 22, 0, 0, "ahead", false, "u2", "");
    ahead.gamePosition.z = 50.0f;
    props.m.CollectPowerupProp(P::Missile);
    EXPECT_EQ(props.m.UsePowerupProp(0), P::Missile);
    EXPECT_TRUE(props.m.isWaitingForResponse());
    EXPECT_EQ(props.m.UsePowerupProp(0), P::Missile) << "a second tap before the answer";

    // The request stays pending however long its answer takes: a tap seconds later sends nothing.
    {
        testkit::LogCapture log;
        props.engine.runFor(3.0);
        EXPECT_EQ(props.m.UsePowerupProp(0), P::Missile) << "a tap three seconds later";
        EXPECT_TRUE(props.m.isWaitingForResponse());
        EXPECT_EQ(log.count(eng::LogLevel::Warning), 0) << "the wait is no fault";
    }

    // A confirmed own use after the slot was refilled with another prop leaves that prop but ends the
    // wait; it counts the use.
    props.m.UsePowerupProp(0);
    props.m.CollectPowerupProp(P::Peel);
    Package_UseSkill own;
    own.m_senderId = -1;  // this phone's id without a room
    own.m_targetId = 2;
    own.m_skillId = static_cast<int32_t>(P::Missile);
    props.m.OnUsePowerupProp(own);
    EXPECT_EQ(props.m.GetPowerupPropType(0), P::Peel);
    EXPECT_FALSE(props.m.isWaitingForResponse());
    ASSERT_EQ(props.m.usedCounts().size(), 1u);
    EXPECT_EQ(props.m.usedCounts()[0], (std::pair<std::string, int>{"Missile", 1}));

    // After Clear nothing confirmed counts.
    props.m.Clear();
    props.m.OnUsePowerupProp(own);
    EXPECT_TRUE(props.m.usedCounts().empty());
}

TEST(HPowerupManager, BuffsAreTakenOverByTheLatestSenderAndCountTheirOwnPushes) {
    Props props(false);
    props.m.PushBUFF(P::Devil, 0.0f, 2.0f, 5);
    props.m.PushBUFF(P::Devil, 1.0f, 3.0f, 7);
    ASSERT_EQ(props.m.buffs().size(), 1u);
    EXPECT_EQ(props.m.buffs()[0].sender, 7);
    props.m.PopBUFF(P::Devil, 5);
    EXPECT_TRUE(props.m.isInDevil()) << "only the latest sender's pop removes it";
    props.m.PopBUFF(P::Devil, 7);
    EXPECT_FALSE(props.m.isInDevil());
    // Two devils of one racer overlap: the first one's end leaves the second's buff.
    props.m.PushBUFF(P::Devil, 0.0f, 2.0f, 5);
    props.m.PushBUFF(P::Devil, 1.0f, 3.0f, 5);
    props.m.PopBUFF(P::Devil, 5);
    EXPECT_TRUE(props.m.isInDevil());
    props.m.PopBUFF(P::Devil, 5);
    EXPECT_FALSE(props.m.isInDevil());
}

TEST(HPowerupPropProperty, BoxesDrawByModeAndRankInTableOrderSkippingWeightsOfZeroOrLess) {
    HPowerupPropPropertyManager& t = HPowerupPropPropertyManager::instance();
    ASSERT_TRUE(
        t._Parse("caption\nid,mode,rank,type,weight\n"
                 "a,KP3,3,Missile,2\nb,KP3,3,Fly,0\nc,KP3,3,Shield,-5\nd,KP3,3,Devil,3\n"
                 "e,KP2,3,Peel,4\nf,Nope,3,Bubble,9\ng,KP3,1,Octopus,1\n"));
    using NetDirectorTypes::tRoomType;
    EXPECT_EQ(t.TotalWeight(tRoomType::KP3, 3), 5);
    EXPECT_EQ(t.PropAt(tRoomType::KP3, 3, 0), P::Missile);
    EXPECT_EQ(t.PropAt(tRoomType::KP3, 3, 1), P::Missile);
    EXPECT_EQ(t.PropAt(tRoomType::KP3, 3, 2), P::Devil);
    EXPECT_EQ(t.PropAt(tRoomType::KP2, 3, 3), P::Peel);
    EXPECT_EQ(t.GetRandomProp(tRoomType::KP2, 1), P::Empty) << "no rows";
    EXPECT_EQ(t.properties().at("f").mode, tRoomType{}) << "an unknown room kind reads as 0";
    for (int i = 0; i < 50; ++i) EXPECT_NE(t.GetRandomProp(tRoomType::KP3, 3), P::Fly);
    EXPECT_FALSE(t._Parse("caption\nid,mode,rank,type,weight\na,KP3,x,Missile,1\n"));
    // The committed table: every room kind and rank a race can have draws a prop.
    t._Init();
    for (tRoomType mode : {tRoomType::KP2, tRoomType::KP3})
        for (int rank = 1; rank <= static_cast<int>(mode); ++rank)
            EXPECT_GT(t.TotalWeight(mode, rank), 0) << static_cast<int>(mode) << " rank " << rank;
}

TEST(HPowerupTrack, SpawnersChooseWithoutADrawAndOrbRowsSpreadOverTheirLength) {
    auto entries = [](std::vector<int> weights) {
        std::vector<WeightedHPowerup> out;
        for (int w : weights) out.push_back({"e", w});
        return out;
    };
    EXPECT_EQ(HPowerupSpawner::ChosenEntry(entries({0, 5, 3})), 1);
    EXPECT_EQ(HPowerupSpawner::ChosenEntry(entries({0, 0})), 0);
    EXPECT_EQ(HPowerupSpawner::ChosenEntry(entries({4, 9})), 0);
    EXPECT_EQ(HPowerupSpawner::ChosenEntry(entries({})), 0);
    HPowerupEnergySpawner row;
    row._count = 5;
    row._length = 90.0f;
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(row.OrbPosition(i).z, 22.5f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(row.OrbPosition(i).y, 0.0f) << "no curve: on the ground";
    }
    // A row over an arch: the curve along the row times the row's height.
    row._height = 20.0f;
    row._curve = eng::Curve({{0.0f, 0.0f, 0.0f, 0.0f, false}, {1.0f, 1.0f, 0.0f, 0.0f, false}});
    EXPECT_FLOAT_EQ(row.OrbPosition(0).y, 0.0f);
    EXPECT_FLOAT_EQ(row.OrbPosition(4).y, 20.0f);
    row._count = 1;
    EXPECT_FLOAT_EQ(row.OrbPosition(0).y, 0.0f) << "a single orb stays on the ground";
    // The pickup sound climbs the scale with the orbs on a row in the air, and resets on the ground.
    HPowerupEnergy::ResetCounters();
    HPowerupEnergy orb;
    EXPECT_FLOAT_EQ(orb.PitchFor(0.0f), 1.0f);
    EXPECT_NEAR(orb.PitchFor(5.0f), std::pow(2.0f, 13.0f / 12.0f) * 0.5f, 1e-5f);
    EXPECT_NEAR(orb.PitchFor(5.0f), std::pow(2.0f, 14.0f / 12.0f) * 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(orb.PitchFor(10.0f), 1.0f) << "one of the four heights of the ground";
    // High in the air the pitch climbs by the compress curve over the orbs so far.
    orb._compressCurve = eng::Curve({{0.0f, 0.5f, 0.0f, 0.0f, false}, {1.0f, 0.5f, 0.0f, 0.0f, false}});
    EXPECT_NEAR(orb.PitchFor(100.0f), std::pow(2.0f, 0.5f), 1e-5f);
    EXPECT_NEAR(orb.PitchFor(100.0f), std::pow(2.0f, 0.5f), 1e-5f);
    HPowerupEnergy::ResetCounters();
}

// A box's model bobs over the curve once a period and wraps at the period's end; a box without its
// model does nothing.
TEST(HPowerupTrack, ABoxBobsItsModelOverTheCurveEachPeriod) {
    eng::Engine engine;
    eng::Node& box = engine.world().create("Box");
    eng::Node& model = engine.world().create("Model", &box);
    HPowerupFloat& bob = box.add<HPowerupFloat>();
    bob._target = "Model";
    bob._height = 2.0f;
    bob._duration = 2.0f;
    bob._homeY = 1.0f;
    bob.curve = eng::Curve::linear(0.0f, 0.0f, 1.0f, 1.0f);
    const struct {
        float step, y;
    } steps[] = {{0.5f, 1.5f}, {1.0f, 2.5f}, {1.0f, 1.5f}, {0.5f, 2.0f}};  // the third wraps
    for (const auto& s : steps) {
        bob.Step(s.step);
        EXPECT_NEAR(model.xform().localPosition().y, s.y, 1e-4f) << "at " << bob.phase();
    }
    bob._target = "Missing";
    bob.Step(0.5f);
    EXPECT_NEAR(model.xform().localPosition().y, 2.0f, 1e-4f);
}

// The energy bar on the runner's own speed row: 10 an orb, released at 100 into the energy sprint.
TEST(HPowerupManager, EnergyFillsToTheReleaseValueAndIsReleasedIntoTheSprint) {
    TrackWorld w;
    HCharSpeedBase::isRealPvpRun = [] { return true; };
    ASSERT_NE(w.runner, nullptr);
    ASSERT_NE(w.runner->charSpeed(), nullptr);
    HCharSpeedPropertyManager::instance()._Init();
    w.runner->charSpeed()->Init("nick");
    const HCharSpeedProperty& row = w.runner->charSpeed()->property();
    ASSERT_GT(row.energyValue, 0.0f);
    HPowerupManager& m = HPowerupManager::instance();
    m.Prepare();
    int updates = 0;
    auto sub = m.onEnergyUpdate().subscribeScoped([&] { ++updates; });
    const int orbs = static_cast<int>(row.energyReleaseValue / row.energyValue);
    for (int i = 0; i < orbs - 1; ++i) m.IncEnergy();
    EXPECT_FALSE(m.CanReleaseEnergy());
    m.ReleaseEnergy();
    EXPECT_EQ(m.energy(), static_cast<int>(row.energyValue) * (orbs - 1)) << "not full: nothing released";
    m.IncEnergy();
    m.IncEnergy();  // past the bar: capped
    EXPECT_EQ(m.energy(), static_cast<int>(row.energyReleaseValue));
    // A racer held still by a prop cannot sprint.
    w.runner->stopRunningFlag.push_back(static_cast<int>(P::Missile));
    EXPECT_FALSE(m.CanReleaseEnergy());
    w.runner->stopRunningFlag.clear();
    ASSERT_TRUE(m.CanReleaseEnergy());
    m.ReleaseEnergy();
    EXPECT_EQ(m.energy(), 0);
    EXPECT_EQ(w.runner->charSpeed()->state(), HCharSpeedState::Energy);
    EXPECT_EQ(updates, orbs + 2);
    ASSERT_EQ(m.usedCounts().size(), 1u);
    EXPECT_EQ(m.usedCounts()[0].first, "Energy");
    m.Clear();
    HCharSpeedBase::isRealPvpRun = nullptr;
}
