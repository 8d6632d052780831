/*
 * Fills the gift row's labels, places its order and reacts to the delivery. Buy asks the profile
 * whether the gift may still be bought, then hands the order's id and a callback to orders_. A
 * success runs ThanksGiftSuccessfully, which counts the purchase for the missions and then calls
 * successCallBack with the row's node.
 */
#include "shop/store/ThanksGiftButton.h"

#include "data/settings/OnlineSettings.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/progression/MissionsManager.h"
#include "online/platform/Corvala.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/store/ShopPayMethod.h"
#include "ui/framework/Strings.h"

int ThanksGiftButton::show_packs() {
    // A negative value means unread, so a missing setting is stored as 0 and not looked up again.
    if (_show_packs < 0) _show_packs = OnlineSettings::instance().GetValue("show_packs", int32_t{0});
    return _show_packs;
}

void ThanksGiftButton::awake() {
    const auto set = [](ui::Label* l, const std::string& text) {
        if (l) l->text = text;
    };
    set(_title, Strings::Get("SHOP_GAME_THANKSGIFT"));
    set(_6price, Corvala::Version_CU() || OnlineSettings::instance().UnicomRule()
                     ? Strings::Get(std::string_view("UNLOCK_CHARACTER_BY_PURCHASE"), {"0.1"})
                     : Strings::Get("GAME_THANKSGIFT_6PRICE"));
    set(_coinNum, Strings::Get("GAME_THANKSGIFT_COINNUM"));
    set(_keyNum, Strings::Get("GAME_THANKSGIFT_KEYNUM"));
    set(_newLable, Strings::Get("GAME_THANKSGIFT_NEWLABEL"));
    set(_3descTop, Strings::Get("GAME_THANKSGIFT_3DESCTOP"));
}

void ThanksGiftButton::Buy() {
    if (!PlayerInfo::Instance().Offers().canBuyThanksGifts()) return;
    const PurchaseOrder order =
        ShopPayMethod::Buy("UpgradesUI_shop", std::string(InAppData::inAppTier12),
                           _title ? _title->text : std::string(), 0.1f, "ThanksGiftButton");
    // Only a failed order stops here; in every other state the row keeps the id, since the payment
    // may be answered later.
    if (order.state == PurchaseOrder::State::Failed) return;
    // At most one subscription, kept through a failed or timed-out payment until a success: the
    // delivery of any order this row started (a late one too) reports once.
    orders_.Add(order.id, [this](const PurchaseOrder&) { ThanksGiftSuccessfully(); });
}

void ThanksGiftButton::ThanksGiftSuccessfully() {
    // The row's orders are forgotten first, so a second one delivered later does not count for the
    // missions or call back again.
    orders_.Clear();
    MissionsManager::Instance().PlayerDidThis(MissionTarget::BuyInShop, 1);
    if (successCallBack) successCallBack(node());
}

void ThanksGiftButton::registerType() {
    using T = ThanksGiftButton;
    eng::TypeRegistry::add<T>("ThanksGiftButton",
                              {ENG_FIELD(T, _title), ENG_FIELD(T, _6price), ENG_FIELD(T, _coinNum),
                               ENG_FIELD(T, _keyNum), ENG_FIELD(T, _newLable), ENG_FIELD(T, _3descTop)});
}
