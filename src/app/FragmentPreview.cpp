/*
 * Puts the game's shared state into the condition a named popup or screen is to be previewed in,
 * with made-up data instead of a server's answers. A name may carry a variant after a dot: one
 * function tells whether it is known, another gives the screen behind it, and Prepare fills the
 * singletons and static managers. The activity samples are built as JSON text and go in through
 * the managers' own LoadData. Nothing set here is put back, so a second name prepared in the same
 * process starts from what the first one left.
 */
#include "app/FragmentPreview.h"

#include <cstdint>

#include "data/settings/MyJsonData.h"
#include "data/settings/OnlineSettings.h"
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

namespace {

// Serves as systime and as the base of the start and end times, so the three keep their distances
// whatever day the preview runs.
constexpr std::int64_t kNow = 1767225600;  // 2026-01-01 00:00 UTC

// Builds an activity list of one entry, five days in and with nine to go. The title goes in
// unescaped, so it must hold no quote or backslash; extra is spliced in after the content field
// and must be empty or begin with a comma.
std::string Entry(int sortId, const std::string& title, const std::string& extra) {
    return R"({"systime":)" + std::to_string(kNow) + R"(,"list":[{"id":3007,"sortid":)" +
           std::to_string(sortId) + R"(,"title":")" + title + R"(","starttime":)" +
           std::to_string(kNow - 5 * 86400) + R"(,"endtime":)" + std::to_string(kNow + 9 * 86400) +
           R"(,"content":"跑酷中收集四种碎片，每集齐一套即可领取一份实物奖品；累计碎片达到档位还有钥匙、金币和宝箱奖励。")" +
           extra + "}]}";
}

const char* const kNicks[] = {"跑酷小王", "风一样的少年", "Lily",     "金币猎人",
                              "夜跑者",   "Aurora",       "快乐星球", "闪电"};

void FragmentSample() {
    // In a raw string the \n of the award stays two characters; it is the JSON parser that makes
    // line breaks of them.
    SpecificActivity::Instance().LoadData(*MyJsonData::Parse(Entry(
        7, "集碎片赢话费",
        R"(,"award":"10#1#5\n30#3#500\n60#4#1","goods":{"name":"话费卡","type":"1","imgUrl":"","debris":[)"
        R"({"debrisId":1,"debrisName":"话","debrisProbability":"0.5"},{"debrisId":2,"debrisName":"费","debrisProbability":"0.5"},)"
        R"({"debrisId":3,"debrisName":"大","debrisProbability":"0.3"},{"debrisId":4,"debrisName":"奖","debrisProbability":"0.1"}]})")));
    std::string rows;
    const int ages[] = {40, 1800, 7200, 90000, 200000, 500, 64000, 3600};
    // The bound must match the lengths of kNicks and ages. The counts fall from 12 to 5 while the
    // times are in no order: row 0 has num 12, time 40 and userid p0, row 7 has num 5, time 3600
    // and userid p7.
    for (int i = 0; i < 8; ++i) {
        if (!rows.empty()) rows += ',';
        rows += R"({"nick":")" + std::string(kNicks[i]) + R"(","time":)" + std::to_string(ages[i]) +
                R"(,"num":)" + std::to_string(12 - i) + R"(,"userid":"p)" + std::to_string(i) + R"("})";
    }
    // The keys 1 to 4 of userInfo are the debrisId numbers of the goods above.
    const std::string data =
        R"({"list":{"userInfo":{"1":2,"2":1,"3":3,"4":1,"receiveNum":1},"ranklist":[)" + rows + "]}}";
    CollectActivityManager::IsNetworkConnected = true;
    CollectActivityManager::LoadRankData(*MyJsonData::Parse(data));
}

}  // namespace

// Matches whole names, case included. Prepare does nothing for a name not listed here.
bool Is(const std::string& name) {
    return name == "CollectActivityPopup" || name == "CollectActivityPopup.Offline" ||
           name == "CollectActivityPutPhoneNumPopup" || name == "CollectActivityCheckPhoneNumPopup" ||
           name == "RorIzCollectActivityPopup" || name == "ValenvtineActivityPopup" ||
           name == "GatherExchangePopup" || name == "CollectPopup" || name == "ChallengesScreen.Hunt" ||
           name == "ItemHuntPopup.Running" || name == "ItemHuntPopup.Missed";
}

// Cuts the variant off: "ItemHuntPopup.Missed" gives "ItemHuntPopup". A name without a known
// variant comes back unchanged.
std::string ScreenOf(const std::string& name) {
    if (name == "ChallengesScreen.Hunt") return "ChallengesScreen";
    if (name == "ItemHuntPopup.Running" || name == "ItemHuntPopup.Missed") return "ItemHuntPopup";
    return name == "CollectActivityPopup.Offline" ? "CollectActivityPopup" : name;
}

void Prepare(const std::string& name) {
    if (!Is(name)) return;
    // Nothing of the sample is sent anywhere.
    Globals::BaseUrlOverride = "http://127.0.0.1:9";
    // Set ahead of the branches, since nearly each of them returns early.
    net::ReachPolicy::set(net::Reach::LoopbackOnly);
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.playerNickName("跑酷小王");
    if (name == "RorIzCollectActivityPopup") {
        SpecificActivity::Instance().LoadData(*MyJsonData::Parse(Entry(8, "联名碎片兑换", "")));
        // With 36 collected the goods differ: 2001 at 20 is within reach, 2002 at 50 is not, and
        // 2003 has a limit of 0.
        RorizActivityManager::Instance().LoadData(*MyJsonData::Parse(
            R"({"weight":500,"collectNum":36,"goods":{"2001":{"exchangeNum":20,"limitNum":120},)"
            R"("2002":{"exchangeNum":50,"limitNum":30},"2003":{"exchangeNum":120,"limitNum":0}}})"));
        return;
    }
    if (name == "ValenvtineActivityPopup") {
        SpecificActivity::Instance().LoadData(*MyJsonData::Parse(Entry(
            2, "情人节集爱心",
            R"(,"actlist":[{"integral":5,"awardnum":1},{"integral":15,"awardnum":2},{"integral":30,"awardnum":3},)"
            R"({"integral":50,"awardnum":5},{"integral":80,"awardnum":8}])")));
        // 34 lies between the third step (30) and the fourth (50), so the list shows both passed
        // and open steps.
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
        // The challenges screen on its weekly hunt tab (the second page).
        ChallengesScreen::SetPageIndex(1);
        return;
    }
    if (name == "GatherExchangePopup") {
        // A running moon-cake activity with 47 gathered and the first three prizes exchanged.
        SpecificActivity::Instance().LoadData(*MyJsonData::Parse(Entry(15, "收集月饼兑好礼", "")));
        // The 47 is the same figure as the server count below, so a change belongs in both; with
        // 16 on top, 63 is added.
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
    // Must return before FragmentSample, which would switch the connection flag back on.
    if (name == "CollectActivityPopup.Offline") {
        SpecificActivity::Instance().LoadData(*MyJsonData::Parse(Entry(7, "集碎片赢话费", "")));
        CollectActivityManager::IsNetworkConnected = false;
        return;
    }
    // Three names get here: the fragment popup and its two phone number popups. A name added to Is
    // without a branch of its own lands here too.
    FragmentSample();
    if (name != "CollectActivityPopup") profile.playerPhoneNum("13812345678");
}

}  // namespace fragmentpreview
