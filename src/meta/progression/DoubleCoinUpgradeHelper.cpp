/*
 * Draws the shop row that sells the double coins and turns a click on it into a purchase. _Setup
 * chooses the look from ownership, SIM state and sale, and stores the product that look sells in
 * doubleCoinVersion, which the price text and the direct purchase paths read afterwards. Showing
 * the button, a restore event, a delivered purchase and a forced end of the sale lead back to
 * _Setup, so the row is redrawn from current state rather than patched. OnClick subscribes to
 * deliveries before it starts a purchase, and the delivery then ends that subscription through
 * _DefaultSetup.
 */
#include "meta/progression/DoubleCoinUpgradeHelper.h"

#include <cmath>

#include "data/device/DeviceInfo.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "meta/progression/MissionsManager.h"
#include "online/account/DataRestoreManager.h"
#include "online/platform/Corvala.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/store/SecondConfirmManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/TopPlaceCode.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"

namespace {

bool Owned() {
    return PlayerInfo::Instance().Powerups().hasDoubleCoins();
}

// An unknown id gives a default-made profile and a warning in the log, not a failure, so callers
// use the result without a check.
PurcharseProfile PurchaseProfileOf(const std::string& id) {
    // The button may be drawn before anything else asked for the catalogue (a fresh start's first
    // menu): the tables are made on first use.
    InAppData::Build();
    const auto it = InAppData::inPurchaseData.find(id);
    if (it == InAppData::inPurchaseData.end()) {
        eng::Log::warning("DoubleCoinUpgradeHelper: no purchase profile for " + id);
        return {};
    }
    return it->second;
}

// Rounds to the nearest whole number, halves away from zero: 4.99 and 4.5 both give "5". Only the
// event log gets this text; the row itself shows PriceText.
std::string PriceString(float price) {
    return std::to_string(static_cast<int>(std::lround(price)));
}

// The payment choice travels through the global, as Buy takes no payment type; it has to be set
// before Buy is called.
void SetThirdPayType() {
    const auto& s = OnlineSettings::instance();
    switch (PlayerInfo::Instance().Purchases().thirdLastPayType()) {
        case 1:
            Globals::ThirddPayType = s.WEIXINPAY;
            break;
        case 2:
            Globals::ThirddPayType = s.ALIPAY;
            break;
        case 3:
            Globals::ThirddPayType = ThirdPaymentManager::TheSpecialPay();
            break;
        default:
            Globals::ThirddPayType = s.MESSAGEPAY;
            break;
    }
}

}  // namespace

// inited is what sends a later onEnable straight to _Setup, so the first showing and the repeated
// ones draw once each.
void DoubleCoinUpgradeHelper::Init() {
    inited = true;
    _Setup(false);
}

// Besides answering, this refreshes priceModifier from the online setting. The sale needs a
// negative value: -30 is a sale, while 0, the value for a missing setting, or 20 is none. When
// DiscountDoubleCoins says no, priceModifier stays as it was.
bool DoubleCoinUpgradeHelper::OnSale() {
    if (!DiscountDoubleCoins()) return false;
    priceModifier = OnlineSettings::instance().GetValue("double_coin_discount", 0);
    return priceModifier < 0;
}

