/*
 * Holds the built-in table of shop items and in-run power-ups, prices them, and picks which tiered
 * power-up may be raised by watching a video. A price comes from the row's tier entry plus a
 * surcharge that grows with the player's mission set. The video choice lives in the engine
 * preferences, while tiers are read from and written to the player profile. Asking whether a row
 * can offer the video may itself draw and store a new choice, and a completed video raises the
 * tier, records the time and draws again.
 */
#include "meta/progression/Upgrades.h"

#include <algorithm>
#include <string>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "framework/analytics/EventLog.h"
#include "framework/random/EngineRandomGen.h"
#include "framework/text/CDateTime.h"
#include "framework/text/TimeUtility.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/progression/MissionsManager.h"
#include "shop/ads/AdManager.h"
#include "ui/framework/Strings.h"

namespace {
// DetermineNewSkipForVideoPowerup collects from this list into a fixed array of four, so a fifth
// entry here needs a larger array there.
constexpr PowerupType kVideoCandidates[] = {PowerupType::jetpack, PowerupType::supersneakers,
                                            PowerupType::coinmagnet, PowerupType::doubleMultiplier};

bool IsVideoCandidate(PowerupType t) {
    return std::find(std::begin(kVideoCandidates), std::end(kVideoCandidates), t) !=
           std::end(kVideoCandidates);
}

int TierOf(PowerupType t) {
    return PlayerInfo::Instance().Powerups().GetCurrentTier(t);
}
}  // namespace

// Returns a string key, not the translated text. The two-line key wins only if it has a
// translation: a lookup that gives an empty text, or the key itself in square brackets, counts as
// missing and falls back to the plain name.
std::string_view Upgrade::GetName() const {
    if (!nameTwoLines.empty()) {
        const std::string text = Strings::Get(nameTwoLines);
        if (!text.empty() && text != "[" + std::string(nameTwoLines) + "]") return nameTwoLines;
    }
    return name;
}

int Upgrade::getPrice(int tier) const {
    return getPrice(tier, PlayerInfo::Instance().currentMissionSet());
}

// The tier indexes pricesRaw directly. A result of -1 means there is no price, either because the
// row has none or because the tier is outside the list, so callers must not treat it as an amount
// to charge. For tierPrices, tier 2 gives 1500 and tier 7 gives -1.
int Upgrade::getPrice(int tier, int currentMissionSet) const {
    if (pricesRaw.empty()) {
        eng::Log::warning("Prices is not initialized");
        return -1;
    }
    if (tier < 0 || tier >= static_cast<int>(pricesRaw.size())) return -1;
    // The clamp stops the surcharge from growing past the story sets. A mission skip with base
    // 1500 and step 100 costs 1500 at set 0 and 1900 at set 4, provided there are at least four
    // story sets.
    const int set = std::clamp(currentMissionSet, 0, MissionsManager::missionSetStoryCount());
    return pricesRaw[static_cast<std::size_t>(tier)] + levelPriceMultiplyer * set;
}

