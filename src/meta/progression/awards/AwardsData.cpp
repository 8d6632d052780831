/*
 * Builds the fixed table of awards with their tiers, goals, rewards and text keys, and answers
 * lookups in it. Small builder functions turn one row of numbers into a full record; the table is
 * filled once, on first use, and then handed out as const references and pointers. Two orders live
 * side by side: the table follows the values of AwardId, because Get indexes it with the id, while
 * trophyMissionsOrder alone sets the sequence of the lists. A new award therefore needs a record,
 * an entry in that array and a matching kAwardCount. One function also writes player state, using
 * thresholds summed from the table's own goals.
 */
#include "meta/progression/awards/AwardsData.h"

#include "engine/core/Log.h"
#include "meta/profile/PlayerInfo.h"

namespace com::tovrik::awards {
namespace {
using A = AwardId;
using K = AwardStaticData::AwardType;
using S = Stat;

// A goal measured against a player statistic. Leaving out the icon gives an empty view, which
// clears hasIcon; in this table only the trophy records pass one.
std::shared_ptr<const AwardGoal> StatGoal(Stat stat, int goal, std::string_view icon = {}) {
    auto g = std::make_shared<AwardStatGoal>();
    g->stat = stat;
    g->goal = goal;
    g->hasIcon = !icon.empty();
    g->iconName = icon;
    return g;
}

// Holds a bare number and no statistic, so the award kind has to supply the count that is compared
// with it, as CountingAward does through Count().
std::shared_ptr<const AwardGoal> SimpleGoal(int goal) {
    auto g = std::make_shared<AwardSimpleGoal>();
    g->goal = goal;
    return g;
}

// Read in parallel with kTiers and with the goals of each record: position 0 is Bronze with reward
// 3, position 3 is Diamond with reward 10. Reordering one array alone would pair tiers with the
// wrong rewards or goals.
constexpr int kRewards[] = {3, 5, 8, 10};
constexpr AwardTierType kTiers[] = {AwardTierType::Bronze, AwardTierType::Silver, AwardTierType::Gold,
                                    AwardTierType::Diamond};

// Makes four tiers of one goal each. The stat argument is used only for the two statistic kinds,
// so the other kinds pass NotSet and it is dropped.
AwardStaticData Record(A id, K kind, std::string_view title, std::string_view description, Stat stat,
                       std::array<int, 4> goals, bool migrate = false) {
    AwardStaticData d;
    d.id = id;
    d.awardType = kind;
    d.title = title;
    d.description = description;
    d.migrateToUseStatOffset = migrate;
    // Decides the goal type for all four tiers. A new kind that reads a statistic has to be added
    // here, otherwise its goals are built as simple ones and its stat is silently ignored.
    const bool statGoals = kind == K::Stat || kind == K::StatInheritance;
    for (int i = 0; i < 4; ++i) {
        AwardTier t;
        t.tierType = kTiers[i];
        t.reward = kRewards[i];
        t.listGoals.push_back(statGoals ? StatGoal(stat, goals[i]) : SimpleGoal(goals[i]));
        d.missionTiers.emplace(t.tierType, std::move(t));
    }
    return d;
}

// Unlike Record, each tier gets four goals, one per item, and each goal asks for a count of 1. The
// same four items repeat in every tier; only the tier type and the reward differ.
AwardStaticData Trophies(A id, std::string_view title,
                         std::array<std::pair<Stat, std::string_view>, 4> items) {
    AwardStaticData d;
    d.id = id;
    d.awardType = K::Stat;
    d.title = title;
    d.hasDescription = false;
    for (int i = 0; i < 4; ++i) {
        AwardTier t;
        t.tierType = kTiers[i];
        t.reward = kRewards[i];
        for (const auto& [stat, icon] : items) t.listGoals.push_back(StatGoal(stat, 1, icon));
        d.missionTiers.emplace(t.tierType, std::move(t));
    }
    return d;
}

}  // namespace

const std::vector<AwardStaticData>& AwardsData::_trophyMissionsData() {
    // The lambda runs once, at the first call, and initialisation of a local static is
    // thread-safe. The vector is const afterwards, so references and pointers to its records stay
    // valid until the program shuts down.
    static const std::vector<AwardStaticData> table = [] {
        std::vector<AwardStaticData> t;
        // The sequence of these push_back calls is part of the data: a record's position must
        // equal the value of its id. Inserting one in the middle shifts all later records, and Get
        // would then return a neighbour's data without any error. The icon names repeat the
        // ICON_NAME constants in the header, so the two places have to change together.
        t.push_back(Trophies(A::COLLECT_OLD_TROPHY_ITEMS_MB, "AWARD_1_TITLE",
                             {{{S::GoldChainClock, "icon_classyclock"},
                               {S::Headphones, "icon_headphones"},
                               {S::TapeBlack, "icon_cassettetape"},
                               {S::LpBlack, "icon_record"}}}));
        t.push_back(Trophies(A::COLLECT_OLD_TROPHY_ITEMS_SMB, "AWARD_2_TITLE",
                             {{{S::GoldChainDollar, "icon_dollarchain"},
                               {S::GoldSkull, "icon_paperweight"},
                               {S::Goldbar, "icon_goldbar"},
                               {S::Diamond, "icon_gemstone"}}}));
        t.push_back(Record(A::COLLECT_X_COINS_FROM_FRIENDS, K::Stat, "AWARD_3_TITLE", "AWARD_3_DESCRIPTION",
                           S::CoinsFriends, {3000, 20000, 100000, 180000}, true));
        // Numbers in the text keys are not table positions: this record sits at index 3 with
        // AWARD_5, and the next one at index 4 with AWARD_4.
        t.push_back(Record(A::OWN_X_CHARACTERS, K::OwnCharacters, "AWARD_5_TITLE", "AWARD_5_DESCRIPTION",
                           S::NotSet, {2, 12, 30, 60}));
        t.push_back(Record(A::COMPLETE_X_MISSIONS, K::Stat, "AWARD_4_TITLE", "AWARD_4_DESCRIPTION",
                           S::MissionCompleted, {7, 50, 210, 300}, true));
        // The kind compares these goals with the streak minus its saved offset, so with an offset
        // of 3 the Bronze goal of 5 needs a streak of 8.
        t.push_back(Record(A::COMPLETE_DAILY_CHALLANGES_INROW, K::DailyChallengeInRow, "AWARD_6_TITLE",
                           "AWARD_6_DESCRIPTION", S::NotSet, {5, 21, 42, 60}));
        t.push_back(Record(A::OWN_X_BOARDS, K::OwnBoards, "AWARD_7_TITLE", "AWARD_7_DESCRIPTION", S::NotSet,
                           {5, 14, 34, 70}));
        t.push_back(Record(A::TOPRUN_RANK5_OR_BETTER, K::Stat, "AWARD_8_TITLE", "AWARD_8_DESCRIPTION",
                           S::TopRunRank5orBetter, {3, 14, 21, 36}));
        t.push_back(Record(A::PICKUP_POWERUPS, K::Stat, "AWARD_9_TITLE", "AWARD_9_DESCRIPTION",
                           S::PickupPowerup, {100, 1200, 5000, 10000}));
        t.push_back(Record(A::OWN_CHARACTER_OUTFITS, K::OwnCharacterOutfits, "AWARD_10_TITLE",
                           "AWARD_10_DESCRIPTION", S::NotSet, {5, 16, 32, 80}));
        t.push_back(Record(A::SCORE_POINTS_SINGLE_RUN_NO_COINS, K::ScorePointsSingleRunNoCoins,
                           "AWARD_11_TITLE", "AWARD_11_DESCRIPTION", S::NotSet,
                           {50000, 80000, 120000, 250000}));
        t.push_back(Record(A::COMPLETE_MISSIONS_SINGLE_RUN, K::CompleteMissionsSingleRun, "AWARD_12_TITLE",
                           "AWARD_12_DESCRIPTION", S::NotSet, {2, 3, 6, 9}));
        t.push_back(Record(A::TOPRUN_RANK_1, K::Stat, "AWARD_13_TITLE", "AWARD_13_DESCRIPTION",
                           S::TopRunRank1, {5, 10, 20, 24}));
        {
            // Record has no parameter for the one-item description, so the record is completed
            // here before it is moved into the table. Only the Bronze tier has a goal of 1.
            auto sneakers = Record(A::HAVE_SUPERSNICKERS_ACTIVE_X_MIN_IN_A_ROW, K::HaveSupersneakersXTime,
                                   "AWARD_14_TITLE", "AWARD_14_DESCRIPTION", S::NotSet, {1, 2, 3, 4});
            sneakers.hasAnotherDescriptionForOneItemGoal = true;
            sneakers.descriptionForOneItemGoal = "AWARD_14_DESCRIPTION_ONEITEM_GOAL";
            t.push_back(std::move(sneakers));
        }
        // This kind tests for equality, not for at least: a run that ends with a count of 121 does
        // not meet the goal of 120.
        t.push_back(Record(A::COLLECT_COINS_SINGLE_RUN, K::CollectCoinsSingleRun, "AWARD_15_TITLE",
                           "AWARD_15_DESCRIPTION", S::NotSet, {30, 120, 810, 2012}));
        {
            auto poke = Record(A::POKE_FRIENDS_X_TIMES, K::FriendCount, "AWARD_16_TITLE",
                               "AWARD_16_DESCRIPTION", S::NotSet, {10, 30, 50, 800});
            // The tier already exists from Record, so the lookup finds it and its type and reward
            // of 10 stay. The assignment replaces the simple goal instead of adding a second one,
            // which means that the 800 given here is the one that counts, not the one passed to
            // Record.
            poke.missionTiers[AwardTierType::Diamond].listGoals = {StatGoal(S::PokeFriend, 800)};
            t.push_back(std::move(poke));
        }
        t.push_back(Record(A::PICK_X_KEYS_INGAME, K::Stat, "AWARD_17_TITLE", "AWARD_17_DESCRIPTION",
                           S::KeysCollected, {10, 25, 50, 100}));
        t.push_back(Record(A::OPEN_X_MYSTERY_BOXES, K::Stat, "AWARD_18_TITLE", "AWARD_18_DESCRIPTION",
                           S::MysteryBoxesOpened, {20, 160, 320, 1000}));
        t.push_back(Record(A::BEAT_X_TOPRUN_FRIENDS, K::Stat, "AWARD_19_TITLE", "AWARD_19_DESCRIPTION",
                           S::TopRunFriendsBeaten, {10, 50, 200, 250}));
        t.push_back(Record(A::SCORE_POINTS_SINGLE_RUN_NO_JUMP_OR_ROLL, K::ScorePointsSingleRunNoJumpOrRoll,
                           "AWARD_20_TITLE", "AWARD_20_DESCRIPTION", S::NotSet,
                           {60000, 140000, 300000, 500000}));
        t.push_back(Record(A::COMPLETE_X_WORDY_WEEKEND_CHALLENGES, K::Stat, "AWARD_21_TITLE",
                           "AWARD_21_DESCRIPTION", S::WordyWeekendChallengesCompleted, {10, 70, 120, 200}));
        // ResetWordyWeekendChallengeOneWeekend adds up the first three goals to find where tiers
        // start, so changing them also moves the values the statistic is reset to.
        t.push_back(Record(A::COMPLETE_X_WORDY_WEEKEND_CHALLENGES_IN_ONE_WEEKEND, K::Stat, "AWARD_23_TITLE",
                           "AWARD_23_DESCRIPTION", S::WordyWeekendChallengesCompletedOneWeekend,
                           {5, 8, 12, 20}));
        t.push_back(Record(A::WIN_X_JACKPOTS, K::Stat, "AWARD_22_TITLE", "AWARD_22_DESCRIPTION",
                           S::JackpotsWon, {1, 2, 3, 5}));
        t.push_back(Record(A::OPEN_X_SUPER_MYSTERY_BOXES, K::Stat, "AWARD_24_TITLE", "AWARD_24_DESCRIPTION",
                           S::SuperMysteryBoxesOpened, {10, 80, 160, 200}));
        t.push_back(Record(A::COMPLETE_HUNT_SINGLE_RUN_X_TIMES, K::Stat, "AWARD_25_TITLE",
                           "AWARD_25_DESCRIPTION", S::HuntsCompletedInOneRun, {2, 6, 12, 20}));
        // No record uses an AWARD_26 key, so from here on the key number is the index plus 2:
        // index 25 carries AWARD_27.
        t.push_back(Record(A::SCORE_POINTS_SINGLE_LANE, K::ScorePointsSingleLane, "AWARD_27_TITLE",
                           "AWARD_27_DESCRIPTION", S::NotSet, {45000, 90000, 180000, 250000}));
        // For StatInheritance, Record builds the same statistic goals as for Stat; the two differ
        // here only in the stored awardType.
        t.push_back(Record(A::REAL_PVP_FIGHT_King, K::StatInheritance, "AWARD_28_TITLE",
                           "AWARD_28_DESCRIPTION", S::PVP_King, {1, 3, 9, 15}));
        t.push_back(Record(A::REAL_PVP_FIGHT_Win, K::StatInheritance, "AWARD_29_TITLE",
                           "AWARD_29_DESCRIPTION", S::PVP_WIN, {11, 33, 100, 150}));
        t.push_back(Record(A::Treasure_Upgrade, K::StatInheritance, "AWARD_30_TITLE", "AWARD_30_DESCRIPTION",
                           S::Treasure_Upgrade, {9, 27, 81, 150}));
        t.push_back(Record(A::Treasure_Get, K::StatInheritance, "AWARD_31_TITLE", "AWARD_31_DESCRIPTION",
                           S::Treasure_Count, {3, 9, 27, 50}));
        t.push_back(Record(A::Give_Friend_Skateboard_Count, K::StatInheritance, "AWARD_32_TITLE",
                           "AWARD_32_DESCRIPTION", S::Give_Friend_Skateboard_Count, {10, 30, 90, 150}));
        t.push_back(Record(A::REAL_PVP_FIGHT_Beyond, K::StatInheritance, "AWARD_33_TITLE",
                           "AWARD_33_DESCRIPTION", S::REAL_PVP_FIGHT_Beyond, {100, 200, 300, 400}));
        t.push_back(Record(A::REAL_PVP_FIGHT_Beyond_Self, K::StatInheritance, "AWARD_34_TITLE",
                           "AWARD_34_DESCRIPTION", S::REAL_PVP_FIGHT_Beyond_Self, {5, 15, 30, 50}));
        t.push_back(Record(A::REAL_PVP_FIGHT_NumberOne, K::StatInheritance, "AWARD_35_TITLE",
                           "AWARD_35_DESCRIPTION", S::REAL_PVP_FIGHT_NumberOne, {8, 15, 30, 50}));
        t.push_back(Record(A::REAL_PVP_FIGHT_WIN_MAX, K::StatInheritance, "AWARD_36_TITLE",
                           "AWARD_36_DESCRIPTION", S::REAL_PVP_FIGHT_WIN_MAX, {10, 30, 80, 150}));
        t.push_back(Record(A::REAL_PVP_FIGHT_Friend, K::StatInheritance, "AWARD_37_TITLE",
                           "AWARD_37_DESCRIPTION", S::REAL_PVP_FIGHT_Friend, {20, 50, 100, 150}));
        return t;
    }();
    return table;
}

// The array length is fixed by kAwardCount. Too many entries do not compile, but a forgotten one
// does: the last slot is then filled with the id of value 0, and the first record of the table
// would be listed twice.
const std::array<AwardId, AwardsData::kAwardCount> AwardsData::trophyMissionsOrder = {
    A::SCORE_POINTS_SINGLE_LANE,
    A::COMPLETE_HUNT_SINGLE_RUN_X_TIMES,
    A::OPEN_X_SUPER_MYSTERY_BOXES,
    A::COMPLETE_X_WORDY_WEEKEND_CHALLENGES_IN_ONE_WEEKEND,
    A::WIN_X_JACKPOTS,
    A::COMPLETE_X_WORDY_WEEKEND_CHALLENGES,
    A::SCORE_POINTS_SINGLE_RUN_NO_JUMP_OR_ROLL,
    A::BEAT_X_TOPRUN_FRIENDS,
    A::OPEN_X_MYSTERY_BOXES,
    A::PICK_X_KEYS_INGAME,
    A::POKE_FRIENDS_X_TIMES,
    A::COLLECT_COINS_SINGLE_RUN,
    A::HAVE_SUPERSNICKERS_ACTIVE_X_MIN_IN_A_ROW,
    A::TOPRUN_RANK_1,
    A::COMPLETE_MISSIONS_SINGLE_RUN,
    A::SCORE_POINTS_SINGLE_RUN_NO_COINS,
    A::OWN_CHARACTER_OUTFITS,
    A::PICKUP_POWERUPS,
    A::TOPRUN_RANK5_OR_BETTER,
    A::OWN_X_BOARDS,
    A::COMPLETE_DAILY_CHALLANGES_INROW,
    A::OWN_X_CHARACTERS,
    A::COMPLETE_X_MISSIONS,
    A::COLLECT_X_COINS_FROM_FRIENDS,
    A::COLLECT_OLD_TROPHY_ITEMS_MB,
    A::COLLECT_OLD_TROPHY_ITEMS_SMB,
    A::REAL_PVP_FIGHT_King,
    A::REAL_PVP_FIGHT_Win,
    A::Treasure_Get,
    A::Treasure_Upgrade,
    A::Give_Friend_Skateboard_Count,
    A::REAL_PVP_FIGHT_Beyond,
    A::REAL_PVP_FIGHT_Beyond_Self,
    A::REAL_PVP_FIGHT_NumberOne,
    A::REAL_PVP_FIGHT_WIN_MAX,
    A::REAL_PVP_FIGHT_Friend,
};

const std::vector<AwardId>& AwardsData::TrophyMissionsOrder() {
    // Copied from the array once, at the first call, so later calls return the same vector and
    // callers may keep the reference.
    static const std::vector<AwardId> order(std::begin(trophyMissionsOrder), std::end(trophyMissionsOrder));
    return order;
}

const AwardStaticData& AwardsData::GetAwardStaticDataItem(int index) {
    const auto& table = _trophyMissionsData();
    // An index outside the table, such as -1 or 36, still yields a usable reference, but to the
    // first award's record. A caller that must tell the difference has to check the index itself.
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) {
        eng::Log::warning("No award record at index " + std::to_string(index));
        return table.front();
    }
    return table[static_cast<std::size_t>(index)];
}

