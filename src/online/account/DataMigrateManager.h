#pragma once
// The data-migration manager as far as the profile and the SDK bridge need it.
#include <string>

class DataMigrateManager {
  public:
    static DataMigrateManager& Instance() {
        static DataMigrateManager m;
        return m;
    }
    bool HasBoundPhoneNumber = false;
    static inline bool NeedShowDailyChallengeAlertBindPhone = false;
    // Set when the local data was given up for another player; the front screen then shows the
    // different-account form of "ResumeBackupPopup" and clears it.
    bool NeedToNotifyDiffPlayer = false;
    // The unified account centre's bound phone number, kept in the preference "BindPhoneNumberUnify".
    static constexpr const char* BIND_PHONE_NUMBER_UNIFY_KEY = "BindPhoneNumberUnify";
    std::string BindPhoneNumberUnify() const;
    void BindPhoneNumberUnify(const std::string& number);
};
