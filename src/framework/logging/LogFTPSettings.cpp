/*
 * Sets the log upload defaults: an address template with two placeholders, and a password fetched
 * through BuildKeys at construction.
 */
#include "framework/logging/LogFTPSettings.h"

#include "data/store/BuildKeys.h"

namespace NORVAK::Components::Logging {

LogFTPSettings::LogFTPSettings()
    : StoreLogsFtpUri("ftp://logs.norvak.local/Logs/Kestle/{0}/{1}"),
      Password(BuildKeys::Get(BuildKeys::kLogFtpPassword)) {}

}  // namespace NORVAK::Components::Logging
