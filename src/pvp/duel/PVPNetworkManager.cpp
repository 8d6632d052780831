/*
 * Turns each duel request into text fields plus a checksum list and passes both to one sender,
 * which fills a generic request and hands it over with a reply handler. Numbers are formatted into
 * strings once, so that the form and the checksum carry the same text. Most replies go to the duel
 * manager; a cancel reply goes straight to the caller's callback. Season-bound requests read the
 * season id from the manager when they are built, so that id has to be set before they are sent.
 */
#include "pvp/duel/PVPNetworkManager.h"

#include <utility>

#include "data/device/DeviceUtility.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/platform/Corvala.h"
#include "online/social/client/GenericNetworkManager.h"
#include "pvp/duel/PVPManager.h"
#include "run/control/GameStats.h"

namespace {

using Request = GenericNetworkManager::NetworkRequest;
using Result = GenericNetworkManager::NetworkResult;

// Read afresh for each request, so a season change in the manager shows in the next one. Callers
// keep the result in a local and use it for both the form and the checksum.
std::string season() {
    return std::to_string(PVPManager::Instance().SeasonId);
}

using Sums = std::vector<std::optional<std::string>>;

}  // namespace

// The handlers look the manager up again when the reply comes: frames later, and a test may have made
// a new one meanwhile.
void PVPNetworkManager::Send(const char* path, net::FormFields form, Sums sums,
                             GenericNetworkManager::APICallback handler) {
    Request request;
    request.url = path;
    request.wwwform = std::move(form);
    // The values stay in the order the caller listed them, and each request here puts the user id
    // first. Reordering a caller's list changes the signed sequence even though the form stays the
    // same.
    request.checksumArray = std::move(sums);
    request.printResult = printResult;
    // Counts requests as they are handed over, before any reply, so failed ones are included.
    ++sent_;
    GenericNetworkManager::Instance().GenericAPICall(std::move(request), std::move(handler));
}

// The checksum covers the user, channel and version values, then role, number and grade. Cups,
// avatar and board travel in the form only, so the two lists differ on purpose in length and
// order. The grade is the completed mission sum, not the cup level.
void PVPNetworkManager::MatchPlayer(int matchSequence) {
    PVPManager& m = PVPManager::Instance();
    PlayerInfo& p = PlayerInfo::Instance();
    const std::string number = std::to_string(matchSequence);
    const std::string role = m.LocalRoleText();
    const std::string grade = std::to_string(p.Missions().missionCompletedSum());
    const std::string cups = std::to_string(m.MyPlayerData.AmountOfCups);
    const std::string head = MyAvatarManager::Instance().CurrentAvatar();
    const std::string skids(NameOf(p.Boards().currentHoverboard()));
    Send("/pvp/randUser",
         (net::FormFields{{"number", number},
                          {"role", role},
                          {"grade", grade},
                          {Key_MatchValue, cups},
                          {"head", head},
                          {"skids", skids}}),
         (Sums{Corvala::_userid(), Corvala::ChannelId(),
               Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion(), role, number, grade}),
         [](const Result& r) { PVPManager::Instance().OnMatchPlayerCallback(r); });
}

// The callback is moved into the handler because the reply comes after this call has returned. An
// empty callback is allowed: the request is still sent and its result is dropped.
void PVPNetworkManager::CancelMatch(std::function<void(bool)> callback) {
    Send("/pvp/cancleRand", net::FormFields{}, (Sums{Corvala::_userid()}),
         [callback = std::move(callback)](const Result& r) {
             if (callback) callback(r.succeeded());
         });
}

void PVPNetworkManager::Heartbeat(bool isEnd) {
    const GameStats* s = GameStats::Instance();
    // Without run stats the score is 0 and the heartbeat still goes out. With a score of 1200 and
    // coins that convert to 300, it reports 1500.
    const int score = s != nullptr ? s->score() + s->CoinToScoreConversion(s->coins()) : 0;
    Heartbeat(PVPManager::Instance().MatchPlayer.PvpId, score, isEnd);
}

