#pragma once
// The current local and UTC time of the device, from the engine's wall clock and culture (tests pin
// both there: eng::WallClock::setNowUtcMs, eng::Culture::setTimeZoneOffsetMinutes).
#include "framework/text/DateTime.h"

namespace Tovrik {

class CDateTime {
  public:
    static DateTime Now();
    static DateTime UtcNow();
    // The device time zone's offset from UTC at the given UTC time.
    static TimeSpan TimeZoneOffset(DateTime utc);
};

}  // namespace Tovrik
