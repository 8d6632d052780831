// One logic step of three race dummies (two remote racers whose views stream and whose operations
// arrive, one AI racer run by this phone) with a displayed frame after it, and the heap blocks the
// steps take once warm.
#include <benchmark/benchmark.h>

#include "support/AllocCounter.h"

#include <algorithm>

#include "pvp/net/PVPModuleMgr.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/opponents/HCharSpeed.h"

namespace {

int gFrame = 0;

void BM_RaceDummiesStep(benchmark::State& state) {
    HCharSpeedBase::isRealPvpRun = [] { return true; };
    HCharSpeedBase::currentFrame = [] { return gFrame; };
    PVPModuleMgr::ROUTE_LEGNGTH = 1.0e9f;
    DummyMgr::ClearDummy();
    Dummy* remotes[2] = {&DummyMgr::CreateDummy(2, 22, 0, 0, "two", false, "u2", ""),
                         &DummyMgr::CreateDummy(3, 0, 0, 0, "three", false, "u3", "")};
    DummyMgr::CreateDummy(-1, 1, 0, 0, "bot", true, "-10000", "");
    remotes[0]->InitialTrackIndex(1);
    remotes[1]->InitialTrackIndex(2);
    for (Dummy* d : remotes) d->charSpeedDummy().UpdateState(HCharSpeedState::Normal, 0, 1400.0f);
    DummyMgr::StartRunning();
    double now = 0.0;
    long step = 0;
    auto one = [&] {
        ++step;
        DummyMgr::StepDummies(++gFrame);
        now += 0.05;
        for (Dummy* d : remotes) {
            if (step % 2 == 0)
                d->TakeStreamedPosition({d->x, 0.0f, d->gamePosition.z + 1.0f}, now - 0.1, 140.0f, now);
            if (step % 40 == 0)
                d->ChangeAniState(step % 80 == 0 ? LogicalOperationType::DodgeLeft
                                                 : LogicalOperationType::DodgeRight);
            if (step % 60 == 0) d->ChangeAniState(LogicalOperationType::Jump);
        }
        DummyMgr::RenderDummies(1.0f / 60.0f, now);
    };
    for (int i = 0; i < 200; ++i) one();  // warm: every state, tween and clip name met once
    long allocations = 0, steps = 0;
    for (auto _ : state) {
        const long before = bench::allocationCount();
        one();
        allocations += bench::allocationCount() - before;
        ++steps;
    }
    long thousand = 0;
    {
        const long before = bench::allocationCount();
        for (int i = 0; i < 1000; ++i) one();
        thousand = bench::allocationCount() - before;
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(allocations) / static_cast<double>(std::max(1L, steps));
    state.counters["allocs_per_1000_steps"] = static_cast<double>(thousand);
    DummyMgr::ClearDummy();
    PVPModuleMgr::Reset();
    HCharSpeedBase::isRealPvpRun = nullptr;
    HCharSpeedBase::currentFrame = nullptr;
}
BENCHMARK(BM_RaceDummiesStep);

}  // namespace
