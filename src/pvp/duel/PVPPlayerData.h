#pragma once
// The records of the duel's ranking and history: a ranked player (also the local player's own
// standing), one duel of the season's history, and one season reward threshold.
#include <string>

#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "pvp/duel/MatchPlayerData.h"

struct PVPRewardData {
    enum class RewardType { Legend = 1, Epic = 2, Rare = 3, Common = 4, None = 5 };
    int AmountOfCups = 0;
    RewardType rewardType = RewardType::None;
};

struct PVPPlayerData {
    std::string UserID;
    int Rank = 0;
    int PreRank = 0;  // own standing only
    // The season reward class; 0 (no class) until set.
    PVPRewardData::RewardType RewardType = PVPRewardData::RewardType{};
    int PreTrophy = 0;   // own standing only
    int TrophyRank = 0;  // the server's reward class number of a ranking entry
    std::string Role;    // a picture address or a character name
    std::string Nick;
    int TopRank = 0;
    int AmountOfCups = 0;
    int AmountOfRewardKeys = 0;  // own standing only
    int hasReceiveAward = 0;     // above 0 once the previous season's award was received
    Characters::CharacterType characterType = Characters::CharacterType::slick;
    Rovurirediz::BoardType hoverboardType = Rovurirediz::BoardType{};
    int SuperVIP = 0;
    int UsingFrame = 0;  // no reply fills it
};

struct PVPRecordData {
    std::string PvpId;
    MatchPlayerData::MatchPlayer Me, Other;
};
