#include "app/previews/LotteryPreview.h"

#include "data/settings/OnlineSettings.h"
#include "data/settings/SampleReplies.h"
#include "engine/platform/Prefs.h"
#include "events/lottery/LotteryMgr.h"
#include "events/lottery/LotteryPages.h"
#include "events/lottery/MysteriousMallManager.h"
#include "events/lottery/ScratchActivityManager.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoPrizes.h"

namespace lotterypreview {

void Prepare(const std::string& name) {
    PlayerInfo& p = PlayerInfo::Instance();
    if (name == "LotteryNewPage" || name == "LotteryPage") {
        OnlineSettings::SetForTests(
            {{"share_systime", ProfileClock::GeneralDateTime(ProfileClock::NowLocal())}});
        // A configuration as the server sends it: goods of three qualities and four milestones.
        const auto config = SampleReplies::Get("Lottery", "config");
        LotteryMgr::Instance().ParseJsonData(&config);
        // Twelve paid hunts, the two milestones they reach already taken.
        p.Prizes().LotteryTimes(12);
        p.Prizes().LotteryTakeIndex(1);
    } else if (name == "ScratchPopup") {
        auto& goods = ScratchActivityManager::Instance().listScratchObject;
        goods = {{3000, 3, 5, "智能手机", 0.01f}, {3005, 10, 20, "钥匙大礼包", 0.05f}};
        eng::Prefs::setString(ScratchPrefs::kAwardType, "Coins2W");
    } else if (name == "MysteriousMallPopup") {
        p.amountOfZeveCoins(200);
        MysteriousMallManager::CurrentGoodsIDList("naZhaAndfireBoard,lionMan,DragonBoard");
    } else if (name == "TreasureInfoPopup") {
        TreasureInfoPopup::m_treasureId = 1 * 10000 + 5;
    }
}

}  // namespace lotterypreview
