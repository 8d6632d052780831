// Installs the profile's answers into the foundation: the values the online settings and the campaign
// popups read.
#include "data/settings/OnlineSettingsHooks.h"
#include "framework/analytics/AnalyticsHooks.h"
#include "meta/profile/PlayerInfo.h"

namespace {
[[maybe_unused]] const bool installed = [] {
    AnalyticsHooks::current().tutorialCompleted = [] {
        return static_cast<bool>(PlayerInfo::Instance().Get<ProfileKey::TutorialCompleted>());
    };
    OnlineSettingsHooks& settings = OnlineSettingsHooks::current();
    settings.lastPayType = [] {
        return std::string(PlayerInfo::Instance().Get<PlayerInfo::Key::LastPayType>());
    };
    settings.localSimCard = [] { return PlayerInfo::Instance().isLocalSimCard(); };
    settings.appDLCoinDate = [] {
        return std::string(PlayerInfo::Instance().Get<PlayerInfo::Key::LastTimeGetAppDLCoinDate>());
    };
    return true;
}();
}  // namespace
