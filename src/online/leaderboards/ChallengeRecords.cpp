/*
 * Turns ranking answers in JSON into the boards that the lists show: the challenge board, with a
 * top list, the entries around the player and the player's own entry, and the simpler great-wall
 * board. A full challenge load runs ReadHead, ReadTopList, ReadAroundMe and OwnEntryFallback in
 * that order, because the later steps rely on the own rank and the lists left by the earlier ones.
 * The loads return false for unreadable input, but what was read before that point stays applied.
 * They also write to shared state: the profile and, from ReadHead, ChallengeManager's
 * ActivityState.
 */
#include "online/leaderboards/ChallengeRecords.h"

#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "online/leaderboards/ChallengeManager.h"
#include "ui/framework/Strings.h"

namespace Chall::Internal {

namespace {

using Json = MyJsonData::Json;
using State = ChallengeManager::CHALLENGE_ACTIVITY_STATE;

// Accepts the null pointer of a failed lookup, so callers can pass the result of Find directly.
bool IsList(const Json* j) {
    return j && j->is_array();
}

// A list that may be missing: absent or null counts as empty, any other non-list as unreadable.
bool OptionalList(const Json& object, const char* key) {
    const Json* j = MyJsonData::Find(object, key);
    return !j || j->is_null() || j->is_array();
}

std::string CurrentCharacterName() {
    return std::string(NameOf(PlayerInfo::Instance().Collection().currentCharacter()));
}

}  // namespace

int TrophyRankOf(const Json& e, int defaultTrophy) {
    // The entry's own value counts only with hasSIM set and the key present; otherwise the
    // caller's default is used.
    return Globals::hasSIM && MyJsonData::Find(e, "trophyRank") ? MyJsonData::GetInt(e, "trophyRank")
                                                                : defaultTrophy;
}

std::string PortraitOr(const std::string& role) {
    // Empty and "0" both mean that no portrait was chosen.
    return role.empty() || role == "0" ? std::string("slick") : role;
}

std::string OwnName() {
    const PlayerInfo& p = PlayerInfo::Instance();
    return p.hadChangeNickName() ? p.playerNickName() : Strings::Get(std::string_view("ME"));
}

// The own entry exists from the start because ReadHead reads me_->rank before replacing it.
ChallengeLeaderboard::ChallengeLeaderboard() : me_(std::make_shared<ChallengePlayer>()) {}

ChallengeLeaderboard::Head ChallengeLeaderboard::ReadHead(const Json& object, bool loadData,
                                                          bool hasRankType) {
    Head h;
    ChallengeManager& manager = ChallengeManager::Instance();
    // A full load without "ranktype" leaves ActivityState, month_ and daysLeft_ untouched and only
    // picks the current character as portrait.
    if (loadData && !hasRankType) {
        h.ownPortrait = CurrentCharacterName();
    } else if (MyJsonData::GetInt(object, "ranktype") == 2) {
        // Only type 2 carries the month and the days left; any other value selects the challenge
        // and takes the portrait from "currole".
        manager.ActivityState = State::HighScoreActivity;
        h.ownPortrait = CurrentCharacterName();
        month_ = MyJsonData::GetInt(object, "curMonth");
        daysLeft_ = MyJsonData::GetInt(object, "lastDay");
    } else {
        manager.ActivityState = State::ChanllengeActivity;
        h.ownPortrait = MyJsonData::GetString(object, "currole");
    }
    h.ownPortrait = PortraitOr(h.ownPortrait);
    // A full load may lack "currank": the rank is then 0 and no rise is worked out.
    const bool hasRank = !loadData || MyJsonData::Find(object, "currank");
    h.currank = hasRank ? MyJsonData::GetInt(object, "currank") : 0;
    // Dropping out of the ranking (rank 0) is no climb, and neither is a first rank.
    if (hasRank && h.currank > 0 && h.currank < me_->rank) currentRise_ = me_->rank - h.currank;
    // Must come after the rise is worked out, which needs the previous rank: going from 40 to 25
    // stores a rise of 15.
    ReplaceMe(h.currank, h.ownPortrait, OwnName(), MyJsonData::GetInt(object, "curscore"));
    return h;
}

void ChallengeLeaderboard::ReplaceMe(int rank, const std::string& portrait, const std::string& name,
                                     int score) {
    // Builds a new object instead of editing the old one, so whoever still shares the previous
    // entry keeps it unchanged.
    auto me = std::make_shared<ChallengePlayer>();
    me->rank = rank;
    me->profile = portrait;
    me->name = name;
    me->score = score;
    me_ = std::move(me);
}

// The name is passed in because the callers decide whether the entry is the player's own and
// should show OwnName.
std::shared_ptr<ChallengePlayer> ChallengeLeaderboard::Entry(const Json& e, const std::string& name,
                                                             int defaultTrophy) const {
    auto p = std::make_shared<ChallengePlayer>();
    p->rank = MyJsonData::GetInt(e, "rank");
    p->profile = PortraitOr(MyJsonData::GetString(e, "role"));
    p->name = name;
    p->score = MyJsonData::GetInt(e, "score");
    p->userId = MyJsonData::GetString(e, "userid");
    p->topRank_ = MyJsonData::GetInt(e, "topRank");
    p->trophyRank = TrophyRankOf(e, defaultTrophy);
    p->superVIP = MyJsonData::GetInt(e, "SuperVIP");
    p->character = EnumField<Characters::CharacterType>(e, "Character");
    p->hoverboard = EnumField<Rovurirediz::BoardType>(e, "Hoverboard");
    p->usingFrame = MyJsonData::GetInt(e, "UsingFrame");
    return p;
}

void ChallengeLeaderboard::ReadTopList(const Json& list, bool setMeRank, int defaultTrophy) {
    PlayerInfo& profile = PlayerInfo::Instance();
    for (const Json& e : list) {
        // The limit counts entries already on the board too, since LoadRealRankData can append to
        // it. Entries that are not objects are skipped without failing the load.
        if (!e.is_object() || players_.size() >= kMaxEntries) continue;
        const std::string nick = MyJsonData::GetString(e, "nick");
        std::string name = nick;
        if (MyJsonData::GetString(e, "userid") == profile.corvalaUserId()) {
            // For a player who has changed nickname, the listed one replaces a differing local
            // one. This must precede OwnName, which then returns the updated name.
            if (profile.playerNickName() != nick && profile.hadChangeNickName()) profile.playerNickName(nick);
            name = OwnName();
            profile.Pvp().MaxHighRank(MyJsonData::GetInt(e, "rank"));
            // Only LoadData asks for this: the rank in the list then overrides the head's
            // "currank", and ReadAroundMe compares with the result.
            if (setMeRank) me_->rank = MyJsonData::GetInt(e, "rank");
        }
        players_.push_back(Entry(e, name, defaultTrophy));
    }
}

bool ChallengeLeaderboard::ReadAroundMe(const Json& object, int defaultTrophy) {
    if (!aroundMe_) aroundMe_.emplace();
    // Cleared before the check, so an unreadable list leaves this part empty instead of showing
    // the previous load's entries.
    aroundMe_->clear();
    if (!OptionalList(object, "beforerank")) return false;
    const Json* list = MyJsonData::Find(object, "beforerank");
    // OptionalList has already refused wrong types, so what arrives here without a list is absent
    // or null: a success with no entries.
    if (!IsList(list)) return true;
    for (const Json& e : *list) {
        if (!e.is_object() || aroundMe_->size() >= kMaxEntries) continue;
        // The own entry is found by rank, not by user id, so me_->rank must be settled first. With
        // an own rank of 57, the entry ranked 57 gets OwnName.
        const bool own = MyJsonData::GetInt(e, "rank") == me_->rank;
        aroundMe_->push_back(Entry(e, own ? OwnName() : MyJsonData::GetString(e, "nick"), defaultTrophy));
    }
    return true;
}

void ChallengeLeaderboard::OwnEntryFallback(const std::string& portrait, int score, int insertedScore,
                                            int insertedTrophy) {
    // The inserted entry carries the player's user id, so a repeated load finds it here and does
    // not insert a second one.
    if (hasMeInChallengePlayers() || hasMeInChallengePlayersAroundMe30()) return;
    PlayerInfo& profile = PlayerInfo::Instance();
    // The two scores differ in purpose: me_ gets the current score, while the entry put on the
    // board gets insertedScore.
    ReplaceMe(me_->rank, portrait, profile.playerNickName(), score);
    auto own = std::make_shared<ChallengePlayer>();
    own->profile = portrait;
    own->name = profile.playerNickName();
    own->score = insertedScore;
    own->userId = profile.corvalaUserId();
    own->trophyRank = insertedTrophy;
    own->superVIP = profile.DailyRecords().SuperVIP();
    own->character = profile.Collection().currentCharacter();
    own->hoverboard = profile.Boards().currentHoverboard();
    own->usingFrame = profile.Boards().UsingAvatarFrame();
    // Goes to the front whatever its score, and is not checked against kMaxEntries.
    players_.insert(players_.begin(), std::move(own));
}

bool ChallengeLeaderboard::LoadRealRankData(const Json& object, bool firstData) {
    if (!object.is_object()) return false;
    ReadHead(object, false, true);
    // Only the first page empties the board; later pages are appended. The clearing precedes the
    // list check, so an unreadable first page leaves the board empty.
    if (firstData) players_.clear();
    if (!IsList(MyJsonData::Find(object, "ranklist"))) return false;
    ReadTopList(*MyJsonData::Find(object, "ranklist"), false, 5);
    // ReadTopList may have changed the nickname or the best rank in the profile.
    PlayerInfo::Instance().SaveIfDirty();
    return true;
}

bool ChallengeLeaderboard::LoadAroundMeRankData(const Json& object) {
    if (!object.is_object()) return false;
    const Head h = ReadHead(object, false, true);
    if (!ReadAroundMe(object, 5)) return false;
    // The top list is left as it is, except that the player is put at its front when missing from
    // both lists.
    OwnEntryFallback(h.ownPortrait, MyJsonData::GetInt(object, "curscore"),
                     PlayerInfo::Instance().highestScore(), 0);
    return true;
}

bool ChallengeLeaderboard::LoadData(const Json& object, bool leaguematch) {
    if (!object.is_object()) return false;
    const Head h = ReadHead(object, true, MyJsonData::Find(object, "ranktype") != nullptr);
    // An entry without a trophy rank gets 7 in a league match and 5 otherwise. The player's own
    // inserted entry gets 7 or 0 instead.
    const int defaultTrophy = leaguematch ? 7 : 5;
    players_.clear();
    if (!IsList(MyJsonData::Find(object, "ranklist"))) return false;
    ReadTopList(*MyJsonData::Find(object, "ranklist"), true, defaultTrophy);
    if (!ReadAroundMe(object, defaultTrophy)) {
        // The top list has been read by now and may have changed the profile, so this failure path
        // saves as well.
        PlayerInfo::Instance().SaveIfDirty();
        return false;
    }
    OwnEntryFallback(h.ownPortrait, MyJsonData::GetInt(object, "curscore"),
                     leaguematch ? 0 : PlayerInfo::Instance().highestScore(), leaguematch ? 7 : 0);
    PlayerInfo::Instance().SaveIfDirty();
    return true;
}

bool ChallengeLeaderboard::hasMeInChallengePlayers() const {
    const std::string& id = PlayerInfo::Instance().corvalaUserId();
    for (const auto& p : players_)
        if (p->UserId() == id) return true;
    return false;
}

bool ChallengeLeaderboard::hasMeInChallengePlayersAroundMe30() const {
    // The optional stays unset until ReadAroundMe first runs.
    if (!aroundMe_) return false;
    const std::string& id = PlayerInfo::Instance().corvalaUserId();
    for (const auto& p : *aroundMe_)
        if (p->UserId() == id) return true;
    return false;
}

// Changes nothing: it logs each entry whose id equals the profile's userid(), whereas the searches
// above use corvalaUserId().
void ChallengeLeaderboard::refreshData() const {
    const std::string& id = PlayerInfo::Instance().userid();
    for (const auto& p : players_)
        if (p->UserId() == id) eng::Log::error("userid相同 = " + id);
}

GreatWallLeaderboard::GreatWallLeaderboard() : me_(std::make_shared<GreatWallPlayer>()) {}

bool GreatWallLeaderboard::LoadData(const MyJsonData::Json& object) {
    if (!object.is_object()) return false;
    // An answer without "list" is accepted: rank and count become 0, the board is emptied and the
    // load returns true.
    const Json* list = MyJsonData::GetDictionary(object, "list");
    const int currank = list ? MyJsonData::GetInt(*list, "currank") : 0;
    const int curnum = list ? MyJsonData::GetInt(*list, "curnum") : 0;
    PlayerInfo::Instance().Collect().TotalHolidayCollect(curnum);
    auto me = std::make_shared<GreatWallPlayer>();
    me->rank = currank;
    me->name = OwnName();
    me->score = curnum;
    me_ = std::move(me);
    players_.clear();
    if (!list) return true;
    if (!IsList(MyJsonData::Find(*list, "ranklist"))) return false;
    for (const Json& e : *MyJsonData::Find(*list, "ranklist")) {
        if (!e.is_object() || players_.size() >= ChallengeLeaderboard::kMaxEntries) continue;
        auto p = std::make_shared<GreatWallPlayer>();
        p->rank = MyJsonData::GetInt(e, "rank");
        // As in ReadAroundMe, equal rank marks the player's own entry, so me_ has to be replaced
        // before this loop.
        p->name = p->rank == me_->rank ? OwnName() : MyJsonData::GetString(e, "nick");
        p->score = MyJsonData::GetInt(e, "num");
        p->userId = MyJsonData::GetString(e, "userid");
        // Stored without PortraitOr; the row's RefreshProfile turns an empty or "0" value into the
        // default avatar.
        p->profile = MyJsonData::GetString(e, "role");
        p->trophyRank = TrophyRankOf(e, 5);
        p->usingFrame = MyJsonData::GetInt(e, "UsingFrame");
        players_.push_back(std::move(p));
    }
    return true;
}

}  // namespace Chall::Internal
