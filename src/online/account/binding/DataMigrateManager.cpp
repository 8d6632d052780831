/*
 * Keeps two phone numbers in the preferences, the one the platform's account centre reports and
 * the one the game server has accepted, and brings them together. A platform binding is stored,
 * announced and sent through DataMigrateNetworkManager; the successful reply copies it into the
 * server's number, and CheckCommitBindPhoneUnify sends it again while the two differ. Bindings and
 * restores made with a typed number take it from tempPhoneNumber, which must still hold that
 * number when the reply arrives. Reply handlers also drive the reset and restore of the profile.
 * The bind-phone alerts need a flag raised in this run and are stopped by a lasting mark.
 */
#include "online/account/binding/DataMigrateManager.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "data/settings/MyJsonData.h"
#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "events/welfare/WelfareNetworkMgr.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "online/account/DataRestoreManager.h"
#include "online/account/LoginPopups.h"
#include "online/account/binding/DataMigrateNetworkManager.h"
#include "online/friends/FellowCaches.h"
#include "online/friends/SocialSystemManager.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/social/SocialManager.h"
#include "shop/iap/InAppManager.h"
#include "shop/vip/UISlideInMonthCard.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

DataMigrateManager& DataMigrateManager::Instance() {
    static DataMigrateManager manager;
    return manager;
}

std::string DataMigrateManager::BindingPhoneNumber() const {
    return eng::Prefs::getString(PREFS_BINDING_PHONE_NUMBER, "");
}

void DataMigrateManager::BindingPhoneNumber(const std::string& number) {
    eng::Prefs::setString(PREFS_BINDING_PHONE_NUMBER, number);
    eng::Prefs::save();
}

std::string DataMigrateManager::BindPhoneNumberUnify() const {
    return eng::Prefs::getString(PREFS_BIND_PHONE_NUMBER_UNIFY, "");
}

void DataMigrateManager::BindPhoneNumberUnify(const std::string& number) {
    eng::Prefs::setString(PREFS_BIND_PHONE_NUMBER_UNIFY, number);
    eng::Prefs::save();
}

bool DataMigrateManager::HasBoundPhoneNumber() const {
    return !Corvala::Version_WC() && !BindingPhoneNumber().empty();
}

bool DataMigrateManager::HasBindPhoneUnify() const {
    return !Corvala::Version_WC() && !BindPhoneNumberUnify().empty();
}

bool DataMigrateManager::HasShowAlertBindPhoneAfterDailyChallenge() const {
    return eng::Prefs::getInt(PREFS_ALERT_AFTER_DAILY_CHALLENGE, 0) > 0;
}

void DataMigrateManager::HasShowAlertBindPhoneAfterDailyChallenge(bool shown) {
    eng::Prefs::setInt(PREFS_ALERT_AFTER_DAILY_CHALLENGE, shown ? 1 : 0);
    eng::Prefs::save();
}

bool DataMigrateManager::NeedToNotifyClearData() const {
    return eng::Prefs::getInt(PREFS_NEED_TO_NOTIFY_CLEAR_DATA, 0) == 1;
}

// The caller has to save: OnCheckBindingPhoneCallback does so right after setting the mark,
// because the second half of the reset depends on finding it at a later check.
void DataMigrateManager::NeedToNotifyClearData(bool need) {
    eng::Prefs::setInt(PREFS_NEED_TO_NOTIFY_CLEAR_DATA, need ? 1 : 0);
}

// ---- behaviour ----

namespace {

// Runs a reply handler, logging what it threw under the handler's name.
template <typename F>
void Guarded(const char* handler, F&& body) {
    // Catches std::exception only; anything else thrown passes through. Steps the body finished
    // before the throw stay done, so the order inside each body matters.
    try {
        body();
    } catch (const std::exception& e) {
        eng::Log::error(std::string(handler) + " Exception: " + e.what());
    }
}

// Looks at resultCode alone. The contentCode may still carry a refusal, which the handlers using
// this test judge for themselves.
bool Answered(const GenericNetworkManager::NetworkResult& r) {
    return r.resultCode == 0;
}

void QueueRestoreFailedBanner() {
    UIScreenController::QueueErrorMessageSlidein(Strings::Get("RESTORE_DATA_SLIDE_IN_1"));
}

}  // namespace

