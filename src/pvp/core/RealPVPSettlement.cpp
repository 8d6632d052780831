// The settlement of a finished race: the own place turned into the race screen's banner, the final
// ranking turned into the ordered list of every racer's result (from the room's message in a friend
// room, from the settlement request loop otherwise), and the result sequence that tears the race down
// and opens the result screen. Every reply is taken once: a settlement is open from the final ranking
// until a list arrives or the sends are spent, and a reply of another race's request is not this one's.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/Log.h"
#include "framework/analytics/EventLog.h"
#include "online/platform/Corvala.h"
#include "online/social/client/GenericNetworkManager.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/net/IngameScreen_RealPVP.h"
#include "pvp/net/PVPModuleMgr.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/realtime/RealPVPNetworkManager.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "run/character/Character.h"
#include "run/control/PvpDirector.h"
#include "shop/ads/AdManager.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

using NetDirectorTypes::RuleType;
using NetDirectorTypes::tLeagueType;
using PvpReply::Json;

namespace {

constexpr int kSettleSends = 10;
constexpr float kSettleFirstWait = 0.5f;
constexpr float kSettleInterval = 2.0f;
constexpr float kResultWait = 2.1f;

std::vector<std::string_view> Split(std::string_view text, char at) {
    std::vector<std::string_view> out;
    std::size_t from = 0;
    while (true) {
        const std::size_t cut = text.find(at, from);
        out.push_back(text.substr(from, cut == std::string_view::npos ? std::string_view::npos : cut - from));
        if (cut == std::string_view::npos) return out;
        from = cut + 1;
    }
}

std::optional<float> ParseFloat(std::string_view text) {
    return PvpReply::Float(Json(std::string(text)));
}

tLeagueType DirectorLeague() {
    const PvpDirector* d = PvpDirector::Shared();
    return d != nullptr ? d->leagueType() : tLeagueType::None;
}

// A text or a number of the table at the key, as text (a fractional number as none, since no
// whole value names it); nothing for any other value.
std::optional<std::string> TextAt(const rt::Table& t, int key) {
    const rt::Value* v = t.find(rt::key(key));
    if (v == nullptr) return std::nullopt;
    return std::visit(
        [](const auto& x) -> std::optional<std::string> {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return x;
            } else if constexpr (std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int16_t> ||
                                 std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
                return std::to_string(x);
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                const double d = static_cast<double>(x);
                if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) > 1e15) return std::nullopt;
                return std::to_string(static_cast<std::int64_t>(d));
            } else {
                return std::nullopt;
            }
        },
        v->data);
}

}  // namespace

RealPVPResultState RealPVPManager::PlaceBanner(int place) {
    // A place of 3 or more (a fourth racer, or a bad count) is no finish banner of its own, and never
    // the new-record banner that follows the place banners. A place below 0 is no place at all: no
    // banner rather than the first's.
    if (place < 0) return RealPVPResultState::None;
    const int banner = std::clamp(place + 1, static_cast<int>(RealPVPResultState::First),
                                  static_cast<int>(RealPVPResultState::NoFinsh));
    return static_cast<RealPVPResultState>(banner);
}

void RealPVPManager::OnRuleMessage(RuleType type, const rt::Table& params) {
    // The type decides what the message holds, so it is looked at before anything else of it.
    if (type == RuleType::kRankIdx) {
        const auto* place = params.get<std::int32_t>(rt::key(2));
        if (place == nullptr) {
            eng::Log::warning("RealPVPManager: own place without a place, nothing shown");
            return;
        }
        const float* timeValue = params.get<float>(rt::key(3));
        const float time = timeValue != nullptr ? *timeValue : -1.0f;
        if (time > 0.0f && DirectorLeague() == tLeagueType::None && dataControl.IsNewHightTime(time)) {
            IngameScreen_RealPVP::NewRecordTime(time);
            IngameScreen_RealPVP::PvpSettleResult(RealPVPResultState::NewRecord);
            return;
        }
        IngameScreen_RealPVP::PvpSettleResult(PlaceBanner(*place));
        return;
    }
    if (type != RuleType::kRankList) return;
    HRealPVPRoomManager::ChangeState(HMemberState::Online);
    // One settlement per race: a second ranking of the same race (its room and start) starts nothing.
    const std::string race = MatchControl.RoomID() + "@" + std::to_string(NetDirector::GameStartTime);
    if (settleOpen_ || race == settledRace_) return;
    settledRace_ = race;
    pvpSettleSendNum_ = kSettleSends;
    settleOpen_ = true;
    ++settleRound_;
    RealPVPNetworkManager::Instance().GetRealPvpState();
    const tLeagueType league = DirectorLeague();
    if (league == tLeagueType::FriendRoom) {
        SettleFriendRoom(params);
        return;
    }
    tLeagueType settleAs = tLeagueType::None;
    if (league == tLeagueType::League)
        if (const auto text = TextAt(params, 2))
            if (const auto v = PvpReply::ParseInt64(*text); v && *v >= -1 && *v <= 1)
                settleAs = static_cast<tLeagueType>(*v);
    GenericNetworkManager::Instance().startRoutine(GetPvpSettle(settleAs, settleRound_), "GetPvpSettle");
}

