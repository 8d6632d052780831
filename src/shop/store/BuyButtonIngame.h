#pragma once
// The buy button of an upgrade shop row: pays the price of the row's item in its own currency and
// gives the item (the next tier of a tiered power-up, one more of a consumable), then tells the row.
#include "engine/core/Script.h"
#include "meta/progression/PowerupType.h"

class BuyButtonIngame : public eng::Script {
    ENG_MESSAGES(BuyButtonIngame, M("OnClick", &BuyButtonIngame::OnClick))
  public:
    // What the last click of any such button bought: the celebration popup reads them when it reveals
    // a box (a shop-bought box counts against a running batch; the super box may offer another).
    static inline bool buyMysteryBoxFromShop = false;
    static inline bool buySuperMysteryBoxFromShop = false;

    PowerupType type = PowerupType::_notset;
    void initBuyButton(PowerupType t) { type = t; }
    // False (nothing paid) when the item is at its highest tier or the balance is short.
    bool Buy();
    void OnClick();
};
