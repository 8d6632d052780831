/*
 * Fills the activity popups and the activity screen with sample data, or asks the services for the
 * real data when the reach policy allows any. PrepareCollectPreview loads an activity list first
 * and then a ranking, into the summer manager for the summer popup and into the great wall manager
 * for the other names. FinishCollectPreview is a second step for the gold box popup alone: it
 * recognises the sample setup by the policy and base URL left behind, sets the countdown and
 * refreshes the cached popup.
 */
#include "app/CollectPreview.h"

#include "data/settings/MyJsonData.h"
#include "data/settings/OnlineSettings.h"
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

// SampleRanking reads this list at r - 1 for twelve rows without wrapping, so it needs twelve
// entries; the six roles repeat through % 6.
const char* const kNicks[] = {"长城小王子", "跑酷达人", "Lily",     "风一样的少年", "金币猎人", "夜跑者",
                              "小明",       "Aurora",   "铁轨之王", "快乐星球",     "闪电",     "Momo"};
const char* const kRoles[] = {"nimble", "fresh", "spike", "tag", "lucy", "king"};

// Names without a type of their own give 0, for which SampleList falls through to its last title.
int ActivityTypeFor(const std::string& name) {
    if (name == "CollectGoldBoxActivityPopup") return 4;
    if (name == "CollectCoinActivityPopup") return 5;
    if (name == SummerHolidayActivityPopup::kScreenName) return 9;
    return 0;
}

std::string SampleList(int type) {
    // The activity starts three days before this moment and ends four days after it, from
    // 1766966400 to 1767571200, so it is running at the systime sent along.
    const std::int64_t now = 1767225600;  // 2026-01-01 00:00 UTC
    const char* title = type == 4   ? "黄金宝箱"
                        : type == 5 ? "金币收集赛"
                        : type == 9 ? "暑期任务排行"
                                    : "长城收集赛";
    return R"({"systime":)" + std::to_string(now) + R"(,"list":[{"id":2001,"sortid":5,"type":)" +
           std::to_string(type) + R"(,"title":")" + title + R"(","starttime":)" +
           std::to_string(now - 3 * 86400) + R"(,"endtime":)" + std::to_string(now + 4 * 86400) +
           R"(,"content":"跑酷中收集长城砖块，收集越多排名越高；达到各档数量即得钥匙奖励，活动结束后前十名获得额外奖励。"}]})";
}

// Scores fall by step per rank. With the defaults, row 7 has 268000 - 17000 * 7 = 149000, which
// curnum repeats for the player; with 62 and 4 it has 34. Keep top above 12 * step, or the last
// rows reach zero or less.
std::string SampleRanking(int top = 268000, int step = 17000) {
    std::string list;
    for (int r = 1; r <= 12; ++r) {
        if (!list.empty()) list += ',';
        list += R"({"nick":")" + std::string(r == 7 ? "跑酷小王" : kNicks[r - 1]) + R"(","rank":)" +
                std::to_string(r) + R"(,"num":)" + std::to_string(top - step * r) + R"(,"userid":"p)" +
                std::to_string(r) + R"(","role":")" + kRoles[(r - 1) % 6] +
                R"(","trophyRank":5,"UsingFrame":0})";
    }
    return R"({"list":{"currank":7,"curnum":)" + std::to_string(top - step * 7) + R"(,"ranklist":[)" + list +
           "]}}";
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
    if (net::ReachPolicy::current() != net::Reach::Nowhere) {
        // The services' list first; the ranking once the list is in.
        ActivityDataManager::AddOnFinishedDownloadingOnlineSettingsHandler(
            [] { ActivityDataManager::instance().GetGreatWallRank(false); });
        // Started after the handler is registered, so that even a quick finish finds it.
        server.DownloadNow();
        return;
    }
    // FinishCollectPreview compares against this exact text and the policy set next, so a change
    // here has to be made there too.
    Globals::BaseUrlOverride = "http://127.0.0.1:9";
    net::ReachPolicy::set(net::Reach::LoopbackOnly);
    PlayerInfo::Instance().playerNickName("跑酷小王");
    // The sample activity shares: the ranking shows its share strip with the day's rewards due.
    OnlineSettings::SetForTests({{"OnActivityShare", "true"}, {"share_systime", ProfileClock::TodayText()}});
    SpecificActivity::Instance().LoadData(*MyJsonData::Parse(SampleList(ActivityTypeFor(name))));
    if (name == SummerHolidayActivityPopup::kScreenName) {
        SummerHolidayActivityManager::Instance().LoadData(*MyJsonData::Parse(SampleRanking(62, 4)));
        return;
    }
    CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
    wall.IsNetworkConnected = true;
    wall.HasActivity(true);
    wall.LoadRankData(*MyJsonData::Parse(SampleRanking()));
    auto& friends = SocialSystemManager::Instance().activtyList;
    // Cleared first, so preparing twice does not list the friends twice.
    friends.clear();
    for (int i = 0; i < 4; ++i) {
        GActivity f;
        f.userid = "f" + std::to_string(i);
        f.name = kNicks[i + 1];
        f.askState = i == 3 ? 1 : 0;
        friends.push_back(f);
    }
    const auto asked = nlohmann::ordered_json::parse(R"([{"uid":"f9","nick":"[ff0000]小红[-]"}])");
    const auto gifts =
        nlohmann::ordered_json::parse(R"([{"uid":"f1","nick":"跑酷达人"},{"uid":"f2","nick":"Lily"}])");
    // Both documents are locals passed by address, and they end with this function.
    wall.LoadBeAskedData(&asked);
    wall.LoadGotGiftData(&gifts);
}

void FinishCollectPreview(const std::string& name) {
    if (name != "CollectGoldBoxActivityPopup" || net::ReachPolicy::current() != net::Reach::LoopbackOnly ||
        Globals::BaseUrlOverride != "http://127.0.0.1:9")
        return;
    CollectGoldBoxManager& boxes = CollectGoldBoxManager::Instance();
    boxes.GoldBoxNumFromServer = 3;
    boxes.ServerTime = 1767225600;
    // The countdown ends 1234 seconds after the server time, at 1767226834, which still fits an
    // int; ExpireTime gets the same 1234 seconds.
    PlayerInfo::Instance().Collect().CountdownOfOpenGoldBox(static_cast<int>(boxes.ServerTime) + 1234);
    boxes.ExpireTime = 1234.0f;
    // The cast gives null when the cache has no such popup or the screen is of another type, and
    // the refresh is then skipped.
    if (auto* popup =
            dynamic_cast<CollectGoldBoxActivityPopup*>(UIScreenController::GetScreenFromCache(name)))
        popup->RefreshUI();
}
