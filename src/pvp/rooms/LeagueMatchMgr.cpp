/*
 * Keeps the player's league state on the client: it loads the stage rows and scores, tells which
 * stage runs and who may enter, builds the join and settlement requests, reads ranks and pays
 * prizes. The configuration has to be read first; until then the stage queries give their
 * unconfigured answers. Settlement replies later update `matchKey`, `states` and the scores that
 * the other methods read. A `matchKey` holds the stage in its tens and the round in its ones, so
 * 32 is round 2 of stage 3. Claim marks live in the profile, not in this object.
 */
#include "pvp/rooms/LeagueMatchMgr.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <utility>

#include "data/device/DeviceUtility.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/net/Reach.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/EventLog.h"
#include "meta/catalogue/HoverboardCustomizationData.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/realtime/RealPVPNetworkManager.h"
#include "pvp/realtime/RealPVPSettlePlayer.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

using Json = MyJsonData::Json;

std::string BundleVersion() {
    return Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
}

int64_t Now() {
    return ServerTimeManager::instance().ServerTime();
}

// Answers null for a non-object too, so lookups can follow one another without type checks. A key
// present with null still gives a pointer, so callers that need a value test is_null() themselves.
// The pointer is into `o` and ends with it.
const Json* FindKey(const Json& o, const char* key) {
    if (!o.is_object()) return nullptr;
    const auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

// Anything that is not a whole number reads as 0, JSON null included, since its text is "null".
int32_t IntOf(const Json& v) {
    return LeagueMatchConfig::ParseInt(LeagueMatchConfig::TextOf(v));
}

// Returns the profile's own list, not a copy: a write here changes the profile, and the writer has
// to mark it dirty and save. A value of 1 or more means claimed, and -1 fills the places of
// unclaimed prizes.
std::vector<int>& Flags() {
    std::vector<int>& f = PlayerInfo::Instance().Pvp().leagueMatch1GotAward();
    // Short profile data is padded rather than read past.
    if (f.size() < LeagueMatchMgr::kClaimFlags) f.resize(LeagueMatchMgr::kClaimFlags, -1);
    return f;
}

void LogEvent(const char* key, const std::string& value) {
    EventLog::LogStr(EventLogType::LeagueMatch, key, value);
}

}  // namespace

LeagueMatchMgr& LeagueMatchMgr::Instance() {
    static LeagueMatchMgr m;
    return m;
}

LeagueMatchMgr::LeagueMatchMgr()
    : challengeLeaderboard_(std::make_unique<Chall::Internal::ChallengeLeaderboard>()) {}

// Puts this object back to its starting values; the claim flags and the league id in the profile
// are not touched.
void LeagueMatchMgr::ResetForTests() {
    LeagueMatchMgr& m = *this;
    m.leagueMatchConfig.clear();
    m.matchScore = {};
    m.matchid = m.states = 0;
    m.challengeLeaderboard_ = std::make_unique<Chall::Internal::ChallengeLeaderboard>();
    m.IsNetworkConnected = true;
    m.HasLoadRealRank = false;
    m.broadCastData.clear();
    m.phoneNumForSubmit.clear();
    m.nameForSubmit.clear();
    m.addressForSubmit.clear();
    // Stage 1, round 1.
    m.matchKey = 11;
    m.finalMatchCircleNum = m.finalMatchCircleTime = 5;
    m.LimitFunction = m.isFinalFightMax = false;
    // No real match key is negative, so the first rank request after this is sent and not answered
    // from memory.
    m._lastRequestMatchKey = -1;
    m._lastRequestSuccess = false;
    m.hadGetMatchConfigData = m.configured_ = false;
    m.configRequests_ = m.broadCastRequests_ = 0;
}

bool LeagueMatchMgr::RealPvpLeagueOpen() {
    return OnlineSettings::instance().IsLeagueMatchOpen() && Globals::hasSIM;
}

