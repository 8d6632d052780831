#include "meta/profile/PlayerInfoPvp.h"

#include "PlayerInfoRecords_support.h"

TEST_F(ProfileTest, UnsettledDuelsRoundTripAndDamagedLinesAreSkipped) {
    PlayerInfo p;
    auto& pvp = p.Pvp();
    pvp.AddToPvpNotPayList("", 1, 2, 3, 4);
    EXPECT_FALSE(p.dirty());
    pvp.AddToPvpNotPayList("m1", 120, 8, 135, 6);
    pvp.AddToPvpNotPayList("m1", -1, 2, 3, 4);
    EXPECT_EQ(pvp.PvpNotPayListStr(), "m1@120@8@135@6\nm1@-1@2@3@4\n");
    EXPECT_EQ(pvp.CopyPvpNotPayList().at("m1").oldTrophy, -1) << "the later record wins the copy";
    auto back = SaveAndReload(p);
    ASSERT_EQ(back->Pvp().pvpNotPayList().size(), 2u);
    back->Pvp().RemovePvpNotPayList(back->Pvp().pvpNotPayList()[0]);
    EXPECT_EQ(back->Pvp().PvpNotPayListStr(), "m1@-1@2@3@4\n") << "the earlier record goes first";

    PlayerInfo q;
    q.Pvp().PvpNotPayListStr("m1@120@8@135@6\nm2@bad@1@2@3\n\nm3@1@2\n");
    ASSERT_EQ(q.Pvp().pvpNotPayList().size(), 1u);
    EXPECT_EQ(q.Pvp().pvpNotPayList()[0].curRank, 6);
    q.Pvp().PvpNotPayListStr("");
    EXPECT_EQ(q.Pvp().pvpNotPayList().size(), 1u) << "an empty text keeps the list";
}

TEST_F(ProfileTest, BestPlacesOnlyImprove) {
    PlayerInfo p;
    struct Step {
        int set, expect;
    };
    for (auto [set, expect] : {Step{5, 5}, Step{7, 5}, Step{3, 3}, Step{0, 3}}) {
        p.Pvp().MaxPvpRank(set);
        EXPECT_EQ(p.Get<ProfileKey::MaxPvpRank>(), expect) << set;
    }
    p.Pvp().MaxRealPvpLevel(4);
    p.Pvp().MaxRealPvpLevel(2);
    EXPECT_EQ(p.Get<ProfileKey::MaxRealPvpLevel>(), 4);
    EXPECT_TRUE(p.Pvp().CanAddMissionSaveData_RealPVP("s3"));
    p.Pvp().AddMissionSaveData_RealPVP("s3");
    p.Pvp().AddMissionSaveData_RealPVP("s3");
    EXPECT_FALSE(p.Pvp().CanAddMissionSaveData_RealPVP("s3"));
    EXPECT_TRUE(p.Pvp().CanAddMissionSaveData_RealPVP("s4"));
    auto back = SaveAndReload(p);
    EXPECT_EQ(back->missionSaveData->at("missionRealPvpKey"), "s3");
    EXPECT_FALSE(back->Pvp().CanAddMissionSaveData_RealPVP("s3"));
}
