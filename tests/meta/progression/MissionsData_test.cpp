/*
 * Pins the static mission tables: the three missions of chosen sets, the rules behind each mission
 * kind, and the achievements with their ids. A set holds missions, a mission names a kind and a
 * goal, and the kind leads through MissionsData::GetTemplate to its target, flags and text ids.
 * The achievements are missions too, so they need templates in the same way. The tests read the
 * tables without changing them, so their order doesn't matter.
 */
#include "meta/progression/MissionsData.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "meta/catalogue/Characters.h"
#include "meta/progression/Achievements.h"

namespace {
// Joins the two tables into one numbering, as the profile's set number does: 0 to 28 are storyline
// sets and 29 onwards repeatable ones. Index 28 gives the last storyline set, 29 gives repeatable
// set 0 and 72 gives repeatable set 43. The index isn't checked, so callers must stay within 0 to
// 72.
const MissionSet& SetAt(int index) {
    return index < 29 ? MissionsData::storylineMissions()[static_cast<std::size_t>(index)]
                      : MissionsData::repeatableMissions()[static_cast<std::size_t>(index - 29)];
}
}  // namespace

TEST(MissionsData, SetsHoldTheirMissionsInSlotOrder) {
    using T = MissionType;
    struct Row {
        int set;
        MissionSet missions;
    };
    // Whole sets are compared, so the same three missions in another order fail. That matters
    // because progress is stored by slot: a swapped mission would take over the progress of its
    // neighbour. The rows include both sides of the border between the tables, 28 and 29, and set
    // 72.
    for (const auto& [set, missions] : {
             Row{0, {{{T::EarnCoin, 100}, {T::ScoreSingleRun, 1000}, {T::Powerups, 1}}}},
             Row{7, {{{T::BumpTrainSingleRun, 3}, {T::AddFriends, 1}, {T::TimeDeath, 10}}}},
             Row{28, {{{T::EarnCoinSingleRun, 750}, {T::BumpBarrier, 25}, {T::ScoreSingleRun, 250000}}}},
             Row{29, {{{T::JumpTrainSingleRun, 4}, {T::JetpackSingleRun, 3}, {T::CoinsWithMagnet, 1200}}}},
             Row{32, {{{T::TimeDeath, 5}, {T::SpendKeys, 4}, {T::RollLeft, 400}}}},
             Row{35,
                 {{{T::GetExactlyAmountOfCoins, 300},
                   {T::SkipMission, 1},
                   {T::ScoreWithScorebooster, 2000000}}}},
             Row{37,
                 {{{T::GetExactlyAmountOfCoins, 512},
                   {T::PickUpPowerJumpersSingleRun, 15},
                   {T::PickupKeysSingleRun, 3}}}},
             Row{44,
                 {{{T::GetExactlyAmountOfCoins, 200},
                   {T::CollectCoinsCenterLane, 1500},
                   {T::NoPowerUpsWithoutScore, 120000}}}},
             Row{66,
                 {{{T::GetExactlyAmountOfCoins, 200},
                   {T::EarnCoinWithoutTouchingGround, 300},
                   {T::BeatOwnHighscore, 1}}}},
             Row{72, {{{T::SuperSneakers, 24}, {T::SuperSneakersSingleRun, 6}, {T::DailyQuests, 4}}}},
         })
        EXPECT_EQ(SetAt(set), missions) << "set " << set;
}

TEST(MissionsData, EveryTrackedKindHasRulesAndTheLateKindsHaveNone) {
    // Covers the 29 storyline sets and 44 repeatable ones. A mission of a kind without a template
    // would make GetTemplate throw, so a kind needs its rules before a set may use it.
    for (int set = 0; set < 73; ++set)
        for (const Mission& m : SetAt(set)) EXPECT_TRUE(MissionsData::HasTemplate(m.type)) << set;
    for (const Mission& m : Achievements::Instance().achievementArray())
        EXPECT_TRUE(MissionsData::HasTemplate(m.type)) << NameOf(m.type);
    // These kinds are reached by number. HasTemplate answers for them without throwing, so it is
    // the question to ask before GetTemplate when the kind may lack rules.
    for (int type = 106; type <= 113; ++type) {
        EXPECT_FALSE(MissionsData::HasTemplate(static_cast<MissionType>(type)));
        EXPECT_THROW(MissionsData::GetTemplate(static_cast<MissionType>(type)), std::out_of_range)
            << "a kind without rules is an error, not the rules of none";
    }
}

