/*
 * Holds the weekly tournament: its score bands, its participants and whether last week's reward is
 * still due. LoadData reads a document into a temporary Week and replaces the current state only
 * when the whole week is valid. Participants are kept sorted by falling score, which the band
 * lookup depends on, and copies of them are kept by key and in list order. The reward state
 * combines last week's entry for the own user with marks in the preferences and the profile.
 */
#include "online/leaderboards/Tournament.h"

#include <algorithm>
#include <climits>
#include <set>
#include <utility>

#include "data/store/Globals.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WallClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/leaderboards/ChallengeRecords.h"
#include "online/leaderboards/TopRunCountdown.h"
#include "online/platform/Corvala.h"
#include "ui/framework/Strings.h"

namespace TopRun::Internal {

namespace {

using Json = MyJsonData::Json;

// Everything one document brings, read before any of it replaces the current week.
struct Week {
    std::int32_t weekSequenceId = 0;
    // Seconds left; LoadData turns them into an end time.
    std::int32_t limitedTime = 0;
    std::int32_t daysLeft = 0;
    std::vector<std::int32_t> bestScores;
    std::vector<Tournament::Rank> ranks;
    std::vector<Tournament::Participant> participants;
    // Tells whether the own user was found among the participants; own is meaningful only then.
    bool hasOwn = false;
    Tournament::Participant own;
};

Tournament::Participant ReadParticipant(const Json& e) {
    Tournament::Participant p;
    p.publicKey = MyJsonData::GetString(e, "userid");
    p.highScore = MyJsonData::GetInt(e, "score");
    p.name = MyJsonData::GetString(e, "nick");
    p.roleName = Chall::Internal::PortraitOr(MyJsonData::GetString(e, "role"));
    p.rankOfLastWeek = MyJsonData::GetInt(e, "topRank");
    p.TrophyRank = Chall::Internal::TrophyRankOf(e, 5);
    p.superVip = MyJsonData::GetInt(e, "SuperVIP");
    p.characterType = Chall::Internal::EnumField<Characters::CharacterType>(e, "Character");
    p.hoverboardType = Chall::Internal::EnumField<Rovurirediz::BoardType>(e, "Hoverboard");
    p.UsingFrame = MyJsonData::GetInt(e, "UsingFrame");
    return p;
}

Player PlayerOf(const Tournament::Participant& p) {
    Player r;
    r.publicKey = p.publicKey;
    r.score = p.highScore;
    r.name = p.name;
    r.roleName = p.roleName;
    r.rankOfLastWeek = p.rankOfLastWeek;
    r.TrophyRank = p.TrophyRank;
    r.characterType = p.characterType;
    r.hoverboardType = p.hoverboardType;
    r.superVIP = p.superVip;
    r.UsingFrame = p.UsingFrame;
    return r;
}

// False when the document lacks what a week needs (the ranking object, at least one integer
// threshold and the participants' list of objects), when its thresholds rise or when it names one
// player twice.
bool ReadWeek(const Json& document, Week& w) {
    // A false return may leave w partly filled, so the caller must drop it.
    if (!document.is_object()) return false;
    const Json* list = MyJsonData::GetDictionary(document, "list");
    if (!list) return false;
    std::optional<std::vector<std::int32_t>> scores = MyJsonData::GetIntArray(*list, "scores");
    const Json* info = MyJsonData::GetList(*list, "info");
    if (!scores || scores->empty() || !info) return false;
    // The server's thresholds must not rise: a rising one would put a player in two ranks.
    for (std::size_t k = 1; k < scores->size(); ++k)
        if ((*scores)[k] > (*scores)[k - 1]) return false;
    w.weekSequenceId = MyJsonData::GetInt(document, "week");
    // Weeks from 2 up are stored one lower: 1 stays 1, 2 becomes 1 and 3 becomes 2. Zero stays 0,
    // which the screen reads as offline.
    if (w.weekSequenceId >= 2) w.weekSequenceId -= 1;
    w.limitedTime = MyJsonData::GetInt(document, "limitTime");
    w.daysLeft = MyJsonData::GetInt(document, "day");
    w.bestScores = std::move(*scores);
    w.ranks.resize(w.bestScores.size());
    // Each rank stores its upper limit, which is the threshold before it; the first has no limit.
    // Thresholds 1000, 500 and 0 give INT_MAX, 1000 and 500, so the last threshold itself limits
    // no band.
    w.ranks[0].bestScore = INT_MAX;
    for (std::size_t k = 1; k < w.ranks.size(); ++k) w.ranks[k].bestScore = w.bestScores[k - 1];
    const std::string& self = Corvala::_userid();
    std::set<std::string> seen;
    w.participants.reserve(info->size());
    for (const Json& e : *info) {
        if (!e.is_object()) return false;
        Tournament::Participant p = ReadParticipant(e);
        if (!seen.insert(p.publicKey).second) return false;
        // Without a known user id no entry is taken for the own one.
        if (!self.empty() && p.publicKey == self) {
            w.hasOwn = true;
            // Copied before p is moved into the list below.
            w.own = p;
        }
        w.participants.push_back(std::move(p));
    }
    // GetPlayersForRank stops at the first score that is too low, so the order must fall. The
    // stable sort keeps the document's order among equal scores.
    std::stable_sort(w.participants.begin(), w.participants.end(),
                     [](const auto& a, const auto& b) { return a.highScore > b.highScore; });
    return true;
}

}  // namespace

Tournament& Tournament::Instance() {
    static Tournament t;
    return t;
}

void Tournament::Init() {
    // The built-in document takes the same path as a server reply; if it cannot be parsed, the
    // state stays as it is.
    const std::optional<Json> doc = MyJsonData::Parse(DEFAULT_DOCUMENT);
    if (doc) LoadData(*doc);
}

bool Tournament::LoadData(const Json& document) {
    Week w;
    // Nothing has been changed up to here, so a rejected document leaves the current week intact.
    if (!ReadWeek(document, w)) return false;

    weekSequenceId = w.weekSequenceId;
    limitedTime = w.limitedTime;
    // Acts only when the countdown and the time left disagree; one that is already running with
    // time left is not restarted.
    if (TopRunCountdown::HasCountdownStarted() && limitedTime < 1)
        TopRunCountdown::StopCountdown();
    else if (!TopRunCountdown::HasCountdownStarted() && limitedTime >= 1)
        TopRunCountdown::StartCountdown();
    // Widened before multiplying: 30 days are 2,592,000 seconds, and their milliseconds would not
    // fit in 32 bits.
    endTime = eng::WallClock::nowUtcMs() + static_cast<std::int64_t>(limitedTime) * 1000;
    daysLeft = w.daysLeft;
    bestScores = std::move(w.bestScores);
    _ranks = std::move(w.ranks);
    _participants = std::move(w.participants);

    PlayerInfo& profile = PlayerInfo::Instance();
    _currentTournamentPlayers.clear();
    listPlayers.clear();
    listPlayers.reserve(_participants.size());
    for (Participant& p : _participants) {
        if (w.hasOwn && p.publicKey == w.own.publicKey) {
            if (profile.hadChangeNickName()) {
                p.name = profile.playerNickName();
            } else {
                // The document's name must reach the profile before the next line replaces it, or
                // the profile would store the translated "ME".
                profile.playerNickName(p.name);
                p.name = Strings::Get(std::string_view("ME"));
            }
            scoreOfThisWeek = p.highScore;
            profile.Pvp().MaxTopRunTrophy(p.TrophyRank);
            me = PlayerOf(p);
            // These two settings apply to me alone; the copies made below keep the participant's
            // values.
            me.superVIP = profile.DailyRecords().SuperVIP();
            me.UsingFrame = 0;
        }
        _currentTournamentPlayers.emplace(p.publicKey, PlayerOf(p));
        listPlayers.push_back(PlayerOf(p));
    }
    // Without an old list the results of last week stay as they were.
    if (const Json* old = MyJsonData::GetDictionary(document, "oldlist"))
        CalculateRankAndScoreOfLastWeek(*old);
    return true;
}

void Tournament::CalculateRankAndScoreOfLastWeek(const Json& lastWeek) {
    // Cleared first, so a reward is due only if this list names the own user.
    hasReward = false;
    const Json* info = MyJsonData::GetList(lastWeek, "info");
    const std::string& self = Corvala::_userid();
    if (info && !self.empty())
        for (const Json& e : *info) {
            if (!e.is_object() || MyJsonData::GetString(e, "userid") != self) continue;
            scoreOfLastWeek = MyJsonData::GetInt(e, "score");
            rankOfLastWeek = MyJsonData::GetInt(e, "topRank");
            hasReward = true;
            break;
        }
    // A copy, since info points into the caller's document.
    lastWeekInfo = info ? std::make_shared<const Json>(*info) : nullptr;
}

// An unknown key and a score of 0 both give 0.
std::int32_t Tournament::FindParticipantScoreByPublicKey(const std::string& key) const {
    for (const Participant& p : _participants)
        if (p.publicKey == key) return p.highScore;
    return 0;
}

// Leaves out the last band when nobody is in it, but only that one; empty bands above it still
// count. GetBestScoreForRank goes on answering for the omitted band.
int Tournament::rankCount() const {
    const int n = static_cast<int>(_ranks.size());
    return n > 0 && GetPlayersForRank(n - 1).empty() ? n - 1 : n;
}

// With limits INT_MAX, 1000 and 500, rank 1 covers 501 to 1000. Of the scores 1200, 1000, 700 and
// 300 the first is skipped, the next two are taken and 300 ends the loop.
std::vector<Player> Tournament::GetPlayersForRank(int rank) const {
    std::vector<Player> out;
    if (rank < 0 || rank >= static_cast<int>(_ranks.size())) return out;
    const std::int64_t highest = _ranks[static_cast<std::size_t>(rank)].bestScore;
    const bool last = rank + 1 == static_cast<int>(_ranks.size());
    const std::int64_t lowest =
        last ? 0 : std::int64_t{_ranks[static_cast<std::size_t>(rank) + 1].bestScore} + 1;
    for (const Participant& p : _participants) {
        if (p.highScore > highest && rank > 0) continue;
        if (p.highScore < lowest) break;
        const auto it = _currentTournamentPlayers.find(p.publicKey);
        if (it != _currentTournamentPlayers.end()) out.push_back(it->second);
    }
    return out;
}

// Changes the keyed copy, from which GetPlayersForRank takes its players, until the next LoadData
// builds it anew. An unknown key is ignored.
void Tournament::SetHoverboardType(const std::string& publicKey, Rovurirediz::BoardType type) {
    const auto it = _currentTournamentPlayers.find(publicKey);
    if (it != _currentTournamentPlayers.end()) it->second.hoverboardType = type;
}

std::int32_t Tournament::GetBestScoreForRank(int rank) const {
    return rank >= 0 && rank < static_cast<int>(_ranks.size())
               ? _ranks[static_cast<std::size_t>(rank)].bestScore
               : 0;
}

int Tournament::LastTimeCollectedReward() {
    return eng::Prefs::getInt(LAST_COLLECTED_KEY, 0);
}

void Tournament::LastTimeCollectedReward(int week) {
    // The stored week only moves forward.
    if (week > LastTimeCollectedReward()) eng::Prefs::setInt(LAST_COLLECTED_KEY, week);
}

std::string Tournament::RewardKey() const {
    // The key names the week before the current one: in week 12 it ends in 11. The profile and
    // LAST_COLLECTED_KEY are compared with 12 itself, so the two numberings must not be mixed.
    return REWARD_KEY_PREFIX + std::to_string(static_cast<std::int64_t>(weekSequenceId) - 1);
}

// Any one mark is enough to end the reward; the hasReward field only says that last week's list
// held the own user.
bool Tournament::HasReward() const {
    if (!hasReward) return false;
    if (eng::Prefs::getInt(RewardKey(), 0) != 0) return false;
    // Marked in the profile's write that paid it (the preference may have missed the disk).
    if (PlayerInfo::Instance().Get<PlayerInfo::Key::TopRunRewardCollectedWeek>() >= weekSequenceId)
        return false;
    // The collected week travels with the cloud backup of a bound account.
    if (DataMigrateManager::Instance().HasBoundPhoneNumber() || PlayerInfo::Instance().HasUnlockedRestore())
        return LastTimeCollectedReward() < weekSequenceId;
    return true;
}

void Tournament::HasReward(bool v) {
    // Passing true does nothing. False leaves the field alone and writes the mark that the getter
    // checks.
    if (!v) eng::Prefs::setInt(RewardKey(), 1);
}

void Tournament::MarkCollectedInProfile() const {
    PlayerInfo& profile = PlayerInfo::Instance();
    if (profile.Get<PlayerInfo::Key::TopRunRewardCollectedWeek>() < weekSequenceId)
        profile.Set<PlayerInfo::Key::TopRunRewardCollectedWeek>(weekSequenceId);
}

int Tournament::GetAmountOfFriendsBeatenLastWeek() const {
    if (!lastWeekInfo) return 0;
    int n = 0;
    // Only strictly lower scores count, so ties and the own entry do not. An own score of 500
    // against 300, 500 and 200 gives 2.
    for (const Json& e : *lastWeekInfo)
        if (e.is_object() && MyJsonData::GetInt(e, "score") < scoreOfLastWeek) ++n;
    return n;
}

}  // namespace TopRun::Internal
