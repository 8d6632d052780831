/*
 * Builds the player's awards by joining a static award table with one saved text, and keeps that
 * text in step with them. The text is a run of name=value pieces parted by semicolons: Parse reads
 * it when the awards are built, and ToString writes it whole from the live list. Awards report
 * changes through a callback that ends in SaveAwards, while run start and end are passed on to
 * them from the game's events. Building waits for first use behind _hasInited. The backup carries
 * the same entries plus raw statistics, and a restore merges both, then drops the list and builds
 * it again.
 */
#include "meta/progression/AwardsManager.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/progression/awards/AwardKinds.h"
#include "meta/progression/awards/AwardsData.h"
#include "meta/progression/awards/RunAwards.h"
#include "meta/progression/awards/StatAwards.h"
#include "online/social/SocialManager.h"
#include "run/control/Game.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"

using namespace com::tovrik::awards;

namespace {
constexpr const char* kFirstLoadedKey = "awardsFirstLoaded";

// Creates the statistics when the profile has none yet, so callers can keep the reference without
// a null check. PlayerInfo owns the object.
Statistics& Stats() {
    PlayerInfo& p = PlayerInfo::Instance();
    if (!p._stats) p._stats = std::make_unique<Statistics>();
    return *p._stats;
}

// Maps the table's award type to the class that tracks it. The handler is moved in whichever case
// is taken, which is fine because each of those cases returns at once. NotSet, or a type added to
// the enum without a case here, ends in null, and InitTrophies then leaves that award out of the
// list.
std::unique_ptr<Award> Make(const AwardStaticData& data, std::string_view saved,
                            Award::StateChangedHandler h) {
    using K = AwardStaticData::AwardType;
    switch (data.awardType) {
        case K::Stat:
            return std::make_unique<StatAward>(data, saved, std::move(h));
        case K::StatInheritance:
            return std::make_unique<StatInheritanceAward>(data, saved, std::move(h));
        case K::ScorePointsSingleLane:
            return std::make_unique<ScorePointsSingleLane>(data, saved, std::move(h));
        case K::ScorePointsSingleRunNoCoins:
            return std::make_unique<ScorePointsSingleRunNoCoinsAward>(data, saved, std::move(h));
        case K::ScorePointsSingleRunNoJumpOrRoll:
            return std::make_unique<ScorePointsSingleRunNoJumpOrRollAward>(data, saved, std::move(h));
        case K::HaveSupersneakersXTime:
            return std::make_unique<SupersneakersTimeInRowAward>(data, saved, std::move(h));
        case K::CollectCoinsSingleRun:
            return std::make_unique<CollectCoinsSingleRun>(data, saved, std::move(h));
        case K::CompleteMissionsSingleRun:
            return std::make_unique<CompleteMissionsSingleRun>(data, saved, std::move(h));
        case K::DailyChallengeInRow:
            return std::make_unique<DailyChallengesInRowAward>(data, saved, std::move(h));
        case K::FriendCount:
            return std::make_unique<FriendCountAward>(data, saved, std::move(h));
        case K::OwnBoards:
            return std::make_unique<OwnBoardsAward>(data, saved, std::move(h));
        case K::OwnCharacters:
            return std::make_unique<OwnCharactersAward>(data, saved, std::move(h));
        case K::OwnCharacterOutfits:
            return std::make_unique<OwnCharactersOutfitsAward>(data, saved, std::move(h));
        case K::NotSet:
            break;
    }
    return nullptr;
}

// Points into the award's own table data, or is null when the award has no bronze tier. Backup and
// restore read their counts through this tier, whatever tier is active.
const AwardTier* Bronze(const Award& a) {
    const auto& tiers = a.trophyData().missionTiers;
    const auto it = tiers.find(AwardTierType::Bronze);
    return it == tiers.end() ? nullptr : &it->second;
}

// Null in three cases: no tier, a tier without goals, or a first goal that is not a statistic
// goal. Callers treat all three as a count of 0.
const AwardStatGoal* FirstStatGoal(const AwardTier* tier) {
    if (tier == nullptr || tier->listGoals.empty()) return nullptr;
    return dynamic_cast<const AwardStatGoal*>(tier->listGoals.front().get());
}

// These two awards are backed up with a list of counts, one per statistic goal, where the others
// carry a single number.
bool IsTrophyCollection(AwardId id) {
    return id == AwardId::COLLECT_OLD_TROPHY_ITEMS_MB || id == AwardId::COLLECT_OLD_TROPHY_ITEMS_SMB;
}

// Orders by the tick of the last state change, largest first. std::sort is not stable, so awards
// with the same tick come in no fixed order.
void SortNewestFirst(std::vector<Award*>& list) {
    std::sort(list.begin(), list.end(), [](const Award* a, const Award* b) {
        return a->lastStateChangeDateTime().Ticks() > b->lastStateChangeDateTime().Ticks();
    });
}
}  // namespace