// Key 21 gives stage 2. Keys whose tens fall outside 1 to 3, such as 3 or 45, count as the
// preliminary.
LeagueState LeagueMatchMgr::StateOfKey(int32_t key) {
    const int32_t s = key / 10;
    return s >= 1 && s <= 3 ? static_cast<LeagueState>(s) : LeagueState::preliminary;
}

std::string LeagueMatchMgr::leagueMatchName(LeagueState state) {
    switch (state) {
        case LeagueState::preliminary:
            return Strings::Get(std::string_view("REAL_PVP_LEAGUE_NAME_PRELIMINARY"));
        case LeagueState::second:
            return Strings::Get(std::string_view("REAL_PVP_LEAGUE_NAME_SECOND"));
        case LeagueState::final:
            return Strings::Get(std::string_view("REAL_PVP_LEAGUE_NAME_FINAL"));
    }
    return {};
}

void LeagueMatchMgr::GoToLeagueMatchMainScreen() {
    // Once the rows are loaded the screen opens at once; otherwise it opens from the callback, and
    // a failed load leaves the player where they are.
    if (configured_) {
        UIScreenController::PushScreen(HUB_SCREEN);
        return;
    }
    GetMatchConfig(1, [] { UIScreenController::PushScreen(HUB_SCREEN); });
}

// ---- configuration ----

void LeagueMatchMgr::GetMatchConfig(int type, std::function<void()> callBack) {
    LeagueMatchMgr& m = Instance();
    // After a reply with "data" nothing is requested again; type 1 callers are called back at
    // once, before this method returns.
    if (m.hadGetMatchConfigData) {
        // Only type 1 runs the callback; any other type just loads the configuration.
        if (type == 1 && callBack) callBack();
        return;
    }
    // Counts requests in flight: raised before the call, lowered first thing in the reply, whether
    // it succeeded or not.
    ++m.configRequests_;
    NetworkRequest r;
    r.url = MATCH_CONFIG_URL;
    r.wwwform = {
        {"channel", Corvala::ChannelId()}, {"version", BundleVersion()}, {"userId", Corvala::_userid()}};
    r.checksumArray = {Corvala::_userid(), Corvala::ChannelId(), BundleVersion()};
    r.printResult = true;
    GenericNetworkManager::Instance().GenericAPICall_RealPVP(
        std::move(r), [type, callBack = std::move(callBack)](const NetworkResult& nr) {
            // The reply finds the manager through Instance() and captures no pointer to it.
            LeagueMatchMgr& mgr = Instance();
            --mgr.configRequests_;
            std::string error;
            if (!mgr.ReadConfigReply(nr, error)) {
                // An empty error means the request itself failed, which ReadConfigReply has
                // already shown to the player. A filled one means a malformed reply, which is only
                // logged. Neither case runs the callback.
                if (!error.empty())
                    CDebugLog::instance().CDLogException(
                        std::runtime_error("LeagueMatchMgr: the league configuration: " + error));
                return;
            }
            if (type == 1 && callBack) callBack();
        });
}