TEST(MissionsData, TemplatesCarryTheirTargetsFlagsAndTextIds) {
    using T = MissionType;
    using G = MissionTarget;
    struct Row {
        MissionType type;
        MissionTarget target;
        bool singleRun, completeIfLess, completeIfEqual, resetDuringRun;
        std::string_view description, descriptionSingle, ultraShort;
    };
    // The rows are picked to show each flag both on and off. Magnets and MagnetsSingleRun share
    // the target Magnets and differ in singleRun, so one report can feed two kinds.
    // MissionSetSingleRun and HaveKing have empty texts, which is a valid template and not an
    // absent one.
    for (const Row& r : {
             Row{T::EarnCoin, G::EarnCoin, false, false, false, false, "MISSION_EARNCOIN_DESCRIPTION",
                 "MISSION_EARNCOIN_DESCRIPTION_SINGLE", "MISSION_EARNCOIN_ULTRASHORT_DESCRIPTION"},
             Row{T::Magnets, G::Magnets, false, false, false, false, "MISSION_MAGNETS_DESCRIPTION",
                 "MISSION_MGANETS_DESCRIPTION_SINGLE", "MISSION_MAGNETS_ULTRASHORT_DESCRIPTION"},
             Row{T::MagnetsSingleRun, G::Magnets, true, false, false, false,
                 "MISSION_MAGNETS_SINGLERUN_DESCRIPTION", "MISSION_MGANETS_SINGLERUN_DESCRIPTION_SINGLE",
                 "MISSION_MAGNETS_SINGLERUN_ULTRASHORT_DESCRIPTION"},
             Row{T::BumpTrainSingleRun, G::BumpTrain, true, false, false, false,
                 "MISSION_CRASH_TRAINS_SINGLERUN_DESCRIPTION",
                 "MISSION_CRASH_TRAINS_SINGLERUN_DESCRIPTION_SINGLE",
                 "MISSION_CRASH_TRAINS_SINGLERUN_ULTRASHORT_DESCRIPTION"},
             Row{T::TimeDeath, G::TimeDeath, true, true, false, false, "MISSION_TIMEDEATH_DESCRIPTION",
                 "MISSION_TIMEDEATH_DESCRIPTION_SINGLE", "MISSION_TIMEDEATH_ULTRASHORT_DESCRIPTION"},
             Row{T::NoCoinsWithoutScore, G::NoCoinsWithoutScore, true, false, false, true,
                 "MISSION_NOCOINS_WITHOUTSCORE_DESCRIPTION",
                 "MISSION_NOCOINS_WITHOUTSCORE_DESCRIPTION_SINGLE",
                 "MISSION_NOCOINS_WITHOUTSCORE_ULTRASHORT_DESCRIPTION"},
             Row{T::MissionSetSingleRun, G::MissionSet, true, false, false, false, "", "", ""},
             Row{T::GetExactlyAmountOfCoins, G::GetExactlyAmountOfCoins, false, false, true, false,
                 "MISSION_GET_AMOUNT_OF_COINS_DESCRIPTION", "MISSION_GET_AMOUNT_OF_COINS_DESCRIPTION_SINGLE",
                 "MISSION_GET_AMOUNT_OF_COINS_ULTRASHORT_DESCRIPTION"},
             Row{T::UseRole, G::UseRole, false, false, false, false, "MISSION_USE_ROLE_DESCRIPTION",
                 "MISSION_USE_ROLE", "MISSION_USE_ROLE_SHORT_DESCRIPTION"},
             Row{T::CollectPowerups, G::CollectPowerups, false, false, false, false, "COLLECT_POWER_UPS",
                 "COLLECT_POWER_UPS", "COLLECT_POWER_UPS_DESCRIPTION"},
             Row{T::PickUpPowerJumpersSingleRun, G::PickUpPowerJumpersSingleRun, true, false, false, false,
                 "MISSION_PICKUP_POWER_JUMPERS_SINGLE_RUN_DESCRIPTION",
                 "MISSION_PICKUP_POWER_JUMPERS_SINGLE_RUN_DESCRIPTION_SINGLE",
                 "MISSION_PICKUP_POWER_JUMPERS_SINGLE_RUN_ULTRASHORT_DESCRIPTION"},
             Row{T::HaveKing, G::HaveKing, false, false, false, false, "", "", ""},
         }) {
        const MissionTemplate& t = MissionsData::GetTemplate(r.type);
        // Names the kind in the output of a failed check, since the comparisons below print just
        // the two values.
        SCOPED_TRACE(std::string(NameOf(r.type)));
        EXPECT_EQ(t.missionTarget, r.target);
        EXPECT_EQ(t.singleRun, r.singleRun);
        EXPECT_EQ(t.completeIfLess, r.completeIfLess);
        EXPECT_EQ(t.completeIfEqual, r.completeIfEqual);
        EXPECT_EQ(t.resetDuringRun, r.resetDuringRun);
        EXPECT_EQ(t.description, r.description);
        EXPECT_EQ(t.descriptionSingle, r.descriptionSingle);
        EXPECT_EQ(t.ultraShortDescription, r.ultraShort);
    }
    // Counts over the full range of templates, so a resetDuringRun flag gained or lost by a kind
    // not listed above is noticed too. The loop also needs every number below kTemplateCount to
    // have a template, as GetTemplate throws otherwise.
    int resets = 0;
    for (int type = 0; type < MissionsData::kTemplateCount; ++type)
        resets += MissionsData::GetTemplate(static_cast<MissionType>(type)).resetDuringRun ? 1 : 0;
    EXPECT_EQ(resets, 6);
}