AwardsManager& AwardsManager::Instance() {
    static AwardsManager manager;
    return manager;
}

// Clears only the live objects and the flag; the profile's saved text stays, and the next
// InitTrophiesIfNeeded builds from it again.
void AwardsManager::ResetForTests() {
    Instance().DropAwards();
    Instance()._hasInited = false;
}

// Awards that are dropped stop listening first: a dropped award left subscribed would keep reacting to
// statistics and run events with nothing to save into.
void AwardsManager::DropAwards() {
    for (auto& award : _listAwards) award->DeactivateCurrentAwardTier();
    _listAwards.clear();
}

void AwardsManager::InitTrophies() {
    if (_hasInited) return;
    // Set before any award exists: a state change during the build leads through SaveAwards to
    // ToString, which calls InitTrophiesIfNeeded and would otherwise start a second build inside
    // this one.
    _hasInited = true;
    // The awards below are handed views into these strings, which live only until this function
    // returns. An award without a saved piece gets an empty view.
    const auto saved = Parse(PlayerInfo::Instance().Rewards().trophyMissionData());
    for (const AwardStaticData* data : AwardsData::GetAwardStaticDataList()) {
        const auto it = saved.find(data->id);
        auto award = Make(*data, it == saved.end() ? std::string_view{} : std::string_view(it->second),
                          [this](Award& a) { OnMissionStateChanged(a); });
        if (award) _listAwards.push_back(std::move(award));
    }
    // Activation waits until the list is complete. A state change saves the text of the whole
    // list, so activating awards while still adding them could write a text that lacks the later
    // ones.
    for (auto& award : _listAwards) award->Activate();
    // The handlers walk the member list at the time of the event and hold no award pointers, so
    // they stay valid when a restore replaces the awards.
    _gameStarted = Game::OnGameStarted().subscribeScoped([this] {
        for (auto& award : _listAwards) award->OnGameStarted();
    });
    _gameEnded = Game::OnGameEnded().subscribeScoped([this] {
        for (auto& award : _listAwards) award->OnGameEnded();
    });
    // On the first load known to the preferences, a list in which every award is still new has its
    // new marks cleared. One award already seen is enough to keep all marks as they are. The key
    // is written either way, so this check is not repeated while the preferences keep it.
    if (!eng::Prefs::hasKey(kFirstLoadedKey)) {
        eng::Prefs::setInt(kFirstLoadedKey, 1);
        const bool allNew =
            std::all_of(_listAwards.begin(), _listAwards.end(), [](const auto& a) { return a->isNew(); });
        if (allNew)
            for (auto& award : _listAwards) award->isNew(false);
    }
    // Comes last so that the stored text also holds the new marks changed just above.
    SaveAwards();
}

namespace {
// The award of a member name, ignoring case; a number names no award.
std::optional<AwardId> AwardByName(std::string_view name) {
    for (const auto& [id, member] : Tovrik::Common::EnumNames<AwardId>::entries)
        if (EqualsIgnoreCase(member, name)) return id;
    return std::nullopt;
}
}  // namespace

// The first equals sign parts name and value, so a value may itself contain one. When a name comes
// twice, the first piece wins.
std::map<AwardId, std::string> AwardsManager::Parse(std::string_view s) {
    std::map<AwardId, std::string> out;
    if (s.empty()) return out;
    std::size_t start = 0;
    while (true) {
        // For the last piece find gives npos, which min turns into the text's length. With A=1;B=2
        // the first piece ends at 3 and the second at 7, the length, which stops the loop.
        const auto end = std::min(s.find(';', start), s.size());
        const auto piece = s.substr(start, end - start);
        const auto eq = piece.find('=');
        if (eq != std::string_view::npos)
            if (const auto id = AwardByName(piece.substr(0, eq)); id && !out.contains(*id))
                out.emplace(*id, std::string(piece.substr(eq + 1)));
        if (end == s.size()) break;
        start = end + 1;
    }
    return out;
}

// One name=value piece, the same form Parse reads, or an empty string for an award that has no
// text to save.
std::string AwardsManager::EntryOf(const Award& award) const {
    const auto text = award.ToString();
    return text ? std::string(NameOf(award.trophyData().id)) + "=" + *text : std::string();
}