// Applies the reply step by step, and what was stored before a failure stays. True means only that
// nothing was malformed: a reply without "data" or "matchConfig" also returns true, so
// `configured_`, not this result, tells whether the rows were read.
bool LeagueMatchMgr::ReadConfigReply(const NetworkResult& nr, std::string& error) {
    if (!nr.succeeded() || !nr.jsonData) {
        UIScreenController::QueueErrorMessageSlidein(Strings::Get(std::string_view(CLOSED_TEXT)));
        return false;
    }
    const Json* data = FindKey(*nr.jsonData, "data");
    // `hadGetMatchConfigData` is still false here, so the next GetMatchConfig sends the request
    // again.
    if (!data) return true;
    hadGetMatchConfigData = true;
    if (const Json* limit = FindKey(*data, "limitFunction")) LimitFunction = IntOf(*limit) == 1;
    const Json* config = FindKey(*data, "matchConfig");
    if (!config) return true;
    const Json* id = FindKey(*config, "id");
    // The id is required: it goes out with the join and rank requests and decides below whether
    // the old claims are wiped. Without the null test it would read as 0 and look like a new
    // league.
    if (!id || id->is_null()) {
        error = "the configuration has no \"id\"";
        return false;
    }
    matchid = IntOf(*id);
    PlayerInfo& profile = PlayerInfo::Instance();
    // The same id keeps the saved claims, so loading the configuration again in a running league
    // does not reopen its prizes. The reset is saved before the rows are read, so a malformed row
    // can't undo it.
    if (profile.Pvp().leagueMatchID() != matchid) {
        // A new league: its own claims and entries start afresh.
        std::vector<int>& flags = Flags();
        std::fill(flags.begin(), flags.end(), -1);
        profile.Pvp().leaguieMatch1Times(0);
        profile.Pvp().leagueMatchID(matchid);
        profile.SetDirty();
        profile.SaveIfDirty();
    }
    // The rows read before a malformed one stay; the screens skip the stages without a row.
    leagueMatchConfig.clear();
    configured_ = true;
    if (const Json* rows = FindKey(*config, "rankConfig"); rows && rows->is_array())
        for (const Json& row : *rows) {
            // Skipped rows leave no hole, and null is never stored. IsNeedRedTip and CanJoinMatch
            // rely on this: once index 2 exists, they use the earlier rows without a test.
            if (!row.is_object()) continue;
            auto c = LeagueMatchConfig::Read(row, error);
            if (!c) return false;
            leagueMatchConfig.push_back(std::move(c));
        }
    if (const Json* user = FindKey(*config, "userInfo")) {
        const Json* st = FindKey(*user, "states");
        if (!st || st->is_null()) {
            error = "the player's league entry has no \"states\"";
            return false;
        }
        states = IntOf(*st);
        // Keys "1" to "3" fill indexes 0 to 2; a missing key keeps the score already held. Index 0
        // holds preliminary points, while 1 and 2 hold ranks, where lower is better.
        if (const Json* detail = FindKey(*user, "detail"))
            for (int i = 0; i < 3; ++i)
                if (const Json* v = FindKey(*detail, std::to_string(i + 1).c_str()))
                    matchScore[static_cast<std::size_t>(i)] = IntOf(*v);
        LogEvent("MatchScore_1", std::to_string(matchScore[0]));
        LogEvent("MatchScore_2", std::to_string(matchScore[1]));
        LogEvent("MatchScore_3", std::to_string(matchScore[2]));
        if (const Json* key = FindKey(*user, "matchKey")) matchKey = IntOf(*key);
    }
    return true;
}

// Null for an index without a row, so callers can pass a stage number unchecked. The pointer is
// good until the rows are cleared by the next configuration reply or a reset, so it should not be
// stored.
const LeagueMatchConfig* LeagueMatchMgr::GetMacthConfig(int index) const {
    if (index < 0 || index >= static_cast<int>(leagueMatchConfig.size())) return nullptr;
    return leagueMatchConfig[static_cast<std::size_t>(index)].get();
}

// Gives the index of the running stage, -1 when none runs and -2 before the configuration is read.
// Both ends of a window count and the earlier stage wins: if one ends and the next begins at 1000,
// time 1000 still belongs to the first.
int LeagueMatchMgr::GetOngoingMatchType() const {
    if (!configured_) return -2;
    const int64_t now = Now();
    for (int i = 0; i < 3; ++i) {
        const LeagueMatchConfig* c = GetMacthConfig(i);
        if (c != nullptr && c->beginTime <= now && now <= c->endTime) return i;
    }
    return -1;
}

bool LeagueMatchMgr::Claimed(int index) const {
    const std::vector<int>& f = Flags();
    return index >= 0 && index < static_cast<int>(f.size()) && f[static_cast<std::size_t>(index)] >= 1;
}

