#include "pvp/net/PVPModuleMgr.h"

#include <gtest/gtest.h>

#include "debug/StandInTrace.h"
#include "pvp/net/race/NetDirector.h"

namespace {

struct Ranks {
    Ranks() {
        PVPModuleMgr::Reset();
        NetDirector::GameStartTime = 1000.0;
    }
    ~Ranks() {
        PVPModuleMgr::Reset();
        NetDirector::GameStartTime = -1.0;
    }
};

TEST(PVPModuleMgr, EachRacerIsRankedOnceInArrivalOrderAndTheFirstFinishSetsTheCloseTime) {
    Ranks r;
    PVPModuleMgr::OnGameEndCallBack(2, 1073.5, 1063.5, "u2");
    ASSERT_EQ(PVPModuleMgr::Ranks().size(), 1u);
    const auto first = PVPModuleMgr::GetGameEndRankItem(2);
    EXPECT_FLOAT_EQ(first.time, 60.5f) << "post time minus the start and the 3 s of readiness";
    EXPECT_EQ(first.rankIndex, 1);
    EXPECT_TRUE(first.isFinsh);
    EXPECT_EQ(first.pos, 0);
    EXPECT_TRUE(PVPModuleMgr::isEnterEndGameStage);
    EXPECT_DOUBLE_EQ(PVPModuleMgr::enterEndGameTime, 1073.5);

    PVPModuleMgr::OnGameEndCallBack(-1, 1080.0, 1066.0, "ai1");
    PVPModuleMgr::OnGameEndCallBack(2, 1090.0, 1070.0, "u2");  // a repeat changes nothing
    ASSERT_EQ(PVPModuleMgr::Ranks().size(), 2u);
    EXPECT_EQ(PVPModuleMgr::GetGameEndRankItem(-1).rankIndex, 2);
    EXPECT_FLOAT_EQ(PVPModuleMgr::GetGameEndRankItem(2).time, 60.5f);
    EXPECT_DOUBLE_EQ(PVPModuleMgr::enterEndGameTime, 1073.5) << "later finishes keep the close time";
    EXPECT_EQ(PVPModuleMgr::GetRankIndex("ai1"), 1);
    EXPECT_EQ(PVPModuleMgr::GetGameEndRankIndex(2), 0);
    EXPECT_TRUE(PVPModuleMgr::IsFinishGame(-1));
    EXPECT_FALSE(PVPModuleMgr::ExistRankItem(3));

    const auto none = PVPModuleMgr::GetGameEndRankItem(7);
    EXPECT_EQ(none.id, 0);
    EXPECT_TRUE(none.uID.empty());
    EXPECT_EQ(PVPModuleMgr::GetGameEndRankIndex(7), -1);
    EXPECT_EQ(PVPModuleMgr::GetRank("nobody").rankIndex, 0);

    PVPModuleMgr::ChangeIntro(true);  // the next run starts from an empty list
    EXPECT_TRUE(PVPModuleMgr::Ranks().empty());
    EXPECT_FALSE(PVPModuleMgr::isEnterEndGameStage);
}

}  // namespace
