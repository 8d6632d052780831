/*
 * Tests the pvp side of a profile: the list of unsettled duels, best places that can only improve,
 * and a table of pvp and prompt values that must survive a reload. Values go in through p.Pvp() or
 * p.Prompts() and are read back from memory, from the stored key, or from the profile that
 * SaveAndReload returns. The duel list is followed through its three forms: records in memory,
 * text with one record per line, and the entry in the key table that a file is built from.
 */
#include "meta/profile/PlayerInfoPvp.h"

#include <functional>

#include "PlayerInfoRecords_support.h"
#include "meta/profile/PlayerInfoFile.h"
#include "meta/profile/PlayerInfoPrompts.h"

TEST_F(ProfileTest, UnsettledDuelsRoundTripAndDamagedLinesAreSkipped) {
    PlayerInfo p;
    auto& pvp = p.Pvp();
    // A record with an empty id is refused before anything changes, so the profile stays clean.
    pvp.AddToPvpNotPayList("", 1, 2, 3, 4);
    EXPECT_FALSE(p.dirty());
    pvp.AddToPvpNotPayList("m1", 120, 8, 135, 6);
    // The same id is appended as a second record, not merged. The list therefore holds two
    // entries, while the copy, which is keyed by id, has one for m1 with the later numbers.
    pvp.AddToPvpNotPayList("m1", -1, 2, 3, 4);
    EXPECT_EQ(pvp.PvpNotPayListStr(), "m1@120@8@135@6\nm1@-1@2@3@4\n");
    EXPECT_EQ(pvp.CopyPvpNotPayList().at("m1").oldTrophy, -1) << "the later record wins the copy";
    auto back = SaveAndReload(p);
    ASSERT_EQ(back->Pvp().pvpNotPayList().size(), 2u);
    back->Pvp().RemovePvpNotPayList(back->Pvp().pvpNotPayList()[0]);
    EXPECT_EQ(back->Pvp().PvpNotPayListStr(), "m1@-1@2@3@4\n") << "the earlier record goes first";

    PlayerInfo q;
    // Of these lines just the first is a full record: m2 has a part that is not a number, the next
    // line is blank, and m3 has three parts instead of five.
    q.Pvp().PvpNotPayListStr("m1@120@8@135@6\nm2@bad@1@2@3\n\nm3@1@2\n");
    ASSERT_EQ(q.Pvp().pvpNotPayList().size(), 1u);
    EXPECT_EQ(q.Pvp().pvpNotPayList()[0].curRank, 6);
    q.Pvp().PvpNotPayListStr("");
    EXPECT_EQ(q.Pvp().pvpNotPayList().size(), 1u) << "an empty text keeps the list";

    // a loaded file saves the list it holds, not the damaged text it was read from
    auto table = PlayerInfoFile::BuildKeyTable(q);
    table.Set(ProfileKey::PVP_NotCompleteIdList, "m1@120@8@135@6\nm2@bad@1@2@3\n");
    PlayerInfo loaded;
    PlayerInfoFile::ApplyKeyTable(loaded, table);
    EXPECT_EQ(*PlayerInfoFile::BuildKeyTable(loaded).Find(ProfileKey::PVP_NotCompleteIdList),
              "m1@120@8@135@6\n");
    const auto r = PlayerInfo::PvpNotCompleteRecord::Parse("m4@1@2@3@4@extra");
    ASSERT_TRUE(r.has_value()) << "parts after the fifth are ignored";
    EXPECT_EQ(r->ToString(), "m4@1@2@3@4");
}

TEST_F(ProfileTest, BestPlacesOnlyImprove) {
    PlayerInfo p;
    struct Step {
        int set, expect;
    };
    // The steps run in order on one profile, and a lower rank is better: 5 is taken, 7 is worse
    // and ignored, 3 improves on 5, and 0 does not count as a place, so 3 stays.
    for (auto [set, expect] : {Step{5, 5}, Step{7, 5}, Step{3, 3}, Step{0, 3}}) {
        p.Pvp().MaxPvpRank(set);
        EXPECT_EQ(p.Get<ProfileKey::MaxPvpRank>(), expect) << set;
    }
    // Levels improve upwards, unlike ranks, so 2 after 4 is ignored.
    p.Pvp().MaxRealPvpLevel(4);
    p.Pvp().MaxRealPvpLevel(2);
    EXPECT_EQ(p.Get<ProfileKey::MaxRealPvpLevel>(), 4);
    EXPECT_TRUE(p.Pvp().CanAddMissionSaveData_RealPVP("s3"));
    p.Pvp().AddMissionSaveData_RealPVP("s3");
    // Adding the same id again must not lengthen the stored text, which is still just "s3" after
    // the reload below.
    p.Pvp().AddMissionSaveData_RealPVP("s3");
    EXPECT_FALSE(p.Pvp().CanAddMissionSaveData_RealPVP("s3"));
    EXPECT_TRUE(p.Pvp().CanAddMissionSaveData_RealPVP("s4"));
    auto back = SaveAndReload(p);
    EXPECT_EQ(back->missionSaveData->at("missionRealPvpKey"), "s3");
    EXPECT_FALSE(back->Pvp().CanAddMissionSaveData_RealPVP("s3"));
}