// Tells whether an ended stage may have an unclaimed prize for the player, from the scores held
// now and without a request.
bool LeagueMatchMgr::IsNeedRedTip() {
    const LeagueMatchMgr& m = Instance();
    if (!m.configured_) return false;
    // A configuration without the stage rows asks for nothing.
    if (m.GetMacthConfig(2) == nullptr) return false;
    const int64_t now = Now();
    const LeagueMatchConfig& second = *m.leagueMatchConfig[1];
    const LeagueMatchConfig& final = *m.leagueMatchConfig[2];
    // The second-stage rank starts at 1, and 0 means no rank, so a player who did not take part
    // gets no tip.
    if (now > second.endTime && m.matchScore[1] >= 1 && !m.Claimed(kSecondStageFlag)) return true;
    // The final's tip depends on the second-stage rank that led into it: with a condition of 20,
    // rank 20 asks and rank 21 does not.
    return now > final.endTime && m.matchScore[1] >= 1 && m.matchScore[1] <= final.condition &&
           !m.Claimed(kFinalFlag);
}

bool LeagueMatchMgr::PlaysNextFinalRound(int32_t key) const {
    // After the final's last round there is no round left to wait for, whatever the round count says.
    if (states == 2 || isFinalFightMax || key < 30 || key > 39) return false;
    // Keys 30 to 39 give index 2, the final. With 5 rounds, key 35 still has a round to play and
    // key 36 does not.
    const LeagueMatchConfig* final = GetMacthConfig(key / 10 - 1);
    return final != nullptr && final->HasNext(key % 10);
}

// 1 means the player may enter, 0 that they can't yet but the way is still open, and -1 that it is
// closed or unknown.
int LeagueMatchMgr::CanJoinMatch(int nType) const {
    if (!configured_) return -1;
    if (nType == 0) return 1;
    // A configuration without the stage rows admits to nothing beyond the preliminary.
    if (GetMacthConfig(2) == nullptr) return -1;
    const int64_t now = Now();
    const LeagueMatchConfig& pre = *leagueMatchConfig[0];
    const LeagueMatchConfig& second = *leagueMatchConfig[1];
    const LeagueMatchConfig& final = *leagueMatchConfig[2];
    switch (nType) {
        case 0:
            return 1;
        case 1:
            if (matchScore[0] > second.condition) return 1;
            // While the preliminary runs, more points can still be earned, so the answer stays
            // open until its end.
            return now < pre.endTime ? 0 : -1;
        case 2:
            // Needs both the preliminary points and a second-stage rank within the limit. The test
            // against 0 matters: an unranked player's 0 would otherwise pass as better than first
            // place.
            if (matchScore[0] >= second.condition && matchScore[1] <= final.condition && matchScore[1] != 0)
                return 1;
            // The player is in the second stage and it still runs, so the rank can still improve.
            if (now < second.endTime && matchScore[0] > second.condition) return 0;
            return now < pre.endTime ? 0 : -1;
        default:
            return -1;
    }
}

// ---- the ticker ----

bool LeagueMatchMgr::ReadBroadCast(const Json& reply) {
    const Json* data = FindKey(reply, "data");
    const Json* list = data ? FindKey(*data, "broadCast") : nullptr;
    if (!list || !list->is_array()) return false;
    // A bounded queue of texts: a server that floods the ticker, or sends other values, cannot grow it
    // without end.
    constexpr std::size_t kMaxQueued = 200;
    // A text beyond the limit is dropped, not swapped for an older one, so what is already queued
    // keeps its order.
    for (const Json& e : *list) {
        if (!e.is_string() || broadCastData.size() >= kMaxQueued) continue;
        const std::string text = e.get<std::string>();
        std::vector<std::string> parts;
        std::size_t from = 0;
        // Splits at each "##": "Ann##2##5" gives three parts, and a text without a separator gives
        // one. Texts of fewer than three parts are queued as well; GetBroadCastData passes over
        // them.
        while (true) {
            const std::size_t at = text.find("##", from);
            parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
            if (at == std::string::npos) break;
            from = at + 2;
        }
        broadCastData.push_back(std::move(parts));
    }
    return true;
}

