// Friends of the social hub: consolidation of the Facebook friends with the game server, their scores,
// the run reports, the friend rewards and the platform's friend leaderboard.
#include <algorithm>
#include <charconv>
#include <exception>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/net/NetClock.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/Flurry.h"
#include "framework/text/CDateTime.h"
#include "framework/text/StringUtility.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/social/SocialManager.h"
#include "ui/framework/Strings.h"

using Tovrik::Common::StringUtility;

namespace {

// A whole decimal 32-bit integer, or a failure naming the text.
int32_t decimal(std::string_view text) {
    // from_chars takes a leading minus but no plus sign or spaces, and it reports overflow. The p
    // != end test turns down trailing text. So "-5" gives -5, while "", "+5", "12a" and
    // "2147483648" all throw, and callers rely on that to reject a whole entry.
    int32_t v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (text.empty() || ec != std::errc() || p != end)
        throw std::invalid_argument("not a decimal integer: \"" + std::string(text) + "\"");
    return v;
}

// Puts a rejected set back into one readable log line; empty fields keep their place, so "7", ""
// and "a" become "7;;a".
std::string joined(const std::vector<std::string>& fields, char separator) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) out += separator;
        out += fields[i];
    }
    return out;
}

// A null result means the key is absent, which callers treat differently from a present but empty
// value. The pointer leads into the reply, so it is valid only while that reply lives unchanged.
const std::string* entry(const StringUtility::Properties& reply, const char* key) {
    auto it = reply.find(key);
    return it == reply.end() ? nullptr : &it->second;
}

// A value of the platform's leaderboard read through its text form: texts as they are, numbers and
// flags as JSON writes them.
std::string textOf(const nlohmann::json& entryObject, const char* key) {
    auto it = entryObject.find(key);
    if (it == entryObject.end()) throw std::invalid_argument(std::string("missing key \"") + key + "\"");
    if (it->is_string()) return it->get<std::string>();
    // Flags become "1" or "0" so that decimal() can read them: true, 1 and "1" all end up as the
    // same number.
    if (it->is_boolean()) return it->get<bool>() ? "1" : "0";
    // Whole numbers dump as plain digits. A null dumps as "null" and 1.5 as "1.5"; both pass here
    // and fail later if the caller hands them to decimal().
    return it->dump();
}

void sortHighestFirst(std::vector<std::shared_ptr<Friend>>& list, int32_t (*value)(Friend&)) {
    // A stable order for equal values, so rows do not swap places from one refresh to the next.
    std::stable_sort(list.begin(), list.end(),
                     [value](const std::shared_ptr<Friend>& a, const std::shared_ptr<Friend>& b) {
                         // The comparison must stay strict: with >= two equal friends would each
                         // come before the other, which the sort does not allow.
                         return value(*a) > value(*b);
                     });
}

}  // namespace

// ---- sets and sorted lists ----

std::vector<std::vector<std::string>> SocialManager::ParseSets(std::string_view text) {
    return StringUtility::ParseSets(text);
}

// Sorts a copy of the list, so the order of _friends is untouched. The Friend objects themselves
// are shared, and a change made through a returned row is seen by the hub too.
std::vector<std::shared_ptr<Friend>> SocialManager::FriendsSortedByScore() const {
    if (!_friends) return {};
    std::vector<std::shared_ptr<Friend>> list = *_friends;
    sortHighestFirst(list, [](Friend& f) { return f.score; });
    return list;
}

// Same copy as in the score order, but ranked by the games still to be cashed in, so the order
// changes once a friend's reward is collected.
std::vector<std::shared_ptr<Friend>> SocialManager::FriendsSortedByCash() const {
    if (!_friends) return {};
    std::vector<std::shared_ptr<Friend>> list = *_friends;
    sortHighestFirst(list, [](Friend& f) { return f.gamesToCashIn(); });
    return list;
}

// ---- consolidation ----

