/*
 * Draws one shop row per VIP card type and starts the purchase of its card. type_ picks
 * everything: the look, the product and the card object, where white gold takes its data from
 * MonthCardManager and the other types from a VIP of VIPManager. Init must come before Refresh, as
 * it sets the type, enters the row in the static table shopCards_ and subscribes to deliveries,
 * and a delivery of the row's product leads back to Refresh. The table holds plain pointers, so
 * onDestroy takes the row out again.
 */
#include "shop/store/VipCardInShop.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/PurchaseLedger.h"
#include "shop/vip/MonthCardManager.h"
#include "shop/vip/VIPKinds.h"
#include "shop/vip/VIPManager.h"
#include "ui/framework/Strings.h"

namespace {
using T = VipCardInShop::CardType;

struct Look {
    const char* title;        // text id
    const char* description;  // text id
    const char* icon;
    eng::Color background;
};

// The switch has no default, so a compiler with switch warnings on points out a new card type that
// lacks a look. A value outside the enum falls through to the gold look.
Look LookOf(T t) {
    switch (t) {
        case T::Gold:
            return {
                "SHOP_VIP_CARD_GOLD", "SHOP_VIP_CARD_GOLD_DESC", "icon_medal_gold", {0.55f, 0.42f, 0.12f, 1}};
        case T::WhiteGold:
            return {"SHOP_VIP_CARD_WHITE_GOLD",
                    "SHOP_VIP_CARD_WHITE_GOLD_DESC",
                    "icon_medal_silver",
                    {0.45f, 0.47f, 0.52f, 1}};
        case T::SuperGold:
            return {"SHOP_VIP_CARD_SUPER_GOLD",
                    "SHOP_VIP_CARD_SUPER_GOLD_DESC",
                    "icon_goldbar",
                    {0.62f, 0.33f, 0.08f, 1}};
        case T::DiamondCT:
            return {"SHOP_VIP_CARD_DIAMOND_CT",
                    "SHOP_VIP_CARD_DIAMOND_CT_DESC",
                    "icon_diamond_can",
                    {0.16f, 0.38f, 0.66f, 1}};
        case T::SuperVip:
            return {"SHOP_VIP_CARD_SUPER_VIP",
                    "SHOP_VIP_CARD_SUPER_VIP_DESC",
                    "icon_gemstone",
                    {0.50f, 0.10f, 0.14f, 1}};
    }
    return {"SHOP_VIP_CARD_GOLD", "SHOP_VIP_CARD_GOLD_DESC", "icon_medal_gold", {0.55f, 0.42f, 0.12f, 1}};
}

// The enum's numbers 0 to 4 are the indexes into the five places of shopCards_; a new card type
// needs a larger array as well.
std::size_t Slot(T t) {
    return static_cast<std::size_t>(t);
}
}  // namespace

// Null for the white gold card, so callers handle that type first or test the pointer.
VIP* VipCardInShop::Card() const {
    VIPManager& vips = VIPManager::Instance();
    switch (type_) {
        case T::Gold:
            return &vips.Gold();
        case T::SuperGold:
            return &vips.SuperGold();
        case T::DiamondCT:
            return &vips.VIPDiamondCT();
        case T::SuperVip:
            return &vips.SuperVIP();
        case T::WhiteGold:
            return nullptr;  // the month card's own manager
    }
    return nullptr;
}

std::string VipCardInShop::productId() const {
    switch (type_) {
        case T::Gold:
            return std::string(InAppData::inAppTierVipGold);
        case T::SuperGold:
            return std::string(InAppData::inAppTierVipSuperGoldCU);
        case T::DiamondCT:
            return std::string(InAppData::inAppTierVipDiamondCT);
        case T::SuperVip:
            return std::string(InAppData::inAppTierSuperVip);
        case T::WhiteGold:
            return MonthCardManager::Instance().currentData().productsId;
    }
    return {};
}

bool VipCardInShop::owned() const {
    if (type_ == T::WhiteGold) return MonthCardManager::Instance().HasBoughtVip();
    const VIP* card = Card();
    return card && card->HasBought();
}

VipCardInShop* VipCardInShop::ShopCard(CardType type) {
    // The range test covers a number cast to CardType that has no place in the array. A type
    // without a living row gives null too.
    return Slot(type) < shopCards_.size() ? shopCards_[Slot(type)] : nullptr;
}