std::optional<std::vector<RealPVPSettlePlayer>> RealPVPManager::ReadFriendRoomRanking(
    const rt::Table& params) {
    const auto* finishers = params.get<std::string>(rt::key(3));
    const auto* racers = params.get<std::string>(rt::key(4));
    if (finishers == nullptr || racers == nullptr || racers->empty()) return std::nullopt;
    std::vector<RealPVPSettlePlayer> list;
    const std::vector<std::string_view> done = Split(*finishers, '|');
    for (std::string_view item : Split(*racers, '|')) {
        const std::vector<std::string_view> parts = Split(item, '_');
        if (parts.size() < 3 || parts[0].empty()) return std::nullopt;
        const auto z = ParseFloat(parts[1]);
        const auto t = ParseFloat(parts[2]);
        if (!z || !t) return std::nullopt;
        RealPVPSettlePlayer p;
        p.SetUID(std::string(parts[0]));
        p.SetPosZ(*z);
        p.SetRunTime(*t);
        p.SetRankIndex(RealPVPSettlePlayer::kNotFinished);
        // A finisher item is the user id, then "_" and its time: the id must end at the separator,
        // or racer "7" would take the place of racer "71".
        const std::string_view uid = parts[0];
        for (std::size_t i = 0; i < done.size(); ++i)
            if (done[i].substr(0, uid.size()) == uid &&
                (done[i].size() == uid.size() || done[i][uid.size()] == '_')) {
                p.SetRankIndex(static_cast<int>(i) + 1);
                p.SetFinsh(true);
                break;
            }
        list.push_back(std::move(p));
    }
    return list;
}

void RealPVPManager::SettleFriendRoom(const rt::Table& params) {
    if (auto list = ReadFriendRoomRanking(params)) {
        UpdateSettlePlayers(std::move(*list), tLeagueType::FriendRoom);
        return;
    }
    eng::Log::warning(
        "RealPVPManager: the friend room's ranking does not read; settled from the own finishes");
    std::vector<RealPVPSettlePlayer> list;
    for (const PVPModuleMgr::PVPRankItem& r : PVPModuleMgr::Ranks()) {
        RealPVPSettlePlayer p;
        p.SetUID(r.uID);
        p.SetPosZ(static_cast<float>(r.pos));
        p.SetRankIndex(r.rankIndex);
        p.SetRunTime(r.time);
        p.SetFinsh(r.isFinsh);
        list.push_back(std::move(p));
    }
    UpdateSettlePlayers(std::move(list), tLeagueType::None);
}

eng::Routine RealPVPManager::GetPvpSettle(tLeagueType leagueType, int round) {
    co_yield eng::ScaledSeconds{kSettleFirstWait};
    const bool league = leagueType != tLeagueType::None;
    const GenericNetworkManager::NetworkRequest request =
        league ? LeagueMatchMgr::Instance().RealPVPnetword()
               : RealPVPNetworkManager::Instance().RealPVPnetword();
    while (round == settleRound_ && settleOpen_) {
        if (pvpSettleSendNum_ < 1) {
            settleOpen_ = false;
            ErrorBackToRealPvpSingle(Strings::Get(std::string_view("REAL_PVP_NETWORK_ERROR"), {"\n"}),
                                     leagueType);
            co_return;
        }
        --pvpSettleSendNum_;
        GenericNetworkManager::Instance().GenericAPICall_RealPVP(
            request, [league, round](const GenericNetworkManager::NetworkResult& result) {
                if (league)
                    LeagueMatchMgr::Instance().On_StartDrawGoods(result, round);
                else
                    RealPVPNetworkManager::Instance().On_StartDrawGoods(result, round);
            });
        co_yield eng::ScaledSeconds{kSettleInterval};
    }
}

bool RealPVPManager::SettleFromReply(const Json& data, bool isLeagueMatch, int round) {
    if (!settleOpen_ || round != settleRound_) return false;
    const Json* settle = PvpReply::Find(data, "settle");
    if (settle == nullptr || !settle->is_array()) return false;
    if (!RealPVPSettlePlayer::ListUsable(*settle)) {
        eng::Log::error("RealPVPManager: a settlement entry's \"dis\" lacks the '_': the reply is not used");
        return false;
    }
    std::vector<RealPVPSettlePlayer> list;
    int preRank = 0;
    bool hasPreRank = false;
    for (const Json& entry : *settle) {
        int own = 0;
        const std::size_t before = list.size();
        list.push_back(RealPVPSettlePlayer::Read(entry, isLeagueMatch, Corvala::_userid(), &own));
        if (list[before].UID() == Corvala::_userid() && PvpReply::Find(entry, "preRank") &&
            PvpReply::Int(*PvpReply::Find(entry, "preRank"))) {
            preRank = own;
            hasPreRank = true;
        }
    }
    // The rank before the race: the result screen applies this race's stars on top of it.
    if (hasPreRank) dataControl.PvpRankData(preRank);
    UpdateSettlePlayers(std::move(list), isLeagueMatch ? tLeagueType::League : tLeagueType::None);
    return true;
}

