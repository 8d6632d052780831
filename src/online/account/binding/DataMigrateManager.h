#pragma once
// Whether the player's account is bound to a phone number, which number, the number bound through the
// platform's unified account centre, and the flags of the binding and migration flows. The stored
// properties read the preference store on every read (another flow may have written it) and their
// setters write it at once. The requests that change the binding belong to the data-migration client.
//
// Ownership: one plain object, made on first use, living until the application ends. Main thread only.
#include <string>

#include "engine/core/Event.h"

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

    // After a purchase: the platform's bind-phone alert, once per profile, while the unified account
    // centre is on and no number is bound through it.
    void CheckShowAlertBindPhone();

    // A new unified binding arrived.
    eng::Event<>& OnBindPhoneUnify() { return onBindPhoneUnify_; }
    // Result codes of a verification-code request and of a binding request.
    eng::Event<int>& eventGetMessageCodeCallback() { return getMessageCode_; }
    eng::Event<int>& eventBindPhoneCallback() { return bindPhone_; }

  private:
    DataMigrateManager() = default;
    eng::Event<> onBindPhoneUnify_;
    eng::Event<int> getMessageCode_;
    eng::Event<int> bindPhone_;
};
