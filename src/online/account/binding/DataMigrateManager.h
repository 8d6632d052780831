#pragma once
// Whether the player's account is bound to a phone number, which number, the number bound through the
// platform's unified account centre, and the flags of the binding and migration flows. The stored
// properties read the preference store on every read (another flow may have written it) and their
// setters write it at once. The requests that change the binding belong to the data-migration client;
// their replies come back here.
//
// Ownership: one plain object, made on first use, living until the application ends; it listens to the
// platform's unified bindings and to delivered purchases for its whole life. Main thread only.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "online/social/client/GenericNetworkManager.h"

class DataMigrateManager {
  public:
    static constexpr const char* PREFS_BINDING_PHONE_NUMBER = "DataMigrateBindingPhoneNumber";
    static constexpr const char* PREFS_BIND_PHONE_NUMBER_UNIFY = "BindPhoneNumberUnify";
    static constexpr const char* PREFS_ALERT_AFTER_DAILY_CHALLENGE =
        "HasShowAlertBindPhoneAfterDailyChallenge";
    static constexpr const char* PREFS_NEED_TO_NOTIFY_CLEAR_DATA = "DataMigrateNeedToNotifyClearData";
    // Records that the explanatory popup of the unified account centre was shown.
    static constexpr const char* UNIFY_TIP_KEY = "Unify_Tip_Prefs";

    static DataMigrateManager& Instance();

    // The number bound on the game server; empty when none. The setter saves the preferences.
    std::string BindingPhoneNumber() const;
    void BindingPhoneNumber(const std::string& number);
    // The number bound through the unified account centre; empty when none. The setter saves.
    std::string BindPhoneNumberUnify() const;
    void BindPhoneNumberUnify(const std::string& number);
    // False on the WeChat channel; otherwise whether a number is stored (a blank one counts).
    bool HasBoundPhoneNumber() const;
    bool HasBindPhoneUnify() const;
    bool HasShowAlertBindPhoneAfterDailyChallenge() const;
    void HasShowAlertBindPhoneAfterDailyChallenge(bool shown);
    // Written without saving the preference store.
    bool NeedToNotifyClearData() const;
    void NeedToNotifyClearData(bool need);

    // This run only.
    bool NeedToNotifyPlayerClearData = false;
    bool NeedToNotifyDiffPlayer = false;
    bool NeedShowDailyChallengeAlertBindPhone = false;
    bool m_needShowAlertBindPhone = false;
    std::string tempPhoneNumber;
    // The verification code the player typed for that number: a restore of the number's data sends it
    // again (the server restores only for the code it sent).
    std::string tempCode;

    // A new unified binding arrived.
    eng::Event<>& OnBindPhoneUnify() { return onBindPhoneUnify_; }
    // Result codes of a verification-code request and of a binding request.
    eng::Event<int>& eventGetMessageCodeCallback() { return getMessageCode_; }
    eng::Event<int>& eventBindPhoneCallback() { return bindPhone_; }

    // ---- replies of the binding client ----
    using Result = GenericNetworkManager::NetworkResult;
    void OnCheckBindingPhoneCallback(const Result& result);
    void OnGetMessageCodeCallback(const Result& result);
    void OnBindPhoneCallback(const Result& result);
    void OnBindSDKPhoneCallback(const Result& result);
    void OnRestoreDataCallback(const Result& result);
    void OnReadBasicDataCallback(const Result& result);
    // After an account's backup was applied by a phone restore or a move: the welfare state restarts,
    // the old account's friend lists and their cache files go, the friend list is fetched again and the
    // backup popup reads as restored.
    static void SettleRestoredAccount();

    // ---- what other screens call ----
    // The front screen shows: the platform's bind-phone alert once after a purchase.
    void CheckShowAlertBindPhone();
    // The last popup after a daily challenge's celebration closed: the alert once per device.
    void CheckShowDailyChallengeAlertBindPhone();
    // The front screen starts: a unified binding the server has not confirmed is sent again.
    void CheckCommitBindPhoneUnify();
    // The account centre's user page and bind-phone dialog; the first visit explains them instead.
    void ShowUserCenterUnify();
    void ShowBindPhoneDialogUnify();
    void TestClearData() {}

    // The platform's account centre bound a number: stored, announced and sent to the server as it
    // came. The first binding pays 3 keys, once per profile (marked in the profile with the keys, in one
    // write: an unbinding and a new binding pay nothing).
    void BindPhoneUnifyHandler(const std::string& phoneNumber);
    // A phone number as the account centre sends it: an optional '+' and 5 to 15 digits, nothing else.
    static bool IsPhoneNumberText(std::string_view text);
    static constexpr std::size_t kPhoneDigitsMin = 5, kPhoneDigitsMax = 15;
    void OnPurchaseSuccess(const std::string& productId);

    // The codes a verification-code or binding request passes on to its listeners as they stand; any
    // other code reaches them as -1.
    static int MessageCodeValue(const Result& result);
    static int BindPhoneValue(const Result& result);

  private:
    DataMigrateManager();
    eng::Event<> onBindPhoneUnify_;
    eng::Event<int> getMessageCode_;
    eng::Event<int> bindPhone_;
};
