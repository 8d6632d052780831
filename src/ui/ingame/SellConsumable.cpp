#include "ui/ingame/SellConsumable.h"

#include "meta/progression/Upgrades.h"
#include "ui/framework/UIScreenController.h"

const SellableConsumable SellableConsumable::hoverboard{PowerupType::hoverboard, 10, "SELL_HOVERBOARD_TITLE",
                                                        "SELL_HOVERBOARD_DESCRIPTION",
                                                        "SELL_HOVERBOARD_DESCRIPTION2"};
const SellableConsumable SellableConsumable::headstart{PowerupType::headstart2000, 1, "SELL_HEADSTART_TITLE",
                                                       "SELL_HEADSTART_DESCRIPTION", ""};
const SellableConsumable SellableConsumable::scorebooster{PowerupType::scorebooster, 1, "SELL_SCOREBOOSTER_TITLE",
                                                          "SELL_SCOREBOOSTER_DESCRIPTION", ""};

int SellableConsumable::price() const {
    const auto it = Upgrades::upgrades.find(type);
    const int single = it == Upgrades::upgrades.end() ? 0 : it->second.getPrice(0);
    return type == PowerupType::hoverboard ? single * 10 : single;
}

void SellConsumable::Sell(const SellableConsumable& consumable) {
    activeConsumable = &consumable;
    if (!UIScreenController::IsPopupInQueue("HoverboardPopup"))
        UIScreenController::PushPopup("HoverboardPopup");
}