// The subscriptions start with the first call of Instance(), so a binding or a purchase delivered
// before that is not heard here.
DataMigrateManager::DataMigrateManager() {
    CorvalaSDKController::OnBindPhoneUnifyEvent.subscribe(
        [](const std::string& phone) { Instance().BindPhoneUnifyHandler(phone); });
    InAppManager::OnPurchaseDelivered.subscribe(
        [](const PurchaseOrder& order) { Instance().OnPurchaseSuccess(order.productId); });
}

// A failed request changes nothing. Otherwise contentCode decides: 5003 runs the reset in two
// passes, told apart by the stored mark, 3402 brings the bound number, and 0 means no number is
// bound.
void DataMigrateManager::OnCheckBindingPhoneCallback(const Result& result) {
    if (!Answered(result)) return;
    Guarded("OnCheckBindingPhoneCallback", [&] {
        switch (result.contentCode) {
            case 5003:
                if (NeedToNotifyClearData()) {
                    // the second start of the reset: nothing of the old player is left to keep
                    eng::Prefs::deleteAll();
                    // deleteAll removed the reset mark along with the rest, so a later 5003 would
                    // read 0 and begin with the first pass again.
                    eng::Prefs::save();
                    DataMigrateNetworkManager::Instance().NotifyClearData();
                } else {
                    // this run never writes the profile again, and no save under way brings it back
                    PlayerInfo::StopSavesForFolderMove();
                    PlayerInfo::Editor_DeleteFile();
                    PlayerInfo::Instance().dontSaveData = true;
                    PlayerInfo::Instance().HasUnlockedRestore(false);
                    NeedToNotifyClearData(true);
                    eng::Prefs::save();
                    NeedToNotifyPlayerClearData = true;
                }
                break;
            case 3402: {
                const MyJsonData::Json* data =
                    result.jsonData ? MyJsonData::Find(*result.jsonData, "data") : nullptr;
                const std::string phone = data ? MyJsonData::GetString(*data, "phone") : std::string();
                // A reply without a phone keeps the number already stored and starts no backup.
                if (phone.empty()) break;
                BindingPhoneNumber(phone);
                DataRestoreManager& restore = DataRestoreManager::Instance();
                // The flag limits this backup to one while it stays set, however many times the
                // check answers 3402.
                if (!restore.HasSavedRestoreData) {
                    SocialManager::instance().SaveRestoreData(false);
                    restore.HasSavedRestoreData = true;
                }
                break;
            }
            case 0:
                BindingPhoneNumber("");
                break;
            default:
                break;
        }
    });
}

// A failed request and an unlisted code both give -1, so listeners cannot tell them apart. The
// accepted codes differ from those of BindPhoneValue: an answered 3401 becomes -1 here but passes
// there as 3401.
int DataMigrateManager::MessageCodeValue(const Result& result) {
    if (!Answered(result)) return -1;
    const int code = result.contentCode;
    return code == 0 || code == 3402 || code == 6103 ? code : -1;
}

int DataMigrateManager::BindPhoneValue(const Result& result) {
    if (!Answered(result)) return -1;
    const int code = result.contentCode;
    return code == 0 || code == 3401 || code == 3403 || code == 3406 || code == 3410 ? code : -1;
}

void DataMigrateManager::OnGetMessageCodeCallback(const Result& result) {
    const int value = MessageCodeValue(result);
    // The event fires on failure too, with -1, so a listener waiting for the reply is released
    // either way.
    Guarded("OnGetMessageCodeCallback", [&] { getMessageCode_.invoke(value); });
}

void DataMigrateManager::OnBindPhoneCallback(const Result& result) {
    const int value = BindPhoneValue(result);
    Guarded("OnBindPhoneCallback", [&] {
        // Stored before the event fires, so a listener that asks for the bound number already gets
        // the new one.
        if (value == 0) BindingPhoneNumber(tempPhoneNumber);
        bindPhone_.invoke(value);
    });
}

