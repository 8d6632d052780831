// Coin magnet pulls: one coin entering the magnet's trigger and its flight to the runner, with heap
// allocations counted per pull (the flight object is made once per coin and reused).
#include <benchmark/benchmark.h>

#include "support/AllocCounter.h"
#include "support/FreshStart.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/character/modifiers/CoinMagnetMovement.h"
#include "run/character/modifiers/MagnetTargets.h"
#include "run/control/Game.h"
#include "run/control/PvpBehaviour.h"
#include "run/control/PvpDirector.h"
#include "run/control/RunScene.h"

namespace {

// A pooled coin as the magnets see it: it owns its flight and starts it when pulled.
struct BenchCoin : eng::Script, MagnetCoin {
    void awake() override {
        flight = std::make_unique<CoinMagnetMovement>(node(), eng::Vec3{0, -6, 0}, false);
    }
    void MoveToMagnet(float pullSpeed) override { flight->Activate(pullSpeed); }
    void MoveToSuperSneakers(float pullSpeed) override { flight->Activate(pullSpeed); }
    std::unique_ptr<CoinMagnetMovement> flight;
};

void BM_CoinMagnetPull(benchmark::State& state) {
    bench::FreshStart();
    eng::Engine engine;
    engine.world().create("PvpDirector").add<PvpDirector>();
    Game& game = RunScene::AddController(engine.world().create("Game"), 7);
    engine.runFrame(1.0f / 60.0f);
    game.StartNewRun(GameType::Normal);
    for (int i = 0; i < 300 && game.GetCharacterState() == nullptr; ++i) engine.runFrame(1.0f / 60.0f);
    CharacterModifierCollection& m = *game.Modifiers();
    m.Add(m.CoinMagnet());
    engine.runFrame(1.0f / 60.0f);
    eng::Node& coinNode = engine.world().create("coin");
    BenchCoin& coin = coinNode.add<BenchCoin>();
    eng::Collider& collider = coinNode.add<eng::SphereCollider>();
    long allocations = 0, pulls = 0;
    for (auto _ : state) {
        coinNode.xform().setPosition({0, 5, 60});
        const long before = bench::allocationCount();
        m.CoinMagnet().CoinHit(collider);
        for (int i = 0; i < 8; ++i) coin.flight->Update();
        allocations += bench::allocationCount() - before;
        ++pulls;
    }
    state.counters["allocs_per_pull"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(pulls));
    engine.world().destroyAll();
}
BENCHMARK(BM_CoinMagnetPull);

}  // namespace
