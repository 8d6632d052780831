/*
 * Keeps the duel's state for the local player and turns server replies into it: season, ladder
 * standing, ranking pages, current match, history and awards. Network replies enter through the
 * On...Callback methods, which check the result codes, read the JSON into the manager's fields and
 * then raise an event or call back, so listeners find the new data already in place. Reading is
 * done field by field without rollback, so a reply that fails midway can leave earlier fields
 * changed. Level, award and texture lookups share one fixed ladder, whose order and row positions
 * the code depends on. The role text carries a player's cups, ranks, effects and treasures in one
 * string, and its writer and parser have to agree on the order.
 */
#include "pvp/duel/PVPManager.h"

#include <charconv>
#include <memory>
#include <stdexcept>
#include <utility>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/ProfileClock.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/account/profile/BindWeChatNetworkManager.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/platform/Corvala.h"
#include "run/control/GameStats.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

using Json = PVPManager::Json;
using RewardType = PVPRewardData::RewardType;

// Owns the single instance. Being a function static, the pointer exists before its first use,
// whatever the start-up order of other globals.
std::unique_ptr<PVPManager>& slot() {
    static std::unique_ptr<PVPManager> m;
    return m;
}

// An integer read from the whole text; 0 when the text is not one.
int toInt(std::string_view s) {
    // Starts at 0 for text that does not parse. from_chars takes a minus sign but no plus sign and
    // no leading space, so "-5" gives -5 while "+5" and " 5" give 0, as does a number too large
    // for an int.
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc{} && end == s.data() + s.size() ? v : 0;
}

// Keeps empty parts and returns at least one: "a||b" split at '|' gives "a", "" and "b", and an
// empty text gives one empty part. The parts are views into the caller's text, which has to
// outlive them.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = s.find(sep);
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos) return parts;
        s.remove_prefix(at + 1);
    }
}

bool has(const Json& o, std::string_view key) {
    return MyJsonData::Find(o, key) != nullptr;
}
int getInt(const Json& o, std::string_view key) {
    return MyJsonData::GetInt(o, key);
}
std::string getText(const Json& o, std::string_view key) {
    return MyJsonData::GetString(o, key);
}

// The reply carries the enum as a number in text; anything that is no number becomes the
// enumerator with value 0. The result is not checked against the known characters.
Characters::CharacterType readCharacter(const Json& o, std::string_view key) {
    return static_cast<Characters::CharacterType>(toInt(getText(o, key)));
}
Rovurirediz::BoardType readBoard(const Json& o, std::string_view key) {
    return static_cast<Rovurirediz::BoardType>(toInt(getText(o, key)));
}

// Returns nothing, which lets the void reply handlers log and leave in one return statement.
void logException(const char* handler, const std::string& what) {
    eng::Log::error(std::string(handler) + " Exception=======================" + what);
}

// One side of a match or heartbeat reply, read over the side's earlier value in the reply's order: the
// keys read only when present keep what an earlier reply gave. False when the role text's lists do not
// read; the fields read before that keep their new values.
bool readMatchSide(const Json& data, const std::string& p, MatchPlayerData::MatchPlayer& side,
                   std::string& error) {
    side.Id = getText(data, p + "Id");
    side.Score = getInt(data, p + "Score");
    // ParseRole copies what it keeps into strings, so the temporary text may end with this line.
    const PVPManager::RoleParts role = PVPManager::ParseRole(getText(data, p + "Role"));
    side.Role = role.role;
    side.ThemeIndex = role.theme;
    side.AmountOfCups = role.curCup;
    side.Rank = role.curRank;
    side.PreTrophy = role.preCup;
    side.PreRank = role.preRank;
    const auto effects = PVPManager::ParseEffectList(role.effectList);
    if (effects) side.EffectList = *effects;
    // The treasures are parsed only after the effects have read; otherwise the empty optional
    // makes the check below fail.
    const auto treasures = effects ? PVPManager::ParseTreasureWear(role.treasureList) : std::nullopt;
    if (!effects || !treasures) {
        error = "the role text of " + p + " carries a list item that is no number";
        return false;
    }
    side.Multiply = role.multiply;
    side.TreasureList = *treasures;
    if (has(data, p + "Nick")) side.Nick = getText(data, p + "Nick");
    side.Grade = getInt(data, p + "Grade");
    if (has(data, p + "Win")) side.IsFirstWin = getInt(data, p + "Win") == 1;
    if (has(data, p + "End")) side.IsEnd = getInt(data, p + "End") == 1;
    // Overrides the cup count taken from the role text when the reply also gives it as a key of
    // its own.
    if (has(data, p + "Trophy")) side.AmountOfCups = getInt(data, p + "Trophy");
    if (has(data, p + "Head")) side.HeadURL = getText(data, p + "Head");
    if (has(data, p + "Skids")) side.Hoverboard = getText(data, p + "Skids");
    side.SuperVIP = getInt(data, p + "SuperVIP");
    return true;
}

