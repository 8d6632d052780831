#pragma once
// The current local and UTC time of the device. Local time is UTC shifted by the device's time-zone
// offset (TimeZoneOffset), which the platform layer provides and tests may fix.
#include <cstdint>
#include <functional>

#include "framework/text/DateTime.h"

namespace Tovrik {

class CDateTime {
  public:
    static DateTime Now();
    static DateTime UtcNow();
    // The device time zone's offset from UTC at the given UTC time.
    static TimeSpan TimeZoneOffset(DateTime utc);

    // Test and platform hooks: the wall clock as Unix milliseconds, and the zone offset in minutes.
    // An empty function restores the system default.
    static void SetUtcMillisecondsSource(std::function<int64_t()> source);
    static void SetOffsetMinutesSource(std::function<int(DateTime utc)> source);
};

}  // namespace Tovrik