bool SocialManager::HasUnconsolidatedFacebookFriends() const {
    if (_fbProfiles.empty()) return false;
    // No consolidation has succeeded yet, so any profile at all counts as new.
    if (!_latestSuccesfullyConsolidatedFacebookIds) return true;
    const auto& done = *_latestSuccesfullyConsolidatedFacebookIds;
    // Only additions matter. With a and b done, profiles a and c give true because of c, while a
    // alone gives false although b is gone.
    for (const auto& [id, profile] : _fbProfiles)
        if (std::find(done.begin(), done.end(), id) == done.end()) return true;
    return false;
}

bool SocialManager::ShouldConsolidateFriends() const {
    // An unfinished consolidation or a new Facebook id skips the waiting time; the interval below
    // only limits repeats with nothing new.
    if (!_consolidatedFriendsCompleted || HasUnconsolidatedFacebookFriends()) return true;
    const double minSeconds = OnlineSettings::instance().GetValue(ONLINESETTINGS_CONSOLIDATE_MIN_SECONDS_KEY,
                                                                  CONSOLIDATE_MIN_SECONDS_DEFAULT);
    return net::NetClock::secondsSince(_lastConsolidateFriendCompleteTime) >= minSeconds;
}

// Returns the ids separated by commas and remembers the same ids as a snapshot. The snapshot
// counts as done only when the answer succeeds, so a profile that arrives while the request is
// running is still seen as new afterwards.
std::string SocialManager::GetFBListAsStringAndSaveAsPreConsolidated() {
    // With no profiles the previous snapshot is left as it was.
    if (_fbProfiles.empty()) return {};
    if (!_latestPreConsolidationFacebookIds) _latestPreConsolidationFacebookIds.emplace();
    _latestPreConsolidationFacebookIds->clear();
    std::string list;
    for (const auto& [id, profile] : _fbProfiles) {
        if (!list.empty()) list += ',';
        list += id;
        _latestPreConsolidationFacebookIds->push_back(id);
    }
    return list;
}

void SocialManager::ConsolidateFriends(std::function<void(bool)> completed) {
    const std::string ids = GetFBListAsStringAndSaveAsPreConsolidated();
    // Nothing to send is reported as success. As on the other paths, the caller's callback runs
    // before FriendConsolidationDidFinish.
    if (ids.empty()) {
        if (completed) completed(true);
        FriendConsolidationDidFinish(true);
        return;
    }
    // After a logout there is no local id to consolidate under: the caller still hears of it.
    if (!_fbProfile || _fbProfile->id.empty()) {
        eng::Log::warning("SocialManager: no local Facebook id; friends not consolidated");
        if (completed) completed(false);
        FriendConsolidationDidFinish(false);
        return;
    }
    // The answer is routed through instance(), so the handler captures nothing. The last argument
    // lists names and values in turn, and the completed callback comes back to the handler as the
    // cookie.
    StartRequest(
        [](WWWRequestResult result, const std::optional<std::string>& output, const WWWCookie& cookie) {
            SocialManager::instance().WWWConsolidateFriendsCompleted(result, output, cookie);
        },
        std::string(UPDATE_FRIEND_SCORES_URL), std::move(completed),
        {"snsid", _fbProfile->id, "target", ids});
}

