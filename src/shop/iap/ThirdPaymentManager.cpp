#include "shop/iap/ThirdPaymentManager.h"

#include <algorithm>

#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/platform/Corvala.h"
#include "shop/vip/ParentsModelManager.h"

bool ThirdPayProducts::Contains(const std::string& productId) const {
    return std::find(products.begin(), products.end(), productId) != products.end();
}

ThirdPayment* ThirdPaymentManager::Payment() {
    if (ParentsModelManager::Instance().IsOn() || !thirdPayment) return nullptr;
    return &*thirdPayment;
}

const ThirdPayProducts* ThirdPaymentManager::thirdPayData() {
    return ParentsModelManager::Instance().IsOn() ? nullptr : &products;
}

bool ThirdPaymentManager::DoThirdPay() {
    const ThirdPayProducts* data = thirdPayData();
    return data && PlayerInfo::Instance().Purchases().cancelThirdPayTime() < data->cancelTimes;
}

void ThirdPaymentManager::SetDefaultData() {
    if (hasDownloadData || ParentsModelManager::Instance().IsOn()) return;
    ThirdPayment d;
    d.coinEmpty = 1;
    d.gameover = 2;
    d.saleProducts = Corvala::Version_CM() ? 1 : 0;
    d.revive = 1;
    d.confirmType = 1;
    d.firstDiscount = 1;
    d.discount = 1;
    d.lastTimePayType = 0;
    d.openAll = 1;
    thirdPayment = d;
}

void ThirdPaymentManager::ResetForTests() {
    thirdPayment.reset();
    products = {};
    hasDownloadData = false;
    specialPayType = 0;
}