void LeagueMatchMgr::ReqGetBroadCast(int nCircle) {
    ++broadCastRequests_;
    NetworkRequest r;
    r.url = BROADCAST_URL;
    // Circles count from 0 here and from 1 in the request.
    r.wwwform = {{"userId", Corvala::_userid()}, {"circle", std::to_string(nCircle + 1)}};
    r.checksumArray = {Corvala::_userid(), Corvala::ChannelId()};
    r.printResult = true;
    GenericNetworkManager::Instance().GenericAPICall_RealPVP(std::move(r), [](const NetworkResult& nr) {
        LeagueMatchMgr& m = Instance();
        --m.broadCastRequests_;
        if (nr.resultCode == 0 && nr.jsonData) m.ReadBroadCast(*nr.jsonData);
    });
}

namespace {

// Reads p[0] to p[2] unchecked, so the caller must make sure there are three parts. The clamp
// keeps the circle inside the table: 7 uses the last text and -1 the first.
std::string Fill(int nCircle, const std::vector<std::string>& p) {
    static constexpr std::string_view kIds[] = {"LEAGUE_BROADCAST_TO_PROMOTION", "LEAGUE_BROADCAST_RANK_UP",
                                                "LEAGUE_BROADCAST_PROMOTED"};
    return Strings::Get(kIds[std::clamp(nCircle, 0, 2)], {"[fccb06]" + p[0] + "[-]", p[1], p[2]});
}

}  // namespace

// Returns up to two ticker lines, the head of the queue and the one after it, then drops only the
// head, so the second line moves up on the next call. With three texts both lines show, with two
// only the first, and with one or none the result is empty.
std::string LeagueMatchMgr::GetBroadCastData(int nCircle) {
    // Asks for more while up to two texts are left, so that new ones can arrive before the ticker
    // runs dry. This call does not wait for them, and each call at this level sends another
    // request.
    if (broadCastData.size() <= 2) ReqGetBroadCast(nCircle);
    std::string result;
    if (broadCastData.size() >= 2 && broadCastData[0].size() >= 3) result = Fill(nCircle, broadCastData[0]);
    if (broadCastData.size() >= 3 && broadCastData[1].size() >= 3)
        result += "\n" + Fill(nCircle, broadCastData[1]);
    if (broadCastData.size() >= 2) broadCastData.erase(broadCastData.begin());
    return result;
}

// ---- ranks ----

bool LeagueMatchMgr::ReadRank(const Json& reply, int32_t key, int isOnlyInfo) {
    const Json* data = FindKey(reply, "data");
    if (!data || !data->is_object()) return false;
    if (const Json* cur = FindKey(*data, "currank")) {
        // Only these two keys carry a rank kept here: 20 the second stage's, 3 the final's. For
        // other keys "currank" is ignored.
        if (key == 20) matchScore[1] = IntOf(*cur);
        if (key == 3) matchScore[2] = IntOf(*cur);
    }
    // An info-only reply updates the rank above but leaves the loaded leaderboard alone.
    if (isOnlyInfo != 1 && challengeLeaderboard_->LoadData(*data, true)) HasLoadRealRank = true;
    return true;
}

void LeagueMatchMgr::ReqRealRankData(std::function<void(bool)> callback, int32_t key, bool realRequet,
                                     int isOnlyInfo) {
    // A repeat of the last full request is answered with the remembered outcome, and the
    // leaderboard stays as loaded. `realRequet` forces a new request, and info-only calls are sent
    // each time.
    if (key == _lastRequestMatchKey && isOnlyInfo == 0 && !realRequet) {
        if (callback) callback(_lastRequestSuccess);
        return;
    }
    // An info-only request overwrites `_lastRequestSuccess` too. Storing 0 keeps the next full
    // request for a real key from taking that outcome for its own.
    _lastRequestMatchKey = isOnlyInfo != 0 ? 0 : key;
    NetworkRequest r;
    r.url = MATCH_RANK_URL;
    r.wwwform = {{"userId", Corvala::_userid()},
                 {"matchKey", std::to_string(key)},
                 {"sortId", std::to_string(matchid)},
                 {"isOnly", std::to_string(isOnlyInfo)}};
    r.checksumArray = {Corvala::_userid(), Corvala::ChannelId()};
    r.printResult = true;
    GenericNetworkManager::Instance().GenericAPICall_RealPVP(
        std::move(r), [callback = std::move(callback), key, isOnlyInfo](const NetworkResult& nr) {
            LeagueMatchMgr& m = Instance();
            const bool success = nr.resultCode == 0 && nr.jsonData;
            if (success) m.ReadRank(*nr.jsonData, key, isOnlyInfo);
            m._lastRequestSuccess = success;
            // Called after ReadRank, so the callback already sees the new rank and leaderboard.
            if (callback) callback(success);
        });
}

