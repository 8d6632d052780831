/*
 * Draws one shop pack button and runs its purchase. Init binds the button to a product key, finds
 * the coin screen and the banner row, then draws; later redraws come from stock changes, delivered
 * recharges, enabling and the button's own delivered order. Drawing picks the sale, bonus or plain
 * look, and the first two can move the button into the banner, where a counter on the shared
 * CoinScreen sets its place. A click either hands the product to the second-confirm popup or calls
 * Buy, which follows a pending order by its id until it is delivered or fails.
 */
#include "shop/store/CoinButtonHelper.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/store/CoinScreen.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/store/ShopDiscountManager.h"
#include "shop/store/ShopListWidgets.h"
#include "ui/framework/Strings.h"
#include "ui/framework/TopPlaceCode.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"

namespace {

// "{0:n0}": digit groups of three, no decimals.
std::string Grouped(int value) {
    // Widening to long long before the negation keeps the lowest int from overflowing. Commas go
    // in from the right, so the positions still to come stay valid: 1234567 becomes 1234,567 at
    // position 4, then 1,234,567 at position 1.
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), ",");
    return value < 0 ? "-" + digits : digits;
}
}  // namespace

bool CoinButtonHelper::ExtraStuff() const {
    return DiscountTier(key);
}

bool CoinButtonHelper::OnSale() const {
    const InAppProfile* profile = InAppData::inAppData.get(key);
    // A negative online value alone makes no sale; the tier must pass the bonus test as well.
    return profile && ExtraStuff() && OnlineSettings::instance().GetValue(profile->inAppTierName, 0) < 0;
}

void CoinButtonHelper::Init(int sendIndex, const std::string& sendAppTierName, int type) {
    inited = true;
    index = sendIndex;
    key = sendAppTierName;
    payType = type;
    eng::Node* list = node().parent();
    coinScreen = nullptr;
    for (eng::Node* up = list; up && !coinScreen; up = up->parent()) coinScreen = up->get<CoinScreen>();
    // The sale banner "005" of the shop's list; a row of that name that is no banner (a pack of the
    // message tab) takes nobody in.
    onDisplayParent = payType < 1 ? CoinScreen::GatheringRow(list, "005") : nullptr;
    // The screen and the banner have to be known before this first draw, because MoveIntoBanner
    // does nothing without them.
    _Setup(false);
    EventLog::LogStr(EventLogType::ExposureRate, TopPlaceCode(), EventLog::GetProduct(key));
    if (icon) icon->makePixelPerfect();
    prices_ = InAppManager::onProductRequestSuccess.subscribeScoped([this] { UpdatePrice(); });
}

void CoinButtonHelper::MoveIntoBanner(float step, float base) {
    // The last test keeps redraws from counting a button twice: one that already sits in the
    // banner takes no new number.
    if (!onDisplayParent || !coinScreen || onDisplayParent == &node() || node().parent() == onDisplayParent)
        return;
    const int counter = ++coinScreen->counterForElementsOnDisplay;
    node().setParent(onDisplayParent, false);
    // The counter belongs to the screen, so buttons stack in the order they arrive. With the sale
    // look's step -70 and base 15 the first lands at -55 and the second at -125; with the bonus
    // look's -80 and 80 they land at 0 and -80.
    node().xform().setLocalPosition({0, static_cast<float>(counter) * step + base, 0});
}

void CoinButtonHelper::_Setup(bool forceEndDiscount) {
    DrawLook(forceEndDiscount);
    UpdatePrice();
}

