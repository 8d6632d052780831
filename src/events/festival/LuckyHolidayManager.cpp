#include "events/festival/LuckyHolidayManager.h"

#include "data/device/DeviceUtility.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/platform/Corvala.h"
#include "online/social/client/GenericNetworkManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

int LuckyHolidayManager::CollectNumInServer() {
    return PlayerInfo::Instance().Get<PlayerInfo::Key::LuckyHoliday_CollectNumInServer>().Value();
}

void LuckyHolidayManager::CollectNumInServer(int v) {
    PlayerInfo::Instance().Container<PlayerInfo::Key::LuckyHoliday_CollectNumInServer>().Value(v);
}

eng::Event<>& LuckyHolidayManager::OnSubmitSucceed() {
    static eng::Event<> event;
    return event;
}

void LuckyHolidayManager::StartNewRun() {
    collectNum_ = 0;
    GrandTotalUploadScore = 0;
}

void LuckyHolidayManager::ResetForTests() {
    StartNewRun();
    submitting_ = resubmit_ = false;
    resubmitInfo_.clear();
    HasActivity = IsAllAwardGet = IsNetworkConnected = CanGetAward = false;
    ActId = 0;
}

void LuckyHolidayManager::SubmitData(const std::string& info) {
    if (collectNum_ - GrandTotalUploadScore < 1) return;
    if (submitting_) {
        // The waiting upload carries an older count: the rest goes once it is answered.
        resubmit_ = true;
        resubmitInfo_ = info;
        return;
    }
    Send(info);
}

void LuckyHolidayManager::Send(const std::string& info) {
    const int delta = collectNum_ - GrandTotalUploadScore;
    if (delta < 1) return;
    PlayerInfo& profile = PlayerInfo::Instance();
    PlayerInfoPowerups& stock = profile.Powerups();
    const std::string channel = Corvala::ChannelId();
    const std::string version = Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion();
    const std::string coins = std::to_string(profile.amountOfCoins());
    const std::string keys = std::to_string(profile.amountOfKeys());
    const std::string skids = std::to_string(stock.GetUpgradeAmount(PowerupType::hoverboard));
    const std::string sbster = std::to_string(stock.GetUpgradeAmount(PowerupType::scorebooster));
    const std::string hstart = std::to_string(stock.GetUpgradeAmount(PowerupType::headstart2000));
    const std::string vid =
        (DataMigrateManager::Instance().HasBoundPhoneNumber() || profile.HasUnlockedRestore())
            ? std::to_string(profile.DataVersionId())
            : std::string("-1");
    const std::string num = std::to_string(delta);
    GenericNetworkManager::NetworkRequest request;
    request.url = "/game/actDrawSubmit";
    request.wwwform = {{"t", channel}, {"version", version}, {"info", info},     {"coins", coins},
                       {"keys", keys}, {"skids", skids},     {"sbster", sbster}, {"hstart", hstart},
                       {"vid", vid},   {"num", num}};
    request.checksumArray = {
        Corvala::_userid(), channel, version, num, coins, keys, skids, sbster, hstart, vid};
    request.printResult = true;
    submitting_ = true;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request), [delta](const GenericNetworkManager::NetworkResult& result) {
            submitting_ = false;
            if (result.succeeded()) {
                CollectNumInServer(CollectNumInServer() + delta);
                GrandTotalUploadScore += delta;
                PlayerInfo::Instance().SaveIfDirty();
                EventLog::LogStr(EventLogType::LuckyHolidayActivity, "LuckyHolidayCollect",
                                 std::to_string(delta));
                OnSubmitSucceed().invoke();
            } else {
                UIScreenController::QueueErrorMessageSlidein(Strings::Get("LUCKY_HOLIDAY_SUMBIT_ERROR"));
            }
            if (resubmit_) {
                resubmit_ = false;
                Send(std::exchange(resubmitInfo_, std::string()));
            }
        });
}
