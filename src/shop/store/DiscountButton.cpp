#include "shop/store/DiscountButton.h"

#include <cstdlib>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "shop/iap/InAppData.h"
#include "shop/store/ShopDiscountManager.h"

bool DiscountButton::DiscountDoubleCoins() {
    if (PlayerInfo::Instance().Powerups().hasDoubleCoins()) return false;
    if (ShopDiscountManager::instance().ActivityId == 0) return false;
    if (OnlineSettings::instance().GetValue("double_coin_discount", 0) >= 0) return false;
    const auto it = InAppData::inAppData.find(std::string(InAppData::inAppDoubleCoinsDiscount));
    return it != InAppData::inAppData.end() && it->second.validInApp;
}

std::string DiscountButton::PriceText(const std::string& productString) {
    const auto it = InAppData::inAppData.find(productString);
    return it == InAppData::inAppData.end() ? std::string() : it->second.price;
}

void DiscountButton::awake() {
    if (_remembered) return;
    _remembered = true;
    if (fillColorSprite) {
        _fillColor = fillColorSprite->color;
        _fillSpriteName = fillColorSprite->spriteName;
    }
}

void DiscountButton::ShowNoDiscount(const std::string& productString, const std::string& backupDescription,
                                    bool hasSticker) {
    awake();
    if (fillColorSprite) {
        fillColorSprite->color = _fillColor;
        fillColorSprite->spriteName = _fillSpriteName;
    }
    if (discountSticker) discountSticker->node().activate(hasSticker);
    if (price) price->text = PriceText(productString);
    if (description1 && !backupDescription.empty()) description1->text = backupDescription;
}

void DiscountButton::ShowOnSale(const std::string& productString, const std::string& sendDescription) {
    awake();
    if (fillColorSprite) fillColorSprite->color = SaleFill();
    if (discountSticker) discountSticker->node().activate(true);
    const std::string off = std::to_string(std::abs(priceModifier)) + "%";
    if (discountLabel) discountLabel->text = off;
    if (discountLabelSingleLine) discountLabelSingleLine->text = off;
    if (price) price->text = PriceText(productString);
    if (description1 && !sendDescription.empty()) description1->text = sendDescription;
}

void DiscountButton::ShowExtraStuff(const std::string& productString, const std::string& sendDescription,
                                    const std::string& sendDescription2) {
    ShowOnSale(productString, sendDescription);
    if (discountLabelSingleLine && !sendDescription2.empty())
        discountLabelSingleLine->text = sendDescription2;
}

void DiscountButton::remapReferences(const eng::CloneMap& map) {
    price = map.map(price);
    description1 = map.map(description1);
    discountLabel = map.map(discountLabel);
    discountLabelSingleLine = map.map(discountLabelSingleLine);
    fillColorSprite = map.map(fillColorSprite);
    fillGraySprite = map.map(fillGraySprite);
    outlineSprite = map.map(outlineSprite);
    discountSticker = map.map(discountSticker);
}
