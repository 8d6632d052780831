// The welfare board's save (every draw, deal and refresh of a changed board writes the profile, an
// unchanged one is coalesced away; budget 5 ms) and one frame
// of each wheel, the turntable's and the lucky-roll popup's: they run every frame of a spin and must
// allocate nothing.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "events/welfare/LuckyRollManager.h"
#include "events/welfare/LuckyRollPopup.h"
#include "events/welfare/WelfareTurntable.h"
#include "meta/profile/PlayerInfo.h"
#include "support/AllocCounter.h"
#include "testkit/TempDir.h"

namespace {

LuckyRollAward Award(LotteryGoodType type, const char* id, int prob) {
    LuckyRollAward a;
    a.goodType = type;
    a.goodsId = id;
    a.goodsName = id;
    a.goodsNum = 1;
    a.prob = prob;
    return a;
}

void BM_LuckyRollBoardSave(benchmark::State& state) {
    eng::Log::setSink([](eng::LogLevel, std::string_view) {});
    testkit::ScopedDataPath data;
    using T = LotteryGoodType;
    LuckyRollInfo& info = LuckyRollManager::Instance().info;
    info.awardList = {Award(T::Character, "carmen", 10),      Award(T::Coin, "coin", 20),
                      Award(T::Hoverboard, "rioBoard01", 30), Award(T::Key, "key", 40),
                      Award(T::Effect, "wing", 50),           Award(T::Other, "scorebooster", 60)};
    info.RealList();
    // Arg 0: the same board saved again (coalesced: nothing written); 1: a board changed every time.
    const bool change = state.range(0) != 0;
    int draws = 0;
    for (auto _ : state) {
        if (change) info.lotteryNum = ++draws;
        info.SetLuckySaveData();
    }
    LuckyRollManager::ResetForTests();
    PlayerInfo::Reset();
}
BENCHMARK(BM_LuckyRollBoardSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WheelFrames(benchmark::State& state) {
    eng::Engine engine;
    eng::Node& root = engine.world().create("Popup");
    eng::Node& circle = engine.world().create("Circle", &root);
    LuckyRollPopup& popup = root.add<LuckyRollPopup>();
    popup.CircleRoot = &circle;
    WelfareTurntablePanel::Turntable wheel;
    long frames = 0;
    const long before = bench::threadAllocationCount();
    for (auto _ : state) {
        if (!wheel.IsPlaying()) {
            wheel.StartTurn(static_cast<int>(frames % 6), nullptr);
            wheel.EndTurn(static_cast<int>((frames + 2) % 6));
        }
        wheel.Update(1.0f / 60);
        popup.spin = LuckyRollPopup::Spin::Free;
        LuckyRollPopup::hasNetComplete = false;
        popup.StepSpin(1.0f / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::threadAllocationCount() - before) / static_cast<double>(frames);
    popup.spin = LuckyRollPopup::Spin::None;
}
BENCHMARK(BM_WheelFrames)->Unit(benchmark::kNanosecond);

}  // namespace
