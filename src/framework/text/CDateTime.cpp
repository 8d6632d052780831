/*
 * Builds tick-based times from the engine's millisecond clock; local time is UTC plus the
 * culture's offset, looked up for that same instant.
 */
#include "framework/text/CDateTime.h"

#include "engine/platform/Culture.h"
#include "engine/platform/WallClock.h"

namespace Tovrik {

namespace {
int64_t ToUnixMs(DateTime utc) {
    return (utc.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
}
}  // namespace

DateTime CDateTime::UtcNow() {
    return {DateTime::UnixEpochTicks + eng::WallClock::nowUtcMs() * TimeSpan::TicksPerMillisecond,
            DateTimeKind::Utc};
}

DateTime CDateTime::Now() {
    const DateTime utc = UtcNow();
    // The sum still carries the Utc kind, so WithKind comes last to relabel it.
    return (utc + TimeZoneOffset(utc)).WithKind(DateTimeKind::Local);
}

TimeSpan CDateTime::TimeZoneOffset(DateTime utc) {
    return TimeSpan::FromMinutes(eng::Culture::timeZoneOffsetMinutes(ToUnixMs(utc)));
}

}  // namespace Tovrik
