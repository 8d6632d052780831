#pragma once
// The record of the trophy duel being played: the match and season ids, the server's time of the
// latest reply, and one value for each side. The duel manager owns the single record and refills it
// from every heartbeat reply; readers copy the values.
#include <cstdint>
#include <string>

struct MatchPlayerData {
    struct MatchPlayer {
        std::string Id;
        std::string Nick;
        int Score = 0;
        int Grade = 0;
        bool IsEnd = false;   // the player has ended the run
        int Multiply = 0;     // the player's score multiplier
        std::string HeadURL;  // the picture address, or empty
        std::string Role;     // the built-in avatar or character of the picture
        int PreTrophy = 0;    // the previous season's cups and rank
        int PreRank = 0;
    };
    // Server time of the latest reply, whole seconds; 0 before the first.
    int64_t SystemTime = 0;
    std::string PvpId;
    std::string ActId;
    MatchPlayer Me, Other;
};