// ---- join and settlement ----

LeagueMatchMgr::NetworkRequest LeagueMatchMgr::GetRealPvpRandUser(int number, int grade, int userIntegral,
                                                                  bool sendAdditionalBoard) const {
    // Only builds the join request from the current profile and match data; sending it is up to
    // the caller. It should be built just before sending, or it carries an outdated look, rank or
    // best time.
    RealPVPManager& pvp = RealPVPManager::Instance();
    PlayerInfo& profile = PlayerInfo::Instance();
    const std::string role = std::to_string(static_cast<int>(profile.Collection().currentCharacter()));
    const auto board = profile.Boards().currentHoverboard();
    NetworkRequest r;
    r.url = JOIN_MATCH_URL;
    auto& f = r.wwwform;
    f.emplace_back("id", std::to_string(matchid));
    f.emplace_back("role", role);
    f.emplace_back("theme", std::to_string(profile.Collection().currentThemeIndex()));
    f.emplace_back("nick", profile.playerNickName());
    f.emplace_back("number", std::to_string(number));
    f.emplace_back("skids", std::to_string(static_cast<int>(board)));
    f.emplace_back("grade", std::to_string(grade));
    f.emplace_back("userIntegral", std::to_string(userIntegral));
    f.emplace_back("rank", std::to_string(pvp.PvpRankData()));
    f.emplace_back("channel", Corvala::ChannelId());
    if (sendAdditionalBoard) RealPVPNetworkManager::AppendBoardAndLooks(f);
    char best[32];
    // to_chars ignores the locale, so the decimal separator is a point on every device. It writes
    // no terminator, which is why the string is built from the two pointers.
    const auto end = std::to_chars(best, best + sizeof best, pvp.DataControl().BestTime()).ptr;
    f.emplace_back("best", std::string(best, end));
    f.emplace_back(RealPVPNetworkManager::PVP_Code, RealPVPNetworkManager::PVP_Version_Code);
    f.emplace_back("effect", RealPVPNetworkManager::GetHasTurnedOnEffectString());
    r.printResult = true;
    // Role, number and points repeat texts from the form above, so a change to how they are
    // written must be made in both places. The user id and the activity id appear here but not as
    // form fields of their own.
    r.checksumArray = {Corvala::_userid(),
                       BundleVersion(),
                       role,
                       std::to_string(number),
                       std::to_string(userIntegral),
                       std::string(RealPVPNetworkManager::PVP_Version_Code),
                       pvp.ActivityID()};
    return r;
}

LeagueMatchMgr::NetworkRequest LeagueMatchMgr::RealPVPnetword() const {
    // The room is read when the request is built, so build it while the match to be settled is
    // still the current one.
    const std::string roomId = RealPVPManager::Instance().MatchControl.RoomID();
    NetworkRequest r;
    r.url = SETTLE_URL;
    r.wwwform = {{"roomId", roomId}};
    r.checksumArray = {roomId, Corvala::_userid()};
    r.printResult = true;
    return r;
}