TEST(Achievements, TableRowsAndLookups) {
    const auto& a = Achievements::Instance();
    struct Row {
        int k;
        std::string_view id;
        Mission mission;
    };
    // Ids and missions are two parallel arrays: position k in one belongs to position k in the
    // other. Inserting an achievement in the middle of just one of them would pair later ids with
    // the wrong missions.
    for (const auto& [k, id, mission] : {
             Row{0, "Banker", {MissionType::EarnCoin, 50000}},
             Row{2, "Score_400000_points.", {MissionType::ScoreSingleRun, 400000}},
             Row{16, "AllMissionsCompleted", {MissionType::ReachMissionSet, 29}},
             Row{27, "AllTrophiesCollected", {MissionType::HaveTrophiesFirstAchievements, 8}},
             Row{36, "MissionSetSingleRun", {MissionType::MissionSetSingleRun, 2}},
             Row{39, "MysteryBoxGrandPrize", {MissionType::MysteryBoxGrandPrize, 1}},
         }) {
        EXPECT_EQ(a.achievementIds()[static_cast<std::size_t>(k)], id);
        EXPECT_EQ(a.achievementArray()[static_cast<std::size_t>(k)], mission) << k;
    }
    EXPECT_EQ(a.achievementIds()[40], "HaveKestrel");
    // The goal is compared with kestrel's price in the catalogue instead of a written number, so
    // the two have to change together.
    EXPECT_EQ(a.achievementArray()[40].goal,
              Characters::characterData.Get(Characters::CharacterType::kestrel).Price);
    // The lookup goes from a mission kind to its position in the array. Jump belongs to no
    // achievement and gives -1, so a caller has to test the result before using it as an index.
    EXPECT_EQ(a.getAchievementIndexInArray(MissionType::HoverBoard), 10);
    EXPECT_EQ(a.getAchievementIndexInArray(MissionType::HaveHeadStartLarge), 18);
    EXPECT_EQ(a.getAchievementIndexInArray(MissionType::Jump), -1);
}
