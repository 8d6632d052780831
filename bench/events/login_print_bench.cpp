// The login box's once-a-second countdown tick (the server date read from the settings and the
// remaining time written as text; budget 20 µs a tick), and the 3D-print popup's lists: scaling every
// item of both lists by its distance from the centre, done every frame while the popup shows (budget
// 0.2 ms a frame), and the lists' first build (without the model factories of a scene: every item is
// its stand-in).
#include <benchmark/benchmark.h>

#include <string>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "events/holiday/LoginBoxPopup.h"
#include "events/holiday/Print3D.h"
#include "framework/text/ProfileClock.h"

namespace {

void BM_LoginBoxTick(benchmark::State& state) {
    OnlineSettings::SetForTests({{"share_systime", ProfileClock::TodayText()}});
    Tovrik::DateTime now = ProfileClock::NowLocal();
    std::string label;
    for (auto _ : state) {
        now = now + Tovrik::TimeSpan::FromSeconds(1);
        const std::string server =
            OnlineSettings::instance().GetValue("share_systime", PlayerInfo::MinDateText());
        label = "Next box in " + LoginBoxPopupBase::CountdownText(server, now);
        benchmark::DoNotOptimize(label.data());
    }
    OnlineSettings::SetForTests({});
}
BENCHMARK(BM_LoginBoxTick);

void BM_Print3DScaleAllItems(benchmark::State& state) {
    eng::Engine engine;
    Print3DPopup& popup = engine.world().create("3DPrintPopup").add<Print3DPopup>();
    popup.InitCharacters();
    popup.InitBoards();
    float scroll = 0;
    for (auto _ : state) {
        scroll += 7.5f;
        popup.characters.scroll = scroll;
        popup.boards.scroll = scroll;
        popup.ScaleScrollModels();
        popup.ScaleScrollBoardsModels();
    }
}
BENCHMARK(BM_Print3DScaleAllItems);

void BM_Print3DFirstBuild(benchmark::State& state) {
    for (auto _ : state) {
        eng::Engine engine;
        Print3DPopup& popup = engine.world().create("3DPrintPopup").add<Print3DPopup>();
        popup.InitCharacters();
        popup.InitBoards();
        benchmark::DoNotOptimize(popup.boards.items.size());
    }
}
BENCHMARK(BM_Print3DFirstBuild)->Unit(benchmark::kMillisecond);

}  // namespace