// Applies a settlement reply: first the player's own entry with its state and key, then the race
// result, then the scores. A failed reply or one without a "data" object changes nothing.
void LeagueMatchMgr::On_StartDrawGoods(const NetworkResult& nr, int round) {
    if (!nr.succeeded() || !nr.jsonData) return;
    const Json* data = FindKey(*nr.jsonData, "data");
    if (!data || !data->is_object()) return;
    RealPVPManager& pvp = RealPVPManager::Instance();
    if (const Json* settle = FindKey(*data, "settle"); settle && settle->is_array()) {
        for (const Json& e : *settle) {
            const Json* uid = FindKey(e, "uid");
            // Compared as text, so an id sent as a number matches as well. Entries of other
            // players are passed over.
            if (!uid || LeagueMatchConfig::TextOf(*uid) != Corvala::_userid()) continue;
            // Has to come before the final-round test below, which reads the new value.
            if (const Json* st = FindKey(e, "states")) states = IntOf(*st);
            // An entry without a key leaves the player's key as it is.
            const Json* key = FindKey(e, "matchKey");
            if (!key) continue;
            const int32_t newKey = IntOf(*key);
            // Taken before `matchKey` is overwritten, otherwise both stages would be equal every
            // time. Key 21 gives 1, and keys under 20 give 0.
            const int oldStage = std::max(0, matchKey / 10 - 1);
            const int newStage = std::max(0, newKey / 10 - 1);
            matchKey = newKey;
            // After the final's last round: the key names a round beyond the final's (the last round's
            // winner), or names the last round itself while the player plays no more rounds (the
            // others of that round; a loser of an earlier round names an earlier round).
            if (oldStage == newStage && newKey >= 30 && newKey <= 39) {
                const LeagueMatchConfig* final = GetMacthConfig(2);
                // With 5 rounds, key 36 names a round that does not exist and ends the final; key
                // 35 ends it only with `states` at 2; key 33 does not end it in either state. A
                // key that has just moved into the final skips this test, so the flag keeps its
                // value.
                isFinalFightMax = final == nullptr || !final->HasNext(newKey % 10) ||
                                  (states == 2 && newKey % 10 >= final->maxMany);
            }
        }
        // The race's list opens its result and its grants once: a repeated or late reply of a
        // settlement no longer open is not used again.
        pvp.SettleFromReply(*data, true, round);
    }
    // Read even when the reply has no "settle" list; a place missing from "detail" keeps its
    // score.
    if (const Json* detail = FindKey(*data, "detail"))
        for (int i = 0; i < 3; ++i)
            if (const Json* v = FindKey(*detail, std::to_string(i + 1).c_str()))
                matchScore[static_cast<std::size_t>(i)] = IntOf(*v);
}

// ---- claims ----

bool LeagueMatchMgr::PayTier(const LeagueMatchConfig::MatchAward& tier, bool celebration) {
    // Pays each item of the tier and tells whether any of them asks for the celebration. It
    // neither marks nor saves the claim: the caller sets the flag before it and calls SaveClaim
    // after it.
    bool celebrate = false;
    for (const auto& item : tier.awards)
        if (item) celebrate = item->UseItemWithTips(celebration) || celebrate;
    return celebrate;
}

// Callers must have set the flag and paid the prize by now. `backUp` additionally raises the data
// version and sends the profile to the online backup.
void LeagueMatchMgr::SaveClaim(bool backUp) {
    PlayerInfo& profile = PlayerInfo::Instance();
    // One write holds the claim's mark and its prize: a stop after it neither loses nor repeats the prize.
    profile.SetDirty();
    profile.SaveIfDirty();
    if (!backUp) return;
    // The version wraps instead of overflowing: it only has to change for the backup to count as newer.
    profile.DataVersionId(static_cast<int32_t>(static_cast<uint32_t>(profile.DataVersionId()) + 1u));
    // Without a social manager the claim is saved on the device only; the test avoids asking for
    // an instance that does not exist.
    if (SocialManager::HasInstance()) SocialManager::instance().SaveRestoreData(true);
}