// Ownership is tested before the sale, so an owner gets the owned look whatever the sale or
// forceEndDiscount says. The compact layout at the top is separate from that choice: it applies to
// owners and to devices without a SIM, and the latter still get an offer to buy.
void DoubleCoinUpgradeHelper::_Setup(bool forceEndDiscount) {
    const bool owned = Owned();
    if (!Globals::hasSIM || owned) {
        if (giftContent) giftContent->activate(false);
        if (titleContent) titleContent->xform().setLocalPosition({0, titleNoSimHigh, 0});
        for (ui::Sprite* s : {fillColorSprite, fillGraySprite})
            if (s) s->height = contentNoSimHigh;
        // The outline stays 10 higher than the fill it surrounds: with the default 54 it becomes
        // 64.
        if (outlineSprite) outlineSprite->height = contentNoSimHigh + 10;
    }
    if (owned) {
        // Set before the Show call in all three branches, because the Show overrides call
        // UpdatePrice, which reads this member and not the product passed to them.
        doubleCoinVersion = InAppData::inAppDoubleCoins();
        ShowNoDiscount(doubleCoinVersion, "", false);
        if (fillColorSprite) {
            fillColorSprite->spriteName = OWNED_SPRITE;
            fillColorSprite->pivot = ui::Pivot::Center;
            // Without an atlas sprite the old size stays. On a high-resolution device the check is
            // drawn at half its atlas size, rounded up, so a width of 75 becomes 38.
            if (const auto* a = fillColorSprite->atlasSprite()) {
                const bool half = DeviceInfo::Instance().isHighres();
                fillColorSprite->setSize(half ? (a->width + 1) / 2 : a->width,
                                         half ? (a->height + 1) / 2 : a->height);
            }
            fillColorSprite->node().xform().setLocalPosition({97, 2, 0});
        }
        if (price) price->node().activate(false);
        // Takes the clicks away from the row. OnClick tests ownership as well, so a message that
        // arrives by another way buys nothing.
        if (auto* w = node().get<ui::Widget>()) w->collider = false;
    } else if (forceEndDiscount || !OnSale()) {
        // A forced end does not ask OnSale at all, so the online setting is not read and
        // priceModifier keeps its last value.
        doubleCoinVersion = InAppData::inAppDoubleCoins();
        ShowNoDiscount(doubleCoinVersion, "", false);
        // A shop that holds the sale look in a place of its own ("000") gets the button back.
        if (eng::Node* parent = node().parent(); parent && parent->name() == SALE_PLACE)
            node().setParent(parent->parent());
    } else {
        // From here on the discounted product is the one priced on the row and handed to Buy on
        // the direct paths.
        doubleCoinVersion = std::string(InAppData::inAppDoubleCoinsDiscount);
        ShowOnSale(doubleCoinVersion, "");
        if (eng::Node* parent = node().parent(); parent && parent->name() != SALE_PLACE)
            if (eng::Node* place = parent->findChild(SALE_PLACE)) {
                node().setParent(place, false);
                // The position is relative to the parent, so it is set after the move. A button
                // already in its sale place skips the whole step, and a shop without such a place
                // keeps the button where it is.
                node().xform().setLocalPosition({0, -75, 0});
            }
    }
    // One subscription for the button's life, however often it is drawn.
    if (!_prices.connected())
        _prices = InAppManager::onProductRequestSuccess.subscribeScoped([this] { UpdatePrice(); });
    // Store prices arrive through an event of their own. Both lead to UpdatePrice, so whichever
    // answers later sets the final text.
    if (!_storePrices.connected())
        _storePrices = Corvala::OnGoogleGetPriceSuccess.subscribeScoped([this] { UpdatePrice(); });
    // Done after the look is drawn and for all three looks, so the line reads the same whatever
    // the Show call left in it.
    if (description1) {
        description1->color = eng::Color::white();
        description1->node().activate(true);
        description1->setEnabled(true);
        description1->text = Strings::Get(std::string_view(DESCRIPTION));
    }
}

// The price subscriptions dropped here are made anew by _Setup. The forced end holds for this
// drawing only: a later _Setup(false) asks OnSale again.
void DoubleCoinUpgradeHelper::ForceEndDiscount() {
    _prices.reset();
    _storePrices.reset();
    _Setup(true);
}

// Depends on doubleCoinVersion being current, so a price event that comes long after the drawing
// still fetches the text of the product on show.
void DoubleCoinUpgradeHelper::UpdatePrice() {
    if (price) price->text = PriceText(doubleCoinVersion);
}

void DoubleCoinUpgradeHelper::Buy(const std::string& productId, const std::string& title, float cost) {
    InAppManager::Instance().BuyInApp(productId, title, cost, false);
}

