#pragma once
// A headless or captured run is played on the virtual clock, so it must repeat whatever the machine's
// load: the work budgets the game measures with stopwatches (laying route content, balancing the
// pools) follow that clock too. On the machine's clock a process descheduled mid-frame ran out of
// budget and laid its track a frame later, and the same seed played another run.
//
// Lifetime: installs the engine's clock as every stopwatch's source for as long as it lives; the
// engine must outlive it. Whoever plays the game headless (the executable, the benchmarks) holds one.
#include "engine/core/Engine.h"
#include "engine/platform/Stopwatch.h"

namespace velmor_app {

class StopwatchesOnEngineTime {
  public:
    explicit StopwatchesOnEngineTime(eng::Engine& engine) {
        eng::Stopwatch::setSource([&engine] { return engine.time().realtime * 1000.0; });
    }
    ~StopwatchesOnEngineTime() { eng::Stopwatch::setSource({}); }
    StopwatchesOnEngineTime(const StopwatchesOnEngineTime&) = delete;
    StopwatchesOnEngineTime& operator=(const StopwatchesOnEngineTime&) = delete;
};

}  // namespace velmor_app
