/*
 * Checks the race panel in two ways. The time text, place, marker height and end countdown are
 * called directly with plain numbers and need no engine. The overtake, banner and new-race tests
 * put a panel into a small world, where opponents are dummies whose z is their distance and
 * overtakes also land in the player's statistics. Dummies and statistics are shared by the whole
 * process, so the fixture clears them before and after each test.
 */
#include "pvp/net/IngameScreen_RealPVP.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Tween.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/progression/Statistics.h"
#include "pvp/net/PVPModuleMgr.h"
#include "pvp/opponents/DummyMgr.h"

TEST(IngameScreen_RealPVP, RaceTimeTextCutsEachPartTowardZero) {
    // Minutes are not padded, while seconds and hundredths have two digits. 125.125 is 2 minutes,
    // 5 seconds and 12.5 hundredths, cut to 12, and a negative time reads as zero. The fractions
    // are exact in binary, so float rounding cannot move a result.
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {
        {0.0f, "0:00:00"},     {75.5f, "1:15:50"},    {0.75f, "0:00:75"}, {59.5f, "0:59:50"},
        {125.125f, "2:05:12"}, {600.25f, "10:00:25"}, {-3.0f, "0:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(IngameScreen_RealPVP::RaceTimeText(c.seconds), c.text) << c.seconds;
}

TEST(IngameScreen_RealPVP, PlaceCountsOnlyRacersStrictlyAheadAndMarkersStopAtTheTop) {
    EXPECT_EQ(IngameScreen_RealPVP::PlaceOf(100.0f, {}), 1);
    EXPECT_EQ(IngameScreen_RealPVP::PlaceOf(100.0f, {100.0f, 50.0f}), 1);  // equal z is not ahead
    EXPECT_EQ(IngameScreen_RealPVP::PlaceOf(100.0f, {101.0f, 150.0f}), 3);
    // Height times the share of the track covered: 1000 * 8820 / 17640 = 500. Past the end the
    // share stops at 1.
    EXPECT_FLOAT_EQ(IngameScreen_RealPVP::MarkerHeight(1000.0f, 8820.0f, 17640.0f), 500.0f);
    EXPECT_FLOAT_EQ(IngameScreen_RealPVP::MarkerHeight(1000.0f, 20000.0f, 17640.0f), 1000.0f);
    // A track of length zero puts the marker at the bottom instead of dividing by zero.
    EXPECT_FLOAT_EQ(IngameScreen_RealPVP::MarkerHeight(1000.0f, 10.0f, 0.0f), 0.0f);
}

TEST(IngameScreen_RealPVP, EndCountdownRunsOncePerRaceThenAgainNextRace) {
    RaceEndCountdown c;
    ASSERT_TRUE(c.Start(3, 10.0f));
    EXPECT_FALSE(c.Start(3, 10.5f));  // the second finisher's call in the same race
    std::vector<int> shown;
    // The first update ticks at once and later ones a second apart, so 3, 2 and 1 show at 10, 11
    // and 12. The step of 0.25 gives several updates within each second, which must not tick. The
    // bound of 20 only stops the loop if End never comes.
    for (float t = 10.0f; t < 20.0f; t += 0.25f) {
        const auto step = c.Update(t, false);
        // A tick has already lowered the count, so the number on show is one more than what is
        // left.
        if (step == RaceEndCountdown::Step::Tick) shown.push_back(c.left() + 1);
        if (step == RaceEndCountdown::Step::End) break;
    }
    EXPECT_EQ(shown, (std::vector<int>{3, 2, 1}));
    EXPECT_FALSE(c.running());
    EXPECT_EQ(c.Update(30.0f, false), RaceEndCountdown::Step::Wait);
    // A finished countdown refuses a new start just as a running one does; only Reset allows the
    // next.
    EXPECT_FALSE(c.Start(5, 31.0f));
    c.Reset();  // the next race's Show
    ASSERT_TRUE(c.Start(5, 40.0f));
    EXPECT_EQ(c.Update(40.0f, false), RaceEndCountdown::Step::Tick);
    EXPECT_EQ(c.Update(40.5f, true), RaceEndCountdown::Step::Wait);  // a second has not passed
    EXPECT_EQ(c.Update(41.0f, true), RaceEndCountdown::Step::End);   // everyone is in
}

namespace {
// The world owns the panel, so the pointer is good only as long as the engine member. The shared
// state is cleared before the panel is added, so it starts without opponents from another test.
struct Panel {
    eng::Engine engine;
    IngameScreen_RealPVP* panel = nullptr;
    Panel() {
        PlayerInfo::Reset();
        PVPModuleMgr::Reset();
        DummyMgr::ClearDummy();
        panel = &engine.world().create("Race").add<IngameScreen_RealPVP>();
    }
    ~Panel() {
        DummyMgr::ClearDummy();
        PVPModuleMgr::Reset();
        PlayerInfo::Reset();
    }
    static Dummy& racer(int id, float z) {
        Dummy& d =
            DummyMgr::CreateDummy(id, 0, 0, 0, "r" + std::to_string(id), true, "u" + std::to_string(id), "");
        d.gamePosition.z = z;
        return d;
    }
    static int overtakeStat() {
        return PlayerInfo::Instance().Rewards().StatCount(Stat::REAL_PVP_FIGHT_Beyond);
    }
};
}  // namespace

TEST(IngameScreen_RealPVP, OvertakesCountWithinARaceAndAgainstTheLastRacesPlace) {
    Panel p;
    Dummy& a = Panel::racer(-1, 200.0f);
    Panel::racer(-2, 300.0f);
    p.panel->UpdateProgress(100.0f, false, false);  // third
    EXPECT_EQ(p.panel->lastIndex(), 3);
    // At 250 only the racer at 300 is still ahead, so third becomes second and both the panel's
    // own count and the statistic go up by one.
    p.panel->UpdateProgress(250.0f, false, false);  // passes one
    EXPECT_EQ(p.panel->overtakes(), 1);
    EXPECT_EQ(Panel::overtakeStat(), 1);
    p.panel->UpdateProgress(250.0f, false, true);  // a league race counts none
    a.gamePosition.z = 260.0f;
    p.panel->UpdateProgress(250.0f, false, true);
    p.panel->UpdateProgress(255.0f, false, true);
    EXPECT_EQ(Panel::overtakeStat(), 1);

    // The last race ended third; the next one's first place is compared with it.
    p.panel->UpdateProgress(0.0f, false, false);
    EXPECT_EQ(p.panel->lastIndex(), 3);
    // Show must keep the last place, or the first update of the new race would have nothing to be
    // compared with.
    p.panel->Show();
    EXPECT_EQ(p.panel->lastIndex(), 3);
    a.gamePosition.z = 0.0f;
    DummyMgr::GetDummyByID(-2)->gamePosition.z = 0.0f;
    p.panel->UpdateProgress(10.0f, false, false);
    EXPECT_EQ(p.panel->lastIndex(), 1);
    // Going from third to first in one update adds one to the statistic, not two.
    EXPECT_EQ(Panel::overtakeStat(), 2);
}

TEST(IngameScreen_RealPVP, TheBannerRootGoesWhenTheBannersPopFinishes) {
    Panel p;
    eng::World& w = p.engine.world();
    p.panel->objPvpEnd = &w.create("Result");
    eng::Node& one = w.create("RankOne", p.panel->objPvpEnd);
    p.panel->textureRankOne = &one.add<ui::Sprite>();
    auto& pop = one.add<ui::TweenScale>();
    pop.duration = 0.3f;
    // A static call without a panel argument, so the panel has to exist and have its result nodes
    // set before it.
    IngameScreen_RealPVP::PvpSettleResult(RealPVPResultState::First);
    EXPECT_TRUE(p.panel->objPvpEnd->isActiveSelf());
    // Two frames make 0.2 seconds, short of the pop's 0.3; the three after them reach 0.5, well
    // past it.
    for (int i = 0; i < 2; ++i) p.engine.runFrame(0.1);
    EXPECT_TRUE(p.panel->objPvpEnd->isActiveSelf()) << "still popping";
    for (int i = 0; i < 3; ++i) p.engine.runFrame(0.1);
    EXPECT_FALSE(p.panel->objPvpEnd->isActiveSelf());
}

// A race is known by its agreed start time: the same time again is the same race, and a different
// one is new.
TEST(IngameScreen_RealPVP, NewRaceIsTakenOncePerAgreedStart) {
    Panel p;
    EXPECT_TRUE(p.panel->TakeNewRace(100.0));
    EXPECT_FALSE(p.panel->TakeNewRace(100.0));  // a popup closing over the race
    EXPECT_TRUE(p.panel->TakeNewRace(250.0));
}
