// Speed of the gameplay random stream and the semi-random picker.
#include <benchmark/benchmark.h>

#include <vector>

#include "framework/random/MTRandomGen.h"
#include "framework/random/NorvakRandom.h"
#include "framework/random/SemiRandomlyOrderedList.h"

using namespace NORVAK::Common::Utilities;

// The generator is built once with a fixed seed, so every run draws the same sequence and only the
// draw is timed.
static void BM_NextUint(benchmark::State& state) {
    MTRandomGen gen(1337, 0);
    for (auto _ : state) benchmark::DoNotOptimize(gen.NextUint());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NextUint);

// The generator is built inside the loop, so its construction is timed along with one draw.
// Comparing arguments 0 and 1,000,000 shows what a large increment costs.
static void BM_ConstructWithIncrement(benchmark::State& state) {
    for (auto _ : state) {
        MTRandomGen gen(77, static_cast<int32_t>(state.range(0)));
        benchmark::DoNotOptimize(gen.NextUint());
    }
}
BENCHMARK(BM_ConstructWithIncrement)->Arg(0)->Arg(1000000);

// The list is built once and keeps its state between calls. The test accepts multiples of 3, so 4
// of 10 entries match (0, 3, 6, 9), 10 of 30 and 34 of 100; every size has a match to find.
static void BM_GetNextMatching(benchmark::State& state) {
    MTRandomGen gen(5, 0);
    NorvakRandom random(gen);
    std::vector<int> entries;
    for (int i = 0; i < state.range(0); ++i) entries.push_back(i);
    SemiRandomlyOrderedList<int> list;
    list.Build(entries, random);
    for (auto _ : state)
        benchmark::DoNotOptimize(list.GetNextMatching(random, [](int v) { return v % 3 == 0; }));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetNextMatching)->Arg(10)->Arg(30)->Arg(100);
