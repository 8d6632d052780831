#pragma once
// The current match of the real-time PVP mode: its room id, its players as the match reply lists
// them, and the shared random index ("pvpRand") every phone of the match receives alike, with the two
// environment cursors derived from it, so all racers see the same track. One instance lives in
// RealPVPManager; a new match reply replaces its players, room id and index. Main thread only.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "pvp/net/race/NetTypes.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/realtime/PvpReply.h"

class RealPvpMatchControl {
  public:
    using tLeagueType = NetDirectorTypes::tLeagueType;

    // Raised with the players, room id, master text and race kind of a formed match.
    eng::Event<const std::vector<RealPvpRankPlayer>&, const std::string&, const std::string&, tLeagueType>
        MatchPlayerData;

    const std::string& RoomID() const { return roomID; }
    void SetRoomID(const std::string& roomId) { roomID = roomId; }
    int randomIndex() const { return _randomIndex; }
    // The shared index itself (the route builders read it; tests set it).
    int& randomIndexRef() { return _randomIndex; }
    std::vector<RealPvpRankPlayer>& PvpRankPlayers() { return pvpRankPlayers; }
    const std::vector<RealPvpRankPlayer>& PvpRankPlayers() const { return pvpRankPlayers; }

    // A match reply's "player" list: players without a name are left out, the own entry's list places
    // reach the rank control, and the first entry carrying "pvpRand" gives the shared index (0 when
    // none does). An entry that is no object is skipped like a nameless one, but one that comes
    // while the shared index is still looked for throws: the reply does not read.
    // The master text and the race kind are the caller's to pass on with the players.
    void SetPvpRankPlayersData(const PvpReply::Json& data, const std::string& roomId,
                               const std::string& master, tLeagueType leagueType);
    // The entries as they stand: no name test, no own-rank copy, no shared index, the room id kept.
    void SetPvpRankPlayersData(const PvpReply::Json& data);
    // Replaces the player list.
    void SetPvpRankPlayersData(std::vector<RealPvpRankPlayer> players) {
        pvpRankPlayers = std::move(players);
    }
    // One player from one reply entry; robots get a character and board of their own.
    static RealPvpRankPlayer ReadPlayer(const PvpReply::Json& entry);
    // The first player with the user id; null when none.
    const RealPvpRankPlayer* RankPlayer(const std::string& uid) const;

    // The match's two environment cursors: each step is (shared index + previous result) mod count,
    // kept non-negative, stored as the new previous result, so phones that stepped equally often agree.
    int GetRandomEnvironmentInfoIndex(int count) { return Step(_randomEnvironmentInfoIndex, count); }
    int GetRandomEnvironmentKindIndex(int count) { return Step(_randomEnvironmentKindIndex, count); }
    // A race route starts both cursors afresh, so an earlier race cannot make one phone's track differ
    // from another's.
    void ResetEnvironmentCursors() { _randomEnvironmentInfoIndex = _randomEnvironmentKindIndex = 0; }

    // The players' ids joined by ","; a league race leaves out the robots whose id begins with "-".
    std::string PlayerIDS(bool league) const;

    // The robots' tables, in draw order.
    // A separate control made on first use; the game uses the one RealPVPManager owns.
    static RealPvpMatchControl& Instance();
    static const std::vector<int>& randCharacter();
    static const std::vector<int>& boardType();
    static const std::vector<int>& allThemeBoardType();

    // A small closure exercise kept beside the match control: Main makes a closer, calls the function
    // its T1 hands out (it captured 999) and writes the answer to the error log; the function writes
    // "n : 999" there first. The game never runs it.
    class TCloser {
      public:
        std::function<int()> T1() const;
    };
    struct Program {
        static void Main();
    };

  private:
    // The fields of one object entry; throws on a value of the wrong shape, the fields before kept.
    static void ReadFields(const PvpReply::Json& entry, RealPvpRankPlayer& p);
    int Step(int& cursor, int count) const;

    std::string roomID;
    int _randomIndex = 0;
    std::vector<RealPvpRankPlayer> pvpRankPlayers;
    int _randomEnvironmentInfoIndex = 0;
    int _randomEnvironmentKindIndex = 0;
};