// Rebuilds _friends from the server's answer. A failed request, a missing key or a wrong checksum
// leaves the current list and the record of consolidated ids alone and reports false.
void SocialManager::WWWConsolidateFriendsCompleted(WWWRequestResult result,
                                                   const std::optional<std::string>& output,
                                                   const WWWCookie& cookie) {
    bool success = false;
    if (result == WWWRequestResult::Success && output) {
        const StringUtility::Properties reply = StringUtility::ParseProperties(*output);
        const std::string* list = entry(reply, "friendslist");
        const std::string* checksum = entry(reply, "checksum");
        if (list && checksum && !ChecksumMatches(*checksum, *list)) {
            eng::Log::error("SocialManager: Consolidated friend data corrupted");
        } else if (list && checksum) {
            // Success is settled by the answer as a whole; entries dropped further down do not
            // turn it back to false.
            success = true;
            if (list->empty()) {
                // An empty answer leaves no list at all rather than an empty one, and the other
                // methods test for exactly that before they use _friends.
                _friends.reset();
            } else {
                // The old list is replaced outright, so every Friend is a new object; anyone still
                // holding an old shared pointer keeps a Friend that no longer gets updates.
                _friends.emplace();
                int facebook = 0, gamecenter = 0;
                for (const std::vector<std::string>& set : ParseSets(*list)) {
                    // The first six fields are required and the seventh, the rank, is optional.
                    // The fields "9", "", "123", "500", "80" and "12" give user 9 with Facebook id
                    // 123, score 500, 80 meters, 12 games and rank 0.
                    if (set.size() < 6 || (set[1].empty() && set[2].empty())) {
                        eng::Log::error("Malformed friend: (" + joined(set, ';') + ")");
                        continue;
                    }
                    // The try block wraps a single set, so one unreadable number costs that friend
                    // only and the loop goes on with the next.
                    try {
                        auto f = std::make_shared<Friend>();
                        f->userid = set[0];
                        if (!set[2].empty()) {
                            // find() is used because operator[] would add an empty profile for an
                            // unknown id, and that id would then be sent along in the next
                            // consolidation.
                            auto it = _fbProfiles.find(set[2]);
                            if (it != _fbProfiles.end()) f->fbProfile = it->second;
                        }
                        f->score = decimal(set[3]);
                        f->meters = decimal(set[4]);
                        f->games = decimal(set[5]);
                        f->rank = set.size() >= 7 ? decimal(set[6]) : 0;
                        if (!f->fbProfile && !f->gcProfile)
                            throw std::invalid_argument("no profile for the friend " + set[0]);
                        if (!_friendStatus) _friendStatus.emplace();
                        // The status holds gamesCashedIn and is looked up by profile id, Facebook
                        // first. Reusing the stored one keeps collected rewards collected although
                        // the Friend objects are rebuilt.
                        std::shared_ptr<Friend::Status> status;
                        if (f->fbProfile) status = _friendStatus->Find(f->fbProfile->id);
                        if (!status && f->gcProfile) status = _friendStatus->Find(f->gcProfile->id);
                        if (!status)
                            status = GetOrCreateStatus(f->fbProfile ? f->fbProfile->id : f->gcProfile->id,
                                                       f->games);
                        f->status = std::move(status);
                        // A friend with both profiles is counted as Facebook only, so the two
                        // counts add up to the number of friends kept.
                        f->fbProfile ? ++facebook : ++gamecenter;
                        CDebugLog::instance().CDLog("_friends add one friend, ID:" + set[2] +
                                                    ", Score:" + std::to_string(f->score));
                        _friends->push_back(std::move(f));
                    } catch (const std::exception& e) {
                        eng::Log::error(std::string("Friend parse error ") + e.what());
                    }
                }
                // The values must stay in the order of the names "Total;Facebook;GameCenter",
                // since only their position ties them together. Counts are sent as brackets, not
                // as exact numbers.
                if (Flurry::ShouldLogDailyEvent("Social Friends Consolidated")) {
                    Flurry::LogEventWithSeveralParameters(
                        "Social Friends Consolidated", "Total;Facebook;GameCenter",
                        Flurry::ConvertFriendCountToBracket(facebook + gamecenter) + ";" +
                            Flurry::ConvertFriendCountToBracket(facebook) + ";" +
                            Flurry::ConvertFriendCountToBracket(gamecenter));
                }
            }
            // The ids that were sent are marked as done, not the friends that came back. An id the
            // server returned no friend for is therefore not taken for new again.
            if (_latestPreConsolidationFacebookIds)
                _latestSuccesfullyConsolidatedFacebookIds = *_latestPreConsolidationFacebookIds;
        }
    }
    if (cookie) cookie(success);
    FriendConsolidationDidFinish(success);
}

// ---- friend scores ----