TEST_F(ProfileTest, PvpAndPromptValuesPersistThroughTheFile) {
    struct Case {
        const char* name;
        std::function<void(PlayerInfo&)> set;
        std::function<bool(PlayerInfo&)> holds;
    };
    // Has a seconds part, so a stored form that dropped the seconds would fail the comparison.
    const auto when = *DateTime::TryFromParts(2024, 5, 5, 9, 30, 15);
    const Case cases[] = {
        {"duel analytics day", [&](PlayerInfo& p) { p.Pvp().PvpDlogEventDate(when); },
         [&](PlayerInfo& p) { return p.Pvp().PvpDlogEventDate() == when; }},
        {"pvp tips", [](PlayerInfo& p) { p.Pvp().FrontScreenPvpTips(true); },
         [](PlayerInfo& p) { return p.Pvp().FrontScreenPvpTips(); }},
        {"real pvp config", [](PlayerInfo& p) { p.Pvp().RealPvpConfigJsonData("{\"a\":1}"); },
         [](PlayerInfo& p) { return p.Pvp().RealPvpConfigJsonData() == "{\"a\":1}"; }},
        {"league slots", [](PlayerInfo& p) { p.Pvp().leagueMatch1GotAward()[3] = 2; },
         [](PlayerInfo& p) {
             // The setter writes slot 3 through the reference the accessor returns. The other six
             // slots must still hold -1, both in memory and after the reload.
             return p.Pvp().leagueMatch1GotAward() == std::vector<int>{-1, -1, -1, 2, -1, -1, -1};
         }},
        {"league counters", [](PlayerInfo& p) { p.Pvp().leaguieMatch1Times(4), p.Pvp().leagueMatchID(9); },
         [](PlayerInfo& p) { return p.Pvp().leaguieMatch1Times() == 4 && p.Pvp().leagueMatchID() == 9; }},
        {"top run intro", [](PlayerInfo& p) { p.Pvp().lastShownTopRunIntroPopupVersionNumber(3); },
         [](PlayerInfo& p) { return p.Pvp().lastShownTopRunIntroPopupVersionNumber() == 3; }},
        {"tutorial", [](PlayerInfo& p) { p.Prompts().IsTutorialCompleted(true); },
         [](PlayerInfo& p) { return p.Prompts().IsTutorialCompleted(); }},
        {"rating",
         [](PlayerInfo& p) { p.Prompts().neverAskForRating(true), p.Prompts().lastVersionRated("2.1"); },
         [](PlayerInfo& p) {
             return p.Prompts().neverAskForRating() && p.Prompts().lastVersionRated() == "2.1";
         }},
        {"rating asks", [](PlayerInfo& p) { p.Prompts().ratingAskCounter(2); },
         [](PlayerInfo& p) { return p.Prompts().ratingAskCounter() == 2; }},
        {"game-over popup", [](PlayerInfo& p) { p.Prompts().LastShowGameOverPopup("VipPopup"); },
         [](PlayerInfo& p) { return p.Prompts().LastShowGameOverPopup() == "VipPopup"; }},
        {"bind-phone alert", [](PlayerInfo& p) { p.Prompts().HasShowAlertBindPhone(true); },
         [](PlayerInfo& p) { return p.Prompts().HasShowAlertBindPhone(); }},
        {"fresh install", [](PlayerInfo& p) { p.Prompts().isFreshInstall(false); },
         [](PlayerInfo& p) { return !p.Prompts().isFreshInstall(); }},
    };
    // Runs the same three checks as ExpectRoundTrips but not its dirty check. SaveAndReload marks
    // the profile dirty itself, so this loop says nothing about whether a setter does.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerInfo p;
        // Guards against a reader that is already true on a new profile and would prove nothing
        // later.
        EXPECT_FALSE(c.holds(p));
        c.set(p);
        EXPECT_TRUE(c.holds(p));
        EXPECT_TRUE(c.holds(*SaveAndReload(p)));
    }
}
