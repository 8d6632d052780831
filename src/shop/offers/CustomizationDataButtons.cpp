// The gift packages the front screen's own buttons show: the first-recharge button and the
// direct-payment (ultimate gift) button.
#include <algorithm>

#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "shop/offers/CustomizationDataManager.h"

namespace CustomizationDataManager {
namespace {
constexpr int kFirstRecharge = 45;
constexpr int kStageFirstRecharge = 46;
bool isUltimate(int type) {
    return type == 41 || type == 48;
}
}  // namespace

const CustomizationDataStruct* GetGiftData(int packageType) {
    for (const CustomizationDataStruct& d : data)
        if (d.packageType == packageType) return &d;
    return nullptr;
}

bool IsPackageAvailable(int packageType) {
    // The first package of the type decides.
    const CustomizationDataStruct* d = GetGiftData(packageType);
    return d && ShouldShowCustomizeNewPopup(*d);
}

const CustomizationDataStruct* GetFirstRechargeShowInButton() {
    const PlayerInfoPurchases& bought = PlayerInfo::Instance().Purchases();
    const auto offered = [](int type) {
        const CustomizationDataStruct* d = GetGiftData(type);
        return d && d->showIcon == 1 && ShouldShowCustomizeNewPopup(*d) ? d : nullptr;
    };
    if (!bought.HasBuyFirstRecharge())
        if (const CustomizationDataStruct* d = offered(kFirstRecharge)) return d;
    if (!bought.HasBuyStageFirstRecharge())
        if (const CustomizationDataStruct* d = offered(kStageFirstRecharge)) return d;
    return nullptr;
}

const CustomizationDataStruct* GetThirdGiftShowInButton() {
    std::vector<const CustomizationDataStruct*> candidates;
    for (const CustomizationDataStruct& d : data)
        if ((IsThirdPaymentPack(d.packageType) || isUltimate(d.packageType)) && d.showIcon == 1)
            candidates.push_back(&d);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto* a, const auto* b) { return a->weight < b->weight; });
    for (const CustomizationDataStruct* d : candidates) {
        if (isUltimate(d->packageType)) return ShouldShowCustomizeNewPopup(*d) ? d : nullptr;
        if (ShouldShowCustomizeNewPopup(*d)) return d;
    }
    return nullptr;
}
}  // namespace CustomizationDataManager