std::string AwardsManager::ToString() {
    InitTrophiesIfNeeded();
    // One slot per award, filled from the front; awards without text leave empty slots at the end.
    // Three awards of which two have text give two pieces and a trailing semicolon, and Parse
    // skips the empty piece after it.
    std::vector<std::string> slots(_listAwards.size());
    std::size_t next = 0;
    for (const auto& award : _listAwards)
        if (award->ToString()) slots[next++] = EntryOf(*award);
    std::string out;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (i) out += ';';
        out += slots[i];
    }
    return out;
}

void AwardsManager::SaveAwards() {
    PlayerInfo::Instance().Rewards().trophyMissionData(ToString());
}

// Which award changed does not matter, because the text is written for the whole list each time.
void AwardsManager::OnMissionStateChanged(Award&) {
    SaveAwards();
}

// The reward is filled in before RewardPayedOut, since that call moves the active tier on: read
// afterwards, amount and tier type would belong to the next tier.
bool AwardsManager::PayOutAward(Award& award) {
    if (award.awardState() != AwardState::Collectible) return false;
    CelebrationReward reward;
    reward.origin = CelebrationRewardOrigin::Award;
    reward.rewardType = CelebrationRewardType::keys;
    reward.amount = award.reward();
    reward.awardTitle = Strings::Get(award.trophyData().title);
    reward.awardTierType = award.activeTierType();
    award.isInPreview = true;
    award.RewardPayedOut();
    RewardManager::AddRewardToUnlock(reward, true);
    return true;
}

// The pointers belong to the manager's list and dangle once the awards are dropped, as a restore
// does, so callers should not keep them. Awards in progress stay in table order; the other two
// states are sorted by date.
std::vector<Award*> AwardsManager::GetAwardsForState(AwardState state) {
    InitTrophiesIfNeeded();
    std::vector<Award*> out;
    for (auto& award : _listAwards)
        if (award->BelongsToState(state)) out.push_back(award.get());
    if (state == AwardState::Collectible || state == AwardState::Finished) SortNewestFirst(out);
    return out;
}

// Collectible awards come first, then those in progress, then the finished ones; each group keeps
// the order GetAwardsForState gave it.
std::vector<Award*> AwardsManager::GetSortedListAwards() {
    auto out = GetAwardsForState(AwardState::Collectible);
    for (Award* a : GetAwardsForState(AwardState::InProgress)) out.push_back(a);
    for (Award* a : GetAwardsForState(AwardState::Finished)) out.push_back(a);
    return out;
}

int AwardsManager::GetNumberOfNewVisibleAwards() const {
    return static_cast<int>(
        std::count_if(_listAwards.begin(), _listAwards.end(), [](const auto& a) { return a->isNew(); }));
}

// Searches only what has been built: before InitTrophies it finds nothing and returns null, as it
// does for an id whose award could not be made.
Award* AwardsManager::GetAwardForId(AwardId id) {
    for (auto& award : _listAwards)
        if (award->trophyData().id == id) return award.get();
    return nullptr;
}

// The first plain statistic award with a goal on this stat decides alone: true while it is in
// progress and that goal is still open. Later awards with the same stat are not looked at, and a
// stat no such award uses gives false.
bool AwardsManager::ShouldSpawnOldTrophyForStat(Stat stat) {
    InitTrophiesIfNeeded();
    for (auto& award : _listAwards) {
        if (award->trophyData().awardType != AwardStaticData::AwardType::Stat || award->goals() == nullptr)
            continue;
        for (const auto& goal : *award->goals())
            if (const auto* g = dynamic_cast<const AwardStatGoal*>(goal.get()); g && g->stat == stat)
                return award->awardState() == AwardState::InProgress && !award->isGoalAccomplished(*g);
    }
    return false;
}

// The social rows stay out once the player's logged-in network has been consolidated.
bool AwardsManager::AllowedToInsertFacebookElement() const {
    using L = Globals::LogInState;
    const L login = Globals::GetLoginState();
    return !((login == L::Facebook || login == L::Both) &&
             (SocialManager::consolidationState() & SocialManager::FACEBOOK_CONSOLIDATED) != 0);
}

// Game Center exists on the iPhone only (the desktop build stands in for the editor).
bool AwardsManager::AllowedToInsertGameCenterElement() const {
    using L = Globals::LogInState;
    const L login = Globals::GetLoginState();
    const auto platform = eng::Application::platform();
    return !((platform == eng::PlatformKind::IPhone || platform == eng::PlatformKind::Desktop) &&
             (login == L::GameCenter || login == L::Both) &&
             (SocialManager::consolidationState() & SocialManager::GAMECENTER_CONSOLIDATED) != 0);
}

