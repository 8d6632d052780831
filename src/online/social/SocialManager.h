#pragma once
// The social hub as far as the profile needs it: login states and the start of the cloud backup upload.
// Until the hub lands, a backup request is only counted.
class SocialManager {
  public:
    static SocialManager& instance() {
        static SocialManager hub;
        return hub;
    }
    bool facebookIsLoggedIn = false;
    bool gamecenterIsLoggedIn = false;
    // Starts the upload of the whole profile as the cloud backup; returns at once.
    void SaveRestoreData(bool saveOnly) {
        (void)saveOnly;
        ++backupRequests;
    }
    int backupRequests = 0;
};