void SocialManager::UpdateFriendScores(std::function<void(bool)> completed) {
    // The time is taken at the attempt, before it is known whether a request goes out or succeeds.
    _lastFriendScoreUpdateTimestamp = Tovrik::CDateTime::Now();
    if (!_friends) {
        eng::Log::warning("Friends is null. cannot update");
        return;
    }
    // Ids are separated by semicolons here, as in "11;12;13", whereas consolidation separates its
    // ids with commas.
    std::string ids;
    for (std::size_t i = 0; i < _friends->size(); ++i) {
        if (i) ids += ';';
        ids += (*_friends)[i]->userid;
    }
    StartRequest(
        [](WWWRequestResult result, const std::optional<std::string>& output, const WWWCookie& cookie) {
            SocialManager::instance().WWWUpdateFriendScoresCompleted(result, output, cookie);
        },
        std::string(UPDATE_FRIEND_SCORES_URL), std::move(completed), {"idlist", ids});
}

// Writes the new numbers into the existing Friend objects, so rows that share them see the update.
// Sets are matched by user id and not by position, because the list may have been rebuilt since
// the request.
void SocialManager::WWWUpdateFriendScoresCompleted(WWWRequestResult result,
                                                   const std::optional<std::string>& output,
                                                   const WWWCookie& cookie) {
    bool success = false;
    if (result == WWWRequestResult::Success && output) {
        const StringUtility::Properties reply = StringUtility::ParseProperties(*output);
        const std::string* scores = entry(reply, "scores");
        const std::string* checksum = entry(reply, "checksum");
        if (scores && checksum && !ChecksumMatches(*checksum, *scores)) {
            eng::Log::error("UpdateFriendScores: Output data corrupt");
        } else if (scores && checksum) {
            success = true;
            // Unlike consolidation, one try block spans all sets. If the second of three is
            // malformed, the first friend keeps its new values, the third is not reached and the
            // result is false.
            try {
                for (const std::vector<std::string>& set : ParseSets(*scores)) {
                    if (set.size() < 4) {
                        eng::Log::error("UpdateFriendScores: Malformed score (" + joined(set, ';') + ")");
                        throw std::invalid_argument("malformed score");
                    }
                    Friend* match = nullptr;
                    if (_friends)
                        for (const auto& f : *_friends)
                            if (f->userid == set[0]) match = f.get();
                    if (!match) {
                        // An id that is not in the list is skipped and does not spoil the success
                        // of the others.
                        eng::Log::warning("UpdateFriendScores: Unexpected friend user id");
                        continue;
                    }
                    // Parsed before any is stored: a friend is updated whole or not at all.
                    const int32_t score = decimal(set[1]), meters = decimal(set[2]), games = decimal(set[3]);
                    // Without a fifth field the rank becomes 0, replacing the rank held before.
                    const int32_t rank = set.size() >= 5 ? decimal(set[4]) : 0;
                    match->score = score;
                    match->meters = meters;
                    match->games = games;
                    match->rank = rank;
                }
            } catch (const std::exception&) {
                eng::Log::error("UpdateFriendScores: Error parsing output data");
                success = false;
            }
        }
    }
    if (cookie) cookie(success);
}

// ---- score reports ----

Tovrik::TimeSpan SocialManager::GetForceReportScoreTimeSpan() {
    int32_t seconds = OnlineSettings::instance().GetValue(ONLINESETTINGS_REPORT_MIN_SECONDS_KEY,
                                                          REPOST_MIN_SECONDS_DEFAULT);
    // A negative setting falls back to 1200 seconds, that is 20 minutes; zero is kept as zero.
    if (seconds < 0) seconds = 1200;
    return Tovrik::TimeSpan::FromSeconds(seconds);
}

