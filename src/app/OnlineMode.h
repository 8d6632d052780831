#pragma once
// Which servers the game plays against (--online, VELMOR_ONLINE):
//   off         no request at all, nothing looked up (net::ReachPolicy Nowhere): the default, since
//               nothing in this project runs servers at the built-in hosts
//   local       the local services (velmor-services, scripts/services): every host points at them,
//               their certificate is trusted (and only in this mode), and nothing else is reached
//   production  the built-in hosts
// Off the phone, local and production log in through the platform simulator with the data folder's
// stable user id (DesktopIdentity).
#include <string>
#include <string_view>

namespace velmor_app {

enum class OnlineMode { Off, Local, Production };

// "off", "local" or "production"; false for anything else.
bool ParseOnlineMode(std::string_view text, OnlineMode& out);
std::string_view ToString(OnlineMode mode);

// The local services' data folder, where their endpoints.json is: VELMOR_SERVICES, else
// $XDG_DATA_HOME/velmor-services, else ~/.local/share/velmor-services.
std::string LocalServicesFolder();

// Puts the mode in force for the process, before anything connects. Answers "" or why it cannot (the
// local services' endpoints.json missing or unreadable, their certificate unusable); `said` gets the
// one line the game prints about it (empty for off).
std::string ApplyOnlineMode(OnlineMode mode, const std::string& dataFolder, std::string& said);

}  // namespace velmor_app