// Takes the match id and score as given, so it can report a match without reading the run stats or
// the manager's current match.
void PVPNetworkManager::Heartbeat(const std::string& pvpId, int score, bool isEnd) {
    const std::string act = season();
    const std::string scoreText = std::to_string(score);
    const std::string endText = isEnd ? "1" : "0";
    Send("/pvp/heart",
         (net::FormFields{{"pvpId", pvpId}, {"actId", act}, {"score", scoreText}, {"end", endText}}),
         (Sums{Corvala::_userid(), pvpId, act, scoreText, endText}),
         [](const Result& r) { PVPManager::Instance().OnHeartbeatCallback(r); });
}

// The flag is not sent; it is kept for the reply handler. A start of 20 with an end of 10 asks for
// offset 20 and limit 10, so the last number is a row count, not a closing index.
void PVPNetworkManager::GetRankList(bool firstData, int start, int end, std::function<void(bool)> callback) {
    Send("/pvp/rankList",
         (net::FormFields{{"offset", std::to_string(start)}, {"limit", std::to_string(end)}}),
         (Sums{Corvala::_userid()}), [firstData, callback = std::move(callback)](const Result& r) {
             PVPManager::Instance().OnGetRankListCallback(r, firstData, callback);
         });
}

void PVPNetworkManager::GetRecordList() {
    const std::string act = season();
    Send("/pvp/pvpList", (net::FormFields{{"actId", act}}), (Sums{Corvala::_userid(), act}),
         [](const Result& r) { PVPManager::Instance().OnGetRecordListCallback(r); });
}

// Both callbacks are moved into the handler to outlive this call, and are passed on as they are,
// even when empty.
void PVPNetworkManager::UpdateAward(std::function<void()> onSuccess, std::function<void()> onFailed) {
    Send("/pvp/updateAward", net::FormFields{}, (Sums{Corvala::_userid()}),
         [onSuccess = std::move(onSuccess), onFailed = std::move(onFailed)](const Result& r) {
             PVPManager::OnUpdateAward(r, onSuccess, onFailed);
         });
}

void PVPNetworkManager::CollectFirstWin() {
    Send("/pvp/updateDayWin", net::FormFields{}, (Sums{Corvala::_userid()}),
         [](const Result& r) { PVPManager::Instance().OnCollectFirstWinCallback(r); });
}

void PVPNetworkManager::CollectFinalPrize() {
    // The cups are read once, so the reward class is worked out from the same number that is sent.
    const int cups = PVPManager::Instance().MyPlayerData.AmountOfCups;
    CollectFinalPrize(cups, PVPManager::CalculatePVPRewardType(cups));
}

void PVPNetworkManager::CollectFinalPrize(int cups, PVPRewardData::RewardType rewardType) {
    const std::string act = season();
    const std::string trophy = std::to_string(cups);
    // The class goes out as its enum number, from 1 for Legend to 5 for None, so renumbering the
    // enum would change the request.
    const std::string rank = std::to_string(static_cast<int>(rewardType));
    Send("/pvp/updateTrophy", (net::FormFields{{"actId", act}, {"trophy", trophy}, {"trophyRank", rank}}),
         (Sums{Corvala::_userid(), act, trophy, rank}),
         [](const Result& r) { PVPManager::Instance().OnCollectFinalPrizeCallback(r); });
}

void PVPNetworkManager::UpdatePoints(int points) {
    const std::string act = season();
    const std::string score = std::to_string(points);
    // The points are captured because the handler needs the amount that was sent along with the
    // reply.
    Send("/pvp/updateScore", (net::FormFields{{"actId", act}, {"score", score}}),
         (Sums{Corvala::_userid(), act, score}),
         [points](const Result& r) { PVPManager::Instance().OnUpdatePointsCallback(r, points); });
}

void PVPNetworkManager::UpdateKeys(int keys) {
    const std::string act = season();
    const std::string count = std::to_string(keys);
    Send("/pvp/updateKeys", (net::FormFields{{"actId", act}, {"keys", count}}),
         (Sums{Corvala::_userid(), act, count}),
         [](const Result& r) { PVPManager::Instance().OnUpdateKeysCallback(r); });
}