// Buys by one of two routes. The second-confirm route is taken when the direct-payment
// configuration asks for it; otherwise the shop's payment tab decides. Tab 0 buys without touching
// the payment type, tab 3 sets message pay and passes title and price, and tabs 1, 2 and 4 set
// their own type and pass an empty title and price 0. A higher number is handled like those, with
// message pay.
void DoubleCoinUpgradeHelper::OnClick() {
    if (Owned()) return;
    const std::string normal = InAppData::inAppDoubleCoins();
    const PurcharseProfile profile = PurchaseProfileOf(normal);
    EventLog::LogStr(EventLogType::cilckBuy, EventLog::GetPackagePlace(),
                     InAppManager::GetSubProductId(normal), PriceString(profile.price));
    if (IsRecommend) EventLog::LogStr(EventLogType::DoubleCoinRecommend, "cilckBuy", "");
    // Calling an empty std::function throws, so a shop that installed none counts as tab 0.
    const int payType = upgradesShopPayType ? upgradesShopPayType() : 0;
    // Any double-coins delivery renews the button, also one that comes late or from the second-confirm
    // popup; a second click replaces the first subscription. A failed or cancelled purchase leaves it
    // listening.
    _purchase = InAppManager::OnPurchaseDelivered.subscribeScoped([this](const PurchaseOrder& order) {
        // The event reports deliveries of other products too. Both double-coins ids are accepted,
        // since the order may carry the normal or the discounted one.
        if (order.productId == InAppData::inAppDoubleCoins() ||
            order.productId == InAppData::inAppDoubleCoinsDiscount)
            _DefaultSetup(order.productId);
    });
    auto& p = PlayerInfo::Instance();
    const auto& third = ThirdPaymentManager::thirdPayment();
    const auto& settings = OnlineSettings::instance();
    // With confirmType 2, saleProducts 1 and openAll 0, the last payment type decides: 0 leaves
    // this route, 1 or 3 buys at once with that type, and another value such as 2 opens the popup
    // to ask.
    if (third && third->confirmType == 2 && third->saleProducts == 1 &&
        (third->openAll == 1 || p.Purchases().thirdLastPayType() != 0)) {
        auto& confirm = SecondConfirmManager::instance();
        // Cleared first, as the lines below fill the same shared object.
        confirm.clearProfile();
        confirm.confirmType = SecondConfirmType::package;
        // The name has to be read before the popup closes; setProfile gets it afterwards.
        const std::string lastPopup = UIScreenController::GetCurrentPopupName();
        if (!lastPopup.empty()) UIScreenController::ClosePopup();
        confirm.setProfile(lastPopup, profile.desc, profile.price, normal, "1");
        const int last = p.Purchases().thirdLastPayType();
        if (last == 1 || last == 3) {
            SetThirdPayType();
            // Set before Buy, so that it already holds if the purchase fails right away.
            confirm.shouldShowSecondConfirmIfFail = true;
            Buy(confirm.appid, profile.desc, profile.price);
        } else {
            UIScreenController::PushPopup(std::string(UIScreens::SECONDECONFIRM_POPUP));
        }
    } else if (payType < 1) {
        Buy(doubleCoinVersion, profile.desc, profile.price);
    } else if (payType == 3) {
        Globals::ThirddPayType = settings.MESSAGEPAY;
        Buy(doubleCoinVersion, profile.desc, profile.price);
    } else {
        Globals::ThirddPayType = payType == 1   ? settings.WEIXINPAY
                                 : payType == 2 ? settings.ALIPAY
                                 : payType == 4 ? settings.VIVOPAY
                                                : settings.MESSAGEPAY;
        Buy(doubleCoinVersion, "", 0);
    }
    EventLog::LogStr(EventLogType::ClickRate, TopPlaceCode(), EventLog::GetProduct(doubleCoinVersion));
}

void DoubleCoinUpgradeHelper::_DefaultSetup(const std::string&) {
    // Closing the popup on screen can take this button with it: the popup shown next may be the
    // premium shop, whose showing builds its rows, this one among them, afresh. The purchase still
    // counts for the missions; only the drawing and the subscriptions went with the button.
    const eng::Ref<DoubleCoinUpgradeHelper> self(this);
    // Copied while the button surely exists: the member cannot be read once closing the popup has
    // destroyed it, yet the success still has to be logged.
    const bool recommend = IsRecommend;
    if (!UIScreenController::GetCurrentPopupName().empty()) UIScreenController::ClosePopup();
    if (self) _Setup(false);
    MissionsManager::Instance().PlayerDidThis(MissionTarget::BuyInShop, 1);
    // self turns null when the button is destroyed, so it is asked again before a member is
    // touched. After the reset awaitingPurchase() is false until the next click.
    if (self) _purchase.reset();
    if (recommend) EventLog::LogStr(EventLogType::DoubleCoinRecommend, "succeedBuy", "");
}

// The base class draws first, so that UpdatePrice has the last word on the price text. A caller
// has to set doubleCoinVersion beforehand, as _Setup does.
void DoubleCoinUpgradeHelper::ShowOnSale(const std::string& productString,
                                         const std::string& sendDescription) {
    DiscountButton::ShowOnSale(productString, sendDescription);
    UpdatePrice();  // the row shows the store's price text of its product
    EnableDiscount();
}

