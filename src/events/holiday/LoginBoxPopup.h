#pragma once
// The date of the last login-box collection, kept in a preference beside the popup that grants the box.
// Only the cloud restore writes it: the popup decides by the profile's per-day flag, and the restored
// text tells the front screen which day the other device collected on.
#include <string>

#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfo.h"

class LoginBoxPopup {
  public:
    static constexpr const char* kLastCollectTimeKey = "LoginBoxLastCollectTime";

    // The stored text, or the minimum date in the short-date form while nothing was stored.
    static std::string LastCollectTime() {
        return eng::Prefs::getString(kLastCollectTimeKey, PlayerInfo::MinDateText());
    }
    static void LastCollectTime(const std::string& text) { eng::Prefs::setString(kLastCollectTimeKey, text); }
};