// One side of a history entry: a fresh player with the few keys the history carries.
bool readHistorySide(const Json& e, const std::string& p, MatchPlayerData::MatchPlayer& side) {
    side.Id = getText(e, p + "Id");
    const PVPManager::RoleParts role = PVPManager::ParseRole(getText(e, p + "Role"));
    const auto effects = PVPManager::ParseEffectList(role.effectList);
    const auto treasures = PVPManager::ParseTreasureWear(role.treasureList);
    // Both lists have to read before the remaining fields are filled; on failure the caller throws
    // the half-filled side away.
    if (!effects || !treasures) return false;
    side.Role = role.role;
    side.AmountOfCups = role.curCup;
    side.Rank = role.curRank;
    side.EffectList = *effects;
    side.Multiply = role.multiply;
    side.TreasureList = *treasures;
    side.Nick = getText(e, p + "Nick");
    side.Score = getInt(e, p + "Score");
    side.IsEnd = getInt(e, p + "End") == 1;
    if (has(e, p + "Head")) side.HeadURL = getText(e, p + "Head");
    return true;
}

// Builds the ladder from lowest to highest level. Columns are rank, level within the rank, cups
// the level spans, keys awarded, the two name ids and the analytics key. The row order matters:
// GetPvpLevelFromCup counts rows from the end, and its search needs rising sums.
std::vector<PvpLevelConfig> BuildLadder() {
    using D = EventLogTypeDetail;
    struct Row {
        int rank, level, cup, key;
        const char *nameId, *rankNameId;
        D dlog;
    };
    // Wide enough to leave the top rows practically open-ended, yet the three rows that use it
    // bring the running sum to 300000070, which still fits an int.
    constexpr int kKing = 99999999;
    const Row rows[] = {
        {1, 1, 3, 3, "PVP_RANK_ROOKIE_3", "PVP_RANK_ROOKIE", D::Pvp_fresh},
        {1, 2, 3, 3, "PVP_RANK_ROOKIE_2", "PVP_RANK_ROOKIE", D::Pvp_fresh},
        {1, 3, 3, 3, "PVP_RANK_ROOKIE_1", "PVP_RANK_ROOKIE", D::Pvp_fresh},
        {2, 1, 3, 5, "PVP_RANK_ELITE_3", "PVP_RANK_ELITE", D::Pvp_elite},
        {2, 2, 3, 5, "PVP_RANK_ELITE_2", "PVP_RANK_ELITE", D::Pvp_elite},
        {2, 3, 3, 5, "PVP_RANK_ELITE_1", "PVP_RANK_ELITE", D::Pvp_elite},
        {3, 1, 4, 10, "PVP_RANK_EXPERT_3", "PVP_RANK_EXPERT", D::Pvp_master1},
        {3, 2, 4, 10, "PVP_RANK_EXPERT_2", "PVP_RANK_EXPERT", D::Pvp_master1},
        {3, 3, 4, 10, "PVP_RANK_EXPERT_1", "PVP_RANK_EXPERT", D::Pvp_master1},
        {4, 1, 4, 15, "PVP_RANK_MASTER_3", "PVP_RANK_MASTER", D::Pvp_master2},
        {4, 2, 4, 15, "PVP_RANK_MASTER_2", "PVP_RANK_MASTER", D::Pvp_master2},
        {4, 3, 4, 15, "PVP_RANK_MASTER_1", "PVP_RANK_MASTER", D::Pvp_master2},
        {5, 1, 5, 20, "PVP_RANK_GRANDMASTER_3", "PVP_RANK_GRANDMASTER", D::Pvp_master3},
        {5, 2, 5, 20, "PVP_RANK_GRANDMASTER_2", "PVP_RANK_GRANDMASTER", D::Pvp_master3},
        {5, 3, 5, 20, "PVP_RANK_GRANDMASTER_1", "PVP_RANK_GRANDMASTER", D::Pvp_master3},
        {6, 1, kKing, 25, "PVP_RANK_KING", "PVP_RANK_KING", D::Pvp_king},
        {7, 1, kKing, 30, "PVP_RANK_SWIFT_KING", "PVP_RANK_SWIFT_KING", D::Pvp_king},
        {1, 1, kKing, 0, "PVP_RANK_UNKNOWN", "", D::Pvp_fresh},
    };
    std::vector<PvpLevelConfig> list;
    int sum = 0;
    for (const Row& r : rows) {
        PvpLevelConfig c;
        c.Rank = r.rank;
        c.Level = r.level;
        c.Cup = r.cup;
        c.KeyAward = r.key;
        c.nameId = r.nameId;
        c.rankNameId = r.rankNameId;
        c.dlogKey = r.dlog;
        // Each level after the first starts one cup above the one before; a rank 1 level 1 row adds
        // no such step (so the catch-all last row ends one below the others' pattern).
        sum += c.Cup + (c.Rank == 1 && c.Level == 1 ? 0 : 1);
        // CupSum is the highest cup count that still belongs to the level. It runs 3, 7, 11 for
        // rank 1, then 15, 19, 23 for rank 2, and reaches 71 at the end of rank 5. So 4 to 7 cups
        // are rank 1 level 2.
        c.CupSum = sum;
        list.push_back(std::move(c));
    }
    return list;
}

}  // namespace

