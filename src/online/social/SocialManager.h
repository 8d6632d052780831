#pragma once
// The social hub: only the login state that the build constants read so far; the social subsystem
// fills in the rest.
class SocialManager {
  public:
    static bool facebookIsLoggedIn() { return facebookLoggedIn_; }
    static void SetFacebookLoggedInForTests(bool loggedIn) { facebookLoggedIn_ = loggedIn; }

  private:
    static inline bool facebookLoggedIn_ = false;
};
