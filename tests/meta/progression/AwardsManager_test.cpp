/*
 * Runs awards against a fresh profile, from loading through counting to upload and restore.
 * InitTrophies builds the awards and writes their state into the AwardStatus text; later changes
 * to the counters in Statistics move tiers and rewrite that text. An award's active tier can lag
 * behind its progress tier while a reward waits to be collected. Offsets are taken from the
 * counters when an award starts, so counters meant as a head start are set before InitTrophies.
 */
#include "meta/progression/AwardsManager.h"

#include <gtest/gtest.h>

#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/profile/ProfileFixture.h"
#include "meta/progression/awards/AwardsData.h"
#include "meta/progression/awards/StatAwards.h"
#include "online/social/SocialManager.h"
#include "testkit/LogCapture.h"

using namespace com::tovrik::awards;
using Key = ProfileKey;

namespace {
class AwardsTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // The manager is a singleton and would carry awards over from an earlier test. It is
        // dropped before the profile whose statistics its awards use.
        AwardsManager::ResetForTests();
        PlayerInfo::Reset();
        // Clears awardsFirstLoaded as well, so InitTrophies sees a first load.
        eng::Prefs::deleteAll();
    }
    void TearDown() override {
        AwardsManager::ResetForTests();
        PlayerInfo::Reset();
    }
    static Statistics& Stats() {
        auto& p = PlayerInfo::Instance();
        if (!p._stats) p._stats = std::make_unique<Statistics>();
        return *p._stats;
    }
    static AwardsManager& M() { return AwardsManager::Instance(); }
    static std::string Text() { return PlayerInfo::Instance().Get<Key::AwardStatus>(); }
};

}  // namespace

TEST_F(AwardsTest, FirstLoadWritesOneEntryPerAwardInDisplayOrderAndMarksNothingNew) {
    M().InitTrophies();
    const auto text = Text();
    // rfind at position 0 tests for a prefix, so this award has to come first. The numbers are
    // active tier, its state, progress tier and its state, followed by a time.
    EXPECT_EQ(text.rfind("SCORE_POINTS_SINGLE_LANE=1,1,1,1,01/01/0001 00:00:00;", 0), 0u) << text;
    EXPECT_NE(text.find(";COMPLETE_X_MISSIONS=1,1,1,1,01/01/0001 00:00:00,13#0,True;"), std::string::npos)
        << text;
    EXPECT_EQ(eng::Prefs::getInt("awardsFirstLoaded"), 1);
    EXPECT_EQ(M().GetNumberOfNewVisibleAwards(), 0);
    EXPECT_EQ(AwardsManager::Parse(text).size(), M().Awards().size());
}

TEST_F(AwardsTest, ParseSkipsBrokenUnknownAndRepeatedPieces) {
    // The first = splits name from value, so a=b stays whole. The later win_x_jackpots does not
    // replace it, and pieces without =, with an unknown name or with a number for a name add
    // nothing.
    const auto m = AwardsManager::Parse(
        "WIN_X_JACKPOTS=a=b;nonsense;NOT_AN_AWARD=1;win_x_jackpots=second;;4=number;PICKUP_POWERUPS=x");
    ASSERT_EQ(m.size(), 2u) << "a number is no award's name";
    EXPECT_EQ(m.at(AwardId::WIN_X_JACKPOTS), "a=b");
    EXPECT_EQ(m.at(AwardId::PICKUP_POWERUPS), "x");
}

TEST_F(AwardsTest, StatAwardCountsEachTierFromItsStart) {
    // The 20 missions done before InitTrophies become the offset, so bronze starts at 20 - 20 = 0.
    Stats().Set(Stat::MissionCompleted, 20);
    M().InitTrophies();
    Award* a = M().GetAwardForId(AwardId::COMPLETE_X_MISSIONS);
    ASSERT_NE(a, nullptr);
    const auto& bronzeGoal = *a->goals()->front();
    EXPECT_EQ(a->GetProgressForGoal(bronzeGoal), 0);
    // The seventh step brings the counter to 27 and completes bronze; silver then starts from
    // offset 27, while bronze stays active with its reward uncollected.
    for (int i = 0; i < 7; ++i) Stats().Set(Stat::MissionCompleted, Stats()[Stat::MissionCompleted] + 1);
    EXPECT_EQ(a->awardState(), AwardState::Collectible);
    EXPECT_EQ(a->progressTierType(), AwardTierType::Silver);
    EXPECT_EQ(static_cast<StatAward*>(a)->OffsetForStat(Stat::MissionCompleted), 27)
        << "silver counts afresh";
    EXPECT_NE(Text().find("COMPLETE_X_MISSIONS=1,2,2,1,"), std::string::npos) << "saved at once: " << Text();
}