void RealPVPManager::UpdateSettlePlayers(std::vector<RealPVPSettlePlayer> list, tLeagueType leagueType) {
    pvpSettleSendNum_ = -1;
    settleOpen_ = false;
    ++settleSerial_;
    settlePlayers_ = std::move(list);
    const bool league = leagueType == tLeagueType::League;
    auto has = [this](const std::string& uid) {
        return std::any_of(
            settlePlayers_.begin(), settlePlayers_.end(),
            [&uid](const RealPVPSettlePlayer& p) { return !p.UID().empty() && p.UID() == uid; });
    };
    auto add = [&](const std::string& uid, float z) {
        RealPVPSettlePlayer p;
        p.SetUID(uid);
        p.SetPosZ(z);
        p.SetRankIndex(0);
        p.SetLeagueMatch(league);
        settlePlayers_.push_back(std::move(p));
    };
    const std::string& self = Corvala::_userid();
    if (!has(self)) {
        const auto* runner = NORVAK::Velmor::Characters::Character::Instance();
        add(self, runner != nullptr ? runner->GamePosition().z : 0.0f);
    }
    for (const auto& [id, dummy] : DummyMgr::allDummy())
        if (dummy != nullptr && !dummy->UID().empty() && !has(dummy->UID()))
            add(dummy->UID(), dummy->gamePosition.z);
    for (const RealPvpRankPlayer& p : PvpRankPlayers)
        if (!p.uid.empty() && !has(p.uid)) add(p.uid, 0.0f);
    std::stable_sort(settlePlayers_.begin(), settlePlayers_.end(),
                     [](const RealPVPSettlePlayer& a, const RealPVPSettlePlayer& b) {
                         if (a.RankIndex() != b.RankIndex()) return a.RankIndex() < b.RankIndex();
                         return a.RunTime() > b.RunTime();
                     });
    if (!PvpRankPlayers.empty())
        for (RealPVPSettlePlayer& e : settlePlayers_)
            for (const RealPvpRankPlayer& p : PvpRankPlayers)
                if (!p.uid.empty() && p.uid == e.UID()) {
                    e.SetVIP(p.isSuperVip);
                    e.SetLeagueMatch(league);
                    break;
                }
    GenericNetworkManager::Instance().startRoutine(InPvpResult(leagueType), "InPvpResult");
}

eng::Routine RealPVPManager::InPvpResult(tLeagueType leagueType) {
    const int serial = settleSerial_;
    co_yield eng::ScaledSeconds{kResultWait};
    if (serial != settleSerial_) co_return;
    EndPhotoGame();
    if (const RealPVPSettlePlayer* own = GetPlayer(Corvala::_userid())) {
        const bool video = AdManager::Instance().ShouldShowVedioAd(Corvala::videoAd_10);
        EventLog::LogStr(EventLogType::RealPVP, "RealPvpResultRank", std::to_string(own->RankIndex()),
                         std::to_string(static_cast<int>(leagueType)));
        if (own->RankIndex() == 1 && video) {
            // The winner's video box comes first; the result screen opens when it is closed.
            RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::RealPVPVideoMysteryBox);
            UIScreenController::PushPopup("CelebrationPopup");
            CelebrationPopup::onClose = [leagueType] {
                GenericNetworkManager::Instance().startRoutine(
                    RealPVPManager::Instance().ShowResultUI(leagueType), "ShowResultUI");
            };
            co_return;
        }
    }
    GenericNetworkManager::Instance().startRoutine(ShowResultUI(leagueType), "ShowResultUI");
}

eng::Routine RealPVPManager::ShowResultUI(tLeagueType leagueType) {
    co_yield eng::EndOfFrame{};
    if (DirectorLeague() == tLeagueType::FriendRoom || leagueType == tLeagueType::League)
        UIScreenController::PushScreen("RealPVPResultEntry", {std::any(leagueType)});
    else
        UIScreenController::PushScreen("RealPVPResultData");
}

const RealPVPSettlePlayer* RealPVPManager::GetPlayer(const std::string& uid) const {
    for (const RealPVPSettlePlayer& p : settlePlayers_)
        if (p.UID() == uid) return &p;
    return nullptr;
}

bool RealPVPManager::HasVictory() const {
    if (settlePlayers_.empty()) return false;
    const std::string& self = Corvala::_userid();
    bool own = false, other = false;
    for (const RealPVPSettlePlayer& p : settlePlayers_) {
        if (p.UID() == self)
            own = p.Finsh();
        else if (p.Finsh())
            other = true;
    }
    return own && !other;
}

bool RealPVPManager::TakeSettleGrant(const char* what) {
    const std::string key = std::to_string(settleSerial_) + ":" + what;
    if (std::find(grantsTaken_.begin(), grantsTaken_.end(), key) != grantsTaken_.end()) return false;
    grantsTaken_.push_back(key);
    return true;
}
