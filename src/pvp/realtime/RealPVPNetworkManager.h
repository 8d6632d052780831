#pragma once
// The client of the real-time PVP web API: the match search, the season information and the mode's
// state, the previous season's award, the settlement of a race and the two rank lists. Each request
// is a signed form posted through the game's client with RealPVPManager::BASE_URL as base; the JSON
// replies fill the PVP model. A reply counts only with result 0 and "code" 0; the rest does nothing
// (the award still opens the lobby, so the player is not stuck). The previous season's award is marked
// claimed, and the mark saved, before anything of it is granted; a repeated or late reply of a claimed season
// grants nothing. Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "meta/catalogue/GeneralItems.h"
#include "online/social/client/GenericNetworkManager.h"
#include "pvp/net/race/NetTypes.h"
#include "pvp/realtime/PvpReply.h"
#include "pvp/realtime/RealPvpRankControl.h"

class RealPVPNetworkManager {
  public:
    using NetworkRequest = GenericNetworkManager::NetworkRequest;
    using NetworkResult = GenericNetworkManager::NetworkResult;
    using tLeagueType = NetDirectorTypes::tLeagueType;
    using RankListCallback = std::function<void(const std::optional<RealPvpListPlayerConfig>&,
                                                const std::vector<RealPvpListPlayerConfig>&)>;

    static constexpr const char* PVP_Code = "PvpCode";
    static constexpr const char* PVP_Version_Code = "1.5.0";
    static constexpr const char* RAND_USER_URL = "/photon/randUser";
    static constexpr const char* PVP_INFO_URL = "/photon/getPvpInfo";
    static constexpr const char* SEASON_AWARD_URL = "/photon/recieveSeasonAward";
    static constexpr const char* SETTLE_URL = "/photon/settleHeart";
    static constexpr const char* RANK_ALL_URL = "/photon/getphotonPvpRank";
    static constexpr const char* RANK_AREA_URL = "/photon/getAreaPvpRank";

    static RealPVPNetworkManager& Instance();

    // ---- requests ----
    NetworkRequest GetRealPvpRandUser(int number, int userIntegral, bool sendAdditionalBoard) const;
    // The fields a match request adds for the other phones to dress the player: the current board's
    // look, the picture address and the VIP and worn-treasure marks.
    static void AppendBoardAndLooks(net::FormFields& f);
    // Sends a match request; a successful reply fills the match, and `done` (may be empty) hears the
    // result whatever it was, so the matching popup can read the mode's own codes.
    void SendRealPvpRandUser(int number, int userIntegral, bool sendAdditionalBoard, tLeagueType leagueType,
                             std::function<void(const NetworkResult&)> done = {});
    // Sends a built match request (the ranked race's or the league's join request) the same way.
    void SendMatchRequest(NetworkRequest request, tLeagueType leagueType,
                          std::function<void(const NetworkResult&)> done = {});
    void GetRealPvpInfo(int type);
    void GetRealPvpState();
    void GetRecieveSeasonAward();
    NetworkRequest RealPVPnetword() const;
    void RealPvpSettleHeart();
    void GetRealPvpRankList_All(RankListCallback callBack = {});
    void GetRealPvpRankList_Region(RankListCallback callBack = {});

    // The season information then the state, nobody waiting (start-up).
    void GetAllRealPvpInfo();
    // The season information; `callBack` runs once, when a season reply has been read (a failed or
    // unread one leaves it waiting for the next). A later call replaces a waiting action.
    void GetAllRealPvpInfo(std::function<void()> callBack);
    // Nothing is kept on the device.
    void LoadLocalData();

    // ---- reply handlers (public for the callers that send a request themselves) ----
    void RealPvpRandUser(const NetworkResult& result, tLeagueType leagueType);
    // Answers whether the reply was read.
    bool RealPvpInfo(const NetworkResult& result);
    void RealPvpStateReply(const NetworkResult& result);
    // The award reply of the previous season `preId` asked for.
    void SeasonAwardReply(const NetworkResult& result, const std::string& preId);
    // The settlement reply of the settlement round `round` (RealPVPManager::SettleRound); a reply of
    // another round, or one without a "settle" list, settles nothing.
    void On_StartDrawGoods(const NetworkResult& result, int round);
    void RankListReply(const NetworkResult& result, bool region, const RankListCallback& callBack);
    // "topRank", "areaRank" and "area" of an object into the rank control; a value that does not read
    // leaves its field.
    static void SetRankInfo(const PvpReply::Json& data);

    // The indexes of the switched-on effect skills joined by ",".
    static std::string GetHasTurnedOnEffectString();
    // The effect-skill indexes of such a text ("3,7"); throws std::invalid_argument on a piece that is
    // not a number.
    static std::vector<int> ParseEffectList(const std::string& text);
    // The same for a text of another phone that nothing around catches: one that does not read is
    // logged to the debug log and counts as no list.
    static std::vector<int> EffectListOrNone(const std::string& text);

    // What the last claimed season award showed (read by the season reward popup).
    struct SeasonReward {
        int preRank = 0;
        std::string settleReward;
        std::string SeaonTitle;  // the reply's season title, kept but not shown
        std::vector<std::unique_ptr<AGeneralItem>> rankAwards, rankAreaAwards;
        bool hasRankAwards = false, hasRankAreaAwards = false;
    };
    const SeasonReward& LastSeasonReward() const { return seasonReward_; }
    // The own entries of the last settlement, as the reply listed them (the settlement reads them).
    const PvpReply::Json& LastSettle() const { return lastSettle_; }

    // Requests sent (tests and diagnostics).
    int requestsSent() const { return sent_; }
    void ResetForTests();

  private:
    void Send(NetworkRequest request, GenericNetworkManager::APICallback callback);
    NetworkRequest InfoRequest(const std::string& type) const;

    std::function<void()> callBack_;
    SeasonReward seasonReward_;
    PvpReply::Json lastSettle_ = PvpReply::Json::array();
    int sent_ = 0;
};
