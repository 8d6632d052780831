#pragma once
// One racer's result of a settled race, and how an entry of a settlement reply reads into it. Every
// value of a reply is read as text and parsed; a missing key or a number that does not read leaves the
// field at its default. Nothing here throws, whatever the reply holds.
#include <climits>
#include <string>

#include "pvp/realtime/PvpReply.h"

class RealPVPSettlePlayer {
  public:
    // The place of a friend-room racer who did not finish.
    static constexpr int kNotFinished = INT_MAX;

    RealPVPSettlePlayer() = default;
    // Reads one entry of a "settle" list. A "dis" whose numbers do not read gives distance and time 0.
    // `localPreRank` receives the entry's "preRank" when it reads and the entry is the local
    // player's (`localUid`).
    static RealPVPSettlePlayer Read(const PvpReply::Json& data, bool isLeagueMatch,
                                    const std::string& localUid, int* localPreRank = nullptr);
    // False for an entry whose "dis" lacks the '_' between distance and time: such an entry makes its
    // whole reply unusable (the settlement asks again).
    static bool Usable(const PvpReply::Json& data);
    // Every entry of a "settle" list usable.
    static bool ListUsable(const PvpReply::Json& list);

    const std::string& UID() const { return _uid; }
    int Rank() const { return _rank; }
    int PreRank() const { return _preRank; }
    int Integral() const { return _integral; }
    int RankIndex() const { return _rankIndex; }
    float PosZ() const { return _posZ; }
    float RunTime() const { return _runTime; }
    bool Finsh() const { return _finsh; }
    int MatchKey() const { return _matchKey; }
    bool IsLeagueMatch() const { return _isLeagueMatch; }
    int states() const { return _states; }
    bool IsVIP() const { return _isVIP; }
    int TreasureID() const { return treasureID; }
    // The race time of a finished racer, -1 for one who did not finish.
    float RealRunTime() const { return _finsh ? _runTime : -1.0f; }

    void SetUID(std::string uid) { _uid = std::move(uid); }
    void SetRankIndex(int v) { _rankIndex = v; }
    void SetPosZ(float v) { _posZ = v; }
    void SetRunTime(float v) { _runTime = v; }
    void SetFinsh(bool v) { _finsh = v; }
    void SetVIP(bool v) { _isVIP = v; }
    void SetLeagueMatch(bool v) { _isLeagueMatch = v; }

  private:
    std::string _uid;
    int _rank = 0;
    int _preRank = 0;
    int _integral = 0;
    int _rankIndex = 0;
    float _posZ = 0.0f;
    float _runTime = 0.0f;
    bool _finsh = false;
    int _matchKey = 0;
    bool _isLeagueMatch = false;
    int _states = 0;
    bool _isVIP = false;
    int treasureID = -1;
};