// Looks the text up on each call instead of storing it with the ladder, which is built once and
// kept.
std::string PvpLevelConfig::Name() const {
    return nameId.empty() ? std::string() : Strings::Get(std::string_view(nameId));
}

// The catch-all last row has no rank name id and so gives an empty text.
std::string PvpLevelConfig::RankName() const {
    return rankNameId.empty() ? std::string() : Strings::Get(std::string_view(rankNameId));
}

// Created on first use.
PVPManager& PVPManager::Instance() {
    if (!slot()) slot().reset(new PVPManager());
    return *slot();
}

// Destroys the old instance, so a reference taken from Instance() before this call must not be
// used afterwards.
void PVPManager::ResetForTests() {
    slot().reset(new PVPManager());
}

PVPManager::PVPManager() {
    // Has to stay sorted from the highest threshold down, because CalculatePVPRewardType takes the
    // first row the cups reach.
    rewards_ = {{1000, RewardType::Legend},
                {600, RewardType::Epic},
                {300, RewardType::Rare},
                {100, RewardType::Common}};
    using C = Characters::CharacterType;
    using B = Rovurirediz::BoardType;
    using R = PointsMallData::RedeemType;
    // The two helpers fix the price by kind: 1000 points for a character, 800 for a board.
    auto character = [](C c) {
        PointsMallData d;
        d.Type = R::Character;
        d.CharacterType = c;
        d.RequirePoints = 1000;
        return d;
    };
    auto board = [](B b) {
        PointsMallData d;
        d.Type = R::Hoverboard;
        d.BoardType = b;
        d.RequirePoints = 800;
        return d;
    };
    mall_ = {character(C::zombiejory), character(C::elfnimble), board(B::halloweenBoard02),
             board(B::londonBoard01), board(B::cherry)};
}

int PVPManager::PvpPlayGamesLimit() {
    return OnlineSettings::instance().PvpPlayGamesLimit();
}

// ---- season ----------------------------------------------------------------------------------------

void PVPManager::LoadData(const Json& data, const PvpSeasonActivity& a) {
    // Times of day are cut off so that the differences below count calendar days.
    const Tovrik::DateTime start = a.startTime.Date(), end = a.endTime.Date(), today = a.serverNow.Date();
    // Tested first, so a season whose prize is shown gets state 3 even if it is also marked
    // active.
    if (a.prizeShown) {
        ActivityState = 3;
    } else if (a.active) {
        ActivityState = 2;
        // Counts today as well: with an end on the 10th and today the 8th, 3 days remain, and on
        // the last day itself 1.
        RemainingDays = static_cast<int>((end - today).Days()) + 1;
    } else {
        DaysBeforeStart = static_cast<int>((start - today).Days());
        // With a start of today or earlier, ActivityState keeps the value it had.
        if (DaysBeforeStart >= 1) ActivityState = 1;
    }
    if (has(data, "number")) SeasonId = getInt(data, "number");
    Title = a.title;
    RuleText = a.content;
    ActId = std::to_string(a.gameId);
    ActivityTime = Strings::Get(std::string_view("ACTIVITY_SYSTEM_TIME"),
                                {std::to_string(a.startTime.Month()), std::to_string(a.startTime.Day()),
                                 std::to_string(a.endTime.Month()), std::to_string(a.endTime.Day())});
}

// The online switch closes the duel for everybody. With it on, either enough completed missions or
// enough games played opens the duel; both are not needed.
bool PVPManager::IsPvpOpen() const {
    if (!OnlineSettings::instance().IsPvpOn()) return false;
    PlayerInfo& p = PlayerInfo::Instance();
    if (p.Missions().missionCompletedSum() >= PvpMissionSumLimit) return true;
    return p.playGames() >= PvpPlayGamesLimit();
}

// The stored id is the season last dealt with. With 4 stored and SeasonId 5, a reward is open if
// the reward type is not None. A stored 0 means no season has been noted yet, so there is nothing
// to collect.
bool PVPManager::CanCollectReward() const {
    const int stored = eng::Prefs::getInt(SeasonIdKey, 0);
    return stored != 0 && stored < SeasonId && MyPlayerData.RewardType != RewardType::None;
}

// Passing false marks the current season as dealt with, and the getter then stays false until
// SeasonId grows past the stored one. Passing true changes nothing.
void PVPManager::CanCollectReward(bool value) {
    if (value) return;
    eng::Prefs::setInt(SeasonIdKey, SeasonId);
    eng::Prefs::save();
}

// Counts the top-rank statistic at most once per season: the season id is looked up in the saved
// mission data and added before the statistic goes up, so further calls in that season return
// early.
void PVPManager::ChecPVPKing_Mission(int rank) {
    if (rank < PvpLevelConfig::Rank_WangZhe) return;
    PlayerInfo& p = PlayerInfo::Instance();
    const std::string key = std::to_string(SeasonId);
    if (!p.Pvp().CanAddMissionSaveData_ScorePVP(key)) return;
    p.Pvp().AddMissionSaveData_ScorePVP(key);
    p.Rewards().IncrementStat(Stat::PVP_King);
    p.SaveIfDirty();
}