// Decides whether this game is worth a request. A highscore or a changed user goes out at once;
// other games gather until there are enough of them or the first has waited long enough.
void SocialManager::ReportScore(int32_t newScore, bool isNewHighscore, int32_t /*newMeters*/) {
    PlayerInfo& profile = PlayerInfo::Instance();
    const std::string user = isChangedUser ? profile.userid() : _userid;
    // The user id "0" leaves before the counter is touched, so such games are not added to the
    // unreported ones.
    if (user == "0") return;
    // The game is counted before any of the later exits, so a game that is not reported now is
    // included in the number sent next time.
    const int32_t unreported = profile.IncrementUnreportedGames();
    if (!isNewHighscore && !isChangedUser) {
        const int32_t enough = OnlineSettings::instance().GetValue(ONLINESETTINGS_REPORT_GAMES_COUNT_KEY,
                                                                   REPORT_GAMES_COUNT_DEFAULT);
        // Suppose 5 games are enough. The first game waits in any case, games two to four go out
        // only once the first is older than the time span, and the fifth goes out regardless of
        // time.
        if (unreported < enough) {
            if (unreported < 2) return;
            const Tovrik::DateTime first = profile.GetFirstUnreportedGameTimestamp();
            if (Tovrik::CDateTime::Now() <= first + GetForceReportScoreTimeSpan()) return;
        }
    }
    // Without a game server login nothing is sent, but the count stays and isChangedUser keeps its
    // value for the next game.
    if (!IsLoggedGameServer) return;
    StartRequest(
        [](WWWRequestResult result, const std::optional<std::string>& output, const WWWCookie& cookie) {
            SocialManager::instance().WWWReportScoreCompleted(result, output, cookie);
        },
        std::string(REPORT_SCORE_URL), nullptr,
        {"snsid", user, "score", std::to_string(newScore), "games", std::to_string(unreported)});
    // The platform gets the score as soon as the server request is started, whatever the server
    // answers.
    Corvala::ReportScore(newScore, _from);
    isChangedUser = false;
}

void SocialManager::WWWReportScoreCompleted(WWWRequestResult result, const std::optional<std::string>&,
                                            const WWWCookie&) {
    // The count is cleared only on success. After a failed report of 4 games the next game makes
    // it 5, and all of them are sent together.
    if (result == WWWRequestResult::Success) PlayerInfo::Instance().ClearUnreportedGames();
}

// ---- friend rewards ----

void SocialManager::CollectFriendReward(Friend& friendRef) {
    if (!friendRef.status) return;
    // Marks all games so far as rewarded without working out an amount; CashIn is the variant that
    // returns one.
    friendRef.status->gamesCashedIn = friendRef.games;
    _dirty = true;
}

int32_t SocialManager::CashIn(Friend& friendRef, int32_t max) {
    if (!friendRef.status) return 0;
    const int32_t difference = friendRef.games - friendRef.status->gamesCashedIn;
    // With no new games, or fewer than were already cashed in, the status and _dirty stay
    // untouched. This also makes a second call straight after the first return 0.
    if (difference < 1) return 0;
    friendRef.status->gamesCashedIn = friendRef.games;
    _dirty = true;
    // Every new game counts, and a cash-in counts at least `max`.
    return std::max(difference, max);
}

// Each friend is settled in turn by CashIn, so those without a status or without new games add 0.
// A null list gives 0.
int32_t SocialManager::CashInAll(int32_t maxPerFriend) {
    if (!_friends) return 0;
    int32_t total = 0;
    for (const auto& f : *_friends) total += CashIn(*f, maxPerFriend);
    return total;
}

// ---- the platform's friend leaderboard ----

void SocialManager::LeaveLeaderboardEvents() {
    CorvalaSDKController::LeaderboardListGotSuccessEvent.unsubscribe(leaderboardSuccess_);
    CorvalaSDKController::LeaderboardListGotFailEvent.unsubscribe(leaderboardFail_);
    // Zero stands for no subscription, so a later call does not hold on to tokens that were
    // already given back.
    leaderboardSuccess_ = leaderboardFail_ = 0;
}

void SocialManager::AskForFriendLeaderboard() {
    // One pair of handlers however often the buttons are pressed; each answer leaves both.
    LeaveLeaderboardEvents();
    // Both handlers are in place before the request is made, so that even an answer arriving
    // during the call would be received.
    leaderboardSuccess_ = CorvalaSDKController::LeaderboardListGotSuccessEvent.subscribe(
        [](const std::string& json) { SocialManager::instance().LeaderboardListGotSuccess(json); });
    leaderboardFail_ = CorvalaSDKController::LeaderboardListGotFailEvent.subscribe(
        [](const std::string& text) { SocialManager::instance().LeaderboardListGotFail(text); });
    Corvala::getFriendLeaderboard();
}

