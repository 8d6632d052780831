#pragma once
// The upgrade table as far as the profile needs it: per power-up its tiers, durations, speeds, prices and
// the currency the prices are in.
#include <map>
#include <vector>

#include "meta/progression/MissionsManager.h"
#include "meta/progression/PowerupType.h"

enum class UpgradeCurrency { Coins = 0, Keys = 1 };

struct Upgrade {
    int numberOfTiers = 0;
    std::vector<float> durations;
    float speed = 0;
    float landSpeed = 0;
    std::vector<int> pricesRaw;
    int levelPriceMultiplyer = 0;
    UpgradeCurrency currency = UpgradeCurrency::Coins;

    // The tier's price raised by the current mission set; -1 when the prices are missing or the tier is out
    // of range.
    int getPrice(int tier, int currentMissionSet) const {
        if (pricesRaw.empty() || tier < 0 || tier >= static_cast<int>(pricesRaw.size())) return -1;
        int set = currentMissionSet < 0 ? 0 : currentMissionSet;
        const int sets = MissionsManager::GetNumberOfBasicMission();
        if (set > sets) set = sets;
        return pricesRaw[tier] + levelPriceMultiplyer * set;
    }
};

// The rows the game ships with; types without a row (the pogo stick, the shield, double coins) have none.
std::map<PowerupType, Upgrade> DefaultUpgrades();

// Starts as the shipped rows; tests may replace it and put DefaultUpgrades() back afterwards.
inline std::map<PowerupType, Upgrade> Upgrades = DefaultUpgrades();
