#pragma once
// One player's public profile as the game server reports it ("/game/getUserInfo"). A plain record:
// every number starts at 0 and the worn treasures at none.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PlayerInfoData {
    int32_t level = 0;
    int32_t maxScore = 0;
    // This month's high-score rank and the best ever (a smaller number is better).
    int32_t highScoreMonthRank = 0;
    int32_t highScoreMaxRank = 0;
    // Top-run trophies: 1 diamond, 2 gold, 3 silver, 4 bronze; 0 none.
    int32_t topRunWeekTrophy = 0;
    int32_t topRunMaxTrophy = 0;
    // Trophy-duel cup-ladder levels (a larger number is better).
    int32_t pvpSeasonGrade = 0;
    int32_t pvpMaxGrade = 0;
    // Real-time PVP major rank levels (at least 1 once read).
    int32_t realPvpLevel = 0;
    int32_t realPvpMaxLevel = 0;
    int32_t hasCharacters = 0;
    int32_t hasRovurirediz = 0;
    int32_t hasTreasures = 0;
    // A Characters::CharacterType and a Rovurirediz::BoardType value as the server sent them: checked
    // before they index anything.
    int32_t currentCharacter = 0;
    int32_t currentHoverboard = 0;
    // 0 the default outfit, 1 and up the character's outfits.
    int32_t characterTheme = 0;
    // Bit flags of the custom part sets on the board.
    int32_t hoverboardTheme = 0;
    // One text per slot (treasure id x 10000 + level), empty for an empty slot; none when nothing is worn.
    std::optional<std::vector<std::string>> wearTreasure;
    int32_t SuperVIP = 0;
    int32_t TenTimesScore = 0;
    int32_t DoubleCoin = 0;
    int32_t Revive = 0;
};
