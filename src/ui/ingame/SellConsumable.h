#pragma once
// The consumables that can be sold over a run or from the menus (hoverboards come ten at a time), and
// the one road to their sale popup "HoverboardPopup".
#include <string>

#include "engine/core/Event.h"
#include "framework/text/MiscExtensions.h"
#include "meta/progression/PowerupType.h"

struct SellableConsumable {
    PowerupType powerupType = PowerupType::hoverboard;
    // How many one purchase brings.
    int amount = 1;
    std::string spriteName;
    // Text ids of the popup's title and description lines.
    std::string header, description, description2;
    // Coins for one purchase: the upgrade's first price (ten of it for hoverboards), read when shown so
    // that the popup always shows what the purchase charges.
    int price() const;

    static const SellableConsumable hoverboard, headstart, scorebooster;
};

class SellConsumable {
  public:
    static constexpr const char* ONLINESETTINGS_SELL_CONSUMABLES_DURING_RUN_KEY =
        "consumables_sell_during_run";
    static constexpr bool ONLINESETTINGS_SELL_CONSUMABLES_DURING_RUN_DEFAULT = true;
    // The server's switch of the sale during a run; on when absent or not a boolean.
    static bool allowSellConsumablesDuringRun();
    static inline const SellableConsumable* activeConsumable = &SellableConsumable::hoverboard;
    // Remembers the consumable and pushes the sale popup unless it is queued already.
    static void Sell(const SellableConsumable& consumable);
    // Raised when the sale popup shown over a run hides, with the consumable's type and the number of
    // purchases made while it was up.
    static inline eng::Event<PowerupType, int> completed;
    static void CompleteSelling(PowerupType type, int amount) {
        Tovrik::Common::Extensions::MiscExtensions::SafeInvoke(&completed, type, amount);
    }
};