void PVPManager::DlogRankInfo() {
    PlayerInfo& p = PlayerInfo::Instance();
    const Tovrik::DateTime now = ProfileClock::NowLocal();
    const Tovrik::DateTime last = p.Pvp().PvpDlogEventDate();
    // Once per day of the year: the same day of another year counts as the day already reported.
    if (now.DayOfYear() == last.DayOfYear()) return;
    // The date is stored before the event is logged, so later calls on the same day stop at the
    // check above.
    p.Pvp().PvpDlogEventDate(now);
    const PvpLevelConfig& level = GetPvpLevelFromCup(MyPlayerData.AmountOfCups, MyPlayerData.Rank);
    EventLog::LogStr(EventLogType::PVP, std::string(ToString(level.dlogKey)), std::to_string(level.Rank), "");
}

// ---- the ladder ------------------------------------------------------------------------------------

const std::vector<PvpLevelConfig>& PVPManager::RankConfigList() {
    // Built once and never changed, so references to its rows stay valid for the rest of the run.
    // Callers keep such references, and GetCupForThisLevel does arithmetic on them.
    static const std::vector<PvpLevelConfig> list = BuildLadder();
    return list;
}

// Finds the level for a cup count, cupRank being the player's place in the ranking. Cup counts of
// 3 or less, negative ones included, land in the first row, and counts above the last sum fall to
// the catch-all row.
const PvpLevelConfig& PVPManager::GetPvpLevelFromCup(int cup, int cupRank) {
    const auto& list = RankConfigList();
    // Counted from the end, size - 4 is the last rank 5 row (sum 71) and size - 2 is the rank 7
    // row. So 72 cups with place 100 give rank 7, while 72 cups with place 101 or with no place
    // (0) give rank 6 through the search below. Adding or removing rows at the end shifts these
    // positions.
    if (cupRank >= 1 && cupRank <= 100 && cup > list[list.size() - 4].CupSum) return list[list.size() - 2];
    for (const PvpLevelConfig& c : list)
        if (c.CupSum >= cup) return c;
    return list.back();
}

// Gives the cups gained inside the current level. With 6 cups the level is the second row, which
// starts at 3 + 1 = 4, so the result is 2.
int PVPManager::GetCupForThisLevel(int cup, int cupRank) {
    const auto& list = RankConfigList();
    const PvpLevelConfig& level = GetPvpLevelFromCup(cup, cupRank);
    // Works because GetPvpLevelFromCup returns a reference into this same list; a returned copy
    // would make the subtraction meaningless.
    const std::size_t i = static_cast<std::size_t>(&level - list.data());
    // The first level has no row before it and starts at 0, so the cups are already the answer.
    if (i == 0) return cup;
    // Computed in a wider type so that an extreme cup count cannot overflow. It can be negative: a
    // player put in rank 7 by place with 80 cups lies far below the sum of the rank 6 row, and the
    // result is then 0.
    const long long inside = static_cast<long long>(cup) - (static_cast<long long>(list[i - 1].CupSum) + 1);
    return inside > 0 ? static_cast<int>(inside) : 0;
}

const std::array<const char*, 7>& PVPManager::AwardNames() {
    static const std::array<const char*, 7> n = {"Awards_001", "Awards_002", "Awards_003", "Awards_004",
                                                 "Awards_005", "Awards_006", "Awards_007"};
    return n;
}
const std::array<const char*, 7>& PVPManager::FrameNames() {
    static const std::array<const char*, 7> n = {"Frame_001", "Frame_002", "Frame_003", "Frame_004",
                                                 "Frame_005", "Frame_006", "Frame_007"};
    return n;
}
// Ordered like the ladder, three names for each of the ranks 1 to 5 and then one each for ranks 6
// and 7; GetBannerTexture computes its index from this order.
const std::array<const char*, 17>& PVPManager::BannerNames() {
    static const std::array<const char*, 17> n = {"A_003", "A_002", "A_001", "B_003", "B_002", "B_001",
                                                  "C_003", "C_002", "C_001", "D_003", "D_002", "D_001",
                                                  "E_003", "E_002", "E_001", "F",     "G"};
    return n;
}

// Takes an index from 0, not a ladder rank from 1; outside the table the name is empty.
std::string PVPManager::GetFrameTexture(int rank) {
    return rank >= 0 && rank < static_cast<int>(FrameNames().size()) ? FrameNames()[rank] : "";
}
std::string PVPManager::GetAwardTexture(int rank) {
    return rank >= 0 && rank < static_cast<int>(AwardNames().size()) ? AwardNames()[rank] : "";
}

