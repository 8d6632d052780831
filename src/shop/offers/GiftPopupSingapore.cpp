#include "shop/offers/GiftPopupSingapore.h"

#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "ui/framework/UIScreenController.h"

bool GiftPopupSingapore::ShowLucky(bool flag, const PopupListEntry* ac) {
    const int count = PlayerInfo::Instance().Rewards().RewardUnlockCount();
    if (!flag || count <= 0 || count % 3 != 0 || !UIScreenController::GetBundleAppTier(false).empty())
        return false;
    inAppTier_ = luckyProductId;
    popupActivity_ = ac;
    giftData_ = nullptr;
    showOnlyOneTime = false;
    UIScreenController::QueuePopup("GiftPopupSingapore");
    return true;
}
