#pragma once
// The social hub: the login states and the start of the cloud backup upload; the social subsystem
// fills in the rest. Until then a backup request is only counted.
class SocialManager {
  public:
    static SocialManager& instance() {
        static SocialManager hub;
        return hub;
    }
    static bool facebookIsLoggedIn() { return facebookLoggedIn_; }
    static void SetFacebookLoggedInForTests(bool loggedIn) { facebookLoggedIn_ = loggedIn; }
    static bool gamecenterIsLoggedIn() { return gamecenterLoggedIn_; }
    static void SetGamecenterLoggedInForTests(bool loggedIn) { gamecenterLoggedIn_ = loggedIn; }

    // Starts the upload of the whole profile as the cloud backup; returns at once.
    void SaveRestoreData(bool saveOnly) {
        (void)saveOnly;
        ++backupRequests;
    }
    int backupRequests = 0;

  private:
    static inline bool facebookLoggedIn_ = false;
    static inline bool gamecenterLoggedIn_ = false;
};