void CoinButtonHelper::DrawLook(bool forceEndDiscount) {
    const InAppProfile* profile = InAppData::inAppData.get(key);
    if (!profile) {
        // A product the catalogue does not know cannot be sold: the button hides.
        node().activate(false);
        return;
    }
    // The sale test comes first because a sale tier also passes ExtraStuff and would otherwise be
    // drawn with the bonus look.
    if (!forceEndDiscount && OnSale()) {
        priceModifier = OnlineSettings::instance().GetValue(profile->inAppTierName, 0);
        const bool coins = profile->type == InAppData::DataType::Coin;
        const int amount = coins ? profile->amountOfCoins : profile->amountOfKeys;
        ShowOnSale(key, Grouped(amount) + " " +
                            Strings::Get(coins ? "COIN_BUTTON_HELPER_COINS" : "COIN_BUTTON_HELPER_KEYS"));
        MoveIntoBanner(-70, 15);
        return;
    }
    if (ExtraStuff()) {
        // A negative value can still get here when forceEndDiscount skipped the sale branch; the
        // clamp then shows a gift of 0 instead of a negative number.
        const int giftNum =
            std::clamp(OnlineSettings::instance().GetValue(profile->inAppTierName, 0), 0, INT_MAX);
        const std::string text = Strings::Get("DISCOUNT_BUTTON_GIFT_TITLE", {std::to_string(giftNum)}) + "(" +
                                 Strings::Get("ONLY_ONCE") + ")";
        ShowExtraStuff(key, text, giftNum, true);
        if (payType <= 0) MoveIntoBanner(-80, 80);
        return;
    }
    m_hasSticker = InAppData::IsMostPopular(key) || InAppData::IsMostDiscount(key);
    // The sticker is placed and titled only while it is hidden, so later redraws leave a visible
    // one untouched.
    if (m_hasSticker && m_stickerGo && !m_stickerGo->isActiveSelf()) {
        const ui::Widget* own = node().get<ui::Widget>();
        const int w = own ? static_cast<int>(own->width) : 0;
        // The offset is measured from the button's centre with integer division: a width of 200
        // gives 55 - 100 = -45, and a button without a widget gets 55.
        m_stickerGo->xform().setLocalPosition({static_cast<float>(55 - w / 2), 9, 0});
        m_stickerGo->xform().setLocalScale({0.9f, 0.9f, 0.9f});
        const std::string text =
            Strings::Get(InAppData::IsMostPopular(key) ? "MOST_POPULAR" : "MOST_DISCOUNT");
        if (auto* sticker = m_stickerGo->get<MostPopularStickerHelper>()) {
            sticker->SetTitle(text);
            // Above the list's own panel.
            const eng::Node* list = node().parent() ? node().parent()->parent() : nullptr;
            if (const ui::Panel* panel = list ? list->get<ui::Panel>() : nullptr)
                sticker->SetDepth(panel->depth + 1);
        } else if (eng::Node* n = m_stickerGo->findChild("Label"); n && n->get<ui::Label>()) {
            n->get<ui::Label>()->text = text;
        }
        m_stickerGo->activate(true);
    }
    ShowNormal(*profile);
}

void CoinButtonHelper::ShowNormal(const InAppProfile& profile) {
    ShowNoDiscount(key, "", m_hasSticker);
    // haveAmountTip acts only as a switch here; the text shown is built from the translated words
    // and the current stock.
    if (profile.type != InAppData::DataType::hoverboard || profile.haveAmountTip.empty()) return;
    // A hoverboard pack tells the stock the player has.
    ShowNoDiscount(key,
                   Strings::Get("UPGRADES_HELPER_YOU_HAVE") +
                       std::to_string(PlayerInfo::Instance().Powerups().GetUpgradeAmount(PowerupType::hoverboard)),
                   m_hasSticker);
    // The largest hoverboard pack shows the price its boards would cost in the smaller packs, struck.
    if (key != InAppData::inAppTier10) return;
    if (originProducts) {
        originProducts->text = Strings::Get("BOARD_ORIGIN_PRICE");
        originProducts->setEnabled(true);
        originProducts->node().activate(true);
    }
    if (originProductsLine) {
        originProductsLine->width = 50;
        originProductsLine->setEnabled(true);
        originProductsLine->node().activate(true);
    }
}