std::string PVPManager::GetBannerTexture(const PvpLevelConfig* level) {
    const auto& names = BannerNames();
    if (!level || names.size() <= 1) return {};
    if (level->Rank < 6) {
        // Rank 1 level 1 gives 3 + 1 - 4 = 0, the first name, and rank 5 level 3 gives 15 + 3 - 4
        // = 14, the last before the two single banners.
        const int i = level->Rank * 3 + level->Level - 4;
        return i >= 0 && i < static_cast<int>(names.size()) ? names[i] : "";
    }
    if (level->Rank == 6) return names[names.size() - 2];
    if (level->Rank == 7) return names.back();
    return {};
}

// Only the places 1 to 4 have a frame of their own; others get an empty name.
std::string PVPManager::GetPVPFrameSpriteName(int trophyRank) {
    switch (trophyRank) {
        case 1:
            return "Award_Frame_Diamond";
        case 2:
            return "Award_Frame_Golden";
        case 3:
            return "Award_Frame_Silver";
        case 4:
            return "Award_Frame_Bronze";
        default:
            return {};
    }
}

// The first threshold not above the cups wins: 650 cups skip 1000 and stop at 600, which is Epic.
// Below 100 the result is None.
PVPRewardData::RewardType PVPManager::CalculatePVPRewardType(int cups) {
    for (const PVPRewardData& r : Instance().rewards_)
        if (r.AmountOfCups <= cups) return r.rewardType;
    return RewardType::None;
}

// Words the result from the first player's side. A win is graded by its lead relative to the
// loser's score: against 100, a score of 104 is a narrow win (0.04), 110 a plain win (0.10) and
// 120 a crushing one (0.20).
std::string PVPManager::GetResultStr(int myScore, int otherScore) {
    if (myScore > otherScore) {
        const auto word = [](std::string_view id) { return Strings::Get(id); };
        // Answered before the division below, which would otherwise divide by zero.
        if (otherScore == 0) return word("PVP_RESULT_CRUSHING_WIN");
        const float x = static_cast<float>(myScore - otherScore) / static_cast<float>(otherScore);
        if (x <= 0.05f) return word("PVP_RESULT_NARROW_WIN");
        if (x <= 0.15f) return word("PVP_RESULT_WIN");
        return word("PVP_RESULT_CRUSHING_WIN");
    }
    return Strings::Get(std::string_view(myScore == otherScore ? "PVP_RESULT_DRAW" : "PVP_RESULT_LOSS"));
}

// ---- role text -------------------------------------------------------------------------------------

PVPManager::RoleParts PVPManager::ParseRole(std::string_view text) {
    RoleParts r;
    // Without an underscore the whole text is the role, which also covers an empty text.
    if (text.find('_') == std::string_view::npos) {
        r.role = std::string(text);
        return r;
    }
    const std::vector<std::string_view> parts = split(text, '_');
    r.role = std::string(parts[0]);
    r.theme = toInt(parts[1]);
    // The numbers are read only from exactly three parts, so a role name with an underscore of its
    // own ends here with just its first piece and whatever number follows it.
    if (parts.size() != 3 || parts[2].find('|') == std::string_view::npos) return r;
    const std::vector<std::string_view> items = split(parts[2], '|');
    // The order of these pointers is the order of the first four items in the text and has to
    // match LocalRoleText.
    int* numbers[] = {&r.curCup, &r.curRank, &r.preCup, &r.preRank};
    for (std::size_t i = 0; i < 4; ++i) {
        // A text that ends early is logged and returned with the numbers read so far; it is not
        // treated as a failure by the callers.
        if (i >= items.size()) {
            CDebugLog::instance().CDLogException(
                std::out_of_range("the role text ends after " + std::to_string(items.size()) + " items"));
            return r;
        }
        *numbers[i] = toInt(items[i]);
    }
    if (items.size() >= 5) r.effectList = std::string(items[4]);
    // An empty multiplier item keeps the default, where toInt would have turned it into 0.
    if (items.size() >= 6 && !items[5].empty()) r.multiply = toInt(items[5]);
    if (items.size() > 6 && !items[6].empty()) r.treasureList = std::string(items[6]);
    return r;
}

// Stricter than toInt: one item that is no number fails the whole list. Empty items are skipped,
// so "1,,3" gives 1 and 3, an empty text gives an empty list, and "1,x" gives no value.
std::optional<std::vector<int>> PVPManager::ParseEffectList(std::string_view text) {
    std::vector<int> out;
    for (std::string_view item : split(text, ',')) {
        if (item.empty()) continue;
        int v = 0;
        const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), v);
        if (ec != std::errc{} || end != item.data() + item.size()) return std::nullopt;
        out.push_back(v);
    }
    return out;
}

std::optional<std::vector<int>> PVPManager::ParseTreasureWear(std::string_view text) {
    if (text.empty()) return std::vector<int>{};
    return ParseEffectList(text);
}

std::string PVPManager::GetHasTurnedOnEffectString() {
    std::string out;
    // The switches are stored beyond the table; only the table's effects are sent.
    for (std::size_t i = 0; i < EffectSkillManager::EffecsSkillData.size(); ++i) {
        if (!EffectSkillManager::HasTurnedOnEffectSkill1(static_cast<int>(i))) continue;
        if (!out.empty()) out += ',';
        out += std::to_string(i);
    }
    return out;
}