void DoubleCoinUpgradeHelper::ShowExtraStuff(const std::string& productString,
                                             const std::string& sendDescription,
                                             const std::string& sendDescription2) {
    DiscountButton::ShowExtraStuff(productString, sendDescription, sendDescription2);
    UpdatePrice();  // the row shows the store's price text of its product
    EnableDiscount();
}

void DoubleCoinUpgradeHelper::ShowNoDiscount(const std::string& productString,
                                             const std::string& backupDescription, bool hasSticker) {
    DiscountButton::ShowNoDiscount(productString, backupDescription, hasSticker);
    UpdatePrice();  // the row shows the store's price text of its product
    DisableDiscount();
}

// Moves the sticker and labels to their places on the row, and DisableDiscount moves them back to
// the origin. Neither switches a node on or off, and a part the layout lacks is skipped.
void DoubleCoinUpgradeHelper::EnableDiscount() {
    if (discountSticker) discountSticker->node().xform().setLocalPosition(_shownDiscStickerPos);
    if (discountLabel) discountLabel->node().xform().setLocalPosition(_shownDiscLabelPos);
    if (discountLabelSingleLine)
        discountLabelSingleLine->node().xform().setLocalPosition(_shownDiscLabelSingleLinePos);
}

void DoubleCoinUpgradeHelper::DisableDiscount() {
    if (discountSticker) discountSticker->node().xform().setLocalPosition({0, 0, 0});
    if (discountLabel) discountLabel->node().xform().setLocalPosition({0, 0, -1});
    if (discountLabelSingleLine) discountLabelSingleLine->node().xform().setLocalPosition({0, 0, -1});
}

// Logs an exposure at each showing, not once per button. The restore event's flag is passed on as
// forceEndDiscount, so a restore can also end the sale look.
void DoubleCoinUpgradeHelper::onEnable() {
    const std::string normal = InAppData::inAppDoubleCoins();
    EventLog::LogStr(EventLogType::exposure, EventLog::GetPackagePlace(),
                     InAppManager::GetSubProductId(normal), PriceString(PurchaseProfileOf(normal).price));
    if (IsRecommend) EventLog::LogStr(EventLogType::DoubleCoinRecommend, "exposure", "");
    _restore =
        DataRestoreManager::eventRefreshDoubleCoin.subscribeScoped([this](bool force) { _Setup(force); });
    // The shops place the button in their layouts; it draws itself the first time it shows.
    if (inited)
        _Setup(false);
    else
        Init();
}

// Only the restore subscription ends with hiding. The price and purchase ones stay, so a delivery
// that arrives while the button is hidden is still handled.
void DoubleCoinUpgradeHelper::onDisable() {
    _restore.reset();
}

// Exchanges the node pointers for those the map gives, the base class's first. A new pointer
// member needs a line here, or a copy would go on using the nodes of its source.
void DoubleCoinUpgradeHelper::remapReferences(const eng::CloneMap& map) {
    DiscountButton::remapReferences(map);
    giftContent = map.map(giftContent);
    titleContent = map.map(titleContent);
}

// The fields the registry knows by name. Those left out, such as contentNoSimHigh and the sticker
// positions, keep their header defaults unless code sets them.
void DoubleCoinUpgradeHelper::registerType() {
    eng::TypeRegistry::add<DoubleCoinUpgradeHelper>(
        "DoubleCoinUpgradeHelper",
        {ENG_FIELD(DiscountButton, price), ENG_FIELD(DiscountButton, description1),
         ENG_FIELD(DiscountButton, discountLabel), ENG_FIELD(DiscountButton, discountLabelSingleLine),
         ENG_FIELD(DiscountButton, fillColorSprite), ENG_FIELD(DiscountButton, fillGraySprite),
         ENG_FIELD(DiscountButton, outlineSprite), ENG_FIELD(DiscountButton, discountSticker),
         ENG_FIELD(DiscountButton, limitedTitle), ENG_FIELD(DiscountButton, limitedTime),
         ENG_FIELD(DoubleCoinUpgradeHelper, giftContent), ENG_FIELD(DoubleCoinUpgradeHelper, titleContent),
         ENG_FIELD(DoubleCoinUpgradeHelper, IsRecommend)});
}