// Both arguments are ignored: a change of any power-up redraws the button, and the hoverboard
// stock is read afresh in ShowNormal. Unlike DrawLook, this path does not hide an unknown product,
// and it takes the gift number from ShopDiscountManager.
void CoinButtonHelper::_Setup(PowerupType, int) {
    const InAppProfile* profile = InAppData::inAppData.get(key);
    if (!profile) return;
    if (OnSale()) {
        DrawLook(false);
        UpdatePrice();
        return;
    }
    if (ExtraStuff()) {
        const int giftNum = ShopDiscountManager::instance().GetDiscountNum(profile->inAppTierName);
        const std::string text = Strings::Get("DISCOUNT_BUTTON_GIFT_TITLE", {std::to_string(giftNum)}) + "(" +
                                 Strings::Get("ONLY_ONCE") + ")";
        ShowExtraStuff(key, text, giftNum, true);
        MoveIntoBanner(-80, 80);
        // This replaces the height MoveIntoBanner has just set, and also runs for a button that
        // was in the banner before. A count of 1 gives -45, a count of 3 gives 25 - 210 = -185.
        if (coinScreen && onDisplayParent && node().parent() == onDisplayParent) {
            const int counter = coinScreen->counterForElementsOnDisplay;
            node().xform().setLocalPosition(
                {0, counter == 1 ? -45.0f : 25.0f - 70.0f * static_cast<float>(counter), 0});
        }
        UpdatePrice();
        return;
    }
    // the plain look without touching the sticker
    ShowNormal(*profile);
    // A button whose bonus is gone returns to the list that holds the banner.
    if (onDisplayParent && node().parent() == onDisplayParent && onDisplayParent->parent())
        node().setParent(onDisplayParent->parent(), false);
}

void CoinButtonHelper::ForceEndDiscount() {
    // From here on a finished product request no longer refreshes this button's price; the _Setup
    // call below still updates it once.
    prices_.reset();
    if (coinScreen) coinScreen->counterForElementsOnDisplay = 0;
    _Setup(true);
}

void CoinButtonHelper::OnClick() {
    const InAppProfile* profile = InAppData::inAppData.get(key);
    if (!profile) return;
    EventLog::LogStr(EventLogType::ClickRate, TopPlaceCode(), EventLog::GetProduct(key));
    const ThirdPaymentStruct* third = ThirdPaymentManager::thirdPayment();
    const int last = PlayerInfo::Instance().Purchases().thirdLastPayType();
    const std::string popup = UIScreenController::GetCurrentPopupName();
    // The payment method is asked for only outside the quick coin popup, and only when the player
    // has a last pay type or the configuration opens it to all.
    const bool confirm = popup != "CoinsUI_quick" && third && third->confirmType == 2 &&
                         third->saleProducts == 1 && (last != 0 || third->openAll == 1);
    const OnlineSettings& settings = OnlineSettings::instance();
    if (confirm && payType < 1) {
        SecondConfirmManager& record = SecondConfirmManager::instance();
        record.clearProfile();
        if (UIScreenController::GetTopScreenName() != "CoinsUI_shop") {
            // The popup's name has to be noted before closing, since afterwards the controller
            // reports a different one. Up to two stacked popups are closed.
            record.lastPopup = UIScreenController::GetCurrentPopupName();
            UIScreenController::ClosePopup();
            if (!UIScreenController::GetCurrentPopupName().empty()) UIScreenController::ClosePopup();
        }
        record.appid = key;
        // Last pay types 1 and 3 buy straight away, and type 2 does so only above 60: a price of
        // 60 still opens the popup, 60.5 does not. The flag set here asks for the popup if that
        // direct purchase fails.
        if (last == 1 || last == 3 || (last == 2 && profile->nPrice > 60.0f)) {
            Globals::SetThirdPayType();
            record.shouldShowSecondConfirmIfFail = true;
        } else {
            UIScreenController::PushPopup(std::string(UIScreens::SECONDECONFIRM_POPUP));
            if (onClick) onClick();
            return;
        }
    } else {
        // A pay type other than 1 or 2 falls back to MESSAGEPAY, including 0 for the store and
        // carrier. The type is set before Buy starts the order.
        Globals::ThirddPayType = payType == 1   ? settings.WEIXINPAY
                                 : payType == 2 ? settings.ALIPAY
                                                : settings.MESSAGEPAY;
    }
    Buy();
    if (onClick) onClick();
}