TEST_F(AwardsTest, InheritanceCountsTheWholeCounter) {
    // No offset is subtracted for this award: the 40 earlier wins count at once and carry progress
    // past two tiers, yet bronze stays active because nothing was collected.
    Stats().Set(Stat::PVP_WIN, 40);
    M().InitTrophies();
    Award* a = M().GetAwardForId(AwardId::REAL_PVP_FIGHT_Win);
    EXPECT_EQ(a->progressTierType(), AwardTierType::Gold) << "bronze and silver reached at activation";
    EXPECT_EQ(a->activeTierType(), AwardTierType::Bronze);
    EXPECT_EQ(a->awardState(), AwardState::Collectible);
}

TEST_F(AwardsTest, StatTextsRoundTripAndShortOrOffsetlessOnesStartFresh) {
    const AwardStaticData& data = AwardsData::Get(AwardId::PICKUP_POWERUPS);
    struct Case {
        const char* text;
        AwardTierType active, progress;
        AwardState activeState;
        int offset;
    };
    // The same fields may be written as numbers or as names in mixed case. In 22#100 the
    // statistic's number comes before its offset.
    for (const auto& c : {
             Case{"2,2,3,1,05/06/2019 10:11:12,22#100,True", AwardTierType::Silver, AwardTierType::Gold,
                  AwardState::Collectible, 100},
             Case{"gold,COLLECTIBLE,Diamond,inprogress,05/06/2019 10:11:12,22#5,true", AwardTierType::Gold,
                  AwardTierType::Diamond, AwardState::Collectible, 5},
         }) {
        StatAward a(data, c.text, nullptr);
        a.Activate();
        EXPECT_EQ(a.activeTierType(), c.active) << c.text;
        EXPECT_EQ(a.progressTierType(), c.progress) << c.text;
        EXPECT_EQ(a.awardState(), c.activeState) << c.text;
        EXPECT_EQ(a.OffsetForStat(Stat::PickupPowerup), c.offset) << c.text;
        StatAward again(data, *a.ToString(), nullptr);
        again.Activate();
        EXPECT_EQ(again.ToString(), a.ToString()) << c.text;
        a.DeactivateCurrentAwardTier();
        again.DeactivateCurrentAwardTier();
    }
    // A counter of 9 tells a freshly taken offset from a plain 0.
    Stats().Set(Stat::PickupPowerup, 9);
    // The first text ends before the offsets field, the second has it but empty. Both fall back to
    // bronze, though they name silver and gold.
    for (const char* fresh : {"2,2,3,1,05/06/2019 10:11:12", "2,2,3,1,05/06/2019 10:11:12,,True"}) {
        testkit::LogCapture log;
        StatAward a(data, fresh, nullptr);
        a.Activate();
        EXPECT_EQ(a.progressTierType(), AwardTierType::Bronze) << fresh << ": a fresh award";
        EXPECT_EQ(a.OffsetForStat(Stat::PickupPowerup), 9) << fresh << ": offsets taken from the counters";
        EXPECT_EQ(log.count(eng::LogLevel::Error), std::string_view(fresh).ends_with("True") ? 1 : 0)
            << fresh << ": an empty offsets field is damage, too few fields are not";
        a.DeactivateCurrentAwardTier();
    }
}

