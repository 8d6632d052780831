/*
 * Builds the form and checksum of each PVP web request, posts it through Send and hands the reply
 * to a handler that writes into RealPVPManager and its data and rank controls. Values that must
 * still match when the reply arrives, such as the award's season id or the settlement round, are
 * captured when the request is sent. Handlers test the shape of the JSON before using it, so a
 * malformed reply mostly leaves the model as it was. The object itself keeps little: one waiting
 * action, the last season reward, the last settlement list and a request counter.
 */
#include "pvp/realtime/RealPVPNetworkManager.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "data/device/DeviceUtility.h"
#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/EventLog.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/catalogue/GameItemManager.h"
#include "meta/catalogue/HoverboardCustomizationData.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/platform/Corvala.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/home/RealPvpSeasonPopups.h"
#include "pvp/net/race/NetDirector.h"
#include "ui/framework/UIScreenController.h"

using PvpReply::Json;

namespace {

std::string BundleVersion() {
    return Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
}

// Without a precision, to_chars writes the shortest text that reads back as the same float,
// whatever the locale: 12.5f gives "12.5". Such a text fits well within 32 characters, so the
// error code is not looked at.
std::string FloatText(float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The payload of a successful reply; null for any other.
const Json* Payload(const GenericNetworkManager::NetworkResult& result) {
    // The pointer reaches into result.jsonData and must not be kept beyond the reply. "data" may
    // be of any JSON type, so callers test its shape or go through Find, which gives null for
    // anything but an object.
    if (!result.succeeded() || !result.jsonData) return nullptr;
    return PvpReply::Find(*result.jsonData, "data");
}

// Every item of a reward object's "rankAward" list that builds.
std::vector<std::unique_ptr<AGeneralItem>> RankAwardItems(const Json& awards) {
    std::vector<std::unique_ptr<AGeneralItem>> out;
    const Json* list = PvpReply::Find(awards, "rankAward");
    // A missing list gives an empty vector, so a caller that must tell "no list" from "empty list"
    // needs a flag of its own.
    if (!list || !list->is_array()) return out;
    for (const Json& entry : *list)
        if (auto item = GameItemManager::Instance().CreateGeneralItem(entry)) out.push_back(std::move(item));
    return out;
}

}  // namespace

RealPVPNetworkManager& RealPVPNetworkManager::Instance() {
    // Created on first use and alive until the program exits, which is why the reply callbacks can
    // capture a plain this.
    static RealPVPNetworkManager m;
    return m;
}

// Requests of this class go out here, so result printing and the counter are set in one place. The
// counter rises before posting and therefore includes requests that fail later.
void RealPVPNetworkManager::Send(NetworkRequest request, GenericNetworkManager::APICallback callback) {
    request.printResult = true;
    ++sent_;
    GenericNetworkManager::Instance().GenericAPICall_RealPVP(std::move(request), std::move(callback));
}

// ---- the match ----

void RealPVPNetworkManager::AppendBoardAndLooks(net::FormFields& f) {
    PlayerInfo& profile = PlayerInfo::Instance();
    std::string hbd = profile.Boards().hoverboardCustomizationData().GetSingleRovurirediZerializedString(
        profile.Boards().currentHoverboard());
    // Every '#' in the board's look is sent as '^', so "a#b" leaves as "a^b"; a reader of "hbd"
    // has to expect that form.
    std::replace(hbd.begin(), hbd.end(), '#', '^');
    f.emplace_back("hbd", hbd);
    // HasInstance is asked first so that Instance is not called when there is no avatar manager.
    // Without a manager or a picture the field is left out, not sent empty.
    if (MyAvatarManager::HasInstance() && !MyAvatarManager::Instance().CurrentAvatar().empty())
        f.emplace_back("webChat", MyAvatarManager::Instance().CurrentAvatar());
    // Two values in a fixed order, the VIP value and then the treasure id: 1 and 20 give "1,20".
    f.emplace_back("extraInfo", std::to_string(profile.DailyRecords().SuperVIP()) + "," +
                                    std::to_string(profile.Treasures().treasureIDInWear(3)));
}

RealPVPNetworkManager::NetworkRequest RealPVPNetworkManager::GetRealPvpRandUser(
    int number, int userIntegral, bool sendAdditionalBoard) const {
    // This only builds the request and changes nothing, so it can be examined without sending. The
    // season id and role are read once into locals because the form and the checksum must carry
    // the same values.
    RealPVPManager& pvp = RealPVPManager::Instance();
    PlayerInfo& profile = PlayerInfo::Instance();
    const std::string seasonId = pvp.ActivityID();
    const std::string role = std::to_string(static_cast<int>(profile.Collection().currentCharacter()));
    const auto board = profile.Boards().currentHoverboard();
    NetworkRequest r;
    r.url = RAND_USER_URL;
    auto& f = r.wwwform;
    f.emplace_back("id", seasonId);
    f.emplace_back("role", role);
    f.emplace_back("theme", std::to_string(profile.Collection().currentThemeIndex()));
    f.emplace_back("nick", profile.playerNickName());
    f.emplace_back("number", std::to_string(number));
    f.emplace_back("skids", std::to_string(static_cast<int>(board)));
    f.emplace_back("matchType", std::to_string(static_cast<int>(pvp.FightType)));
    f.emplace_back("userIntegral", std::to_string(userIntegral));
    f.emplace_back("rank", std::to_string(pvp.PvpRankData()));
    f.emplace_back("channel", Corvala::ChannelId());
    if (sendAdditionalBoard) AppendBoardAndLooks(f);
    f.emplace_back("best", FloatText(pvp.DataControl().BestTime()));
    f.emplace_back(PVP_Code, PVP_Version_Code);
    f.emplace_back("effect", GetHasTurnedOnEffectString());
    // Apart from the user id and the bundle version, each value here also goes out as a form
    // field. A change to one of them has to be made in both places, or the checksum no longer
    // describes the form.
    r.checksumArray = {Corvala::_userid(),
                       BundleVersion(),
                       role,
                       std::to_string(number),
                       std::to_string(userIntegral),
                       std::string(PVP_Version_Code),
                       seasonId};
    return r;
}

void RealPVPNetworkManager::SendRealPvpRandUser(int number, int userIntegral, bool sendAdditionalBoard,
                                                tLeagueType leagueType,
                                                std::function<void(const NetworkResult&)> done) {
    SendMatchRequest(GetRealPvpRandUser(number, userIntegral, sendAdditionalBoard), leagueType,
                     std::move(done));
}

void RealPVPNetworkManager::SendMatchRequest(NetworkRequest request, tLeagueType leagueType,
                                             std::function<void(const NetworkResult&)> done) {
    // The reply arrives after this call has returned, so the league type and the action are held
    // by the callback. The match data is filled first, so done already sees it; after a failure
    // the match data is untouched and done still runs.
    Send(std::move(request), [this, leagueType, done = std::move(done)](const NetworkResult& result) {
        if (result.succeeded()) RealPvpRandUser(result, leagueType);
        if (done) done(result);
    });
}

void RealPVPNetworkManager::RealPvpRandUser(const NetworkResult& result, tLeagueType leagueType) {
    // Exceptions end here, so the done action in SendMatchRequest runs even when the match data
    // could not be taken over.
    try {
        const Json* data = Payload(result);
        if (!data || !data->is_object()) return;
        const Json* room = PvpReply::Find(*data, "roomId");
        const Json* master = PvpReply::Find(*data, "master");
        // Missing ids become empty strings and do not stop the match from being filled; only the
        // player list below decides that.
        const std::string roomId = room ? PvpReply::Text(*room) : std::string();
        const std::string masterText = master ? PvpReply::Text(*master) : std::string();
        // The race server of this match; NetDirector takes host[:port] only.
        if (const Json* server = PvpReply::Find(*data, "serverId"))
            NetDirector::SetServerIP(PvpReply::Text(*server));
        const Json* players = PvpReply::Find(*data, "player");
        // Without at least one player the room id and master are dropped as well, while a server
        // address set above stays in force.
        if (players && players->is_array() && !players->empty())
            RealPVPManager::Instance().SetPvpMatchPlayersData(*players, roomId, masterText, leagueType);
    } catch (const std::exception& e) {
        CDebugLog::instance().CDLogException(e);
    }
}

// ---- the season ----

RealPVPNetworkManager::NetworkRequest RealPVPNetworkManager::InfoRequest(const std::string& type) const {
    // The season information and the state share this request and differ only in "type", which is
    // not part of the checksum.
    NetworkRequest r;
    r.url = PVP_INFO_URL;
    r.wwwform = {{"channel", Corvala::ChannelId()},
                 {"version", BundleVersion()},
                 {"type", type},
                 {"id", RealPVPManager::Instance().ActivityID()},
                 {PVP_Code, PVP_Version_Code}};
    r.checksumArray = {Corvala::_userid(), Corvala::ChannelId(), BundleVersion()};
    return r;
}

void RealPVPNetworkManager::GetRealPvpInfo(int type) {
    Send(InfoRequest(std::to_string(type)), [this](const NetworkResult& result) {
        // A failed or unread reply leaves the waiting action for the next reply that reads.
        if (!RealPvpInfo(result)) return;
        // The action is taken out of the member before it runs. It may ask for the information
        // again with a new action, and clearing callBack_ afterwards would wipe that one.
        std::function<void()> next = std::move(callBack_);
        callBack_ = nullptr;
        if (next) next();
    });
}

void RealPVPNetworkManager::GetRealPvpState() {
    Send(InfoRequest("2"), [this](const NetworkResult& result) { RealPvpStateReply(result); });
}

void RealPVPNetworkManager::GetAllRealPvpInfo() {
    // These are two independent requests whose replies may come in either order. Both can set the
    // activity flag, so the later one decides it. The information reply also runs an action left
    // waiting by the other overload.
    GetRealPvpInfo(1);
    GetRealPvpState();
}

void RealPVPNetworkManager::GetAllRealPvpInfo(std::function<void()> callBack) {
    // Stored before the request goes out, so the action is in place however soon the reply comes.
    callBack_ = std::move(callBack);
    GetRealPvpInfo(1);
}

void RealPVPNetworkManager::LoadLocalData() {}

bool RealPVPNetworkManager::RealPvpInfo(const NetworkResult& result) {
    // The return value steers the waiting action in GetRealPvpInfo: false keeps it for a later
    // reply, true lets it run.
    if (!result.succeeded()) return false;
    try {
        RealPVPManager& pvp = RealPVPManager::Instance();
        RealPvpDataControl& season = pvp.DataControl();
        const Json* data = result.jsonData ? PvpReply::Find(*result.jsonData, "data") : nullptr;
        // A successful reply without a "data" object still counts as read, so whoever waits is
        // released although nothing was updated.
        if (!data || !data->is_object()) return true;
        // A missing "isOpen" leaves the flag alone, but one that is present and does not read as a
        // number counts as 0 and closes the activity. "limitFunction" follows the same pattern.
        if (const Json* open = PvpReply::Find(*data, "isOpen"))
            season.SetActivity(PvpReply::Int(*open).value_or(0) == 1);
        if (const Json* limit = PvpReply::Find(*data, "limitFunction"))
            season.SetLimitFunction(PvpReply::Int(*limit).value_or(0) == 1);
        // The ranks stand beside "matchConfig", not inside it, so they are updated even when the
        // reply carries no season.
        SetRankInfo(*data);
        const Json* config = PvpReply::Find(*data, "matchConfig");
        if (!config || !config->is_object()) return true;
        if (const Json* id = PvpReply::Find(*config, "id")) season.ActivityID(PvpReply::Text(*id));
        if (const Json* pre = PvpReply::Find(*config, "preId")) season.PreId(PvpReply::Text(*pre));
        if (const Json* ranks = PvpReply::Find(*config, "rankConfig")) season.SetPvpRankConfigData(*ranks);
        const Json* user = PvpReply::Find(*config, "userInfo");
        // The throw lands in the catch below, which logs it and answers false, so the waiting
        // action stays. What was set before this point, such as the activity flag, the season ids
        // and the rank configuration, is not rolled back.
        if (!user || !user->is_object())
            throw std::runtime_error("RealPVPNetworkManager: the season's \"userInfo\" is not an object");
        {
            // Each field of the user is written only when it is present and reads as a number;
            // otherwise the earlier value stays. A rank of "7" and a rank of 7 are both taken as
            // 7.
            if (const Json* v = PvpReply::Find(*user, "rank"); v && PvpReply::Int(*v))
                season.PvpRankData(*PvpReply::Int(*v));
            if (const Json* v = PvpReply::Find(*user, "userIntegral"); v && PvpReply::Int(*v))
                season.SetUserIntegral(*PvpReply::Int(*v));
            if (const Json* v = PvpReply::Find(*user, "winTimes"); v && PvpReply::Int(*v))
                season.SetWinTimes(*PvpReply::Int(*v));
            if (const Json* v = PvpReply::Find(*user, "top"); v && PvpReply::Int(*v))
                season.TopRank(*PvpReply::Int(*v));
            if (const Json* v = PvpReply::Find(*user, "best"); v && PvpReply::Float(*v))
                season.SetBestTime(*PvpReply::Float(*v));
        }
        const Json* stars = PvpReply::Find(*config, "rankStar");
        // The setter is called in either case, with null when "rankStar" is not an object. The
        // pointer reaches into the reply and lives no longer than it does.
        pvp.SetRankStarConfig(stars && stars->is_object() ? stars : nullptr);
        // Unlike the user's fields above, a missing "unDrop" does not keep the old value but sets
        // 0.
        season.SetUpDrop(PvpReply::IntOr(*config, "unDrop", 0));
        season.SetPvpInfo(*config);
        pvp.RankControl().SetRankConfig(*config);
        return true;
    } catch (const std::exception& e) {
        CDebugLog::instance().CDLogException(e);
        return false;
    }
}

void RealPVPNetworkManager::RealPvpStateReply(const NetworkResult& result) {
    const Json* data = Payload(result);
    if (!data) return;
    // Here a missing or unreadable "isOpen" closes the activity, whereas RealPvpInfo leaves the
    // flag alone when the key is missing.
    RealPVPManager::Instance().DataControl().SetActivity(PvpReply::IntOr(*data, "isOpen", 0) == 1);
}

void RealPVPNetworkManager::SetRankInfo(const Json& data) {
    if (!data.is_object()) return;
    RealPvpRankControl& ranks = RealPVPManager::Instance().RankControl();
    // The current value serves as the fallback, so a reply that holds only "topRank" writes the
    // old area rank and area index back unchanged.
    ranks.SetAllRank(PvpReply::IntOr(data, "topRank", ranks.allRank));
    ranks.SetAreaRank(PvpReply::IntOr(data, "areaRank", ranks.areaRank));
    ranks.SetAreaIndex(PvpReply::IntOr(data, "area", ranks.areaIndex));
}

// ---- the previous season's award ----

void RealPVPNetworkManager::GetRecieveSeasonAward() {
    RealPVPManager& pvp = RealPVPManager::Instance();
    // The id is copied and travels with the callback, because a season information reply may
    // change PreId before the award reply arrives. The claim must be marked for the season that
    // was asked about.
    const std::string preId = pvp.PreId();
    NetworkRequest r;
    r.url = SEASON_AWARD_URL;
    r.wwwform = {{"channel", Corvala::ChannelId()},
                 {"version", BundleVersion()},
                 {"id", preId},
                 {"curId", pvp.ActivityID()},
                 {PVP_Code, PVP_Version_Code}};
    r.checksumArray = {Corvala::_userid(), preId, pvp.ActivityID()};
    Send(std::move(r), [this, preId](const NetworkResult& result) { SeasonAwardReply(result, preId); });
}

void RealPVPNetworkManager::SeasonAwardReply(const NetworkResult& result, const std::string& preId) {
    if (!result.succeeded()) {
        // A failed request marks nothing, so the award can be asked for again.
        UIScreenController::PushScreen(RealPVPManager::LOBBY_SCREEN);
        return;
    }
    const Json* data = result.jsonData ? PvpReply::Find(*result.jsonData, "data") : nullptr;
    const Json* user = data ? PvpReply::Find(*data, "userInfo") : nullptr;
    if (!user || !user->is_object()) return;
    // The key is built from the user id and the season, which keeps the claims of different
    // accounts on one device apart.
    const std::string key = RealPvpDataControl::SeasonAwardKey(Corvala::_userid(), preId);
    // A season's award is claimed once: a reply for a season already marked (sent twice, or arriving
    // after another reply, or after a restart) grants nothing.
    PlayerInfo& profile = PlayerInfo::Instance();
    // An empty or "0" id stands for no previous season and can claim nothing. Either mark, the one
    // in the preferences or the one in the profile, is enough to refuse a second grant.
    if (preId.empty() || preId == "0" || eng::Prefs::getInt(key, 0) == 1 ||
        !profile.Pvp().CanAddSeasonAwardMark_RealPVP(key)) {
        // The player tapped into the mode and waits for this reply: the mode screen opens all the same.
        UIScreenController::PushScreen(RealPVPManager::LOBBY_SCREEN);
        return;
    }
    RealPVPManager& pvp = RealPVPManager::Instance();
    RealPvpDataControl& season = pvp.DataControl();
    RealPvpRankControl& ranks = pvp.RankControl();
    if (const Json* rank = PvpReply::Find(*user, "rank")) {
        // The rank is stored before the mission check so that the check can see the new rank. The
        // check runs whenever "rank" is present, even if its value did not read.
        if (const auto v = PvpReply::Int(*rank)) season.PvpRankData(*v);
        season.CheckRealPVPKing_Mission();
    }
    SetRankInfo(*user);
    // The reward is collected in a local object, so seasonReward_ still holds the earlier lists
    // when they may have to be carried over further down.
    SeasonReward reward;
    reward.preRank = PvpReply::IntOr(*user, "preRank", 0);
    if (const Json* v = PvpReply::Find(*user, "settleReward")) reward.settleReward = PvpReply::Text(*v);
    ranks.SetSeasonRank(PvpReply::IntOr(*user, "seasonRank", 0));
    // A list of another shape keeps the one shown before; only a new list is granted.
    bool keepRankAwards = false, keepRankAreaAwards = false;
    if (const Json* awards = PvpReply::Find(*user, "rankAwards"); awards && awards->is_object()) {
        reward.rankAwards = RankAwardItems(*awards);
        reward.hasRankAwards = true;
    } else {
        // There are three cases: an object replaces the list, a missing key leaves it empty, and a
        // value of another type, including JSON null, asks for the earlier list to be kept.
        keepRankAwards = awards != nullptr;
    }
    ranks.SetSeasonRank_Region(PvpReply::IntOr(*user, "areaRank", 0));
    // With the regional setting off, "rankAreaAwards" is not read at all, so no regional list is
    // granted or carried over.
    if (OnlineSettings::instance().RealPvpRank_Region()) {
        if (const Json* awards = PvpReply::Find(*user, "rankAreaAwards"); awards && awards->is_object()) {
            reward.rankAreaAwards = RankAwardItems(*awards);
            reward.hasRankAreaAwards = true;
        } else {
            keepRankAreaAwards = awards != nullptr;
        }
    }
    if (const Json* v = PvpReply::Find(*user, "userIntegral"); v && PvpReply::Int(*v))
        season.SetUserIntegral(*PvpReply::Int(*v));
    if (const Json* v = PvpReply::Find(*user, "title")) reward.SeaonTitle = PvpReply::Text(*v);

    // The claim's mark goes into the profile with the prizes and both are saved in one write; the
    // preference mark follows it. A stop before the write grants nothing and marks nothing, a stop
    // after it leaves the profile's mark, which holds the claim as well.
    profile.Pvp().AddSeasonAwardMark_RealPVP(key);
    // The season's rank rewards are granted here with the list rewards, once; the reward popup only
    // shows them, however often it is shown.
    for (std::size_t from = 0; !reward.settleReward.empty() && from <= reward.settleReward.size();) {
        // Cuts the text at each '-'. For "12-7" the first piece is "12" and from becomes 3; no
        // further '-' is found, so min turns npos into the size 4, the piece is "7", and from
        // becomes 5, which ends the loop. An empty text never enters it, and a piece that builds
        // no item is passed over.
        const std::size_t to = std::min(reward.settleReward.find('-', from), reward.settleReward.size());
        if (auto item = RealPvpRankConfig::CreateItem(reward.settleReward.substr(from, to - from)))
            item->UseItem();
        from = to + 1;
    }
    // Items are used in place and stay in the list, because the reward popup shows them
    // afterwards.
    for (auto& item : reward.rankAwards) item->UseItem();
    if (reward.hasRankAwards) EventLog::LogStr(EventLogType::RealPVP, "RealPVPRANK_LIST_REWARD", "");
    for (auto& item : reward.rankAreaAwards) item->UseItem();
    if (reward.hasRankAreaAwards) EventLog::LogStr(EventLogType::RealPVP, "RealPVPRANK_LIST_AREA_REWARD", "");
    profile.SaveIfDirty();
    eng::Prefs::setInt(key, 1);
    eng::Prefs::save();
    // Earlier lists are carried over only after the grant loops. If they were moved in before,
    // their items would be used a second time.
    if (keepRankAwards) {
        reward.rankAwards = std::move(seasonReward_.rankAwards);
        reward.hasRankAwards = seasonReward_.hasRankAwards;
    }
    if (keepRankAreaAwards) {
        reward.rankAreaAwards = std::move(seasonReward_.rankAreaAwards);
        reward.hasRankAreaAwards = seasonReward_.hasRankAreaAwards;
    }
    // Must happen before the popup is queued, since the popup reads its content through
    // LastSeasonReward.
    seasonReward_ = std::move(reward);
    // While a reward popup is open, no second one is queued and the screen beneath it is not
    // changed; only the stored reward is replaced.
    if (!RealPvpSeasonRewardPopup::isOpen) {
        UIScreenController::PushScreen(RealPVPManager::LOBBY_SCREEN);
        UIScreenController::QueuePopup(RealPVPManager::SEASON_REWARD_POPUP);
    }
}

// ---- the settlement ----

RealPVPNetworkManager::NetworkRequest RealPVPNetworkManager::RealPVPnetword() const {
    // Read once so that the form and the checksum name the same room.
    const std::string roomId = RealPVPManager::Instance().MatchControl.RoomID();
    NetworkRequest r;
    r.url = SETTLE_URL;
    r.wwwform = {{"roomId", roomId}};
    r.checksumArray = {roomId, Corvala::_userid()};
    return r;
}

void RealPVPNetworkManager::RealPvpSettleHeart() {
    // The round is taken at sending time, so a reply that arrives after another race has begun can
    // be told from one of the current round.
    const int round = RealPVPManager::Instance().SettleRound();
    Send(RealPVPnetword(), [this, round](const NetworkResult& result) { On_StartDrawGoods(result, round); });
}

void RealPVPNetworkManager::On_StartDrawGoods(const NetworkResult& result, int round) {
    const Json* data = Payload(result);
    if (!data) return;
    const Json* settle = PvpReply::Find(*data, "settle");
    if (!settle || !settle->is_array()) return;
    Json kept = Json::array();
    for (const Json& entry : *settle) {
        // Entries that are not objects are dropped, so readers of the kept list can rely on each
        // element being an object.
        if (!entry.is_object()) continue;
        const Json* uid = PvpReply::Find(entry, "uid");
        // Only the local player's entry sets the cached rank, and only if its rank reads as a
        // number. Text lets a user id match whether it was sent as a number or as a string.
        if (uid && PvpReply::Text(*uid) == Corvala::_userid())
            if (const Json* rank = PvpReply::Find(entry, "rank"); rank && PvpReply::Int(*rank))
                RealPVPManager::Instance().DataControl().SetCachePvpRankData(*PvpReply::Int(*rank));
        kept.push_back(entry);
    }
    // Stored before SettleFromReply runs, since the settlement reads this list through LastSettle.
    lastSettle_ = std::move(kept);
    RealPVPManager::Instance().SettleFromReply(*data, false, round);
}

// ---- rank lists ----

void RealPVPNetworkManager::GetRealPvpRankList_All(RankListCallback callBack) {
    NetworkRequest r;
    // Asks for 100 rows from the top of the season's list. The regional request below carries the
    // same form and checksum and differs only in its address and in the region flag given to
    // RankListReply.
    r.url = RANK_ALL_URL;
    r.wwwform = {{"channel", Corvala::ChannelId()},
                 {"version", BundleVersion()},
                 {"sortId", RealPVPManager::Instance().ActivityID()},
                 {"start", "0"},
                 {"limit", "100"}};
    r.checksumArray = {Corvala::_userid(), Corvala::ChannelId(), BundleVersion()};
    Send(std::move(r), [this, callBack = std::move(callBack)](const NetworkResult& result) {
        RankListReply(result, false, callBack);
    });
}

void RealPVPNetworkManager::GetRealPvpRankList_Region(RankListCallback callBack) {
    NetworkRequest r;
    r.url = RANK_AREA_URL;
    r.wwwform = {{"channel", Corvala::ChannelId()},
                 {"version", BundleVersion()},
                 {"sortId", RealPVPManager::Instance().ActivityID()},
                 {"start", "0"},
                 {"limit", "100"}};
    r.checksumArray = {Corvala::_userid(), Corvala::ChannelId(), BundleVersion()};
    Send(std::move(r), [this, callBack = std::move(callBack)](const NetworkResult& result) {
        RankListReply(result, true, callBack);
    });
}

void RealPVPNetworkManager::RankListReply(const NetworkResult& result, bool region,
                                          const RankListCallback& callBack) {
    const Json* data = Payload(result);
    // A failed reply, or one without a data object, ends here without running callBack, so a
    // caller cannot count on it to finish a wait.
    if (!data || !data->is_object()) return;
    RealPVPManager& pvp = RealPVPManager::Instance();
    std::optional<RealPvpListPlayerConfig> self;
    std::vector<RealPvpListPlayerConfig> list;
    if (const Json* mine = PvpReply::Find(*data, "myrank"); mine && mine->is_object()) {
        self = RealPvpListPlayerConfig::FromJson(*mine);
        // Name and score come from this device's own state and replace whatever the reply's
        // "myrank" gave for them.
        self->_nickName = PlayerInfo::Instance().playerNickName();
        self->_score = pvp.PvpRankData();
        // A rank of 0 or one beyond MaxRankListNum has no ordinary row, so the player's own row is
        // put at the head of the list and flagged. With a rank inside the limit only self carries
        // it, which avoids a second copy beside the one in "ranklist".
        if (self->Rank() == 0 || self->Rank() > RealPVPManager::MaxRankListNum) {
            self->isSpecial = true;
            list.push_back(*self);
        }
    }
    SetRankInfo(*data);
    if (const Json* entries = PvpReply::Find(*data, "ranklist"); entries && entries->is_array())
        for (const Json& entry : *entries) {
            RealPvpListPlayerConfig row = RealPvpListPlayerConfig::FromJson(entry);
            // Rows past the limit are dropped here, however many the server sends.
            if (row.Rank() <= RealPVPManager::MaxRankListNum) list.push_back(std::move(row));
        }
    if (region)
        pvp.RankControl().SetRankInfo_Region(self, list);
    else
        pvp.RankControl().SetRankInfo_All(self, list);
    // Runs after the rank control is filled, so the action may read either its arguments or the
    // model.
    if (callBack) callBack(self, list);
}

// ---- effect skills ----

std::string RealPVPNetworkManager::GetHasTurnedOnEffectString() {
    std::string out;
    // The skills are walked by index until SkillAt gives null, so they must lie without gaps from
    // 0. With skills 0 and 2 switched on the text is "0,2"; with none it is empty.
    for (int i = 0; EffectSkillManager::SkillAt(i) != nullptr; ++i) {
        if (!EffectSkillManager::HasTurnedOnEffectSkill1(i)) continue;
        if (!out.empty()) out += ",";
        out += std::to_string(i);
    }
    return out;
}

std::vector<int> RealPVPNetworkManager::ParseEffectList(const std::string& text) {
    std::vector<int> out;
    std::string_view rest(text);
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        // When no comma is left, substr with npos takes the whole rest, so the last piece needs no
        // special case.
        const std::string_view piece = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        // Empty pieces are skipped: "" gives an empty list, and "3,,7" gives 3 and 7.
        if (piece.empty()) continue;
        int v = 0;
        const char* end = piece.data() + piece.size();
        const auto [at, ec] = std::from_chars(piece.data(), end, v);
        // from_chars skips no spaces and reports overflow, so "3, 7" and a number too large for an
        // int both throw, as does "3x".
        if (ec != std::errc{} || at != end)
            throw std::invalid_argument("effect list \"" + text.substr(0, 64) +
                                        "\" holds a piece that is not a number");
        out.push_back(v);
    }
    return out;
}

std::vector<int> RealPVPNetworkManager::EffectListOrNone(const std::string& text) {
    try {
        return ParseEffectList(text);
    } catch (const std::invalid_argument& e) {
        CDebugLog::instance().CDLogException(e);
        // One bad piece discards the entire list: "3,x" gives no skills at all, not just skill 3.
        return {};
    }
}

void RealPVPNetworkManager::ResetForTests() {
    // Only the stored state is cleared. Requests already sent are not cancelled, and their replies
    // still reach this object.
    callBack_ = nullptr;
    seasonReward_ = SeasonReward();
    lastSettle_ = Json::array();
    sent_ = 0;
}
