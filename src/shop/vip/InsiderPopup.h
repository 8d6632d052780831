#pragma once
// The VIP privileges page's rule for the front screen's insider button.
#include "data/settings/OnlineSettings.h"
#include "shop/store/TenTimesScoreButtonManager.h"
#include "shop/vip/VIPManager.h"

struct InsiderPopup {
    // The full privileges view applies: VIP is on, and neither the new diamond card nor the ten-times
    // score item is owned.
    static bool CanShowAll() {
        return OnlineSettings::instance().IsVipOn() && !VIPManager::Instance().NewDiamond().HasBought() &&
               !TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore();
    }
};