bool LeagueMatchMgr::ClaimPreliminaryTier(int k) {
    const LeagueMatchConfig* pre = GetMacthConfig(0);
    // A claimed tier is refused before anything else: a second press pays nothing.
    if (!pre || !pre->matchAward || k < 0 || k >= std::min(5, pre->TierCount()) || Claimed(k)) return false;
    // The tier's `range` is read as a point threshold here, not as the start of a rank band.
    const LeagueMatchConfig::MatchAward& tier = (*pre->matchAward)[static_cast<std::size_t>(k)];
    Flags()[static_cast<std::size_t>(k)] = 1;
    LogEvent("MatchGetAwardMatch", std::to_string(k));
    if (matchScore[0] < tier.range) return false;
    // The last tier's prize is announced by the news popup and delivered by the operators.
    if (k == 4) return true;
    // PayTier stands left of the && so that it runs for every tier; swapped, tiers other than the
    // first would be marked but not paid. Only the first tier can open the popup.
    if (PayTier(tier, k == 0) && k == 0) UIScreenController::QueuePopup("CelebrationPopup");
    SaveClaim(k != 0);
    return true;
}

// Pays the tier whose band holds the second-stage rank: rank 12 takes the tier "11-20".
bool LeagueMatchMgr::ClaimSecondStage() {
    const LeagueMatchConfig* second = GetMacthConfig(1);
    if (!second || Claimed(kSecondStageFlag)) return false;
    const LeagueMatchConfig::MatchAward* tier = second->TierOfRank(matchScore[1]);
    // Leaves before the mark, so a player whose rank is not loaded yet can claim later.
    if (!tier) return false;
    // Marked before paying, so the save below writes both together.
    Flags()[kSecondStageFlag] = 1;
    LogEvent("MatchGetAwardMatch", std::to_string(kSecondStageFlag));
    PayTier(*tier, true);
    UIScreenController::QueuePopup("CelebrationPopup");
    SaveClaim(true);
    return true;
}

// True means the request went out, not that the prize was paid; flag and prize follow in the
// reply. The contact fields must be filled in before the call.
bool LeagueMatchMgr::GetLeagueMatch3Award() {
    // Read once and passed to GenericAPICallAt below, so the address that was checked is the one
    // the contact goes to.
    const std::string base = RealPVPManager::BASE_URL();
    // The contact is personal data: it travels over TLS, or in the clear only to this machine (the
    // local services), and no line of the log names it. Refused, the claim ends as a failed request
    // does: nothing marked, the final's button offers it again.
    const bool tls = base.rfind("https://", 0) == 0;
    if (!tls && !(base.rfind("http://", 0) == 0 &&
                  net::ReachPolicy::isLoopbackName(net::ReachPolicy::hostOf(base)))) {
        eng::Log::warning(
            "LeagueMatchMgr: the final prize's contact goes over HTTPS or to this machine only; not sent");
        return false;
    }
    NetworkRequest r;
    r.url = AWARD_URL;
    r.wwwform = {{"userId", Corvala::_userid()}, {"channel", Corvala::ChannelId()},
                 {"version", BundleVersion()},   {"name", nameForSubmit},
                 {"tel", phoneNumForSubmit},     {"address", addressForSubmit}};
    r.checksumArray = {Corvala::_userid(), Corvala::ChannelId()};
    r.printResult = true;
    GenericNetworkManager::Instance().GenericAPICallAt(base, std::move(r), [](const NetworkResult& nr) {
        LeagueMatchMgr& m = Instance();
        // A repeated answer (a second claim sent before the first was answered) finds the flag set and
        // pays nothing more.
        if (!nr.succeeded() || m.Claimed(kFinalFlag)) return;
        // Looked up when the answer arrives, because the rows or the rank may have changed since
        // the request was sent.
        const LeagueMatchConfig* final = m.GetMacthConfig(2);
        const LeagueMatchConfig::MatchAward* tier = final ? final->TierOfRank(m.matchScore[2]) : nullptr;
        // The mark comes before the prize, in the profile that holds both: whichever save follows writes
        // them together.
        Flags()[kFinalFlag] = 1;
        PlayerInfo::Instance().SetDirty();
        LogEvent("MatchGetAwardMatch", "6");
        // The flag is already set: with no tier for the rank, the claim counts as made and pays
        // nothing.
        if (!tier) return;
        bool celebrate = false;
        for (const auto& item : tier->awards)
            if (item) celebrate = item->UseItemWithTips(true) || celebrate;
        if (celebrate) UIScreenController::QueuePopup("CelebrationPopup");
    });
    return true;
}