// Builds a fresh map on every call and returns it by value, so changing one result does not affect
// another.
std::map<PowerupType, Upgrade> Upgrades::DefaultTable() {
    using P = PowerupType;
    // The two duration lists and tierPrices have seven entries each, matching the tier count of 7
    // in the rows that use them. Index 0 is the starting tier, which costs nothing; change the
    // lengths together.
    const std::vector<float> tiered{10.0f, 11.5f, 13.4f, 15.8f, 19.0f, 24.0f, 30.0f};
    const std::vector<float> jetpack{8.0f, 9.0f, 10.5f, 12.5f, 15.0f, 19.0f, 25.0f};
    const std::vector<int32_t> tierPrices{0, 500, 1500, 3000, 10000, 30000, 60000};
    std::map<PowerupType, Upgrade> rows;
    auto texts = [](std::string_view name, std::string_view two, std::string_view desc, std::string_view box,
                    std::string_view icon) {
        Upgrade u;
        u.name = name;
        u.nameTwoLines = two;
        u.description = desc;
        u.mysteryBoxDescription = box;
        u.iconName = icon;
        return u;
    };
    // Six head start rows share these texts and this icon and differ only in their numbers.
    auto mega = [&] {
        return texts("UPGRADES_MEGAHEADSTART", "UPGRADES_MEGAHEADSTART_TWO_LINES",
                     "UPGRADES_MEGAHEADSTART_DESCRIPTION", "UPGRADES_MEGAHEADSTART_DESCRIPTION_MYSTERY",
                     "icon_upgrades_headstart2000");
    };
    // The arguments are positional and mostly plain numbers, so a swapped pair still compiles.
    // After the texts come tiers, durations, speed, landing speed, spawn probability, minimum
    // meters, magnet range, prices, price step per mission set, weight and currency. A second row
    // for the same type would be dropped silently, because emplace keeps the first.
    auto add = [&](P type, Upgrade u, int tiers, std::vector<float> durations, float speed, float land,
                   int spawn, int meters, int range, std::vector<int32_t> prices, int step, int weight,
                   int currency) {
        u.numberOfTiers = tiers;
        u.durations = std::move(durations);
        u.speed = speed;
        u.landSpeed = land;
        u.spawnProbability = spawn;
        u.minimumMeters = meters;
        u.coinmagnetRange = range;
        u.pricesRaw = std::move(prices);
        u.levelPriceMultiplyer = step;
        u.weight = weight;
        u.currencyType = currency;
        u.currencyIconName = currency == Upgrade::kKeys ? "icon_key" : "";
        rows.emplace(type, std::move(u));
    };
    constexpr int C = Upgrade::kCoins;
    constexpr int K = Upgrade::kKeys;
    // clang-format off
    add(P::hoverboard, texts("UPGRADES_HOVERBOARD", "", "UPGRADES_HOVERBOARD_DESCRIPTION", "UPGRADES_HOVERBOARD_DESCRIPTION_MYSTERY", "icon_upgrades_hoverboard"),
        0, {30}, 0, 0, 0, 0, 0, {300}, 0, 0, C);
    add(P::hoverboard125, texts("UPGRADES_HOVERBOARD125", "", "UPGRADES_HOVERBOARD_DESCRIPTION", "UPGRADES_HOVERBOARD_DESCRIPTION_MYSTERY", "icon_upgrades_hoverboard"),
        0, {30}, 0, 0, 0, 0, 0, {NONE_PRICES}, 0, 0, C);
    add(P::headstart500, texts("UPGRADES_HEADSTART", "", "UPGRADES_HEADSTART_DESCRIPTION", "UPGRADES_HEADSTART_DESCRIPTION_MYSTERY", "icon_upgrades_headstart500"),
        0, {250}, 0, 0, 0, 0, 0, {NONE_PRICES}, 0, 0, C);
    add(P::scorebooster, texts("UPGRADES_SCOREBOOSTER", "", "UPGRADES_SCOREBOOSTER_DESCRIPTION", "UPGRADES_SCOREBOOSTER_DESCRIPTION_MYSTERY", "icon_upgrades_scorebooster"),
        0, {}, 0, 0, 0, 0, 0, {3000}, 0, 0, C);
    add(P::headstart2000, mega(), 0, {1000}, 0, 0, 0, 0, 0, {2000}, 0, 0, C);
    // Prices are in the row's own currency, so this 2 means two keys, not coins.
    add(P::supermysterybox, texts("UPGRADES_SUPER_MYSTERY_BOX", "", "", "", "icon_bigSuperMysteryBox"),
        0, {}, 0, 0, 0, 0, 0, {2}, 0, 0, K);
    add(P::mysterybox, texts("UPGRADES_MYSTERY_BOX", "", "", "", "icon_MysteryBox_big"),
        0, {}, 0, 0, 12, 99999, 0, {500}, 0, 0, C);
    add(P::tokenmysterybox, texts("TOKEN_MYSTERY_BOX_NAME", "", "", "", "icon_upgrades_tokenBox"),
        0, {}, 0, 0, 0, 0, 0, {6}, 0, 0, K);
    add(P::jetpack, texts("UPGRADES_JETPACK", "", "UPGRADES_JETPACK_DESCRIPTION", "", "icon_upgrades_jetpack"),
        7, jetpack, 0, 0, 14, 1000, 0, tierPrices, 0, 0, C);
    add(P::supersneakers, texts("UPGRADES_SUPERSNEAKERS", "", "UPGRADES_SUPERSNEAKERS_DESCRIPTION", "", "icon_upgrades_superSneakers"),
        7, tiered, 0, 0, 26, 0, 0, tierPrices, 0, 0, C);
    add(P::coinmagnet, texts("UPGRADES_COIN_MAGNET", "", "UPGRADES_COIN_MAGNET_DESCRIPTION", "", "icon_upgrades_coinMagnet"),
        7, tiered, 0, 0, 29, 0, 2, tierPrices, 0, 0, C);
    add(P::doubleMultiplier, texts("UPGRADES_DOUBLE_MULTIPLIER", "", "UPGRADES_DOUBLE_MULTIPLIER_DESCRIPTION", "", "icon_upgrades_doubleScore"),
        7, tiered, 0, 0, 29, 0, 0, tierPrices, 0, 0, C);
    add(P::saveMeToken, texts("UPGRADES_KEY", "", "", "", "icon_key"),
        0, {}, 0, 0, 2, 1000, 0, {1500000000}, 0, 0, C);
    // The three mission skips are the only rows with a price step, so theirs are the only prices
    // that depend on the mission set.
    add(P::skipmission1, texts("UPGRADES_SKIP_MISSION_1", "", "UPGRADES_SKIP_MISSION_1_DESCRIPTION", "", "icon_upgrades_skipMission1"),
        0, {}, 0, 0, 0, 0, 0, {1500}, 100, 0, C);
    add(P::skipmission2, texts("UPGRADES_SKIP_MISSION_2", "", "UPGRADES_SKIP_MISSION_2_DESCRIPTION", "", "icon_upgrades_skipMission2"),
        0, {}, 0, 0, 0, 0, 0, {1500}, 100, 0, C);
    add(P::skipmission3, texts("UPGRADES_SKIP_MISSION_3", "", "UPGRADES_SKIP_MISSION_3_DESCRIPTION", "", "icon_upgrades_skipMission3"),
        0, {}, 0, 0, 0, 0, 0, {1500}, 100, 0, C);
    // The letter rows have no texts and no prices; asking for their price logs a warning and gives
    // -1.
    add(P::letters, Upgrade{}, 0, {}, 0, 0, SPAWNRATE_FOR_LETTERS, 0, 0, {}, 0, 0, C);
    add(P::characterLetter, Upgrade{}, 0, {}, 0, 0, SPAWNRATE_FOR_CHARACTER_LETTERS, 0, 0, {}, 0, 0, C);
    add(P::headstartShort, mega(), 0, {1000}, 1000, 140, 0, 0, 0, {2000}, 0, 0, C);
    add(P::headstartLong, mega(), 0, {1000}, 1000, 200, 0, 0, 0, {2000}, 0, 0, C);
    add(P::headstart, mega(), 0, {6}, 400, 0.01f, 0, 0, 0, {2000}, 0, 0, C);
    add(P::turboHeadstart1, mega(), 0, {8}, 550, 0.5f, 0, 0, 0, {2000}, 0, 0, C);
    add(P::turboHeadstart2, mega(), 0, {10}, 700, 1, 0, 0, 0, {2000}, 0, 0, C);
    add(P::mysteryPowerup, texts("UPGRADES_MYSTERY_POWERUP", "", "", "", "icon_MysteryBox_big"),
        7, tiered, 0, 0, SPAWNRATE_FOR_MYSTERYPOWERUP, 0, 0, tierPrices, 0, 0, C);
    // This row and the three after it are the only ones with a non-zero weight: 10, 16, 31 and 31.
    // Their single price of 0 makes getPrice answer 0 at tier 0 rather than -1.
    add(P::swapCharacter, texts("MYESTERY_POWERUP_SWAP_CHARACTER", "", "MYESTERY_POWERUP_SWAP_CHARACTER_DESCRIPTION", "", "icon_random_character"),
        0, {15}, 0, 0, 0, 0, 0, {0}, 0, 10, C);
    add(P::doubleCoinsMysteryPowerup, texts("MYESTERY_POWERUP_DOUBLE_COINS", "", "MYESTERY_POWERUP_DOUBLE_COINS_DESCRIPTION", "", "icon_doubleCoins"),
        0, {15}, 0, 0, 0, 0, 0, {0}, 0, 16, C);
    add(P::doubleJump, texts("MYESTERY_POWERUP_DOUBLE_JUMP", "", "MYESTERY_POWERUP_DOUBLE_JUMP_DESCRIPTION", "", "icon_double_jump"),
        0, {15}, 0, 0, 0, 0, 0, {0}, 0, 31, C);
    add(P::plusMultiplier, texts("MYESTERY_POWERUP_PLUS_MULTIPLIER", "", "MYESTERY_POWERUP_PLUS_MULTIPLIER_DESCRIPTION", "", "icon_plus_10"),
        0, {15}, 0, 0, 0, 0, 0, {0}, 0, 31, C);
    add(P::changeSpeed, texts("CHANGE_CHARACTER_SPEED", "", "CHANGE_CHARACTER_SPEED", "", "collect_joker_0"),
        0, {15}, 0, 0, 0, 0, 0, {0}, 0, 0, C);
    add(P::unmatched, texts("MYESTERY_POWERUP_DOUBLE_JUMP", "", "MYESTERY_POWERUP_DOUBLE_JUMP_DESCRIPTION", "", "treasure_28"),
        0, {20}, 0, 0, 0, 0, 0, {0}, 0, 0, C);
    add(P::unmatchedex, texts("MYESTERY_POWERUP_DOUBLE_JUMP", "", "MYESTERY_POWERUP_DOUBLE_JUMP_DESCRIPTION", "", "unmatchedex"),
        0, {20}, 0, 0, 0, 0, 0, {0}, 0, 0, C);
    // clang-format on
    return rows;
}

