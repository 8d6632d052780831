#pragma once
// The real-time PVP season as far as the front screen and the run need it: the season's time window
// and whether its data is loaded (filled by RealPVPNetworkManager from "/photon/getPvpInfo"), the way
// into the prop-race lobby, and the match's shared random numbers (the environment index that steps
// through a range the same way on every phone of the match). Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "debug/StandInTrace.h"
#include "pvp/net/race/NetTypes.h"
#include "pvp/opponents/DummyMgr.h"

class RealPVPManager {
  public:
    // The lobby the front screen's PVP entry opens, and the popup of an unclaimed last-season award.
    static constexpr const char* LOBBY_SCREEN = "RealPVPEntry";
    static constexpr const char* SEASON_REWARD_POPUP = "RealPvpSeasonRewardPopup";

    // The user ids of the match players, in the match reply's order.
    std::vector<std::string> matchUserIds;
    // The players of the current match, in the match reply's order.
    std::vector<RealPvpRankPlayer> PvpRankPlayers;
    // The user ids the web API gives its robot racers.
    static const std::vector<std::string>& AIIds() {
        static const std::vector<std::string> ids{"-10000", "-20000", "10000", "20000"};
        return ids;
    }
    static bool IsAIId(const std::string& uid) {
        for (const std::string& id : AIIds())
            if (id == uid) return true;
        return false;
    }
    // Joined by ","; league races leave out ids beginning with "-".
    std::string UserIdsText(bool league) const {
        std::string out;
        for (const std::string& id : matchUserIds) {
            if (league && !id.empty() && id[0] == '-') continue;
            if (!out.empty()) out += ",";
            out += id;
        }
        return out;
    }
    // Back to the mode screen of the race kind.
    static void BackToRealPvpMain(NetDirectorTypes::tLeagueType league) {
        StandInTrace::Record("RealPVPManager.BackToRealPvpMain:" + std::to_string(static_cast<int>(league)));
    }
    // The match's two environment cursors: each step is (shared index + previous result) mod count,
    // stored as the new previous result, so phones that stepped equally often agree.
    struct MatchControlData {
        int* randomIndex = nullptr;
        int previous = 0;
        int previousKind = 0;
        // Environment model variations.
        int GetRandomEnvironmentInfoIndex(int count) { return Step(previous, count); }
        // The fallback environment kind of a chunk without a kind of its own.
        int GetRandomEnvironmentKindIndex(int count) { return Step(previousKind, count); }
        // A race route starts both cursors afresh, so an earlier race cannot make one phone's track
        // differ from another's.
        void ResetEnvironmentCursors() { previous = previousKind = 0; }

      private:
        int Step(int& cursor, int count) const {
            if (count <= 0) return 0;
            const long long next = (static_cast<long long>(*randomIndex) + cursor) % count;
            cursor = static_cast<int>((next + count) % count);
            return cursor;
        }
    };

    static RealPVPManager& Instance() {
        static RealPVPManager m;
        return m;
    }
    int randomIndex = 0;
    MatchControlData MatchControl{&randomIndex, 0};

    // ---- the season ----
    // A season-info reply has been read.
    bool HasData = false;
    std::string seasonId;
    // Unix seconds of the server clock: the season runs from start (included) to end (excluded).
    int64_t seasonStart = 0;
    int64_t seasonEnd = 0;
    // The last season's award waits to be claimed.
    bool hasLastSeasonAward = false;

    // The season's window holds the server's time now: the window read in this process, else the
    // last one stored; false when none was ever read.
    bool SeasonOpenByTime() const;
    // Claims an unclaimed last-season award first (its popup), else pushes the lobby.
    void InPvpGame();
    // Takes the "data" object of a season-info reply; false (and nothing kept) when it does not read.
    bool ReadSeasonInfo(const std::string& dataJson);
    // Forgets the season (tests).
    void ResetForTests() {
        HasData = false;
        seasonId.clear();
        seasonStart = seasonEnd = 0;
        hasLastSeasonAward = false;
    }
};
