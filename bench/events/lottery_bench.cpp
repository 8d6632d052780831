// The scratch card's frame and the mysterious mall's draw. A 60-frame scratch (one brush stroke per
// frame along the card, the cleared share counted as it goes and checked against the reveal each frame):
// budget 0.2 ms a frame, whatever the cover's size. 10^5 fresh mall rotations: the time, and how often
// the first 600-price bundle, the first character and the first board came up (expected about 4.2 %,
// 10 % and 14 % of rotations beside bundles that do not share them).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "events/lottery/MysteriousMallManager.h"
#include "events/lottery/ScratchPopup.h"
#include "testkit/TempDir.h"

namespace {

void BM_ScratchSixtyFrames(benchmark::State& state) {
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ScratchCover cover;
        state.ResumeTiming();
        bool revealed = false;
        for (int f = 0; f < 60; ++f) {
            cover.Brush(0.1f + 0.8f * static_cast<float>(f) / 59.0f,
                        0.3f + 0.4f * static_cast<float>(f % 7) / 6.0f);
            revealed = cover.Revealed();
        }
        benchmark::DoNotOptimize(revealed);
        frames += 60;
    }
    // Seconds per frame of scratching (the budget is 0.0002).
    state.counters["s_per_frame"] = benchmark::Counter(
        static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScratchSixtyFrames)->Unit(benchmark::kMillisecond);

void BM_MallDraws(benchmark::State& state) {
    eng::Log::setSink([](eng::LogLevel, std::string_view) {});
    testkit::ScopedDataPath data;
    eng::Prefs::discard();
    MysteriousMallManager::ResetForTests();
    MysteriousMallManager& m = MysteriousMallManager::Instance();
    MysteriousMallManager::Random().seed(1);
    const std::string bundle = m.firstList().front().GoodsKey, character = m.secondList().front().GoodsKey,
                      board = m.thirdList().front().GoodsKey;
    constexpr int kDraws = 100000;
    double bundles = 0, characters = 0, boards = 0;
    for (auto _ : state) {
        bundles = characters = boards = 0;
        for (int i = 0; i < kDraws; ++i) {
            const auto* b = m.GetNewData(m.firstList(), nullptr);
            const auto* c = m.GetNewData(m.secondList(), b);
            const auto* h = m.GetNewData(m.thirdList(), b);
            bundles += b->GoodsKey == bundle;
            characters += c->GoodsKey == character;
            boards += h->GoodsKey == board;
        }
    }
    state.counters["first_bundle_pct"] = 100.0 * bundles / kDraws;
    state.counters["first_character_pct"] = 100.0 * characters / kDraws;
    state.counters["first_board_pct"] = 100.0 * boards / kDraws;
    MysteriousMallManager::ResetForTests();
}
BENCHMARK(BM_MallDraws)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
