#include "meta/progression/Upgrades.h"

namespace {
constexpr int kNonePrices = 2000000000;  // a price that is never paid: the row is not sold
}  // namespace

std::map<PowerupType, Upgrade> DefaultUpgrades() {
    using P = PowerupType;
    using C = UpgradeCurrency;
    const std::vector<float> tiered{10.0f, 11.5f, 13.4f, 15.8f, 19.0f, 24.0f, 30.0f};
    const std::vector<float> jetpack{8.0f, 9.0f, 10.5f, 12.5f, 15.0f, 19.0f, 25.0f};
    const std::vector<int> tierPrices{0, 500, 1500, 3000, 10000, 30000, 60000};
    // tiers, durations, speed, land speed, prices, price rise per mission set, currency
    std::map<PowerupType, Upgrade> rows{
        {P::hoverboard, {0, {30}, 0, 0, {300}, 0, C::Coins}},
        {P::hoverboard125, {0, {30}, 0, 0, {kNonePrices}, 0, C::Coins}},
        {P::headstart500, {0, {250}, 0, 0, {kNonePrices}, 0, C::Coins}},
        {P::scorebooster, {0, {}, 0, 0, {3000}, 0, C::Coins}},
        {P::headstart2000, {0, {1000}, 0, 0, {2000}, 0, C::Coins}},
        {P::supermysterybox, {0, {}, 0, 0, {2}, 0, C::Keys}},
        {P::mysterybox, {0, {}, 0, 0, {500}, 0, C::Coins}},
        {P::tokenmysterybox, {0, {}, 0, 0, {6}, 0, C::Keys}},
        {P::jetpack, {7, jetpack, 0, 0, tierPrices, 0, C::Coins}},
        {P::supersneakers, {7, tiered, 0, 0, tierPrices, 0, C::Coins}},
        {P::coinmagnet, {7, tiered, 0, 0, tierPrices, 0, C::Coins}},
        {P::doubleMultiplier, {7, tiered, 0, 0, tierPrices, 0, C::Coins}},
        {P::saveMeToken, {0, {}, 0, 0, {1500000000}, 0, C::Coins}},
        {P::skipmission1, {0, {}, 0, 0, {1500}, 100, C::Coins}},
        {P::skipmission2, {0, {}, 0, 0, {1500}, 100, C::Coins}},
        {P::skipmission3, {0, {}, 0, 0, {1500}, 100, C::Coins}},
        {P::letters, {0, {}, 0, 0, {}, 0, C::Coins}},
        {P::characterLetter, {0, {}, 0, 0, {}, 0, C::Coins}},
        {P::headstartShort, {0, {1000}, 1000, 140, {2000}, 0, C::Coins}},
        {P::headstartLong, {0, {1000}, 1000, 200, {2000}, 0, C::Coins}},
        {P::headstart, {0, {6}, 400, 0.01f, {2000}, 0, C::Coins}},
        {P::turboHeadstart1, {0, {8}, 550, 0.5f, {2000}, 0, C::Coins}},
        {P::turboHeadstart2, {0, {10}, 700, 1, {2000}, 0, C::Coins}},
        {P::mysteryPowerup, {7, tiered, 0, 0, tierPrices, 0, C::Coins}},
        {P::swapCharacter, {0, {15}, 0, 0, {0}, 0, C::Coins}},
        {P::doubleCoinsMysteryPowerup, {0, {15}, 0, 0, {0}, 0, C::Coins}},
        {P::doubleJump, {0, {15}, 0, 0, {0}, 0, C::Coins}},
        {P::plusMultiplier, {0, {15}, 0, 0, {0}, 0, C::Coins}},
        {P::changeSpeed, {0, {15}, 0, 0, {0}, 0, C::Coins}},
        {P::unmatched, {0, {20}, 0, 0, {0}, 0, C::Coins}},
        {P::unmatchedex, {0, {20}, 0, 0, {0}, 0, C::Coins}},
    };
    // The track's power-up draw: weight and minimum metres between two of a kind.
    using namespace UpgradeSpawnRates;
    const std::pair<P, std::pair<int, int>> spawn[] = {
        {P::characterLetter, {SPAWNRATE_FOR_CHARACTER_LETTERS, 0}},
        {P::letters, {SPAWNRATE_FOR_LETTERS, 0}},
        {P::doubleMultiplier, {29, 0}},
        {P::jetpack, {14, 1000}},
        {P::supersneakers, {26, 0}},
        {P::coinmagnet, {29, 0}},
        {P::mysterybox, {12, 99999}},
        {P::saveMeToken, {2, 1000}},
        {P::mysteryPowerup, {SPAWNRATE_FOR_MYSTERYPOWERUP, 0}},
    };
    for (const auto& [type, rate] : spawn) {
        rows[type].spawnProbability = rate.first;
        rows[type].minimumMeters = rate.second;
    }
    // The mystery power-up's draw (the hoverboard's weight is fixed by the draw itself).
    rows[P::doubleCoinsMysteryPowerup].weight = 16;
    rows[P::doubleJump].weight = 31;
    rows[P::plusMultiplier].weight = 31;
    return rows;
}