// Writes the collected value for each worn index. An index outside the collected list is written
// as 0 instead of being skipped, so the later items keep their positions.
std::string PVPManager::GetTreasureWear() {
    PlayerInfoTreasures& t = PlayerInfo::Instance().Treasures();
    const std::vector<int>& collected = t.treasureCollected();
    std::string out;
    bool first = true;
    for (const int index : t.treasureWear()) {
        const int id = index >= 0 && index < static_cast<int>(collected.size()) ? collected[index] : 0;
        if (!first) out += ',';
        first = false;
        out += std::to_string(id);
    }
    return out;
}

// Writes the local player in the form ParseRole reads. Changing an item's place here means
// changing it there too, and other players' devices parse this text as well.
std::string PVPManager::LocalRoleText() const {
    PlayerInfo& p = PlayerInfo::Instance();
    std::string role(NameOf(p.Collection().currentCharacter()));
    role += '_' + std::to_string(p.Collection().currentThemeIndex()) + '_';
    role += std::to_string(MyPlayerData.AmountOfCups) + RoleSep + std::to_string(MyPlayerData.Rank) +
            RoleSep + std::to_string(MyPlayerData.PreTrophy) + RoleSep +
            std::to_string(MyPlayerData.PreRank) + RoleSep;
    role += GetHasTurnedOnEffectString() + RoleSep + std::to_string(p.Powerups().scoreMultiplier()) + RoleSep;
    role += GetTreasureWear();
    return role;
}

// ---- match and heartbeat ---------------------------------------------------------------------------

bool PVPManager::LoadMatchPlayerData(const Json& reply, std::string* error) {
    // Written field by field in the reply's order: a reply that fails keeps what was read before.
    std::string what;
    const auto fail = [&](std::string text) {
        if (error) *error = std::move(text);
        return false;
    };
    if (has(reply, "systime"))
        MatchPlayer.SystemTime = static_cast<int64_t>(MyJsonData::GetDouble(reply, "systime"));
    const Json* data = MyJsonData::GetDictionary(reply, "data");
    if (!data) return fail("the reply has no data object");
    MatchPlayer.PvpId = getText(*data, "pvpId");
    MatchPlayer.ActId = getText(*data, "actId");
    MatchPlayer.CreatTime = static_cast<int64_t>(MyJsonData::GetDouble(*data, "ctime"));
    // The "to" side is not read when "from" has failed.
    if (!readMatchSide(*data, "from", fromBuffer_, what) || !readMatchSide(*data, "to", toBuffer_, what))
        return fail(what);
    const int superVip = PlayerInfo::Instance().DailyRecords().SuperVIP();
    // The reply names the sides by who started the match, not by who is local, so the user id
    // decides. If the "from" id is not the local one, the "to" side is taken as the local player
    // without a further check.
    if (fromBuffer_.Id == Corvala::_userid()) {
        // The local profile's own value replaces the one the reply gave for this side.
        fromBuffer_.SuperVIP = superVip;
        // Copied, not moved: the next reply is read over the buffers, and keys it leaves out have
        // to find their earlier values there.
        MatchPlayer.Me = fromBuffer_;
        MatchPlayer.Other = toBuffer_;
    } else {
        toBuffer_.SuperVIP = superVip;
        MatchPlayer.Me = toBuffer_;
        MatchPlayer.Other = fromBuffer_;
    }
    return true;
}

// A reply that does not read is logged and raises no event: the waiting screen keeps waiting.
void PVPManager::OnMatchPlayerCallback(const NetworkResult& nr) {
    int value = -1;
    if (nr.resultCode == 0 && nr.contentCode == 0) {
        std::string error = "the reply is no object";
        if (!nr.jsonData || !LoadMatchPlayerData(*nr.jsonData, &error))
            return logException("OnMatchPlayerCallback", error);
        // Clears what an earlier run left, before the event tells listeners that a match has been
        // found. There may be no GameStats at this point.
        if (GameStats* s = GameStats::Instance()) {
            s->set_score(0);
            s->set_coins(0);
        }
        value = 0;
    } else if (nr.resultCode == 0 && nr.contentCode == 300) {
        value = 300;
    }
    eventMatchPlayerCallback.invoke(value);
}

void PVPManager::OnHeartbeatCallback(const NetworkResult& nr) {
    int value = -1;
    if (nr.resultCode == 0) {
        // Passes the server's code on unchanged; match data is read only for code 0, and other
        // codes reach the listeners without it.
        value = nr.contentCode;
        std::string error = "the reply is no object";
        if (nr.contentCode == 0 && (!nr.jsonData || !LoadMatchPlayerData(*nr.jsonData, &error)))
            return logException("OnHeartbeatCallback", error);
    }
    eventHeartbeatCallback.invoke(value);
}

// ---- ranking and history ---------------------------------------------------------------------------