void DataMigrateManager::OnBindSDKPhoneCallback(const Result& result) {
    if (!result.succeeded()) return;
    Guarded("OnBindSDKPhoneCallback", [&] {
        // The number is read from the preferences now, not from the reply: BindPhoneUnifyHandler
        // stored it before sending the request. From here the two numbers match and
        // CheckCommitBindPhoneUnify has nothing to send.
        BindingPhoneNumber(BindPhoneNumberUnify());
        PlayerInfo& p = PlayerInfo::Instance();
        p.DataVersionId(p.DataVersionId() + 1);
        p.SetDirty();
        SocialManager::instance().SaveRestoreData(true);
    });
}

void DataMigrateManager::OnRestoreDataCallback(const Result& result) {
    if (!result.succeeded()) {
        UIScreenController::PushPopup("MyAccountPopup");
        QueueRestoreFailedBanner();
        return;
    }
    try {
        // The document is checked whole before anything of the device is cleared: a bad one clears
        // nothing, where the binding steps before it stay done.
        const MyJsonData::Json* data = result.jsonData ? MyJsonData::Find(*result.jsonData, "data") : nullptr;
        SocialManager::CheckMonthCard();
        BindingPhoneNumber(tempPhoneNumber);
        PlayerInfo& p = PlayerInfo::Instance();
        p.HasUnlockedRestore(true);
        std::string why;
        // The test for data comes first because the document is dereferenced only when it exists;
        // the message makes the same distinction.
        if (!data || !DataRestoreManager::CanRestore(*data, &why))
            throw std::runtime_error("the backup cannot be restored: " + (data ? why : "no data"));
        WelfareNetworkMgr::ClearAll();
        // A refusal is thrown so that settling the account and the success popup are skipped and
        // the failure banner is queued instead.
        if (!DataRestoreManager::Instance().RestoreData(*data, &why)) throw std::runtime_error(why);
        // Comes before the popup is pushed, since it sets the text type of ResumeBackupPopup.
        SettleRestoredAccount();
        UIScreenController::CloseTopPopup();
        UIScreenController::PushPopup("ResumeBackupPopup");
        UIScreenController::QueueSlideIn(UIScreenController::SlideInType::TwoLineTip,
                                         Strings::Get("RESTORE_DATA_SLIDE_IN_0"));
    } catch (const std::exception& e) {
        eng::Log::error(std::string("OnRestoreDataCallback Exception: ") + e.what());
        QueueRestoreFailedBanner();
    }
}

void DataMigrateManager::SettleRestoredAccount() {
    WelfareNetworkMgr::Instance().Reset();
    SocialSystemManager::Instance()._collectInfos.clear();
    SocialSystemManager::Instance().activtyList.clear();
    CachedFellowData::DeleteFile();
    CachedActivityFData::DeleteFile();
    SocialManager::StartCoroutineSocialSystemGetFriendList(true);
    ResumeBackupPopup::textType = 1;
}

void DataMigrateManager::OnReadBasicDataCallback(const Result& result) {
    if (!result.succeeded()) return;
    Guarded("OnReadBasicDataCallback", [&] {
        PlayerInfo& p = PlayerInfo::Instance();
        // Read before RestoreData, which may replace the profile's missions; the welfare decision
        // below needs the level from before.
        const int levelBefore = p.Missions().missionCompletedSum();
        const MyJsonData::Json* data = result.jsonData ? MyJsonData::Find(*result.jsonData, "data") : nullptr;
        std::string why;
        if (!data || !DataRestoreManager::Instance().RestoreData(*data, &why))
            throw std::runtime_error(data ? why : "the reply has no data");
        if (WelfareNetworkMgr::CanResetWhenRestoreData(levelBefore)) WelfareNetworkMgr::Instance().Reset();
        // Reached only after a successful restore, so a reply that failed does not count as
        // today's read.
        p.Prompts().HasReadBasicDataToday(true);
    });
}

