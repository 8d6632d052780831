#include "app/previews/FragmentPreview.h"

#include "data/settings/OnlineSettings.h"
#include "data/settings/SampleReplies.h"
#include "data/store/Globals.h"
#include "engine/net/Reach.h"
#include "events/activities/SpecificActivity.h"
#include "events/collection/CollectActivityManager.h"
#include "events/collection/CollectionRunHooks.h"
#include "events/collection/RorizActivityManager.h"
#include "events/collection/WeeklyHuntManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "ui/celebration/ChallengesScreen.h"

namespace fragmentpreview {

bool Is(const std::string& name) {
    return name == "CollectActivityPopup" || name == "CollectActivityPopup.Offline" ||
           name == "CollectActivityPopup.Pictures" || name == "CollectActivityPutPhoneNumPopup" ||
           name == "CollectActivityCheckPhoneNumPopup" || name == "RorIzCollectActivityPopup" ||
           name == "ValenvtineActivityPopup" || name == "GatherExchangePopup" || name == "CollectPopup" ||
           name == "ChallengesScreen.Hunt" || name == "ItemHuntPopup.Running" ||
           name == "ItemHuntPopup.Missed";
}

std::string ScreenOf(const std::string& name) {
    if (name == "ChallengesScreen.Hunt") return "ChallengesScreen";
    if (name == "ItemHuntPopup.Running" || name == "ItemHuntPopup.Missed") return "ItemHuntPopup";
    return name == "CollectActivityPopup.Offline" || name == "CollectActivityPopup.Pictures"
               ? "CollectActivityPopup"
               : name;
}

void Prepare(const std::string& name) {
    if (!Is(name)) return;
    // Nothing of the sample is sent anywhere.
    Globals::BaseUrlOverride = "http://127.0.0.1:9";
    net::ReachPolicy::set(net::Reach::LoopbackOnly);
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.playerNickName(SampleReplies::Pick("跑酷小王", "Parkour Kid"));
    if (name == "RorIzCollectActivityPopup") {
        SpecificActivity::Instance().LoadData(SampleReplies::Get("Fragment", "joint"));
        RorizActivityManager::Instance().LoadData(SampleReplies::Get("Fragment", "jointExchange"));
        return;
    }
    if (name == "ValenvtineActivityPopup") {
        SpecificActivity::Instance().LoadData(SampleReplies::Get("Fragment", "valentine"));
        profile.Collect().curActivityItemNum(34);
        return;
    }
    if (name == "ItemHuntPopup.Running") {
        // The second period runs, the first was won, five of the second's tokens are found.
        WeeklyHuntManager::MovePeriodsForPreview();
        WeeklyHuntManager::SetItemsCollected({10, 5, 0, 0});
        return;
    }
    if (name == "ItemHuntPopup.Missed") {
        // The second period runs and the first ended with three of its ten tokens: its missed mark shows.
        WeeklyHuntManager::MovePeriodsForPreview();
        WeeklyHuntManager::SetItemsCollected({3, 5, 0, 0});
        return;
    }
    if (name == "ChallengesScreen.Hunt") {
        // The challenges screen on its weekly hunt tab.
        ChallengesScreen::SetPageIndex(static_cast<int>(ChallengesScreen::PageIndex::WeeklyHuntPage));
        return;
    }
    if (name == "GatherExchangePopup") {
        // A running moon-cake activity with 47 gathered and the first three prizes exchanged.
        SpecificActivity::Instance().LoadData(SampleReplies::Get("Fragment", "mooncakes"));
        GatherExchangeManager::AddCollectNum(47 + 16, true);
        GatherExchangeManager::CurrentExchangeID(30);
        GatherExchangeManager::CollectNumInServer(47);
        return;
    }
    if (name == "CollectPopup") {
        // The sets show (the switch and a SIM card); the first board is owned: the second set is current.
        OnlineSettings::SetForTests({{"Collect", "true"}});
        Globals::hasSIM = true;
        profile.Boards().UnlockHoverboard(Rovurirediz::BoardType::charmBoard, false);
        profile.Collect().CollectItem(1, 9);
        profile.Collect().PickupCollectNumPerDay(4);
        return;
    }
    if (name == "CollectActivityPopup.Offline") {
        SpecificActivity::Instance().LoadData(SampleReplies::Get("Fragment", "phoneCardsOffline"));
        CollectActivityManager::IsNetworkConnected = false;
        return;
    }
    // The phone-card fragments, with the ranking of who found them last.
    SpecificActivity::Instance().LoadData(SampleReplies::Get("Fragment", "phoneCards"));
    CollectActivityManager::IsNetworkConnected = true;
    CollectActivityManager::LoadRankData(SampleReplies::Get("Fragment", "phoneCardsRanking"));
    if (name == "CollectActivityPopup.Pictures") {
        // The activity's bundle brought its pictures: the pieces cut the full picture, the cards wear the
        // icon.
        CollectActivityAssets::CollectAssetPic = "Textures/Activity/CollectAssetPic";
        CollectActivityAssets::CollectAssetPicLoaded = true;
        CollectActivityAssets::CollectPopupIcon = "Textures/Activity/CollectPopupIcon";
        CollectActivityAssets::CollectPopupIconLoaded = true;
        return;
    }
    if (name != "CollectActivityPopup") profile.playerPhoneNum("13812345678");
}

}  // namespace fragmentpreview
