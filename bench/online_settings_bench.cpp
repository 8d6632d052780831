// Typed reads of the online settings (some features read them per frame) and parsing a settings
// document of about 50 KB.
#include <benchmark/benchmark.h>

#include <string>

#include "data/settings/OnlineSettings.h"

namespace {
// Entries follow one another with no separator: document(2, 2) gives the 40-character first line,
// then "[key0]77[key1]77".
std::string document(size_t keys, size_t valueSize) {
    std::string doc = "0000000000000000000000000000000000000000\n";
    for (size_t i = 0; i < keys; ++i) doc += "[key" + std::to_string(i) + "]" + std::string(valueSize, '7');
    return doc;
}

void BM_TypedReads500Keys(benchmark::State& state) {
    auto table = OnlineSettings::Parse(document(500, 2));
    // The generated keys are all "key" plus a number, so the two settings read by name below are
    // added by hand.
    table["IsRealPvpOn"] = "True";
    table["PvpPlayGamesLimit"] = "3";
    OnlineSettings& s = OnlineSettings::instance();
    const_cast<OnlineSettings::Table&>(s.settings()) = table;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.IsRealPvpOn());
        benchmark::DoNotOptimize(s.PvpPlayGamesLimit());
        // "key250" exists and holds "77", while "missing" is absent, so both a found key and the
        // fallback to the default are timed.
        benchmark::DoNotOptimize(s.GetValue("key250", int32_t{0}));
        benchmark::DoNotOptimize(s.GetValue("missing", false));
    }
    // Four reads per iteration, so the reported rate is per single read.
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_TypedReads500Keys);

void BM_Parse50KB(benchmark::State& state) {
    // 2,500 entries of 12-character values come to 51,431 bytes, built once outside the timed
    // loop.
    const std::string doc = document(2500, 12);
    for (auto _ : state) benchmark::DoNotOptimize(OnlineSettings::Parse(doc));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(doc.size()));
}
BENCHMARK(BM_Parse50KB);
}  // namespace
