#pragma once
// The single entry point of the real-time PVP mode: it owns the season and rank data, the rank-list
// state and the current match; decides whether the mode is open; leads the player into the mode and
// back to the lobby of a race kind; tears a race down; holds the table that turns a finishing place
// into a star change; and chooses the base address of the PVP web API. Made on first use, never
// destroyed; it subscribes to the race director's rule messages once, when it is made. Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/rt/Value.h"
#include "pvp/net/race/NetTypes.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/realtime/RealPVPSettlePlayer.h"
#include "pvp/realtime/RealPvpDataControl.h"
#include "pvp/realtime/RealPvpMatchControl.h"
#include "pvp/realtime/RealPvpRankConfig.h"
#include "pvp/realtime/RealPvpRankControl.h"

enum class PVPFightType { P3Props = 2 };
enum class RealPVPResultState;

class RealPVPManager {
  public:
    using tLeagueType = NetDirectorTypes::tLeagueType;

    static constexpr const char* LOBBY_SCREEN = "RealPVPSinglePropScreen";
    static constexpr const char* SELECTION_SCREEN = "PvpSelection";
    static constexpr const char* LEAGUE_SCREEN = "RealPVPLeagueMatch";
    static constexpr const char* SEASON_REWARD_POPUP = "RealPvpSeasonRewardPopup";

    static RealPVPManager& Instance();

    RealPvpDataControl& DataControl() { return dataControl; }
    RealPvpRankControl& RankControl() { return rankControl; }

    PVPFightType FightType = PVPFightType::P3Props;
    // The current match; the route builders step its environment cursors.
    RealPvpMatchControl MatchControl;
    // The match's shared random index and players (the match control's own).
    int& randomIndex;
    std::vector<RealPvpRankPlayer>& PvpRankPlayers;

    // The user ids the web API gives its robot racers.
    static const std::vector<std::string>& AIIds();
    static bool IsAIId(const std::string& uid);
    // The players' ids as the race room stores them; league races leave out ids beginning with "-".
    std::string UserIdsText(bool league) const { return MatchControl.PlayerIDS(league); }

    // ---- gates and navigation ----
    // The online switch, the season's window, then a completed mission set or enough runs played.
    bool IsRealPvpOpen() const;
    bool SeasonOpenByTime() const { return dataControl.SeasonOpenByTime(); }
    bool HasData() const { return dataControl.HasData(); }
    // Claims a waiting previous-season award first; otherwise pushes the lobby.
    void InPvpGame();
    // The lobby of a race kind: the prop-race screen for a ranked race, the selection screen for a
    // friend room, the league screen for every other kind.
    static void BackToRealPvpMain(tLeagueType leagueType);
    // Ends the race, shows the message and goes back to the lobby of the race kind.
    void ErrorBackToRealPvpSingle(const std::string& msg, tLeagueType leagueType);
    // Leaves the race room and returns the run controller to the top menu.
    void EndPhotoGame();
    // The second prop slot: not in a league race, a super VIP with its third privilege on, and the
    // super VIP card shown on this device.
    bool ShowSecondRealPvpItem() const;
    std::string PvpName() const;
    static std::string GetFrameTexture(int index);

    // The base address of the PVP web API by the SDK's server mode (content/build/pvp.json); the
    // game server's base address for mode 0 and unknown modes, and whatever the local services or a
    // test set as the game server's base address in its place.
    static std::string BASE_URL();

    // ---- match ----
    // A formed match: fills the match control, then raises its match event.
    void SetPvpMatchPlayersData(const PvpReply::Json& data, const std::string& roomId,
                                const std::string& master, tLeagueType leagueType);

    // The room kind of a formed match, as the matching popup fills its `slots` slots (the own one
    // included): any robot among the opponents shown makes KP1, one opponent KP2, more KP3.
    static NetDirectorTypes::tRoomType MatchRoomType(const std::vector<RealPvpRankPlayer>& players,
                                                     const std::string& selfUid, std::size_t slots = 3);

