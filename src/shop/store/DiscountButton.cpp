#include "shop/store/DiscountButton.h"

#include <cstdlib>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "online/platform/Corvala.h"
#include "shop/iap/InAppData.h"
#include "shop/store/ShopDiscountManager.h"
#include "ui/framework/Strings.h"

bool DiscountButton::Discount() {
    return ShopDiscountManager::instance().IsDiscountAvailable();
}

bool DiscountButton::DiscountTier(const std::string& productId) {
    const InAppProfile* profile = InAppData::inAppData.get(productId);
    return profile && ShopDiscountManager::instance().HasDiscount(profile->inAppTierName);
}

bool DiscountButton::DiscountInCoinShop() {
    for (const std::string& id : InAppData::getInAppTiersAndInAppTiersDiscount())
        if (DiscountTier(id)) return true;
    if (Corvala::Version_CM()) return false;
    for (const std::string& id : InAppData::getInThirdPayTiers())
        if (DiscountTier(id)) return true;
    return false;
}

bool DiscountButton::DiscountDoubleCoins() {
    if (PlayerInfo::Instance().Powerups().hasDoubleCoins()) return false;
    if (!Discount()) return false;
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

void DiscountButton::PlainLook(bool hasSticker) {
    awake();
    if (fillColorSprite) {
        fillColorSprite->color = _fillColor;
        fillColorSprite->spriteName = _fillSpriteName;
    }
    if (discountSticker) discountSticker->node().activate(hasSticker);
    if (limitedTime) limitedTime->activate(false);
    if (description2) description2->node().activate(false);
}

void DiscountButton::ShowNoDiscount(const std::string& productString, const std::string& backupDescription,
                                    bool hasSticker) {
    PlainLook(hasSticker);
    if (price) price->text = PriceText(productString);
    m_productId = productString;
    if (title) {
        const InAppProfile* profile = InAppData::inAppData.get(productString);
        title->text = profile ? Strings::Get(profile->title) : std::string();
    }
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
    m_productId = productString;
    if (limitedTime) limitedTime->activate(true);
    if (description2) description2->node().activate(false);
    if (title) {
        const std::string deal = OnlineSettings::instance().GetValue("discount_deal_name", std::string());
        title->text = deal.empty() ? Strings::Get("DISCOUNT_BUTTON_COOL_SPACIAL_DEAL") : deal;
    }
    if (description1 && !sendDescription.empty()) description1->text = sendDescription;
}

void DiscountButton::ShowExtraStuff(const std::string& productString, const std::string& sendDescription,
                                    const std::string& sendDescription2) {
    ShowOnSale(productString, sendDescription);
    if (discountLabelSingleLine && !sendDescription2.empty())
        discountLabelSingleLine->text = sendDescription2;
}

void DiscountButton::ShowExtraStuff(const std::string& productString, const std::string&, int, bool) {
    awake();
    m_productId = productString;
    const InAppProfile* profile = InAppData::inAppData.get(productString);
    int amount = 0;
    // The amount with its unit, as the chosen language writes it ("48 keys", "48把钥匙").
    std::string_view amountText = "DISCOUNT_BUTTON_AMOUNT_COINS";
    if (profile && profile->type == InAppData::DataType::Key) {
        amount = profile->amountOfKeys;
        amountText = "DISCOUNT_BUTTON_AMOUNT_KEYS";
    } else if (profile && profile->type == InAppData::DataType::Coin) {
        amount = profile->amountOfCoins;
    }
    const int bonus = profile ? ShopDiscountManager::instance().GetDiscountNum(profile->inAppTierName) : 0;
    if (fillColorSprite) fillColorSprite->color = SaleFill();
    if (discountSticker) discountSticker->node().activate(true);
    if (discountLabel) discountLabel->text = Strings::Get("DISCOUNT_BUTTON_COOL_DEAL_SINGLE_LINE");
    if (discountLabelSingleLine)
        discountLabelSingleLine->text = Strings::Get("DISCOUNT_BUTTON_COOL_DEAL_SINGLE_LINE");
    if (title) title->text = Strings::Get("COIN_SHOP_SPECIAL_DEAL");
    if (description1) {
        description1->node().activate(true);
        description1->text = Strings::Get(amountText, {std::to_string(amount)});
    }
    if (description2) {
        description2->node().activate(true);
        description2->text = Strings::Get(amountText, {std::to_string(bonus)});
    }
    if (limitedTime) limitedTime->activate(true);
    if (price) price->text = PriceText(productString);
}

void DiscountButton::remapReferences(const eng::CloneMap& map) {
    title = map.map(title);
    description2 = map.map(description2);
    icon = map.map(icon);
    limitedTime = map.map(limitedTime);
    price = map.map(price);
    description1 = map.map(description1);
    discountLabel = map.map(discountLabel);
    discountLabelSingleLine = map.map(discountLabelSingleLine);
    fillColorSprite = map.map(fillColorSprite);
    fillGraySprite = map.map(fillGraySprite);
    outlineSprite = map.map(outlineSprite);
    discountSticker = map.map(discountSticker);
}