// Written in the reply's order: a reply that fails part-way keeps what was read before the fault.
bool PVPManager::ReadRankList(const Json& data, bool clearData, std::string& error) {
    if (has(data, "curMonth")) {
        SeasonId = getInt(data, "curMonth");
        // The first season ever seen is noted as already dealt with. Otherwise the stored id would
        // stay 0 and CanCollectReward could never become true in a later season.
        if (eng::Prefs::getInt(SeasonIdKey, 0) == 0 && SeasonId != 0) {
            eng::Prefs::setInt(SeasonIdKey, SeasonId);
            eng::Prefs::save();
        }
    }
    if (has(data, "lastDay")) RemainingDays = getInt(data, "lastDay");
    const Json* user = MyJsonData::GetDictionary(data, "user");
    if (!user) {
        error = "the reply has no user object";
        return false;
    }
    PVPPlayerData& me = MyPlayerData;
    const int win = getInt(*user, "win");
    // One number carries both flags: 1 means the first win can be collected, 2 that it has been,
    // and any other value clears both.
    CanCollectFirstWinToday = win == 1;
    HasCompletedFirstWinToday = win == 2;
    me.UserID = getText(*user, "userId");
    if (has(*user, "curRank")) me.Rank = getInt(*user, "curRank");
    me.AmountOfCups = getInt(*user, "trophy");
    me.TopRank = getInt(*user, "topRank");
    me.characterType = readCharacter(*user, "Character");
    me.hoverboardType = readBoard(*user, "Hoverboard");
    me.SuperVIP = getInt(*user, "SuperVIP");
    PlayerInfo& p = PlayerInfo::Instance();
    const std::string weChat = BindWeChatManager::Instance().ProfileUrl();
    // A linked WeChat picture address takes the place of the character name in Role.
    me.Role = !weChat.empty() ? weChat : std::string(NameOf(p.Collection().currentCharacter()));
    me.Nick = p.playerNickName();
    if (has(data, "preTrophy")) {
        me.RewardType = CalculatePVPRewardType(getInt(data, "preTrophy"));
        me.PreTrophy = getInt(data, "preTrophy");
    }
    // Has to follow the reward calculation above, as it cancels its result.
    if (!Globals::hasSIM) me.RewardType = RewardType::None;
    if (has(*user, "keys")) me.AmountOfRewardKeys = getInt(*user, "keys");
    if (has(*user, "score")) Points = getInt(*user, "score");
    // Read after the user object's own curRank, so this one wins when the reply has both.
    if (has(data, "curRank")) me.Rank = getInt(data, "curRank");
    if (has(data, "preRank")) me.PreRank = getInt(data, "preRank");
    if (has(data, "award")) me.hasReceiveAward = getInt(data, "award");
    if (has(data, "isShield")) IsShield = getInt(data, "isShield") > 0;
    // Placed after the last change to the cups and the rank, so the profile receives the final
    // values.
    p.Pvp().MaxPvpGrade(me.AmountOfCups);
    p.Pvp().MaxPvpRank(me.Rank);

    // A page without a list leaves the ranking as it is; a first page with one replaces it.
    const Json* entries = MyJsonData::Find(data, "list");
    if (!entries) return true;
    if (!entries->is_array()) {
        error = "the list is no list";
        return false;
    }
    // Cleared only once the reply is known to hold a list, so a malformed one does not cost the
    // player the ranking already loaded.
    if (clearData) ListPlayerData.clear();
    for (const Json& e : *entries) {
        if (!e.is_object()) {
            error = "an entry of the list is no object";
            return false;
        }
        PVPPlayerData d;
        d.UserID = getText(e, "userid");
        d.Rank = getInt(e, "rank");
        d.TopRank = getInt(e, "topRank");
        d.AmountOfCups = getInt(e, "trophy");
        d.Role = getText(e, "role");
        d.characterType = readCharacter(e, "Character");
        d.hoverboardType = readBoard(e, "Hoverboard");
        d.SuperVIP = getInt(e, "SuperVIP");
        d.Nick = getText(e, "nick");
        if (has(e, "trophyRank")) {
            d.TrophyRank = getInt(e, "trophyRank");
            // The cast is limited to 1 to 5; with other values the entry keeps its default reward
            // type.
            if (d.TrophyRank >= 1 && d.TrophyRank <= 5) d.RewardType = static_cast<RewardType>(d.TrophyRank);
        }
        if (!Globals::hasSIM) d.RewardType = RewardType::None;
        ListPlayerData.push_back(std::move(d));
    }
    return true;
}

// A reply that does not read tells only the callback; what it gave before the fault stays.
void PVPManager::OnGetRankListCallback(const NetworkResult& nr, bool clearData,
                                       const std::function<void(bool)>& callback) {
    if (nr.succeeded() && nr.jsonData) {
        const Json* data = MyJsonData::Find(*nr.jsonData, "data");
        std::string error = "the data is no object";
        // A successful reply without a data key counts as success and changes nothing; only data
        // that is present but unreadable is a failure.
        if (data && (!data->is_object() || !ReadRankList(*data, clearData, error))) {
            logException("OnGetRankListCallback", error);
            if (callback) callback(false);
            return;
        }
        // The event belongs to the first page, which replaces the list. Later pages report through
        // the callback alone.
        if (clearData) eventGetRankListCallback.invoke(0);
        if (callback) callback(true);
        return;
    }
    if (clearData) eventGetRankListCallback.invoke(-1);
    if (callback) callback(false);
}

