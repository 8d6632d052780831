/*
 * Gives a fresh settings object its default log path, placeholder unfilled.
 */
#include "framework/logging/LogSettings.h"

namespace NORVAK::Components::Logging {

LogSettings::LogSettings() : LogsPathWin("\\\\norvak-files\\Logs\\{0}") {}

}  // namespace NORVAK::Components::Logging
