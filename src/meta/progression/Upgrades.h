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
    // Weight of the pickup in the track's power-up draw (0: never drawn) and the metres that must
    // pass after one before the next.
    int spawnProbability = 0;
    int minimumMeters = 0;
    // Weight of the power-up in the mystery power-up's draw (0: never drawn).
    int weight = 0;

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

// Spawn rates of the pickups the track places.
namespace UpgradeSpawnRates {
inline constexpr int SPAWNRATE_FOR_LETTERS = 1500000000;
inline constexpr int SPAWNRATE_FOR_MYSTERYPOWERUP = 23;
inline constexpr int SPAWNRATE_FOR_CHARACTER_LETTERS = 25;
inline constexpr int DEBUG_SPAWNRATE_FOR_CHARACTER_LETTERS = 1000000;
inline constexpr int DEBUG_SPAWNRATE_FOR_MYSTERYBOX = 1000000;
inline constexpr int DEBUG_MINIMUMMETERS_FOR_MYSTERYBOX = 99;
inline constexpr int UPGRADE_FIRST_SPAWN_METERS = 250;
inline constexpr int UPGRADE_SPAWN_SPACING_METERS = 300;
}  // namespace UpgradeSpawnRates

// The rows the game ships with; types without a row (the pogo stick, the shield, double coins) have none.
std::map<PowerupType, Upgrade> DefaultUpgrades();

// Starts as the shipped rows; tests may replace it and put DefaultUpgrades() back afterwards.
inline std::map<PowerupType, Upgrade> Upgrades = DefaultUpgrades();
