#include "shop/store/ThirdCoinButtonHelper.h"

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "framework/analytics/EventLog.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/store/PayChannelPopups.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
// The product id without its first three dot-separated parts, as the shop's analytics name it.
std::string ShortProduct(const std::string& id) {
    std::size_t at = 0;
    for (int i = 0; i < 3 && at != std::string::npos; ++i) {
        at = id.find('.', at);
        if (at != std::string::npos) ++at;
    }
    return at == std::string::npos ? id : id.substr(at);
}

std::string PlaceCode() {
    return UIScreenController::GetTopScreenName() + UIScreenController::GetCurrentPopupName();
}
}  // namespace

bool ThirdCoinButtonHelper::LoadThirdProductData(const CoinShopForThirdpay& item, int tpaytype) {
    const bool sellable = !item.appDataId.empty() && InAppData::inAppData.contains(item.appDataId) &&
                          (item.goodsType == 1 || item.goodsType == 2);
    node().activate(sellable);
    if (!sellable) return false;
    _payType = tpaytype;
    CostPrice = item.price;
    coinsCount = keysCount = 0;
    isTelpay = false;
    productId = item.appDataId;
    const int total = item.amount + item.returnNum + item.extraNum;
    (item.goodsType == 2 ? coinsCount : keysCount) = total;
    if (returnIcon) returnIcon->activate(item.returnNum >= 1);
    if (returnNum) {
        returnNum->node().activate(item.returnNum >= 1);
        returnNum->text = std::to_string(item.extraNum + item.returnNum);
        if (item.extraNum >= 1) returnNum->text += "(" + Strings::Get("ONLY_ONCE") + ")";
    }
    if (itemTitle) {
        const InAppProfile* profile = InAppData::inAppData.get(item.appDataId);
        itemTitle->text = profile ? Strings::Get(profile->title) : std::string();
    }
    if (tipBg) tipBg->activate(!item.tag.empty());
    if (tipDesc) {
        tipDesc->node().activate(!item.tag.empty());
        tipDesc->text = item.tag;
    }
    if (price) {
        const bool unicom = OnlineSettings::instance().UnicomRule();
        price->text = Strings::Get(unicom ? "POPUP_MANAGER_CLICK_3" : "UI_COINBOX_CURRENT_PRICE",
                                   {paychannels::FloatText(item.price)});
    }
    EventLog::LogStr(EventLogType::ExposureRate, PlaceCode(), ShortProduct(productId));
    return true;
}

void ThirdCoinButtonHelper::OnClick() {
    // One order at a time: the first tap's order answers for both.
    if (!orderId_.empty() || productId.empty()) return;
    if (_payType < 1)
        Globals::ThirddPayType = OnlineSettings::instance().MESSAGEPAY;
    else if (_payType == 1)
        Globals::ThirddPayType = OnlineSettings::instance().WEIXINPAY;
    EventLog::LogStr(EventLogType::ClickRate, PlaceCode(), ShortProduct(productId));
    InAppManager& manager = InAppManager::Instance();
    manager.prevPrice = CostPrice;
    const PurchaseOrder order = manager.BuyInApp(productId, "", 0, false, nullptr, "ThirdCoinButtonHelper");
    if (order.state != PurchaseOrder::State::Pending) return;
    orderId_ = order.id;
    delivered_ = InAppManager::OnPurchaseDelivered.subscribeScoped([this](const PurchaseOrder& o) {
        if (o.id == orderId_) Settled();
    });
    failed_ = InAppManager::OnPurchaseFailed.subscribeScoped([this](const PurchaseOrder& o) {
        if (o.id == orderId_) Settled();
    });
}

void ThirdCoinButtonHelper::Settled() {
    orderId_.clear();
    delivered_.reset();
    failed_.reset();
}

void ThirdCoinButtonHelper::onDestroy() {
    Settled();
}

void ThirdCoinButtonHelper::registerType() {
    using T = ThirdCoinButtonHelper;
    eng::TypeRegistry::add<T>("ThirdCoinButtonHelper",
                              {ENG_FIELD(T, itemTitle), ENG_FIELD(T, returnNum), ENG_FIELD(T, price),
                               ENG_FIELD(T, tipDesc), ENG_FIELD(T, tipBg), ENG_FIELD(T, returnIcon)});
}
