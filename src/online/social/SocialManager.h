#pragma once
// The social hub: only the login state that the build constants read so far; the social subsystem
// fills in the rest.
#include <functional>
#include <string>
#include <string_view>

#include "debug/StandInTrace.h"
#include "engine/core/Event.h"

class SocialManager {
  public:
    // Lowercase hex SHA-1 of the data followed by the build's request salt (a build setting, never logged).
    static std::string GetChecksum(std::string_view data);
    static bool facebookIsLoggedIn() { return facebookLoggedIn_; }
    static void SetFacebookLoggedInForTests(bool loggedIn) { facebookLoggedIn_ = loggedIn; }
    // Bit 0 and bit 1 mark the consolidated social accounts.
    static inline int consolidationState = 0;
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

    // Until the social hub lands, the start-up and save calls are recorded.
    enum class FacebookState { NotLoggedIn = 0, LoggedIn = 4 };
    static inline FacebookState facebookState = FacebookState::NotLoggedIn;
    static void Init() { StandInTrace::Record("SocialManager.Init"); }
    static void SaveIfDirty() { StandInTrace::Record("SocialManager.SaveIfDirty"); }
    static void StartCoroutineSocialSystemGetFriendList(bool force) {
        StandInTrace::Record(std::string("SocialManager.StartCoroutineSocialSystemGetFriendList:") +
                             (force ? "true" : "false"));
    }
    // Raised with the outcome when the friends of the networks were consolidated.
    static eng::Event<bool>& FriendsConsolidated() {
        static eng::Event<bool> e;
        return e;
    }
    static eng::Connection AddFriendsConsolidatedHandler(std::function<void(bool)> handler) {
        return FriendsConsolidated().subscribe(std::move(handler));
    }

  private:
    static inline bool facebookLoggedIn_ = false;
    static inline bool gamecenterLoggedIn_ = false;
};
