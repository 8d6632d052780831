// Two AI racers on a stretch of track of the game's own obstacles (trains, jump and roll barriers):
// the logic step with its physics step (look-ahead capsules, body triggers, decisions at the level's
// interval, catch-up, props), and the heap blocks a thousand steps take once warm. A second case times
// one decision alone.
#include <benchmark/benchmark.h>

#include "support/AllocCounter.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "pvp/net/PVPModuleMgr.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/opponents/HCharSpeed.h"
#include "pvp/opponents/HPowerupManager.h"
#include "pvp/opponents/ai/DummyAI.h"
#include "pvp/opponents/props/HFXBehaviours.h"
#include "run/control/PvpBehaviour.h"
#include "run/routes/Route.h"
#include "run/routes/RouteTypes.h"
#include "run/routes/level/GamePositionRoot.h"

namespace {

// Namespace scope, so the captureless currentFrame hook below can read it. It isn't set back
// between calls of the benchmark, so frame numbers keep rising when the library runs the function
// again to settle its iteration count.
int gAiFrame = 0;

void BM_AIRacersLogicStep(benchmark::State& state) {
    eng::Engine engine;
    NORVAK::Velmor::Routes::RouteTypes::Register();
    RegisterPropRaceTypes();
    PvpBehaviour::Time::reset();
    HCharSpeedBase::isRealPvpRun = [] { return true; };
    HCharSpeedBase::currentFrame = [] { return gAiFrame; };
    PVPModuleMgr::ROUTE_LEGNGTH = 1.0e9f;
    engine.world().create("DummyMgr").add<DummyMgr>();
    engine.world().runStarts();
    DummyMgr::ClearDummy();
    HPowerupManager::instance().Prepare();
    // The pointers refer to racers that DummyMgr holds, so they may be used only until ClearDummy
    // at the end.
    Dummy* racers[2] = {&DummyMgr::CreateDummy(-1, 22, 0, 0, "bot1", true, "-10000", ""),
                        &DummyMgr::CreateDummy(-2, 1, 0, 0, "bot2", true, "-10001", "")};
    racers[0]->InitialTrackIndex(0);
    racers[1]->InitialTrackIndex(2);
    for (Dummy* d : racers) d->InitAILevel(3);
    // Obstacles every 120 along the track, a lane left free each time.
    const char* kinds[3] = {"TrainStatic", "BarrierJump", "BarrierRoll"};
    auto& root = NORVAK::Velmor::Level::GamePositionRoot::Get();
    // The kind and the free lane both follow i % 3, so they are tied: train rows leave lane 0
    // free, jump rows lane 1, roll rows lane 2. Row 0 stands at 150, row 1 at 270 and row 199 at
    // 150 + 120 * 199 = 24030, two obstacles in each.
    for (int i = 0; i < 200; ++i) {
        auto tpl = eng::Resources::loadTemplate(std::string("Prefabs/Obstacles/") + kinds[i % 3]);
        // A template that can't be loaded ends the placing but not the benchmark: the racers then
        // run with the rows placed so far, or with none.
        if (tpl == nullptr) break;
        for (int lane = 0; lane < 3; ++lane) {
            if (lane == i % 3) continue;
            eng::Node& n = engine.world().clone(*tpl, nullptr);
            n.xform().setPosition(
                root.GetWorldPosition({static_cast<float>(NORVAK::Velmor::Routes::Route::GetTrackX(lane)),
                                       0.0f, 150.0f + 120.0f * i}));
        }
    }
    DummyMgr::StartRunning();
    // One tick. The frame number rises first, so StepDummies and the currentFrame hook see the
    // same value; physics steps last, on what the tick has moved.
    auto one = [&] {
        ++gAiFrame;
        PvpBehaviour::Time::setDeltaTime(0.05f);
        DummyMgr::StepDummies(gAiFrame);
        DummyMgr::RenderDummies(0.05f, 0.0);
        eng::Physics::current().step();
    };
    for (int i = 0; i < 200; ++i) one();  // warm: every list, ring text and proxy met once
    long allocations = 0, steps = 0;
    for (auto _ : state) {
        const long before = bench::allocationCount();
        one();
        allocations += bench::allocationCount() - before;
        ++steps;
    }
    long thousand = 0;
    // decisions() has been counting since the racers began, warm-up and timed loop included. The
    // value taken here is subtracted below, so the counter covers just the thousand steps.
    const int decisionsBefore = racers[0]->ai()->decisions() + racers[1]->ai()->decisions();
    {
        const long before = bench::allocationCount();
        // Outside the timed loop and of fixed length, so this figure doesn't depend on how many
        // iterations the library chose and adds nothing to the reported time.
        for (int i = 0; i < 1000; ++i) one();
        thousand = bench::allocationCount() - before;
    }
    state.counters["allocs_per_step"] =
        static_cast<double>(allocations) / static_cast<double>(std::max(1L, steps));
    state.counters["allocs_per_1000_steps"] = static_cast<double>(thousand);
    state.counters["decisions_per_1000_steps"] =
        static_cast<double>(racers[0]->ai()->decisions() + racers[1]->ai()->decisions() - decisionsBefore);
    HPowerupManager::instance().Clear();
    DummyMgr::ClearDummy();
    engine.world().destroyAll();
    PVPModuleMgr::Reset();
    // The hooks are static and outlive this call; cleared, they no longer lead a later benchmark
    // to this one's frame counter.
    HCharSpeedBase::isRealPvpRun = nullptr;
    HCharSpeedBase::currentFrame = nullptr;
}
BENCHMARK(BM_AIRacersLogicStep);

struct CountingRandom : AIRandom {
    int n = 0;
    // Counts up instead of drawing at random, so runs repeat exactly. Successive Range(0, 3) calls
    // from n = 0 give 0, 1, 2, 0; the upper bound is left out. An empty or reversed range has its
    // span raised to 1, which avoids a modulo by zero and returns a.
    int Range(int a, int b) override { return a + (n++ % std::max(1, b - a)); }
};

void BM_AIDecision(benchmark::State& state) {
    HDummyAIProperty row;
    row.changeTrackPercent = row.jumpPercent = row.rollPercent = 90.0f;
    row.octopusPercent = row.devilPercent = 30.0f;
    AIDecisionInput in;
    in.row = &row;
    in.octopus = in.devil = true;
    in.frontJump = true;
    CountingRandom r;
    int i = 0;
    for (auto _ : state) {
        // The three inputs cycle with periods 3, 11 and 13, so 429 different combinations pass
        // before one repeats. Left stays within -5 to 5 and right within -6 to 6; i = 1 gives lane
        // 1, left 2, right -1.
        in.lane = i % 3;
        in.left = (i * 7) % 11 - 5;
        in.right = (i * 5) % 13 - 6;
        ++i;
        benchmark::DoNotOptimize(DummyAI::Decide(in, r));
    }
}
BENCHMARK(BM_AIDecision);

}  // namespace