// The history is emptied and filled entry by entry; an entry that does not read ends the walk with the
// entries before it kept, and raises no event.
void PVPManager::OnGetRecordListCallback(const NetworkResult& nr) {
    if (!nr.succeeded() || !nr.jsonData) return eventGetRecordListCallback.invoke(-1);
    const Json* data = MyJsonData::Find(*nr.jsonData, "data");
    // Leaves the earlier history in place, as the list is emptied only below this point.
    if (!data) return eventGetRecordListCallback.invoke(0);
    ListRecordData.clear();
    if (!data->is_array()) return logException("OnGetRecordListCallback", "the data is no list");
    for (const Json& e : *data) {
        PVPRecordData r;
        // Fresh for each entry, so a key missing here cannot pick up a value from the entry
        // before.
        MatchPlayerData::MatchPlayer from, to;
        if (!e.is_object() || !readHistorySide(e, "from", from) || !readHistorySide(e, "to", to))
            return logException("OnGetRecordListCallback", "an entry of the history does not read");
        r.PvpId = getText(e, "pvpId");
        const bool fromIsMe = from.Id == Corvala::_userid();
        // The two lines move from opposite sides, so neither player is moved from twice.
        r.Me = fromIsMe ? std::move(from) : std::move(to);
        r.Other = fromIsMe ? std::move(to) : std::move(from);
        ListRecordData.push_back(std::move(r));
    }
    eventGetRecordListCallback.invoke(0);
}

// ---- the other replies -----------------------------------------------------------------------------

void PVPManager::OnCollectFirstWinCallback(const NetworkResult& nr) {
    const bool ok = nr.succeeded();
    if (ok) {
        CanCollectFirstWinToday = false;
        HasCompletedFirstWinToday = true;
    }
    eventCollectFirstWinCallback.invoke(ok ? 0 : -1);
}

void PVPManager::OnCollectFinalPrizeCallback(const NetworkResult& nr) {
    const bool ok = nr.succeeded();
    // Recomputed from the current cups; a failed reply leaves the reward type alone.
    if (ok) MyPlayerData.RewardType = CalculatePVPRewardType(MyPlayerData.AmountOfCups);
    eventCollectFinalPrizeCallback.invoke(ok ? 0 : -1);
}

void PVPManager::OnUpdatePointsCallback(const NetworkResult& nr, int points) {
    const bool ok = nr.succeeded();
    // The points given are what was spent, and the balance stops at zero: 300 held and 500 spent
    // leaves 0.
    if (ok) Points = std::max(0, Points - points);
    eventUpdatePointsCallback.invoke(ok ? 0 : -1);
}

// Reports the outcome only; the key count in MyPlayerData is not touched.
void PVPManager::OnUpdateKeysCallback(const NetworkResult& nr) {
    eventUpdateKeysCallback.invoke(nr.succeeded() ? 0 : -1);
}

// Raises no event: the outcome goes to the two callbacks, and either may be empty.
void PVPManager::OnUpdateAward(const NetworkResult& nr, const std::function<void()>& onSuccess,
                               const std::function<void()>& onFailed) {
    if (nr.succeeded()) {
        if (onSuccess) onSuccess();
    } else if (onFailed) {
        onFailed();
    }
}

// ---- the previous season's key award ---------------------------------------------------------------

bool PVPManager::SeasonAwardDue() const {
    return MyPlayerData.hasReceiveAward <= 0 && MyPlayerData.PreTrophy >= 1;
}

// Picks the keys by the previous season's level: 30 cups without a place fall in rank 3 and give
// 10 keys, while 80 cups with place 50 give rank 7 and 30 keys. It neither asks SeasonAwardDue nor
// changes hasReceiveAward, so a second call hands over the reward again.
int PVPManager::GrantSeasonAward(bool openCelebration) {
    const PvpLevelConfig& level = GetPvpLevelFromCup(MyPlayerData.PreTrophy, MyPlayerData.PreRank);
    CelebrationReward reward;
    reward.isWelfare = true;
    reward.welfareStr = Strings::Get(std::string_view("PVP_SEASON_REWARD_TITLE"));
    reward.origin = CelebrationRewardOrigin::WeeklyChallengeNormal;
    reward.rewardType = CelebrationRewardType::keys;
    reward.amount = level.KeyAward;
    RewardManager::AddRewardToUnlock(reward, true);
    // Queued after the reward has been added, so the popup has something to show when it opens.
    if (openCelebration && RewardManager::rewardsToUnlockCount() > 0)
        UIScreenController::QueuePopup("CelebrationPopup");
    return level.KeyAward;
}