// A preference that was never written reads as 0, and the stored number is cast to the enum
// unchecked. Renumbering PowerupType would therefore change the meaning of choices already saved
// on devices.
PowerupType Upgrades::currentSkipForVideoPowerupType() {
    return static_cast<PowerupType>(eng::Prefs::getInt(CURRENT_SKIP_FOR_VIDEO_POWERUP_TYPE_KEY, 0));
}

// Saves at once, so the choice survives a restart.
void Upgrades::currentSkipForVideoPowerupType(PowerupType type) {
    eng::Prefs::setInt(CURRENT_SKIP_FOR_VIDEO_POWERUP_TYPE_KEY, static_cast<int>(type));
    eng::Prefs::save();
}

int32_t Upgrades::lastSkipVideoPowerupTime() {
    return eng::Prefs::getInt(LAST_SKIP_VIDEO_POWERUP_TIME_KEY, 0);
}

void Upgrades::lastSkipVideoPowerupTime(int32_t unixSeconds) {
    eng::Prefs::setInt(LAST_SKIP_VIDEO_POWERUP_TIME_KEY, unixSeconds);
    eng::Prefs::save();
}

// Draws evenly among the candidates still at tier 0 or 1 and stores the result. The current choice
// is not excluded, so it can be drawn again.
void Upgrades::DetermineNewSkipForVideoPowerup() {
    PowerupType candidates[4];
    int count = 0;
    for (PowerupType t : kVideoCandidates)
        if (const int tier = TierOf(t); tier == 0 || tier == 1) candidates[count++] = t;
    // With no candidate left the old choice stays stored, and the modulo below never divides by
    // zero.
    if (count == 0) return;
    NORVAK::Common::Utilities::EngineRandomGen gen;
    // With three candidates, a draw of 7 picks index 1.
    currentSkipForVideoPowerupType(candidates[gen.NextUint() % static_cast<uint32_t>(count)]);
}