void SocialManager::getFriendList() {
    // Once logged in this does nothing; getHalvexFriendList is the way to fetch the list again.
    if (_fbState == FacebookState::LoggedIn) return;
    AskForFriendLeaderboard();
    facebookState(FacebookState::LoggingIn);
}

void SocialManager::getHalvexFriendList() {
    const Tovrik::DateTime now = Tovrik::CDateTime::Now();
    // The gap has to be taken before the timestamp is overwritten below, or it would come out as
    // zero.
    secondsSinceLastUpdate = (now - _lastFriendListUpdateTimestamp).TotalSeconds();
    AskForFriendLeaderboard();
    _lastFriendListUpdateTimestamp = now;
    refreshFriendList = true;
}

void SocialManager::LeaderboardListGotFail(const std::string& /*text*/) {
    LeaveLeaderboardEvents();
    facebookState(FacebookState::Error);
}

// Replaces the friend list with the platform's leaderboard and takes the local player's id from
// the entry marked isSelf. An answer too short to hold a list changes only the login state and
// keeps the present friends.
void SocialManager::LeaderboardListGotSuccess(const std::string& json) {
    facebookState(FacebookState::LoggedIn);
    LeaveLeaderboardEvents();
    // Even an empty JSON list, "[]", has two characters, so it passes this test and empties
    // _friends.
    if (json.size() <= 1) return;
    if (!_friends) _friends.emplace();
    _friends->clear();
    std::string selfId, friendIds;
    try {
        const nlohmann::json doc = nlohmann::json::parse(json);
        if (!doc.is_array()) throw std::invalid_argument("the leaderboard is not a list");
        for (const nlohmann::json& item : doc) {
            if (!item.is_object()) throw std::invalid_argument("an entry is not an object");
            const std::string uid = textOf(item, "uid");
            const std::string avatar = textOf(item, "avatar_url");
            // Any number or flag form of isSelf is accepted, but one that is no whole number
            // throws and ends the reading of the list.
            const int32_t isSelf = decimal(textOf(item, "isSelf"));
            (void)decimal(textOf(item, "can_be_invite"));
            const int32_t score = decimal(textOf(item, "score"));
            const std::string nick = textOf(item, "nick_name");
            auto f = std::make_shared<Friend>();
            f->avatarURL = avatar;
            f->userid = uid;
            f->isSelf = isSelf;
            if (isSelf == 1) {
                // ReportScore sends its reports under this id unless isChangedUser is set.
                _userid = uid;
                // An existing profile is updated in place, so others that share the pointer see
                // the new id, name and score.
                if (!_fbProfile) _fbProfile = std::make_shared<FacebookProfile>();
                _fbProfile->id = uid;
                _fbProfile->name = Strings::Get(std::string_view("ME"));
                _fbProfile->fullName = Strings::Get(std::string_view("ME"));
                _fbProfile->score = score;
                if (!avatar.empty()) UpdateSinaUserPicture(avatar);
                ApplyAccountChangeRule();
                selfId = uid;
            } else {
                // The comma goes before every id, the first included: friends 11 and 12 give
                // ",11,12".
                friendIds += ',';
                friendIds += uid;
            }
            f->score = score;
            // The entries are read for a score only, so meters and rank start at zero.
            f->meters = 0;
            f->rank = 0;
            f->fbProfile = std::make_shared<FacebookProfile>();
            f->fbProfile->name = nick;
            // The status is tied to the uid, as the new profile is given only a name here.
            f->status = GetOrCreateStatus(uid);
            // The local player's own entry is read for its id and score but does not become a row
            // among the friends.
            if (isSelf != 1) _friends->push_back(std::move(f));
        }
    } catch (const std::exception& e) {
        // Takes back the LoggedIn state set at the top. Friends read before the bad entry stay in
        // the list, and neither the invite step nor the FriendsConsolidated event follows.
        facebookState(FacebookState::Error);
        eng::Log::error(std::string("Friend parse error ") + e.what());
        return;
    }
    // Runs once the whole list has been read. selfId is empty when no entry was marked as the
    // local player, and friendIds is empty when there were no others.
    StartCoroutineSocialSystemHalvexInvite(selfId, friendIds);
    FriendsConsolidated().invoke(true);
}