void CoinButtonHelper::Buy() {
    const InAppProfile* profile = InAppData::inAppData.get(key);
    const std::string shownTitle = title ? title->text : std::string();
    const PurchaseOrder order = InAppManager::Instance().BuyInApp(
        key, shownTitle, profile ? profile->nPrice : 0, false, nullptr, "CoinButtonHelper");
    // An order that is not pending, or has no id, leaves nothing to wait for, so no handlers are
    // attached.
    if (order.state != PurchaseOrder::State::Pending || order.id.empty()) return;
    // The button remembers one order: a second pending click overwrites the id, and events of the
    // earlier order no longer match it.
    orderId_ = order.id;
    // Only this button's order: its delivery draws the bonus as used, its failure lets go.
    delivered_ = InAppManager::OnPurchaseDelivered.subscribeScoped([this](const PurchaseOrder& o) {
        if (o.id != orderId_) return;
        Settled();
        _Setup(false);
    });
    failed_ = InAppManager::OnPurchaseFailed.subscribeScoped([this](const PurchaseOrder& o) {
        if (o.id == orderId_) Settled();
    });
}

// Shared by delivery, failure and destruction. Clearing the id makes WaitingOrder answer empty
// again.
void CoinButtonHelper::Settled() {
    orderId_.clear();
    delivered_.reset();
    failed_.reset();
}

void CoinButtonHelper::onEnable() {
    stock_ = PlayerInfo::Instance().Powerups().onPowerupAmountChanged.subscribeScoped(
        [this](PowerupType type, int amount) { _Setup(type, amount); });
    recharges_ = InAppManager::buyRechargeReturnEventHandle.subscribeScoped(
        [this](const PurchaseOrder&) { OnPurchaseSuccess(); });
    // The redraw is left to the next update; before Init there is no key to draw with.
    if (inited) scheduleSetup = true;
}

// The order handlers stay connected, so a purchase can still settle while the button is disabled.
void CoinButtonHelper::onDisable() {
    stock_.reset();
    recharges_.reset();
}

void CoinButtonHelper::OnPurchaseSuccess() {
    if (inited) _Setup(false);
}

// The flag starts out true and is dropped only after Init, so several requests before one update
// end in a single redraw.
void CoinButtonHelper::update() {
    if (!scheduleSetup || !inited) return;
    scheduleSetup = false;
    _Setup(false);
}

// The handlers capture this button, so they must not outlive it.
void CoinButtonHelper::onDestroy() {
    Settled();
    prices_.reset();
    stock_.reset();
}

// A cloned button must point at its own copy of the sticker, or it would title and show the one of
// the button it was copied from.
void CoinButtonHelper::remapReferences(const eng::CloneMap& map) {
    DiscountButton::remapReferences(map);
    m_stickerGo = map.map(m_stickerGo);
}

void CoinButtonHelper::registerType() {
    using T = CoinButtonHelper;
    // The key, index and pay type are not registered as fields; they arrive through Init.
    eng::TypeRegistry::add<T>(
        "CoinButtonHelper",
        {ENG_FIELD(DiscountButton, price), ENG_FIELD(DiscountButton, description1),
         ENG_FIELD(DiscountButton, description2), ENG_FIELD(DiscountButton, title),
         ENG_FIELD(DiscountButton, icon), ENG_FIELD(DiscountButton, iconBG),
         ENG_FIELD(DiscountButton, limitedTitle), ENG_FIELD(DiscountButton, limitedTime),
         ENG_FIELD(DiscountButton, discountLabel), ENG_FIELD(DiscountButton, discountLabelSingleLine),
         ENG_FIELD(DiscountButton, fillColorSprite), ENG_FIELD(DiscountButton, outlineSprite),
         ENG_FIELD(DiscountButton, discountSticker), ENG_FIELD(DiscountButton, originProducts),
         ENG_FIELD(DiscountButton, originProductsLine), ENG_FIELD(T, m_stickerGo)});
}