    // ---- the rank-star table ----
    // The season reply's "rankStar" object (null or no object: an empty table).
    void SetRankStarConfig(const PvpReply::Json* data);
    // 0 before the first season reply.
    int GetRankStarByIndex(int rankIndex) const;
    bool HasRankStarConfig() const { return hasRankStarConfig; }

    // Forwarding of the data, rank and match controls' most read values.
    int PvpRankData() const { return dataControl.PvpRankData(); }
    void PvpRankData(int v) { dataControl.PvpRankData(v); }
    const std::string& ActivityID() const { return dataControl.ActivityID(); }
    void ActivityID(const std::string& id) { dataControl.ActivityID(id); }
    const std::string& PreId() const { return dataControl.PreId(); }
    void PreId(const std::string& id) { dataControl.PreId(id); }
    int PvpRank() const { return dataControl.PvpRank(); }
    int PvpSmallRank() const { return dataControl.PvpSmallRank(); }
    int PvpRankStar() const { return dataControl.PvpRankStar(); }
    int PvpRankIntergral() const { return dataControl.PvpRankIntergral(); }
    float PvpRankIntergralProgress() const { return dataControl.PvpRankIntergralProgress(); }
    int UserIntegral() const { return dataControl.UserIntegral(); }
    int WinTimes() const { return dataControl.WinTimes(); }
    int WinTimesScore() const { return dataControl.WinTimesScore(); }
    int finshScore() const { return dataControl.finshScore(); }
    int victoryScore() const { return dataControl.victoryScore(); }
    int SeasonRestTime_Day() const { return dataControl.SeasonRestTime_Day(); }
    const RealPvpRankConfig* TopConfig() const { return dataControl.TopConfig(); }
    const RealPvpRankConfig* CurrentConfig() const { return dataControl.CurrentConfig(); }
    std::string CurrentRankName() const { return dataControl.CurrentRankName(); }
    const std::vector<RealPvpRankConfig>& PvpRankConfigs() const { return dataControl.PvpRankConfigs(); }
    bool NewRecord() const { return dataControl.NewRecord(); }
    bool MaxRank() const { return dataControl.MaxRank(); }
    bool IsUnDrop() const { return dataControl.IsUnDrop(); }
    int TopRank() const { return dataControl.TopRank(); }
    void TopRank(int v) { dataControl.TopRank(v); }
    float BestTime() const { return dataControl.BestTime(); }
    int UnDrop() const { return dataControl.UnDrop(); }
    bool LimitFunction() const { return dataControl.LimitFunction(); }
    bool IsActivity() const { return dataControl.IsActivity(); }
    const std::string& Season_Name() const { return dataControl.Season_Name(); }
    const std::string& Season_rules() const { return dataControl.Season_rules(); }
    std::string Season_Time() const { return dataControl.Season_Time(); }
    int allRank() const { return rankControl.allRank; }
    int areaRank() const { return rankControl.areaRank; }
    int areaIndex() const { return rankControl.areaIndex; }
    std::string CurAreaName() const { return rankControl.CurAreaName(); }
    int SeasonRank() const { return rankControl.SeasonRank(); }
    int SeasonRank_Region() const { return rankControl.SeasonRank_Region(); }
    static constexpr int MaxRankListNum = RealPvpRankControl::MaxRankListNum;
    const std::vector<AwardData>& rankListAward() const { return rankControl.rankListAward; }
    const std::vector<std::string>& rankListAwardTitle() const { return rankControl.rankListAwardTitle; }
    const std::vector<int>& rankListAwardTitleIndex() const { return rankControl.rankListAwardTitleIndex; }
    // Whether a list must be loaded again for the player's rank value now.
    bool NeedGetRankListData_All() const { return rankControl.NeedGetRankListData_All(PvpRankData()); }
    bool NeedGetRankListData_Region() const { return rankControl.NeedGetRankListData_Region(PvpRankData()); }
    const std::optional<RealPvpListPlayerConfig>& selfPlayerConfigs_All() const {
        return rankControl.selfPlayerConfigs_All;
    }
    const std::optional<RealPvpListPlayerConfig>& selfPlayerConfigs_Region() const {
        return rankControl.selfPlayerConfigs_Region;
    }
    const std::optional<std::vector<RealPvpListPlayerConfig>>& ListPlayerConfigs_All() const {
        return rankControl.ListPlayerConfigs_All;
    }
    const std::optional<std::vector<RealPvpListPlayerConfig>>& ListPlayerConfigs_Region() const {
        return rankControl.ListPlayerConfigs_Region;
    }
    const std::string& RoomID() const { return MatchControl.RoomID(); }

