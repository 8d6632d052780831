/*
 * Turns one server row into a shop row the player can tap to buy. LoadThirdProductData looks up
 * the product, hides the row if there is none, and otherwise fills texts, sprites and amounts; a
 * row with extra goods goes on to Highlight, which recolours it and moves it into the head row.
 * OnClick relies on the productId, _payType and CostPrice stored by that load. Highlighted rows
 * share the coin screen's counter, which gives each its place.
 */
#include "shop/store/ThirdCoinButtonHelper.h"

#include <memory>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "framework/analytics/EventLog.h"
#include "online/platform/Corvala.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/store/CoinScreen.h"
#include "shop/store/PayChannelPopups.h"
#include "ui/framework/Strings.h"
#include "ui/framework/TopPlaceCode.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"

namespace {
void Shown(eng::Script* widget, bool on) {
    if (widget) widget->node().activate(on);
}
}  // namespace

bool ThirdCoinButtonHelper::LoadThirdProductData(const CoinShopForThirdpay& item, int tpaytype) {
    const InAppProfile* profile = InAppData::inAppData.get(item.appDataId);
    // Rows of any goods type are offered: 2 credits coins, every other value keys.
    const bool sellable = !item.appDataId.empty() && profile;
    node().activate(sellable);
    if (!sellable) return false;
    eng::Node* list = node().parent();
    coinScreen = nullptr;
    // The search starts at the parent and stops at the nearest CoinScreen; with none found,
    // coinScreen stays null and Highlight places the row as the first.
    for (eng::Node* up = list; up && !coinScreen; up = up->parent()) coinScreen = up->get<CoinScreen>();
    // The pay tab's head "004"; a treasure-key pack of that name takes nobody in.
    onDisplayParent = CoinScreen::GatheringRow(list, "004");

    _payType = tpaytype;
    CostPrice = item.price;
    // Both counts start at zero because only the one that fits the goods type is set below, and
    // the row may be loaded again.
    coinsCount = keysCount = 0;
    isTelpay = false;
    if (tipDesc) tipDesc->text.clear();
    productId = item.appDataId;

    const bool returned = item.returnNum >= 1;
    Shown(returnIcon, returned);
    Shown(returnTip, returned);
    Shown(returnNum, returned);
    // The label shows bonus and extra together, without the base amount: with amount 1000,
    // returnNum 200 and extraNum 300 it reads 500, while the total below is 1500. The text is set
    // anew on each load because Highlight appends to it.
    if (returnNum) returnNum->text = std::to_string(item.extraNum + item.returnNum);

    const int total = item.amount + item.returnNum + item.extraNum;
    const bool coins = item.goodsType == 2;
    (coins ? coinsCount : keysCount) = total;
    if (iconBg) iconBg->spriteName = coins ? "icon_background_normal" : "icon_background_keys";
    if (returnIcon) returnIcon->spriteName = profile->giftIconName;
    if (icon) {
        icon->spriteName = profile->iconName;
        icon->makePixelPerfect();
    }
    if (itemTitle) itemTitle->text = Strings::Get(profile->title);

    Shown(payType, false);
    const bool tip = !item.tag.empty();
    Shown(tipBg, tip);
    Shown(tipDesc, tip);
    if (tip && tipDesc) tipDesc->text = item.tag;

    if (price) {
        const bool unicom = Corvala::Version_CU() || OnlineSettings::instance().UnicomRule();
        price->text = Strings::Get(unicom ? "POPUP_MANAGER_CLICK_3" : "UI_COINBOX_CURRENT_PRICE",
                                   {paychannels::FloatText(item.price)});
    }

    if (item.extraNum < 1) {
        Shown(rightLabel, false);
        Shown(rightSticker, false);
        Shown(limitTime, false);
    } else {
        Highlight();
    }
    EventLog::LogStr(EventLogType::ExposureRate, TopPlaceCode(), EventLog::GetProduct(productId));
    return true;
}

