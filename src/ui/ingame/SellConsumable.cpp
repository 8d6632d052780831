#include "ui/ingame/SellConsumable.h"

#include "meta/progression/Upgrades.h"
#include "ui/framework/UIScreenController.h"

const SellableConsumable SellableConsumable::hoverboard{PowerupType::hoverboard, 10, "滑板",
                                                        "撞上障碍时保护你一次", "一次购买10个"};
const SellableConsumable SellableConsumable::headstart{PowerupType::headstart2000, 1, "火箭冲刺",
                                                       "起跑时飞越一段路程", ""};
const SellableConsumable SellableConsumable::scorebooster{PowerupType::scorebooster, 1, "得分加倍",
                                                          "本局得分倍数提高", ""};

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
