#pragma once
// The upgrade table: for every power-up, consumable and in-run pickup one record of texts, tiers,
// durations, head-start speeds, spawn weights, prices and currency; and the video upgrade, which raises
// one tiered power-up by a tier for a watched video. The table is fixed in the program.
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "meta/progression/PowerupType.h"
#include "online/platform/Corvala.h"

struct Upgrade {
    // Text ids by their names in the localisation table; empty where there is none.
    std::string_view name;
    std::string_view nameTwoLines;
    std::string_view description;
    std::string_view mysteryBoxDescription;
    int32_t numberOfTiers = 0;
    std::vector<float> durations;
    float speed = 0;
    float landSpeed = 0;
    int32_t spawnProbability = 0;
    int32_t minimumMeters = 0;
    int32_t coinmagnetRange = 0;
    std::vector<int32_t> pricesRaw;
    int32_t levelPriceMultiplyer = 0;
    std::string_view iconName;
    int32_t weight = 0;
    int32_t currencyType = 0;  // 0 coins, 1 keys
    std::string_view currencyIconName;

    static constexpr int32_t kCoins = 0;
    static constexpr int32_t kKeys = 1;

    // nameTwoLines when the current language has a text for it, else name.
    std::string_view GetName() const;
    // The tier's price raised by the current mission set (clamped to 0..the storyline's set count): a
    // mission skip costs more the further the player is. -1 (and a warning) without a price list; -1
    // for a tier outside it.
    int getPrice(int tier) const;
    int getPrice(int tier, int currentMissionSet) const;
};

class Upgrades {
  public:
    static constexpr int32_t NONE_PRICES = 2000000000;
    static constexpr int32_t SPAWNRATE_FOR_LETTERS = 1500000000;
    static constexpr int32_t SPAWNRATE_FOR_MYSTERYPOWERUP = 23;
    static constexpr int32_t SPAWNRATE_FOR_CHARACTER_LETTERS = 25;
    static constexpr int32_t DEBUG_SPAWNRATE_FOR_CHARACTER_LETTERS = 1000000;
    static constexpr float UPGRADE_FIRST_SPAWN_METERS = 250.0f;
    static constexpr float UPGRADE_SPAWN_SPACING_METERS = 300.0f;
    static constexpr int32_t SCORE_BOOSTER_MULTIPLIER_TIER1 = 5;
    static constexpr int32_t SCORE_BOOSTER_MULTIPLIER_TIER2 = 6;
    static constexpr int32_t SCORE_BOOSTER_MULTIPLIER_TIER3 = 7;
    static constexpr int32_t CHARACTER_DAY_MULTIPLIER = 5;
    static constexpr int32_t PLUS_MULTIPLIER_MYSTERY_POWERUP = 10;
    static constexpr int32_t PLUS_MULTIPLIER_COMBINE_POWERUP = 5;
    static constexpr int32_t DEBUG_SPAWNRATE_FOR_MYSTERYBOX = 1000000;
    static constexpr int32_t DEBUG_MINIMUMMETERS_FOR_MYSTERYBOX = 99;
    static constexpr const char* CURRENT_SKIP_FOR_VIDEO_POWERUP_TYPE_KEY = "currentSkipForVideoPowerupType";
    static constexpr const char* LAST_SKIP_VIDEO_POWERUP_TIME_KEY = "lastSkipForVideoPowerupTime";
    // The video placement of the upgrade video.
    static inline const std::string& kVideoUpgradePlacement = Corvala::videoAd_13;

    // The 31 shipped rows; types without a row (the pogo stick, the shield, ...) have none.
    static std::map<PowerupType, Upgrade> DefaultTable();
    // Starts as the shipped rows; tests may replace it and put DefaultTable() back afterwards.
    static inline std::map<PowerupType, Upgrade> upgrades = DefaultTable();

    static bool CanThisPowerupSkipWithVideo(PowerupType type);
    static void DetermineNewSkipForVideoPowerup();
    static void VideoIncreasePowerupTier(PowerupType type);
    static PowerupType currentSkipForVideoPowerupType();
    static void currentSkipForVideoPowerupType(PowerupType type);
    static int32_t lastSkipVideoPowerupTime();
    static void lastSkipVideoPowerupTime(int32_t unixSeconds);
};
