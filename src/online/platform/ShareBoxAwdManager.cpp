/*
 * Starts the celebration share and turns the platform's report of it into one mystery box a day.
 * GotoShareScreenShot subscribes before it starts the capture routine, and the report reaches
 * GivePrize. From there the grant waits for a WeChat result, waits for a backup's answer or
 * happens at once. The day's mark is tested again at each stage, because the answers arrive later
 * and another path may have granted meanwhile. All paths end in Grant, which marks the day and
 * stores the box together.
 */
#include "online/platform/ShareBoxAwdManager.h"

#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "meta/progression/MissionsManager.h"
#include "meta/progression/MysteryBox.h"
#include "online/account/DataRestoreManager.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/platform/ScreenShot.h"
#include "online/social/SocialManager.h"
#include "ui/celebration/CelebrationPopupLabelTemplate.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
bool grantedToday() {
    return PlayerInfo::Instance().Prizes().HasShareBoxToday();
}
// Either one is enough: a bound phone number or an unlocked restore sends the grant through the
// backup upload.
bool backedUp() {
    return DataMigrateManager::Instance().HasBoundPhoneNumber() ||
           PlayerInfo::Instance().HasUnlockedRestore();
}
void uploadWithShareDate() {
    DataRestoreManager::Instance().NeedToAddShareBoxTime = true;
    SocialManager::instance().SaveRestoreData(true);
}
}  // namespace

void ShareBoxAwdManager::GotoShareScreenShot() {
    // One subscription at a time, however often the button is pressed.
    imgShared_ = CorvalaSDKController::ImgShareSucceededEvent.subscribeScoped([this] { GivePrize(); });
    ScreenShot::isBrag = true;
    EventLog::LogStr(EventLogType::BragToFriends, "BlagTotal", "1");
    MissionsManager::Instance().PlayerDidThis(MissionTarget::Share, 1, false);
    startRoutine(ScreenShot::TakeDelayedScreenShot(CelebrationPopupLabelTemplate::sMsg,
                                                   PrintScreen::PrintScreenType::FromCelebration));
}

void ShareBoxAwdManager::GivePrize() {
    CDebugLog::instance().CDLog("ShareBoxAwdManager---screen short -GivePrize--1");
    // One share accepts one report. A further report finds no subscription until the button is
    // pressed again.
    imgShared_.reset();
    if (!Globals::hasSIM || grantedToday()) return;
    // In this case the shared report alone does not grant. The box waits for the result string,
    // and only "success" gives it.
    if (Corvala::Version_WC()) {
        shareResult_ = CorvalaSDKController::ShareResultEvent.subscribeScoped(
            [this](const std::string& result) { ShareResultForWechat(result); });
        return;
    }
    CDebugLog::instance().CDLog("ShareBoxAwdManager---screen short -GivePrize--2");
    CheckAwardCondition();
}

void ShareBoxAwdManager::ShareResultForWechat(const std::string& result) {
    eng::Log::info("ShareBoxAwdManager ShareResultForWechat " + result);
    shareResult_.reset();
    if (grantedToday() || result != "success") return;
    // This path asks for no extras, so no upload follows the grant, not even for a player whose
    // data is backed up.
    Grant(false);
}

void ShareBoxAwdManager::CheckAwardCondition() {
    // While an upload is pending the flag turns away a second request, which would otherwise start
    // another upload for the same box.
    if (grantedToday() || _purchaseInProgress) return;
    _purchaseInProgress = true;
    if (backedUp()) {
        DataRestoreManager::Instance().NeedToAddShareBoxTime = true;
        // The connection is kept in a member so that destroying the component also drops the
        // pending answer, whose callback uses this object.
        backupResult_ =
            SocialManager::instance().SaveRestoreDataAndAwait([this](int code) { GiveAward(code); });
        return;
    }
    GiveAward();
    _purchaseInProgress = false;
}

void ShareBoxAwdManager::GiveAward(int code) {
    backupResult_.reset();
    if (code == 0 || code == 3304) {
        CDebugLog::instance().CDLog("2---- ShareBoxAwdManager -GiveAward code--" + std::to_string(code));
        GiveAward();
    } else {
        // A failed upload leaves the day unmarked, so the player can share again for the box. For
        // example, code 1 queues the error message and grants nothing.
        UIScreenController::QueueErrorMessageRestoreDataSlidein(
            Strings::Get(std::string_view("MONTH_CARD_NETWORK_PROBLEM_RIGHT")),
            Strings::Get(std::string_view("MONTH_CARD_NETWORK_PROBLEM_LEFT")));
    }
    // Cleared after success and failure alike, since a flag left set would block all later
    // requests on this component.
    _purchaseInProgress = false;
}

void ShareBoxAwdManager::GiveAward() {
    CDebugLog::instance().CDLog("ShareBoxAwdManager -GiveAward--1");
    if (grantedToday()) return;
    if (UIScreenController::GetTopScreenName() == "PVPSeasonResultScreen")
        UIScreenController::PushScreen("PVPEntry");
    Grant(true);
}

void ShareBoxAwdManager::Grant(bool withExtras) {
    PlayerInfo& p = PlayerInfo::Instance();
    {
        // The day's claim and its box reach the disk in one write: a stop in between can neither
        // leave a claimed day without its box nor a box whose day is still open.
        PlayerInfo::SaveBatch oneWrite;
        // The day is marked before the box is rolled, so a check made from here on already sees
        // the day as claimed.
        p.Prizes().HasShareBoxToday(true);
        p.SaveIfDirty();
        CelebrationReward reward = MysteryBox::Roll(MysteryBox::Type::Normal);
        reward.origin = CelebrationRewardOrigin::MysteryBox;
        RewardManager::AddRewardToUnlock(reward, true);
        p.SaveIfDirty();
    }
    // The box is queued for display only after the batch has closed, when the day and the reward
    // are already stored.
    RewardManager::QueuePendingMysteryboxesIfNeeded();
    UIScreenController::QueueMysteryBox();
    // The upload made before the grant could not contain the box, so a backed-up player's data is
    // sent once more now that the box is in the profile.
    if (withExtras && backedUp()) uploadWithShareDate();
}

void ShareBoxAwdManager::onDestroy() {
    // The three callbacks capture this object, so none of them may outlive it.
    imgShared_.reset();
    shareResult_.reset();
    backupResult_.reset();
}

void ShareBoxAwdManager::registerType() {
    eng::TypeRegistry::add<ShareBoxAwdManager>("ShareBoxAwdManager", {});
}
