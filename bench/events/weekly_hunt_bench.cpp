// The weekly hunt's queries on the run's path: the running period by the local clock (budget 2 µs,
// nothing allocated), and the spawn tests the pickup manager and the token ask every frame
// (IsAnyPeriodActive, CanSpawnToken): no allocation, inside a running period and after the hunt.
#include <benchmark/benchmark.h>

#include "support/AllocCounter.h"

#include "engine/core/Log.h"
#include "engine/platform/Culture.h"
#include "engine/platform/WallClock.h"
#include "events/collection/WeeklyHuntManager.h"
#include "framework/text/DateTime.h"
#include "testkit/TempDir.h"

namespace {

// Counts the ticks from the Unix epoch to the given date and hour and turns them into
// milliseconds; 2 January 1970 at hour 0 gives 86,400,000. No time-zone offset is applied in this
// conversion.
int64_t LocalMs(int y, int m, int d, int h) {
    const Tovrik::DateTime t = Tovrik::DateTime::FromParts(y, m, d, h);
    return (t.Ticks() - Tovrik::DateTime::UnixEpochTicks) / Tovrik::TimeSpan::TicksPerMillisecond;
}

// Holds the pinned zone and clock for one scope. Both are set before the manager is reset and
// initialised, so its first look at the time already sees the pinned values.
struct HuntClock {
    explicit HuntClock(int64_t ms) {
        eng::Culture::setTimeZoneOffsetMinutes(480);
        eng::WallClock::setNowUtcMs(ms);
        WeeklyHuntManager::ResetForTests();
        WeeklyHuntManager::InitIfNeeded();
    }
    // Undoes the constructor in reverse: the manager is reset while the time is still pinned, and
    // only then do the real clock and zone return.
    ~HuntClock() {
        WeeklyHuntManager::ResetForTests();
        eng::WallClock::clearOverride();
        eng::Culture::clearTimeZoneOverride();
    }
};

// Argument 1 pins a date in February 2019, inside a period, and 0 pins January 2026, after the
// hunt. The clock is declared after the data path, so it is destroyed first and the manager's
// reset still runs against the temporary folder.
void BM_WeeklyHuntActivePeriod(benchmark::State& state) {
    testkit::ScopedDataPath data;
    const eng::LogSink previous = eng::Log::setSink([](eng::LogLevel, std::string_view) {});
    HuntClock clock(state.range(0) ? LocalMs(2019, 2, 5, 12) : LocalMs(2026, 1, 1, 12));
    // Read after HuntClock is built, so allocations made by initialisation are left out. Only this
    // thread is counted.
    const long before = bench::threadAllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(WeeklyHuntManager::GetActivePeriode());
    // kAvgIterations divides the total by the iteration count: 2,000 allocations over 1,000
    // iterations would show as 2.
    state.counters["allocs_per_call"] = benchmark::Counter(
        static_cast<double>(bench::threadAllocationCount() - before), benchmark::Counter::kAvgIterations);
    eng::Log::setSink(previous);
}
BENCHMARK(BM_WeeklyHuntActivePeriod)->Arg(1)->Arg(0)->ArgName("running");

// Both questions are asked in each iteration, as in one frame, so the time and the allocation
// figure cover the pair together. The arguments pick the same two dates as in
// BM_WeeklyHuntActivePeriod.
void BM_WeeklyHuntSpawnTests(benchmark::State& state) {
    testkit::ScopedDataPath data;
    const eng::LogSink previous = eng::Log::setSink([](eng::LogLevel, std::string_view) {});
    HuntClock clock(state.range(0) ? LocalMs(2019, 2, 5, 12) : LocalMs(2026, 1, 1, 12));
    const long before = bench::threadAllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(WeeklyHuntManager::IsAnyPeriodActive());
        benchmark::DoNotOptimize(WeeklyHuntManager::CanSpawnToken());
    }
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(bench::threadAllocationCount() - before), benchmark::Counter::kAvgIterations);
    eng::Log::setSink(previous);
}
BENCHMARK(BM_WeeklyHuntSpawnTests)->Arg(1)->Arg(0)->ArgName("running");

}  // namespace
