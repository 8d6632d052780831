// The packages that the front screen's own buttons show, and the look-ups by type and product.
#include <algorithm>

#include "meta/profile/PlayerInfoPurchases.h"
#include "shop/offers/CustomizationDataManager.h"

using M = CustomizationDataManager;
using Package = CustomizationDataStruct;

namespace {
bool IsUltimate(int type) {
    return type == 41 || type == 48;
}
}  // namespace

const Package* M::GetGiftData(int packageType) {
    for (const Package& d : mData)
        if (d.packageType == packageType) return &d;
    for (const Package& d : _specialData)
        if (d.packageType == packageType) return &d;
    return nullptr;
}

const Package* M::GetDataByProductId(std::string_view productId) {
    if (productId.empty()) return nullptr;
    for (const auto* list : {&mData, &_specialData})
        for (const Package& p : *list)
            if (p.productId == productId) return &p;
    return nullptr;
}

std::vector<Package> M::PackagesOfType(int packageType) {
    std::vector<Package> out;
    for (const Package& d : mData)
        if (d.packageType == packageType) out.push_back(d);
    return out;
}

bool M::IsPackageAvailable(int packageType) {
    for (const Package& d : mData)
        if (d.packageType == packageType) return isActivityInTime(d) && canBuyCustomization(d);
    return false;
}

const Package* M::GetFirstRechargeShowInButton() {
    const PlayerInfoPurchases& bought = PlayerInfo::Instance().Purchases();
    if (const Package* d = GetGiftData(45);
        d && d->showIcon == 1 && !bought.HasBuyFirstRecharge() && IsFirstRechargeValid())
        return d;
    if (const Package* d = GetGiftData(46);
        d && d->showIcon == 1 && !bought.HasBuyStageFirstRecharge() && CanShowStageFirstRecharge())
        return d;
    return nullptr;
}

const Package* M::GetThirdGiftShowInButton() {
    std::vector<const Package*> candidates;
    for (const Package& d : mData)
        if ((IsThirdPaymentPack(d.packageType) || IsUltimate(d.packageType)) &&
            ShouldShowIcon({d.packageType}))
            candidates.push_back(&d);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Package* a, const Package* b) { return a->weight < b->weight; });
    for (const Package* d : candidates) {
        if (IsUltimate(d->packageType)) return CanShowUltimateGift(d) ? d : nullptr;
        if (canBuyCustomization(*d) && ShouldShowIconInFrontUI(*d)) return d;
    }
    return nullptr;
}

bool M::CheckShowedTimesOK() {
    return !mData_Center.empty() && PackageCenterShowedTimes < PackageCenterShowTimes;
}
