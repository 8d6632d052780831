// Installs the profile's answers into the foundation: the values the online settings and the campaign
// popups read; and the online settings into the profile, whose day rules go by the server's date.
#include "data/settings/OnlineSettings.h"
#include "data/settings/OnlineSettingsHooks.h"
#include "framework/analytics/AnalyticsHooks.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/ProfileServices.h"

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
    settings.appDLCoinCollected = [] { return PlayerInfo::Instance().DailyRecords().HasGetAppDLCoin(); };
    // The server's date ("share_systime"), the limited items' ends and the other online values the
    // profile reads; nothing for a value the settings do not hold.
    ProfileServices::InstallOnlineSettings([](std::string_view key) -> std::optional<std::string> {
        std::string value;
        if (!OnlineSettings::instance().TryGetValue(key, value)) return std::nullopt;
        return value;
    });
    return true;
}();
}  // namespace
