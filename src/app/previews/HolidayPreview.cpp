#include "app/previews/HolidayPreview.h"

#include <string_view>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "data/settings/SampleReplies.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/net/NetClock.h"
#include "engine/net/Reach.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Picture.h"
#include "events/holiday/ConfigData.h"
#include "events/holiday/CorvalaActivity.h"
#include "events/holiday/DailyTaskLogic.h"
#include "events/holiday/FrontUIActCenterManager.h"
#include "events/holiday/HolidayMissionManager.h"
#include "events/holiday/RedEnvelopesManager.h"
#include "events/holiday/RedEnvelopesPage.h"
#include "events/holiday/RedPacketManager.h"
#include "framework/text/ProfileClock.h"
#include "framework/text/TimeUtility.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "ui/celebration/DailyChallengeScreen.h"
#include "ui/framework/UIScreenController.h"

namespace holidaypreview {

namespace {

void SeedCalendar() {
    HolidayMissionManager& m = HolidayMissionManager::Instance();
    m.LoadTable();
    // Started at 04:00 of yesterday on the device's clock: today is the second day.
    const auto now = ProfileClock::NowLocal();
    const long long today =
        Tovrik::Common::TimeUtility::ToUnixTime(now.Date().WithKind(Tovrik::DateTimeKind::Utc)) -
        Tovrik::Common::TimeUtility::ChinaOffsetSeconds;
    GenericNetworkManager::NetworkResult reply;
    reply.resultCode = 0;
    reply.contentCode = 0;
    const long long start = today - 86400 + 4 * 3600;
    reply.jsonData =
        SampleReplies::Get("Holiday", "calendar", {{"start", start}, {"end", start + 7 * 86400}});
    if (!m.MissionNetDate().OnReply(reply, {})) return;
    HolidayMissionSaveData& save = m.MissionSaveData();
    save.GetData();
    save.exchangeItemNum = 1;
    if (save.dayState.size() >= 2) {
        save.dayState[0] = 4;  // the first step paid
        save.dayState[1] = 2;  // the second is the goal
    }
    const auto& missions = save.Missions();
    if (missions.size() >= 3) {
        const auto target = [&](std::size_t i) { return std::to_string(missions[i]->config->Target); };
        const std::string first = target(0), second = target(1);
        using Fields = std::vector<std::string_view>;
        missions[0]->SetData(Fields{"", first, "1"});            // to claim
        missions[1]->SetData(Fields{"", second, "2"});           // claimed
        missions[2]->SetValue(missions[2]->config->Target / 3);  // under way
    }
    save.SaveData();
}

void SeedDailyTasks() {
    Globals::hasSIM = true;  // the tasks' tab is offered with a SIM card
    const std::string day = ProfileClock::ShortDate(ProfileClock::NowLocal());
    OnlineSettings::SetForTests({{"IsDailyMissionOn", "true"}, {"share_systime", day}});
    ConfigData::Instance().Init();
    DailyTaskLogic& daily = DailyTaskLogic::GetInstance();
    daily.Init();
    PlayerInfoMissions& progress = PlayerInfo::Instance().Missions();
    if (!daily.TodayDailyMissionList.empty())
        progress.SetCurrentDailyMissionProgress(0, daily.TodayDailyMissionList[0].goal);
    if (daily.TodayDailyMissionList.size() > 3)
        progress.SetCurrentDailyMissionProgress(3, daily.TodayDailyMissionList[3].goal / 3);
}

// A day of red packets as the server's reply brings it: two free, three paid.
void SeedRedPackets() {
    RedPacketManager& m = RedPacketManager::instance();
    GenericNetworkManager::NetworkResult reply;
    reply.resultCode = 0;
    reply.contentCode = 0;
    reply.jsonData = SampleReplies::Get("Holiday", "redPackets");
    m.OnRequestRedPacket(reply);
    PlayerInfo& p = PlayerInfo::Instance();
    p.Prizes().RedPacketIndex(1);
    if (p.playerNickName().empty()) p.playerNickName(SampleReplies::Pick("疾行小将", "Swift Scout"));
}
}  // namespace

bool IsEnvelope(const std::string& name) {
    return name == "RedEnvelopesPage" || name == "RedEnvelopesPage.Coupon";
}

bool OpenEnvelope(const std::string& name, std::string& error) {
    using RedEnvelopes::RedEnvelopesManager;
    UIScreenController::PushScreen("FrontUI");
    RedEnvelopesManager* m = RedEnvelopesManager::Instance();
    if (!m || !m->Page) {
        error = std::string("no page in ") + RedEnvelopesManager::TEMPLATE_PATH;
        return false;
    }
    RedEnvelopesManager::giftType = "cash";
    RedEnvelopesManager::cdk = "VM8K2Q7P";
    RedEnvelopesManager::msg =
        SampleReplies::Pick("恭喜获得5元现金红包", "You won a 5 yuan cash red envelope!");
    RedEnvelopesManager::ifgame = 0;
    RedEnvelopesManager::isLoad = true;
    RedEnvelopesManager::Show();
    if (name == "RedEnvelopesPage.Coupon") {
        m->Page->SetupUI();
        m->Page->page0->activate(false);
        m->Page->page1->activate(true);
    }
    return true;
}

// The real-time bound on the online preview's wait for the server's tabs.
constexpr double kServerTabsWaitSeconds = 15;

// Three tabs as the game server would configure them; the pictures are those the local services serve
// for the ranked race and the notice, and the game's own poster for the others (no address is fetched
// in a preview). Online, the server's own tabs, as the front screen asks for them (frames run until they
// are in, or the wait ends and the sample stands in).
void SeedActivityCentre(bool holidayShare) {
    // The holiday-share tab is the fourth, its area the holiday share's own panel.
    FrontUIActCenterManager& m = FrontUIActCenterManager::instance();
    m.cnList.clear();
    if (!holidayShare && net::ReachPolicy::current() != net::Reach::Nowhere && eng::Engine::hasCurrent()) {
        m.DownloadFromService();
        const double until = net::NetClock::nowSeconds() + kServerTabsWaitSeconds;
        while (m.cnList.empty() && net::NetClock::nowSeconds() < until) eng::Engine::current().runFrame();
    }
    if (m.cnList.empty())
        m.ApplyReply(
            SampleReplies::Get("Holiday", holidayShare ? "activityCentreWithShare" : "activityCentre"));
    const auto poster = eng::Texture2D::load("Textures/Ads/HomeAdPicture");
    const auto rank = eng::Texture2D::load("Textures/ActCenterRank");
    const auto notice = eng::Texture2D::load("Textures/ActCenterNotice");
    for (CenterNumber& c : m.cnList)
        if (ui::Picture* p = c.txtName.get()) p->texture = c.id == 1 ? rank : c.id == 2 ? notice : poster;
}

// The publisher's score activity of this month.
void SeedPublisherActivity() {
    CorvalaActivity::SplitGetActivityListSuccess(SampleReplies::Text("Holiday", "publisherActivities"));
    CorvalaActivity::SplitGetActivityAwardSuccess(SampleReplies::Text("Holiday", "publisherAward"));
}

bool IsCentreShare(const std::string& name) {
    return name == "FrontUIActCenterPopup.HolidayShare";
}

void Finish(const std::string& name) {
    if (IsCentreShare(name)) {
        // Turned to the holiday-share tab, as a tap on it would.
        if (auto* popup = dynamic_cast<FrontUIActCenterPopup*>(
                UIScreenController::GetScreenFromCache("FrontUIActCenterPopup")))
            popup->ChangeTab(4);
        return;
    }
    if (name != "DailyChallengePopup") return;
    if (auto* popup = dynamic_cast<DailyChallengeScreen*>(UIScreenController::GetScreenFromCache(name)))
        popup->OnTaskTab();
}

void Prepare(const std::string& name) {
    if (name == "RedPacketPopup") SeedRedPackets();
    if (name == "FrontUIActCenterPopup" || IsCentreShare(name)) SeedActivityCentre(IsCentreShare(name));
    if (name == "ActivityCenterUI" || name == "ActivityPopup") SeedPublisherActivity();
    const bool calendar = name == "HolidayMissionScreen",
               daily = name == "DailyChallengePopup" || name == "ChallengesScreen";
    if (!calendar && !daily) return;
    const bool online = net::ReachPolicy::current() != net::Reach::Nowhere;
    if (calendar) {
        if (online)
            HolidayMissionManager::Instance().Init();
        else
            SeedCalendar();
    }
    if (daily && !online) SeedDailyTasks();
}

}  // namespace holidaypreview
