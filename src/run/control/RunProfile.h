#pragma once
// The values of the local player's profile that the run reads and writes. A seam until the profile
// subsystem is wired in: it then forwards to PlayerInfo; until then it holds the values itself.
#include <string>

struct RunProfile {
    bool IsTutorialCompleted = true;
    bool HasShowRunningTips = true;
    int playGames = 0;
    std::string StartGameDateTime;
    int TodayPlayGameTimes = 0;
    int FreeReviveTimes = 0;
    bool CanPickupVideoMystreybox = false;
    int hoverboard_used_num = 0;
    int amountOfKeys = 0;
    int amountOfCoins = 0;
    int hoverboardStock = 0;
    bool hasDoubleCoins = false;
    int rawMultiplier = 1;
    int scoreMultiplier = 1;
    bool OpenSuperVIP = false;
    bool OpenSuperVIP2 = false;
    int currentCharacter = 0;
    int currentThemeIndex = 0;
    int pickupPowerupStat = 0;
    int pvpCountStat = 0;  // lifetime statistic PVPCount  // lifetime statistic PickupPowerup

    static RunProfile& Instance() {
        static RunProfile p;
        return p;
    }
    void SetStartGameDateTime(const std::string& date) {
        if (date != StartGameDateTime) TodayPlayGameTimes = 0;
        StartGameDateTime = date;
    }
};

#include "meta/progression/PowerupType.h"

// The upgrade table's duration of a power-up at the player's first tier (the profile's tiers come with
// the profile subsystem); 0 for a type without upgrades.
inline float GetPowerupDuration(PowerupType type) {
    switch (type) {
        case PowerupType::jetpack:
            return 8.0f;
        case PowerupType::headstart:
            return 6.0f;
        case PowerupType::turboHeadstart1:
            return 8.0f;
        case PowerupType::turboHeadstart2:
            return 10.0f;
        case PowerupType::hoverboard:
            return 30.0f;
        case PowerupType::plusMultiplier:
        case PowerupType::doubleCoinsMysteryPowerup:
        case PowerupType::doubleJump:
        case PowerupType::changeSpeed:
            return 15.0f;
        case PowerupType::unmatched:
        case PowerupType::unmatchedex:
            return 20.0f;
        case PowerupType::supersneakers:
        case PowerupType::coinmagnet:
        case PowerupType::doubleMultiplier:
            return 10.0f;
        default:
            return 0.0f;
    }
}
