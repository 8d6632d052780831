// One frame of many active scripts: the cost per script of the update dispatch, and of resuming
// one routine per script.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

struct Empty : eng::Script {
    void update() override { benchmark::ClobberMemory(); }
};

struct WithRoutine : eng::Script {
    int ticks = 0;
    void start() override { startRoutine(loop()); }
    eng::Routine loop() {
        for (;;) {
            ++ticks;
            co_yield eng::NextFrame{};
        }
    }
};

template <typename T>
void frame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    eng::Engine engine;
    for (int i = 0; i < n; ++i) engine.world().create("n").add<T>();
    engine.runFrames(2);  // starts done, lists settled
    for (auto _ : state) engine.runFrame(1.0 / 60.0);
    state.counters["ns_per_script"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FrameEmptyUpdate(benchmark::State& s) {
    frame<Empty>(s);
}
void BM_FrameRoutineEach(benchmark::State& s) {
    frame<WithRoutine>(s);
}

BENCHMARK(BM_FrameEmptyUpdate)->Arg(10000);
BENCHMARK(BM_FrameRoutineEach)->Arg(10000);

}  // namespace
