// Installs the social hub's answers into the foundation: the login state and the checksum the online
// settings are signed with.
#include "data/settings/OnlineSettingsHooks.h"
#include "data/store/Globals.h"
#include "online/social/SocialManager.h"

namespace {
[[maybe_unused]] const bool installed = [] {
    Globals::facebookLoggedIn = &SocialManager::facebookIsLoggedIn;
    OnlineSettingsHooks::current().checksum = [](std::string_view body) {
        return SocialManager::GetChecksum(body);
    };
    return true;
}();
}  // namespace