TEST_F(AwardsTest, UploadAndRestore) {
    Stats().Set(Stat::MissionCompleted, 3);
    M().InitTrophies();
    // A state of 0 goes with a single counter in num, 1 with a list of them. num is the raw
    // counter, here 3, not the progress since the offset.
    const auto up = M().CreateAwardsUploadData();
    EXPECT_EQ(up["COMPLETE_X_MISSIONS"]["state"], 0);
    EXPECT_EQ(up["COMPLETE_X_MISSIONS"]["num"], 3);
    EXPECT_EQ(up["COLLECT_OLD_TROPHY_ITEMS_MB"]["state"], 1);
    EXPECT_EQ(up["COLLECT_OLD_TROPHY_ITEMS_MB"]["num"].size(), 4u);

    std::map<AwardId, DataRestoreManager::ParsedAwardData> parsed;
    // Silver against the local bronze, so this record wins. The four values differ, so the 2 read
    // back from Headphones shows which one landed there.
    auto& ahead = parsed[AwardId::COLLECT_OLD_TROPHY_ITEMS_MB];
    ahead.type = 2;
    ahead.status = 1;
    ahead.state = 1;
    ahead.nums = std::vector<int>{1, 2, 3, 4};
    ahead.savedString = "COLLECT_OLD_TROPHY_ITEMS_MB=1,2,2,1,01/01/0001 00:00:00,3#1%6#2%8#3%7#4,True";
    // Claims tier 4 but brings one value for several goals, which is enough to reject it.
    auto& shortRecord = parsed[AwardId::COLLECT_OLD_TROPHY_ITEMS_SMB];
    shortRecord.type = 4;
    shortRecord.status = 1;
    shortRecord.state = 1;
    shortRecord.nums = std::vector<int>{5};
    shortRecord.savedString = "COLLECT_OLD_TROPHY_ITEMS_SMB=4,1,4,1,01/01/0001 00:00:00,,True";
    // The tier equals the local bronze, so the counters decide: 2 is less than 3.
    auto& behind = parsed[AwardId::COMPLETE_X_MISSIONS];
    behind.type = 1;
    behind.status = 1;
    behind.state = 0;
    behind.num = 2;
    behind.savedString = "COMPLETE_X_MISSIONS=4,3,4,3,01/01/0001 00:00:00,13#0,True";
    Award* before = M().GetAwardForId(AwardId::COMPLETE_X_MISSIONS);
    DataRestoreManager::NeedToStopAwardsSlideIn = true;
    M().RestoreAwards(parsed);
    DataRestoreManager::NeedToStopAwardsSlideIn = false;
    EXPECT_EQ(Stats()[Stat::Headphones], 2) << "a record a tier ahead writes its counters";
    EXPECT_EQ(M().GetAwardForId(AwardId::COLLECT_OLD_TROPHY_ITEMS_MB)->progressTierType(),
              AwardTierType::Silver);
    EXPECT_EQ(Stats()[Stat::Diamond], 0) << "a record with fewer values than goals is ignored";
    EXPECT_EQ(M().GetAwardForId(AwardId::COLLECT_OLD_TROPHY_ITEMS_SMB)->progressTierType(),
              AwardTierType::Bronze);
    EXPECT_EQ(Stats()[Stat::MissionCompleted], 3)
        << "an equal tier with a smaller counter keeps the local state";
    EXPECT_NE(M().GetAwardForId(AwardId::COMPLETE_X_MISSIONS), nullptr);
    (void)before;
    // The old objects no longer listen: a change reaches only the rebuilt award, which saves it.
    for (int i = 0; i < 7; ++i) Stats().Set(Stat::MissionCompleted, Stats()[Stat::MissionCompleted] + 1);
    // 3 + 7 = 10 missions, which completes bronze from the local offset of 3.
    EXPECT_EQ(M().GetAwardForId(AwardId::COMPLETE_X_MISSIONS)->awardState(), AwardState::Collectible);
}

TEST_F(AwardsTest, OldTrophiesCanBeWonWhileTheirGoalIsOpen) {
    M().InitTrophies();
    EXPECT_TRUE(M().ShouldSpawnOldTrophyForStat(Stat::Diamond));
    EXPECT_TRUE(PlayerInfoRewards::shouldSpawnTrophy(Trophies::Trophy::diamond));
    Stats().Set(Stat::Diamond, 1);
    EXPECT_FALSE(M().ShouldSpawnOldTrophyForStat(Stat::Diamond)) << "its goal is reached";
    // The profile asks through the trophy's statistic.
    EXPECT_FALSE(PlayerInfoRewards::shouldSpawnTrophy(Trophies::Trophy::diamond));
    EXPECT_TRUE(PlayerInfoRewards::shouldSpawnTrophy(Trophies::Trophy::goldbar));
    EXPECT_TRUE(M().ShouldSpawnOldTrophyForStat(Stat::Goldbar));
    EXPECT_FALSE(M().ShouldSpawnOldTrophyForStat(Stat::NotSet));
}

TEST(AwardsSocialRows, AConsolidatedLoggedInNetworkKeepsItsRowOut) {
    struct Case {
        bool facebook;
        int consolidation;
        bool facebookRow;
    };
    // This test runs without the fixture, so it keeps the global login hook and state and puts
    // them back at the end.
    const auto loggedIn = Globals::facebookLoggedIn;
    const int consolidation = SocialManager::consolidationState();
    // A login together with consolidation 1 or 3 hides the row; 3 without a login, or a login with
    // 2, leaves it in.
    for (const Case c : {Case{false, 0, true}, Case{false, 3, true}, Case{true, 2, true},
                         Case{true, 1, false}, Case{true, 3, false}}) {
        // The hook refers to the loop's c, so it is valid for this round only and must be replaced
        // before a later call.
        Globals::facebookLoggedIn = [&c] { return c.facebook; };
        SocialManager::_consolidationState = c.consolidation;
        EXPECT_EQ(AwardsManager::Instance().AllowedToInsertFacebookElement(), c.facebookRow)
            << c.facebook << " " << c.consolidation;
        EXPECT_TRUE(AwardsManager::Instance().AllowedToInsertGameCenterElement()) << "no Game Center login";
    }
    Globals::facebookLoggedIn = loggedIn;
    SocialManager::_consolidationState = consolidation;
}