    // ---- settlement of a finished race ----
    // The room's answers: the own place (the race screen's banner) and the final ranking (the
    // settlement: from the message in a friend room, else from the settlement request loop).
    void OnRuleMessage(NetDirectorTypes::RuleType type, const rt::Table& params);
    // The race screen's banner of an own place from 0 (no new best time).
    static RealPVPResultState PlaceBanner(int place);
    // Reads a settlement reply's payload ("settle" list) for the open settlement of this round.
    // Answers whether it settled: no open settlement, another round's reply or no list change nothing.
    bool SettleFromReply(const PvpReply::Json& data, bool isLeagueMatch, int round);
    // Completes the list with every racer the phone knows, orders it by place (then the longer run
    // first) and starts the result sequence.
    void UpdateSettlePlayers(std::vector<RealPVPSettlePlayer> settlePlayers, tLeagueType leagueType);
    // A friend room's ranking message: the finishers (key 3) and every racer's "uid_distance_time"
    // (key 4), joined by '|'; nothing when any of it does not read.
    static std::optional<std::vector<RealPVPSettlePlayer>> ReadFriendRoomRanking(const rt::Table& params);
    const std::vector<RealPVPSettlePlayer>& SettlePlayers() const { return settlePlayers_; }
    // A settlement as it stands, without the result sequence (previews of the result screens).
    void ShowSettlement(std::vector<RealPVPSettlePlayer> list) {
        settlePlayers_ = std::move(list);
        ++settleSerial_;
    }
    const RealPVPSettlePlayer* GetPlayer(const std::string& uid) const;
    // The local racer finished and no other racer did.
    bool HasVictory() const;
    // 10 from the final ranking until a list arrives (-1) or the sends are spent (0).
    int SettleSendNum() const { return pvpSettleSendNum_; }
    // Grows by one with every settlement: a result screen grants its rewards once per value.
    int SettleSerial() const { return settleSerial_; }
    // The round of the open settlement (a reply of an earlier race's request carries another).
    int SettleRound() const { return settleRound_; }
    // Whether the settlement of that round is open: a reply of a closed one, or of another race, is
    // not this settlement's.
    bool SettlementOpen(int round) const { return settleOpen_ && round == settleRound_; }
    // Whether the result screens already granted this settlement's rewards; marks it granted.
    bool TakeSettleGrant(const char* what);

    // Back to the state of a new process (tests); the rule subscription stays.
    void ResetForTests();

  private:
    RealPVPManager();
    void SettleFriendRoom(const rt::Table& params);
    eng::Routine GetPvpSettle(tLeagueType leagueType, int round);
    eng::Routine InPvpResult(tLeagueType leagueType);
    eng::Routine ShowResultUI(tLeagueType leagueType);

    RealPvpDataControl dataControl;
    RealPvpRankControl rankControl;
    ThresholdTable rankStarConfig;
    bool hasRankStarConfig = false;
    std::vector<RealPVPSettlePlayer> settlePlayers_;
    int pvpSettleSendNum_ = 0;
    int settleSerial_ = 0;
    int settleRound_ = 0;
    bool settleOpen_ = false;
    std::string settledRace_;
    std::vector<std::string> grantsTaken_;
};