// Drops at most one leading '+' from its own view, then checks length and digits. "+12345" leaves
// 5 digits and passes, "+1234" leaves 4 and fails, "++12345" fails on the second '+', and an empty
// text fails on length.
bool DataMigrateManager::IsPhoneNumberText(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.size() < kPhoneDigitsMin || text.size() > kPhoneDigitsMax) return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void DataMigrateManager::BindPhoneUnifyHandler(const std::string& phoneNumber) {
    const std::string before = BindPhoneNumberUnify();
    // A repeated report of the stored number ends here: no reward, no event and no request.
    if (phoneNumber == before) return;
    PlayerInfo& p = PlayerInfo::Instance();
    if (before.empty() && !p.Get<PlayerInfo::Key::BindPhoneUnifyRewarded>()) {
        // The first unified binding is rewarded once per profile: the mark and the keys go in one
        // write of the profile. The number itself is kept in the preferences, which an empty binding
        // or an unbinding read from the account centre clears, so it cannot say whether the keys were
        // paid: a number, an empty text, then another number would pay them twice.
        p.Set<PlayerInfo::Key::BindPhoneUnifyRewarded>(true);
        p.amountOfKeys(p.amountOfKeys() + 3);
        p.Save();
        UISlideInMonthCard::listAwards = std::vector<UISlideInMonthCard::Award>{{1, 3}};
        UIScreenController::QueueSlideIn(UIScreenController::SlideInType::MonthCard,
                                         Strings::Get("MONTH_CARD_TO_COLLECT"));
    }
    // Stored after the reward test, which needs the earlier value, and before the event and the
    // request, because listeners and OnBindSDKPhoneCallback read the number from the preferences.
    BindPhoneNumberUnify(phoneNumber);
    onBindPhoneUnify_.invoke();
    DataMigrateNetworkManager::Instance().BindSDKPhone(phoneNumber);
}

// Any product counts. The flag lives in memory only, so a purchase whose alert was not shown
// before the application ends is forgotten.
void DataMigrateManager::OnPurchaseSuccess(const std::string&) {
    m_needShowAlertBindPhone = true;
}

void DataMigrateManager::CheckShowAlertBindPhone() {
    PlayerInfo& p = PlayerInfo::Instance();
    // Returning here leaves the purchase flag raised, so a later call can still show the alert,
    // for example once Unify() turns true.
    if (!m_needShowAlertBindPhone || !OnlineSettings::instance().Unify() ||
        p.Prompts().HasShowAlertBindPhone() || HasBindPhoneUnify())
        return;
    Corvala::ShowAlertPopupUnify();
    m_needShowAlertBindPhone = false;
    p.Prompts().HasShowAlertBindPhone(true);
    p.SaveIfDirty();
}

void DataMigrateManager::CheckShowDailyChallengeAlertBindPhone() {
    // At least 2 completed missions are needed: a sum of 1 returns, 2 goes on. As with the
    // purchase alert, an early return keeps the flag for the next call.
    if (!NeedShowDailyChallengeAlertBindPhone ||
        PlayerInfo::Instance().Missions().missionCompletedSum() < 2 || !OnlineSettings::instance().Unify() ||
        HasShowAlertBindPhoneAfterDailyChallenge() || HasBindPhoneUnify())
        return;
    Corvala::ShowAlertPopupUnify();
    NeedShowDailyChallengeAlertBindPhone = false;
    HasShowAlertBindPhoneAfterDailyChallenge(true);
}

void DataMigrateManager::CheckCommitBindPhoneUnify() {
    const std::string unify = BindPhoneNumberUnify();
    // With an account-centre number stored and the server's number empty or different, the request
    // goes out again. After OnCheckBindingPhoneCallback clears the server's number on code 0, this
    // condition holds again.
    if (!unify.empty() && unify != BindingPhoneNumber())
        DataMigrateNetworkManager::Instance().BindSDKPhone(unify);
}

namespace {

// The first visit to an account-centre page explains it instead, and the explanation leads there.
bool ExplainedFirst(UnifyTipPopup::GotoType leadTo) {
    // Both pages share this one key, so whichever is opened first uses up the explanation for the
    // other as well.
    if (eng::Prefs::getInt(DataMigrateManager::UNIFY_TIP_KEY, 0) > 0) return false;
    eng::Prefs::setInt(DataMigrateManager::UNIFY_TIP_KEY, 1);
    eng::Prefs::save();
    UIScreenController::PushPopup("UnifyTipPopup", {std::any(leadTo)});
    return true;
}

}  // namespace

void DataMigrateManager::ShowUserCenterUnify() {
    if (!ExplainedFirst(UnifyTipPopup::GotoType::UserCenter)) Corvala::ShowUserCenterUnify();
}

void DataMigrateManager::ShowBindPhoneDialogUnify() {
    if (!ExplainedFirst(UnifyTipPopup::GotoType::BindPhone)) Corvala::ShowBindPhoneDialogUnify();
}
