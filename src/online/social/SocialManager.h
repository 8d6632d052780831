#pragma once
// The social hub: only the login state that the build constants read so far; the social subsystem
// fills in the rest.
#include <string>
#include <string_view>

class SocialManager {
  public:
    // Lowercase hex SHA-1 of the data followed by the build's request salt (a build setting, never logged).
    static std::string GetChecksum(std::string_view data);
    static bool facebookIsLoggedIn() { return facebookLoggedIn_; }
    static void SetFacebookLoggedInForTests(bool loggedIn) { facebookLoggedIn_ = loggedIn; }
    static bool gamecenterIsLoggedIn() { return gamecenterLoggedIn_; }
    static void SetGamecenterLoggedInForTests(bool loggedIn) { gamecenterLoggedIn_ = loggedIn; }

    static SocialManager& instance() {
        static SocialManager hub;
        return hub;
    }
    // Starts the upload of the whole profile as the cloud backup and returns at once; until the hub
    // lands a request is only counted.
    void SaveRestoreData(bool saveOnly) {
        (void)saveOnly;
        ++backupRequests;
    }
    int backupRequests = 0;

  private:
    static inline bool facebookLoggedIn_ = false;
    static inline bool gamecenterLoggedIn_ = false;
};
