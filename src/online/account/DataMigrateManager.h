#pragma once
// The data-migration manager as far as the profile needs it.
class DataMigrateManager {
  public:
    static DataMigrateManager& Instance() {
        static DataMigrateManager m;
        return m;
    }
    bool HasBoundPhoneNumber = false;
    static inline bool NeedShowDailyChallengeAlertBindPhone = false;
};
