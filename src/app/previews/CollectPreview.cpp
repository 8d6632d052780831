/*
 * Seeds the collecting activities' popups and the ranking screen, or starts the real downloads
 * when a server may be reached. PrepareCollectPreview loads the activity list that fits the name,
 * then either the summer ranking or the wall's ranking, friends and gift records.
 * FinishCollectPreview adds the gold box numbers and refreshes the popup, and it acts only on the
 * network state that the seeding leaves behind.
 */
#include "app/previews/CollectPreview.h"

#include <array>

#include "data/settings/OnlineSettings.h"
#include "data/settings/SampleReplies.h"
#include "data/store/Globals.h"
#include "engine/core/Time.h"
#include "engine/net/Reach.h"
#include "events/activities/ActivityDataManager.h"
#include "events/activities/CollectGoldBoxManager.h"
#include "events/activities/CollectGreatWallManager.h"
#include "events/activities/CollectRankingScreens.h"
#include "events/activities/SpecificActivity.h"
#include "events/activities/SummerHolidayActivity.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "online/friends/SocialSystemManager.h"
#include "ui/framework/UIScreenController.h"

namespace {

// The four friends of the sample wall, by nickname in the chosen language.
std::string SampleFriendName(std::size_t i) {
    // The default case serves index 3, the last of the four friends, and would serve any higher
    // index too.
    switch (i) {
        case 0:
            return SampleReplies::Pick("跑酷达人", "Parkour Pro");
        case 1:
            return "Lily";
        case 2:
            return SampleReplies::Pick("风一样的少年", "Windy Youth");
        default:
            return SampleReplies::Pick("金币猎人", "Coin Seeker");
    }
}

// The activity list's sample for the popup: the wall's own, or the gold box's, the coins' or the summer's.
const char* ActivityListFor(const std::string& name) {
    // Names without a list of their own, the ranking screen among them, fall through to the wall's
    // list.
    if (name == "CollectGoldBoxActivityPopup") return "goldBox";
    if (name == "CollectCoinActivityPopup") return "coins";
    if (name == SummerHolidayActivityPopup::kScreenName) return "summer";
    return "greatWall";
}

}  // namespace

bool IsCollectPreview(const std::string& name) {
    return name == "CollectGreatWallActivityPopup" || name == "CollectCoinActivityPopup" ||
           name == SummerHolidayActivityPopup::kScreenName || name == "CollectGoldBoxActivityPopup" ||
           name == ActivityScreen::kScreenName;
}

void PrepareCollectPreview(const std::string& name) {
    if (!IsCollectPreview(name)) return;
    ActivityDataManager& server = ActivityDataManager::instance();
    // Seeding happens only while the policy is Nowhere. It sets LoopbackOnly itself, so a second
    // call in the same run comes in here unless the policy is put back.
    if (net::ReachPolicy::current() != net::Reach::Nowhere) {
        // The services' list first; the ranking once the list is in.
        ActivityDataManager::AddOnFinishedDownloadingOnlineSettingsHandler(
            [] { ActivityDataManager::instance().GetGreatWallRank(false); });
        server.DownloadNow();
        return;
    }
    Globals::BaseUrlOverride = "http://127.0.0.1:9";
    net::ReachPolicy::set(net::Reach::LoopbackOnly);
    PlayerInfo::Instance().playerNickName(SampleReplies::Pick("跑酷小王", "Parkour Kid"));
    // The sample activity shares: the ranking shows its share strip with the day's rewards due.
    OnlineSettings::SetForTests({{"OnActivityShare", "true"}, {"share_systime", ProfileClock::TodayText()}});
    SpecificActivity::Instance().LoadData(SampleReplies::Get("Collect", ActivityListFor(name)));
    // The summer popup has a manager of its own, so its seeding ends here and the wall and the
    // friends stay untouched.
    if (name == SummerHolidayActivityPopup::kScreenName) {
        SummerHolidayActivityManager::Instance().LoadData(SampleReplies::Get("Collect", "summerRanking"));
        return;
    }
    // Reached by every accepted name but the summer's, so the gold box and coin popups get the
    // wall's data as well.
    CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
    wall.IsNetworkConnected = true;
    wall.HasActivity(true);
    wall.LoadRankData(SampleReplies::Get("Collect", "ranking"));
    // A reference to the manager's own list, cleared first so that friends from an earlier load do
    // not mix with the four samples.
    auto& friends = SocialSystemManager::Instance().activtyList;
    friends.clear();
    // The loop count, the four faces and the cases of SampleFriendName belong together: a fifth
    // friend needs a fifth face, or the index runs past the array.
    for (int i = 0; i < 4; ++i) {
        GActivity f;
        f.userid = "f" + std::to_string(i);
        f.name = SampleFriendName(i);
        // Each friend with a runner's face of the profile pictures, as a friend's record carries.
        static constexpr std::array<const char*, 4> kFaces = {"kim", "frank", "coco", "carmen"};
        f.profile = kFaces[static_cast<std::size_t>(i)];
        // The last friend, "f3", differs from the others, so the list shows both ask states.
        f.askState = i == 3 ? 1 : 0;
        friends.push_back(f);
    }
    const auto asked = SampleReplies::Get("Collect", "askedBy");
    const auto gifts = SampleReplies::Get("Collect", "giftsFrom");
    // Both replies are passed by address and end with this function, so the manager has to read
    // them during the call.
    wall.LoadBeAskedData(&asked);
    wall.LoadGotGiftData(&gifts);
}

// The checks on the policy and the base address recognise the state left by the seeding, so play
// against servers never gets these sample numbers.
void FinishCollectPreview(const std::string& name) {
    if (name != "CollectGoldBoxActivityPopup" || net::ReachPolicy::current() != net::Reach::LoopbackOnly ||
        Globals::BaseUrlOverride != "http://127.0.0.1:9")
        return;
    CollectGoldBoxManager& boxes = CollectGoldBoxManager::Instance();
    boxes.GoldBoxNumFromServer = 3;
    boxes.ServerTime = 1767225600;
    // The countdown is stored as the moment it ends, in seconds on the server's clock: 1767225600
    // + 1234 = 1767226834, which still fits a 32-bit int. ExpireTime below holds the same wait as
    // the time left, 1234 seconds or 20 minutes 34 seconds, so the two must be changed together.
    PlayerInfo::Instance().Collect().CountdownOfOpenGoldBox(static_cast<int>(boxes.ServerTime) + 1234);
    boxes.ExpireTime = 1234.0f;
    // The cast gives null when the cache has no such screen or one of another type, and the
    // refresh is then skipped. It comes last so that the popup is redrawn with the numbers set
    // above.
    if (auto* popup =
            dynamic_cast<CollectGoldBoxActivityPopup*>(UIScreenController::GetScreenFromCache(name)))
        popup->RefreshUI();
}
