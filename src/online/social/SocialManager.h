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

  private:
    static inline bool facebookLoggedIn_ = false;
};
