/*
 * Seeds what the lottery screens read, in one chain of name checks where a name outside the chain
 * changes nothing. The wheel gets a parsed configuration plus counts in the player's profile, and
 * the mall and the treasure popup get a few static or profile values. The scratch card goes
 * further, writing its award to the stored preferences and its rubbed cover to a saved picture.
 */
#include "app/previews/LotteryPreview.h"

#include "data/settings/OnlineSettings.h"
#include "data/settings/SampleReplies.h"
#include "engine/platform/Prefs.h"
#include "events/lottery/LotteryMgr.h"
#include "events/lottery/LotteryPages.h"
#include "events/lottery/MysteriousMallManager.h"
#include "events/lottery/ScratchActivityManager.h"
#include "events/lottery/ScratchPopup.h"
#include "framework/text/ProfileClock.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "online/transport/ImageCacheMgr.h"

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
        goods = {{3000, 3, 5, SampleReplies::Pick("智能手机", "Smartphone"), 0.01f},
                 {3005, 10, 20, SampleReplies::Pick("钥匙大礼包", "Big key pack"), 0.05f}};
        // A board's theme drawn, its card rubbed open across the middle, where the board stands.
        for (const auto b : Rovurirediz::boardOrder) {
            // Takes the first board in boardOrder that has custom themes. A null or empty list is
            // skipped, and the break keeps later boards from overwriting the award. If no board
            // has themes, the stored award stays as it was.
            const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(b);
            if (!themes || themes->empty()) continue;
            eng::Prefs::setString(ScratchPrefs::kAwardType, "HoverboardAbility0");
            eng::Prefs::setString(ScratchPrefs::kAwardName, std::string(NameOf(b)));
            eng::Prefs::setInt(ScratchPrefs::kAwardIndex, 0);
            break;
        }
        PlayerInfoPrizes::HasScratchAward(true);
        ScratchCover cover;
        // Brushes a grid of points: v runs 0.25, 0.33 and so on to 0.73, seven rows, for each step
        // of u from 0.2 towards 0.8. Everything outside that middle block stays covered, apart
        // from the brush's own width.
        for (float u = 0.2f; u <= 0.8f; u += 0.04f)
            for (float v = 0.25f; v <= 0.75f; v += 0.08f) cover.Brush(u, v);
        // Saved after the last stroke, as the picture has to contain the rubbed area.
        ImageCacheMgr::saveImageToLocal(cover.texture().get(), ScratchActivityPopup::kCoverPicture);
        eng::Prefs::setInt(ScratchPrefs::kHasScratch, 1);
    } else if (name == "MysteriousMallPopup") {
        p.amountOfZeveCoins(200);
        MysteriousMallManager::CurrentGoodsIDList("naZhaAndfireBoard,lionMan,DragonBoard");
    } else if (name == "TreasureInfoPopup") {
        // Gives 10005: a ten-thousands part of 1 and a remainder of 5.
        TreasureInfoPopup::m_treasureId = 1 * 10000 + 5;
    }
}

}  // namespace lotterypreview