// Runs after the plain sprites and texts are in place, since it overwrites some of them and adds
// the once-only note to returnNum.
void ThirdCoinButtonHelper::Highlight() {
    // The counter is raised before use: starting from 0, the first highlighted row gets 1, and the
    // third gets 3 and ends at 25 - 210 = -185.
    const int counter = coinScreen ? ++coinScreen->counterForElementsOnDisplay : 1;
    if (returnNum) returnNum->text += "(" + Strings::Get("ONLY_ONCE") + ")";
    if (fill2) fill2->spriteName = "button_fill_shopItem_highlight_sale";
    if (fill) fill->spriteName = "button_fill_shopItem_main_sale";
    if (iconBg) iconBg->spriteName = "icon_background_theme";
    if (rightLabel) {
        rightLabel->text = Strings::Get("DISCOUNT_BUTTON_COOL_DEAL_SINGLE_LINE");
        rightLabel->color = GlobalColorsGenerated::DISCOUNT_STICKER_LABEL_COLOR;
    }
    if (limitTime) {
        limitTime->color = GlobalColorsGenerated::DISCOUNT_BUTTON_LIMITED_TIME_COLOR;
        limitTime->effectColor = GlobalColorsGenerated::DISCOUNT_BUTTON_LIMITED_TIME_SHADOW_COLOR;
    }
    if (rightSticker) rightSticker->color = GlobalColorsGenerated::DISCOUNT_STICKER_COLOR;
    if (itemTitle) {
        itemTitle->color = GlobalColorsGenerated::DISCOUNT_BUTTON_TITLE_COLOR;
        itemTitle->effectColor = GlobalColorsGenerated::DISCOUNT_BUTTON_TITLE_COLOR_SHADOW;
    }
    Shown(rightLabel, true);
    Shown(rightSticker, true);
    Shown(limitTime, true);
    if (!onDisplayParent || onDisplayParent == &node()) return;
    node().setParent(onDisplayParent, false);
    // The first at -45, each later one 70 lower (the row template is at most 62 high).
    const float y = counter == 1 ? -45.0f : 25.0f - 70.0f * static_cast<float>(counter);
    // Set after the move because the position is relative to the new parent.
    node().xform().setLocalPosition({0, y, 0});
}

void ThirdCoinButtonHelper::OnClick() {
    // A row with no product is never offered; a second tap while the first order waits is refused by
    // the manager (the delivery credits each order once), so every tap is reported.
    if (productId.empty()) return;
    // The pay type is a global shared by the rows, so it is written at the tap, before the order,
    // and not at load. A _payType above 1 leaves it as it was.
    if (_payType < 1)
        Globals::ThirddPayType = OnlineSettings::instance().MESSAGEPAY;
    else if (_payType == 1)
        Globals::ThirddPayType = OnlineSettings::instance().WEIXINPAY;
    // The row's success handler: the delivery credits the row, so it only lets go of itself. While
    // it is subscribed, a failure of any third-pay purchase clears it and gives the message pay back.
    auto self = std::make_shared<eng::Connection>(0);
    *self = InAppManager::buyThirdPayShopsSuccessfullyEventHandle.subscribe([self](const PurchaseOrder&) {
        // The connection id is known only once subscribe has returned, so the handler reads it
        // through shared storage. It holds no pointer to the row and does not need the row to
        // exist when it runs.
        InAppManager::buyThirdPayShopsSuccessfullyEventHandle.unsubscribe(*self);
    });
    EventLog::LogStr(EventLogType::ClickRate, TopPlaceCode(), EventLog::GetProduct(productId));
    InAppManager& manager = InAppManager::Instance();
    manager.prevPrice = CostPrice;
    manager.BuyInApp(productId, "", 0, false, nullptr, "ThirdCoinButtonHelper");
}

// Passes the widget pointers and the two found at load through the clone map, so that a copied row
// works on its own widgets. A new pointer field needs an entry here too.
void ThirdCoinButtonHelper::remapReferences(const eng::CloneMap& map) {
    for (ui::Sprite** s : {&icon, &iconBg, &returnIcon, &tipBg, &fill, &fill2, &rightSticker})
        *s = map.map(*s);
    for (ui::Label** l :
         {&tipDesc, &itemTitle, &returnTip, &returnNum, &price, &payType, &rightLabel, &limitTime})
        *l = map.map(*l);
    coinScreen = map.map(coinScreen);
    onDisplayParent = map.map(onDisplayParent);
}

void ThirdCoinButtonHelper::registerType() {
    using T = ThirdCoinButtonHelper;
    eng::TypeRegistry::add<T>(
        "ThirdCoinButtonHelper",
        {ENG_FIELD(T, icon), ENG_FIELD(T, iconBg), ENG_FIELD(T, returnIcon), ENG_FIELD(T, tipBg),
         ENG_FIELD(T, tipDesc), ENG_FIELD(T, itemTitle), ENG_FIELD(T, returnTip), ENG_FIELD(T, returnNum),
         ENG_FIELD(T, price), ENG_FIELD(T, payType), ENG_FIELD(T, fill), ENG_FIELD(T, fill2),
         ENG_FIELD(T, rightSticker), ENG_FIELD(T, rightLabel), ENG_FIELD(T, limitTime)});
}
