#include "shop/ads/AppDLManager.h"

#include <charconv>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Picture.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/DateTime.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "online/account/DataRestoreManager.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/social/SocialManager.h"
#include "online/transport/AsyncImageDownload.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/AdScreens.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

AppDLInfo::AppDLInfo()
    : appDLSTime(ProfileClock::ShortDate(Tovrik::DateTime::MinValue())),
      appDLETime(ProfileClock::ShortDate(Tovrik::DateTime::MinValue())) {}

namespace {
bool backupNeeded() {
    return DataMigrateManager::Instance().HasBoundPhoneNumber() ||
           PlayerInfo::Instance().HasUnlockedRestore();
}

void closePopupIfShown() {
    if (UIScreenController::GetCurrentPopupName() == AdScreens::APP_DOWNLOAD_AD_POPUP)
        UIScreenController::ClosePopup();
}

bool awardTaken() {
    return PlayerInfo::Instance().DailyRecords().HasGetAppDLCoin();
}
}  // namespace

void AppDLManager::awake() {
    SingletonMonobehavior::awake();
    hasAppDLAward = false;
    Listen();
}

void AppDLManager::onDestroy() {
    StopWaitingForSettings();
    SingletonMonobehavior::onDestroy();
}

void AppDLManager::ResetForTests() {
    if (IsInstantiated()) {
        // Its destroy waits for the frame's end; the settings it waits on may be reset before then.
        AppDLManager& m = Instance();
        m.StopWaitingForSettings();
        m.finished_.reset();
    }
    Destroy();
    appDLInfo.reset();
    hasAppDLAward = false;
}

void AppDLManager::Listen() {
    finished_ = CorvalaSDKController::DowloadFinisheEvent.subscribeScoped([this](const std::string& pid) {
        // A manager destroyed this frame lives on until the frame's end beside the one made in
        // its place: only the live one answers.
        if (!eng::World::isDying(*this)) OnDownloadFinished(pid);
    });
}

void AppDLManager::CheckDownloadData(bool isOn, const std::string& pid, const std::string& sT,
                                     const std::string& eT, const std::string& imgUrl,
                                     const std::string& url) {
    AppDLInfo info;
    info.showAppDL = isOn;
    info.appDLPid = pid;
    info.appDLSTime = sT;
    info.appDLETime = eT;
    info.appDLUrl = url;
    AppDLManager& m = Instance();
    // A new texture object receives the offer's picture now; the popup takes it when it is loaded.
    eng::World& world = m.node().world();
    if (appDLInfo && appDLInfo->appDLImg) world.destroy(appDLInfo->appDLImg->node());
    ui::Picture& picture = world.create("AppDLImg", &m.node()).add<ui::Picture>();
    picture.node().activate(false);
    AsyncImageDownload& pictures =
        AsyncImageDownload::Instance ? *AsyncImageDownload::Instance : AsyncImageDownload::CreateSingleton();
    pictures.SetAsyncImage(imgUrl, &picture);
    info.appDLImg = eng::Ref<ui::Picture>(picture);
    appDLInfo = std::move(info);
    // A new offer is heard again, even after an earlier download was finished and paid.
    if (!m.finished_.connected()) m.Listen();
    if (isOn) m.InitDownloadSDK();
}

void AppDLManager::InitDownloadSDK() {
    Corvala::InitGameCenter();
}

void AppDLManager::StartDownloadApp() {
    if (!appDLInfo) return;
    Corvala::StartDownLoad(appDLInfo->appDLPid, appDLInfo->appDLUrl);
}

void AppDLManager::OnDownloadFinished(const std::string& pid) {
    closePopupIfShown();
    // Another package's download is not this offer's: keep waiting for the offer's own.
    if (!appDLInfo || pid.empty() || pid != appDLInfo->appDLPid) return;
    finished_.reset();
    if (UIScreenController::GetTopScreenName() == "FrontUI")
        CheckNetWork();
    else
        hasAppDLAward = true;
}