void VipCardInShop::Init(CardType type) {
    // A second Init with another type gives up the old place, but only if this row still holds it;
    // a later row of the same type may have taken it over.
    if (inited_ && shopCards_[Slot(type_)] == this) shopCards_[Slot(type_)] = nullptr;
    type_ = type;
    inited_ = true;
    shopCards_[Slot(type)] = this;
    // A delivered card order redraws the row: the button gives way to the owned state.
    bought_ = InAppManager::OnPurchaseDelivered.subscribeScoped([this](const PurchaseOrder& order) {
        // The product is asked for at delivery and not kept from Init, so the test follows the
        // row's present type and, for white gold, the month card current at that moment.
        if (order.productId == productId()) Refresh();
    });
}

void VipCardInShop::Refresh() {
    const Look look = LookOf(type_);
    if (labelTitle) labelTitle->text = Strings::Get(look.title);
    if (labelDescription) labelDescription->text = Strings::Get(look.description);
    if (icon) icon->spriteName = look.icon;
    if (background) background->color = look.background;
    const bool has = owned();
    int price = 0;
    int days = 0;
    std::string currencyPrice;
    if (type_ == T::WhiteGold) {
        const MonthCardManager& cards = MonthCardManager::Instance();
        price = cards.currentData().price;
        currencyPrice = cards.currentData().currencyPrice;
        days = cards.RemainingDays();
    } else if (const VIP* card = Card()) {
        price = card->Price;
        currencyPrice = card->currencyPrice;
        days = card->RemainingDays();
    }
    // The store's own price text wins; without one the plain number is shown, so a price of 30
    // reads "¥30".
    if (labelPrice) labelPrice->text = currencyPrice.empty() ? "¥" + std::to_string(price) : currencyPrice;
    if (labelPrice) labelPrice->node().activate(!has);
    // Price and state take turns: one is active while the other is off. The days are written even
    // when the label is hidden, with 0 if no card was found.
    if (labelState) {
        labelState->node().activate(has);
        labelState->text = Strings::Get("SHOP_VIP_CARD_DAYS_LEFT", {std::to_string(days)});
    }
    // The button is hidden in the same two cases in which OnClickBuy does nothing.
    if (buyButton) buyButton->activate(!has && !productId().empty());
}

void VipCardInShop::OnClickBuy() {
    const std::string product = productId();
    // Asked again at the tap, since the card may have been delivered after the last Refresh.
    if (owned() || product.empty()) return;
    const std::string title = Strings::Get(LookOf(type_).title);
    int price = 0;
    if (type_ == T::WhiteGold)
        price = MonthCardManager::Instance().currentData().price;
    else if (const VIP* card = Card())
        price = card->Price;
    // The delivery (and its single grant) is the VIP manager's, on this order's product.
    InAppManager::Instance().BuyInApp(product, title, static_cast<float>(price), false, nullptr,
                                      "VipCardInShop");
}

void VipCardInShop::onDestroy() {
    // The delivery handler holds a plain pointer to this row, so the subscription ends before the
    // row goes.
    bought_.reset();
    if (inited_ && shopCards_[Slot(type_)] == this) shopCards_[Slot(type_)] = nullptr;
}

void VipCardInShop::remapReferences(const eng::CloneMap& map) {
    // A cloned row must point at its own widgets; without this it would draw into those of the row
    // it was copied from.
    labelTitle = map.map(labelTitle);
    labelDescription = map.map(labelDescription);
    labelPrice = map.map(labelPrice);
    labelState = map.map(labelState);
    icon = map.map(icon);
    background = map.map(background);
    buyButton = map.map(buyButton);
}

void VipCardInShop::registerType() {
    using V = VipCardInShop;
    // The same seven fields as in remapReferences; a new widget field belongs in both lists.
    eng::TypeRegistry::add<V>(
        "VipCardInShop",
        {ENG_FIELD(V, labelTitle), ENG_FIELD(V, labelDescription), ENG_FIELD(V, labelPrice),
         ENG_FIELD(V, labelState), ENG_FIELD(V, icon), ENG_FIELD(V, background), ENG_FIELD(V, buyButton)});
}