// The one-weekend count goes back to the start of the tier it is in.
void AwardsData::ResetWordyWeekendChallengeOneWeekend() {
    const auto& tiers = Get(AwardId::COMPLETE_X_WORDY_WEEKEND_CHALLENGES_IN_ONE_WEEKEND).missionTiers;
    const auto first = [&](AwardTierType t) {
        const auto it = tiers.find(t);
        // A missing tier or one without goals counts as 0, which merges its range with the next
        // tier's. Only the first goal of a tier is read.
        return it == tiers.end() || it->second.listGoals.empty() ? 0 : it->second.listGoals.front()->goal;
    };
    const int b = first(AwardTierType::Bronze), s = first(AwardTierType::Silver),
              g = first(AwardTierType::Gold);
    PlayerInfo& p = PlayerInfo::Instance();
    // A player without statistics gets an empty set first, since the reads and writes below
    // dereference the pointer.
    if (!p._stats) p._stats = std::make_unique<Statistics>();
    const int v = p._stats->Get(Stat::WordyWeekendChallengesCompletedOneWeekend);
    // The statistic runs on across tiers, so the tier starts are running sums of the goals: with
    // 5, 8 and 12 they are 0, 5, 13 and 25. From 25 upwards the value is left as it is.
    if (v >= b + s + g) return;
    // The highest sum is tested first. With the table's goals, 17 goes back to 13, 9 goes back to
    // 5, and 4 goes back to 0.
    const int to = v >= b + s ? b + s : (v >= b ? b : 0);
    p._stats->Set(Stat::WordyWeekendChallengesCompletedOneWeekend, to);
}

// The pointers refer to records inside the static table, so the caller must not delete them. The
// vector itself is built anew on each call.
std::vector<const AwardStaticData*> AwardsData::GetAwardStaticDataList() {
    std::vector<const AwardStaticData*> list;
    list.reserve(std::size(trophyMissionsOrder));
    for (A id : trophyMissionsOrder) list.push_back(&Get(id));
    return list;
}

// There is no range check here, unlike in GetAwardStaticDataItem: the id must be one of the
// table's 36 values, and anything else, for instance a number cast to AwardId, reads outside the
// vector.
const AwardStaticData& AwardsData::Get(AwardId id) {
    return _trophyMissionsData()[static_cast<std::size_t>(id)];
}

}  // namespace com::tovrik::awards
