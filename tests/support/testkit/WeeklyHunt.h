#pragma once
// The weekly hunt's compiled periods, reached by driving the device clock: a test that needs a running
// hunt period pins the wall clock inside one (with the device zone set, since the hunt runs on local
// time) and sets the counts through the hunt's own restore.
#include <cstdint>
#include <vector>

#include "engine/platform/Culture.h"
#include "engine/platform/WallClock.h"
#include "events/collection/WeeklyHuntManager.h"
#include "framework/text/DateTime.h"

namespace testkit {

// Milliseconds since 1970 of a local time in a zone `offsetMinutes` east of UTC.
inline int64_t LocalMs(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int offsetMinutes = 0) {
    const Tovrik::DateTime t = Tovrik::DateTime::FromParts(y, mo, d, h, mi, s);
    return (t.Ticks() - Tovrik::DateTime::UnixEpochTicks) / Tovrik::TimeSpan::TicksPerMillisecond -
           int64_t{offsetMinutes} * 60000;
}

// Noon of 2019-01-20 in the zone: period one runs (target 10), tokens spawn.
inline void PinHuntPeriodOne(int offsetMinutes = 0) {
    eng::Culture::setTimeZoneOffsetMinutes(offsetMinutes);
    eng::WallClock::setNowUtcMs(LocalMs(2019, 1, 20, 12, 0, 0, offsetMinutes));
}

// Period one with `collected` of its 10 tokens already counted.
inline void StartHuntPeriodOne(int collected) {
    WeeklyHuntManager::ResetForTests();
    PinHuntPeriodOne();
    if (collected > 0)
        WeeklyHuntManager::SetItemsCollected({collected, 0, 0, 0});
    else
        WeeklyHuntManager::GetActivePeriode();
}

inline void ReleaseHuntClock() {
    eng::WallClock::clearOverride();
    eng::Culture::clearTimeZoneOverride();
}

}  // namespace testkit