// One record per award that has text, keyed by award name in list order. The state field tells the
// reader how to take num: 1 means an array of counts, 0 a single count.
nlohmann::ordered_json AwardsManager::CreateAwardsUploadData() {
    InitTrophiesIfNeeded();
    SaveAwards();
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    Statistics& stats = Stats();
    for (const auto& award : _listAwards) {
        if (!award->ToString()) continue;
        const AwardId id = award->trophyData().id;
        const AwardTier* bronze = Bronze(*award);
        nlohmann::ordered_json record;
        record["type"] = static_cast<int>(award->activeTierType());
        record["status"] = static_cast<int>(award->awardState());
        record["string"] = EntryOf(*award);
        const bool trophies = IsTrophyCollection(id);
        record["state"] = trophies ? 1 : 0;
        if (trophies) {
            nlohmann::ordered_json nums = nlohmann::ordered_json::array();
            if (bronze)
                for (const auto& goal : bronze->listGoals)
                    if (const auto* g = dynamic_cast<const AwardStatGoal*>(goal.get()))
                        nums.push_back(stats[g->stat]);
            record["num"] = std::move(nums);
        } else {
            const AwardStatGoal* g = FirstStatGoal(bronze);
            record["num"] = g ? stats[g->stat] : 0;
        }
        out[std::string(NameOf(id))] = std::move(record);
    }
    return out;
}

// Merges the backup into the local awards one by one: each award keeps its own entry unless the
// backup's record is further along, in which case the record's statistics and text both replace
// the local ones.
void AwardsManager::RestoreAwards(const std::map<AwardId, DataRestoreManager::ParsedAwardData>& parsed) {
    InitTrophiesIfNeeded();
    SaveAwards();
    Statistics& stats = Stats();
    // Sized once and never grown, so the slot reference taken in the loop stays valid.
    std::vector<std::string> slots(_listAwards.size());
    std::size_t next = 0;
    for (const auto& award : _listAwards) {
        if (!award->ToString()) continue;
        std::string& slot = slots[next++];
        slot = EntryOf(*award);
        const auto it = parsed.find(award->trophyData().id);
        if (it == parsed.end()) continue;
        const auto& r = it->second;
        const int T = static_cast<int>(award->activeTierType());
        const int S = static_cast<int>(award->awardState());
        const AwardTier* bronze = Bronze(*award);
        // The higher tier wins, and within the same tier the higher status. Only when both are
        // equal do the counts decide, and then the backup must be strictly ahead; a tie keeps the
        // local entry.
        bool wins = r.type > T || (r.type == T && r.status > S);
        if (!wins && r.type == T && r.status == S) {
            if (r.state == 1 && bronze) {
                // Compares totals over all goals, not goal by goal: local counts 2 and 3 against 4
                // and 3 from the backup give 5 < 7, so the backup wins. A record without counts
                // totals 0.
                long long local = 0, remote = 0;
                for (const auto& goal : bronze->listGoals)
                    if (const auto* g = dynamic_cast<const AwardStatGoal*>(goal.get()))
                        local += stats[g->stat];
                if (r.nums)
                    for (int v : *r.nums) remote += v;
                wins = local < remote;
            } else if (r.state == 0) {
                const AwardStatGoal* g = FirstStatGoal(bronze);
                wins = (g ? stats[g->stat] : 0) < r.num.value_or(0);
            }
        }
        if (!wins) continue;
        if (r.state == 1) {
            const std::size_t goals = bronze ? bronze->listGoals.size() : 0;
            if (!r.nums || r.nums->size() < goals) {
                // Reading past the record's values would restore garbage: the local state stays.
                eng::Log::warning("Award restore: " + std::string(NameOf(award->trophyData().id)) +
                                  " has fewer values than goals; kept the local state");
                continue;
            }
            // Replaces each count, even where the local one was higher, so that the statistics
            // match the text taken over with them.
            for (std::size_t k = 0; k < goals; ++k)
                if (const auto* g = dynamic_cast<const AwardStatGoal*>(bronze->listGoals[k].get()))
                    stats.Set(g->stat, (*r.nums)[k]);
        } else if (r.state == 0) {
            if (const AwardStatGoal* g = FirstStatGoal(bronze)) stats.Set(g->stat, r.num.value_or(0));
        }
        slot = r.savedString;
    }
    std::string text;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (i) text += ';';
        text += slots[i];
    }
    PlayerInfo::Instance().Rewards().trophyMissionData(text);
    // The text is stored before the rebuild, because InitTrophies reads it from the profile.
    // Without clearing the flag, InitTrophiesIfNeeded would do nothing and the list would stay
    // empty.
    _hasInited = false;
    DropAwards();
    InitTrophiesIfNeeded();
}