bool AppDLManager::ServerDateKnown() {
    // missing or "0": no server document seen yet
    return OnlineSettings::instance().GetValue("share_systime", "0") != "0";
}

void AppDLManager::CheckNetWork() {
    if (ServerDateKnown()) {
        CheckAwardCondition();
        return;
    }
    OnlineSettings& s = OnlineSettings::instance();
    // One handler, run after every settings download from now on, however often the front screen asks.
    if (settings_ == 0)
        settings_ = s.AddOnFinishedDownloadingOnlineSettingsHandler([this] {
            if (!eng::World::isDying(*this)) OnlineSettingsSuccess();
        });
    s.DownloadNow();
}

void AppDLManager::StopWaitingForSettings() {
    if (settings_ == 0) return;
    OnlineSettings::instance().RemoveOnFinishedDownloadingOnlineSettingsHandler(settings_);
    settings_ = 0;
}

void AppDLManager::OnlineSettingsSuccess() {
    if (ServerDateKnown())
        CheckAwardCondition();
    else
        hasAppDLAward = true;
}

void AppDLManager::CheckAwardCondition() {
    if (awardTaken()) return;
    if (!backupNeeded()) {
        GiveAward();
        return;
    }
    DataRestoreManager::Instance().NeedToAddAppDLTime = true;
    // Only this upload's own answer decides: another feature's upload answering is not it, nor an earlier
    // upload of this award's (its wait ends here). The claim pays once whichever answers.
    saveResult_ = SocialManager::instance().SaveRestoreDataAndAwait([this](int code) { GiveAward(code); });
}

void AppDLManager::GiveAward(int code) {
    saveResult_.reset();
    if (code == 0 || code == 3304)
        GiveAward();
    else
        hasAppDLAward = true;
}

void AppDLManager::GiveAward() {
    if (awardTaken()) {
        hasAppDLAward = false;
        return;
    }
    // The claim and the queued coins reach the profile file in one write: a stop before it leaves
    // the award to be paid again, a stop after it finds both.
    PlayerInfo& p = PlayerInfo::Instance();
    {
        PlayerInfo::SaveBatch oneWrite;
        p.DailyRecords().HasGetAppDLCoin(true);
        hasAppDLAward = false;
        EventLog::LogStr(EventLogType::AppDownload, "AppDLGetAward", ProfileClock::TodayText());
        ShowAward();
        p.SaveIfDirty();
    }
    // Paid: a later settings download (a new offer window, say) has nothing to pay without a download of
    // its own.
    StopWaitingForSettings();
    if (backupNeeded()) {
        DataRestoreManager::Instance().NeedToAddAppDLTime = true;
        SocialManager::instance().SaveRestoreData(true);
    }
}

void AppDLManager::ShowAward() {
    closePopupIfShown();
    CelebrationReward reward;
    reward.origin = CelebrationRewardOrigin::NormalAward;
    reward.rewardType = CelebrationRewardType::coins;
    reward.amount = kAwardCoins;
    RewardManager::AddRewardToUnlock(reward, true);
    UIScreenController::QueueMysteryBox();
    UIScreenController::QueueSlideIn(
        UIScreenController::SlideIn(SlideInType::TwoLineTip, Strings::Get("APP_DOWNLOAD_COIN_TIB_title"),
                                    Strings::Get("APP_DOWNLOAD_COIN_TIB_sub_title")));
}

std::optional<int> ParseAppDownloadProgress(const std::string& text) {
    const std::size_t at = text.find('@');
    if (at == std::string::npos) return std::nullopt;
    const std::size_t end = text.find('@', at + 1);
    const std::string_view piece =
        std::string_view(text).substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    int n = 0;
    const auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), n);
    if (ec != std::errc{} || ptr != piece.data() + piece.size()) return std::nullopt;
    return n;
}
