#pragma once
// Gift packages as the catalogue files them, for tests of the screens that ask about them: on sale
// means inside a sale window around the profile clock's now, off sale a window that ended yesterday.
#include <string>

#include "framework/text/ProfileClock.h"
#include "shop/offers/CustomizationDataStruct.h"

namespace testkit {

inline CustomizationDataStruct giftPackage(const std::string& productId, int type, bool onSale = true) {
    CustomizationDataStruct d;
    d.productId = productId;
    d.packageType = type;
    const Tovrik::DateTime now = ProfileClock::NowLocal();
    d.activityStartTime = now - Tovrik::TimeSpan::FromDays(onSale ? 1 : 2);
    d.activityEndTime = now + Tovrik::TimeSpan::FromDays(onSale ? 1 : -1);
    return d;
}

}  // namespace testkit
