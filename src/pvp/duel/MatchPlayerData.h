#pragma once
// The record of the trophy duel being played: the match and season ids, the server's time of the
// latest reply, the match's creation time, and one value for each side. The duel manager owns the
// single record and refills it from every match and heartbeat reply; readers copy the values.
#include <cstdint>
#include <string>
#include <vector>

struct MatchPlayerData {
    // One player of a duel, copied whole on every read and write.
    struct MatchPlayer {
        std::string Id;
        int Score = 0;     // as last reported by heartbeat
        std::string Role;  // the character name of the role text (also the avatar sprite name)
        std::string Nick;
        int Grade = 0;  // completed mission sets, as the server reports them
        bool IsFirstWin = false;
        int AmountOfCups = 0;  // from the role text, then from the reply's trophy key when present
        bool IsEnd = false;    // the player has ended the duel run
        std::string HeadURL;   // a built-in avatar name or a picture address
        std::string Hoverboard;
        int ThemeIndex = 0;
        int Rank = 0;       // server rank
        int PreTrophy = 0;  // cups and rank at the end of the previous season
        int PreRank = 0;
        std::vector<int> EffectList;  // effect skills switched on
        int Multiply = 0;
        std::vector<int> TreasureList;  // worn treasure ids
        int SuperVIP = 0;
    };
    // Server time of the latest reply and the match's creation time, whole seconds of the server's
    // clock; 0 before the first.
    int64_t SystemTime = 0;
    std::string PvpId;
    std::string ActId;  // the season as the server names it
    int64_t CreatTime = 0;
    MatchPlayer Me, Other;
};