// The cheap conditions come first, so a row that can't qualify never touches the stored choice or
// asks for an ad.
bool Upgrades::CanThisPowerupSkipWithVideo(PowerupType type) {
    if (!OnlineSettings::instance().VideoUpgradePowerup() || !IsVideoCandidate(type) || TierOf(type) > 1)
        return false;
    const PowerupType chosen = currentSkipForVideoPowerupType();
    // Replaces a choice that was never made or has since passed tier 1, for example by a coin
    // purchase. If jetpack was chosen but now stands at tier 2, a new draw is made here and saved.
    if (chosen == PowerupType::_notset || TierOf(chosen) > 1) DetermineNewSkipForVideoPowerup();
    // Reads the preference again because the draw above may have changed it; at most one power-up
    // passes this test at a time.
    if (type != currentSkipForVideoPowerupType()) return false;
    return AdManager::Instance().ShouldShowVedioAd(kVideoUpgradePlacement);
}

// Does not check eligibility itself, so call it only once the video has been earned. The tier is
// raised and saved before anything that depends on it.
void Upgrades::VideoIncreasePowerupTier(PowerupType type) {
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.Powerups().IncreasePowerupTier(type);
    profile.SaveIfDirty();
    MissionsManager::Instance().PlayerDidThis(MissionTarget::HaveUpgrades, 1, false);
    // The device's wall clock, as the engine reports it (tests pin it there).
    const int64_t now = Tovrik::Common::TimeUtility::ToUnixTime(Tovrik::CDateTime::Now());
    lastSkipVideoPowerupTime(static_cast<int32_t>(now));
    // Must follow the tier increase: a power-up that just went from 1 to 2 is then left out of the
    // draw, while one that went from 0 to 1 can be chosen again.
    DetermineNewSkipForVideoPowerup();
    const std::string key(NameOf(type));
    // Read after the increase, so both events carry the new tier: going from 0 to 1 logs "1".
    const std::string tier = std::to_string(profile.Powerups().GetCurrentTier(type));
    EventLog::LogStr(EventLogType::UpgradePowerup, key, tier, EventLog::GetPackagePlace());
    EventLog::LogStr(EventLogType::VideoUpgradePowerup, key, tier, EventLog::GetPackagePlace());
}
