// The environment's per-frame cost: 20 active moving trains driven by their updater (with the three
// passing voices handed around as the trains sort by distance) plus the sound player taking an
// effect sound each frame. Heap allocations per frame are counted; the steady state must make none.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "support/AllocCounter.h"
#include "support/FreshStart.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/environment/MovingTrain.h"
#include "run/environment/audio/So.h"
#include "run/routes/track/TrackObject.h"

namespace {

struct TrainScene {
    bench::FreshProcess fresh;  // first: before the engine is made
    eng::Engine engine;
    eng::World& world = engine.world();
    Character* runner = nullptr;
    So* so = nullptr;
    AudioClipInfo coin;
    std::vector<MovingTrain*> trains;

    TrainScene() {
        eng::AudioSource::setRecordCalls(false);
        eng::Node& g = world.create("Game");
        g.activate(false);
        g.add<Game>();
        Game::Instance();
        eng::Node& c = world.create("Character");
        c.activate(false);
        runner = &c.add<Character>();
        runner->SetCurrentSpeed(150);
        Character::Instance();
        eng::Node& cam = world.create("Main Camera");
        cam.setTag("MainCamera");
        cam.add<eng::Camera>();
        eng::Node& s = world.create("So");
        so = &s.add<So>();
        coin.Clip = std::make_shared<eng::AudioClip>("coin", 0.05f);
        auto pass = std::make_shared<eng::AudioClip>("pass", 2.5f);
        for (int i = 0; i < 20; ++i) {
            eng::Node& n = world.create("Train");
            n.activate(false);
            n.xform().setPosition(
                {static_cast<float>(i % 3) * 10.0f - 10.0f, 0, 60.0f + 40.0f * static_cast<float>(i)});
            world.create("Body", &n);
            n.add<TrackObject>();
            n.add<eng::BoxCollider>().size = {10, 30, 90};
            MovingTrain& t = n.add<MovingTrain>();
            t.speed = 0.5f + 0.1f * static_cast<float>(i % 5);
            t.trianPassClip = pass;
            n.activate(true);
            n.get<TrackObject>()->Activate();
            trains.push_back(&t);
        }
    }
    ~TrainScene() {
        world.destroyAll();
        eng::AudioSource::setRecordCalls(true);
    }

    void Frame() {
        // The runner moves on, so trains drop out of the nearest three and voices change hands.
        eng::Vec3 p = runner->node().xform().position();
        p.z = p.z > 800 ? 0 : p.z + 2.5f;
        runner->node().xform().setPosition(p);
        world.findNode("Main Camera")->xform().setPosition({0, 30, p.z - 50});
        so->playSound(coin, false);
        engine.runFrame(1.0 / 60.0);
    }
};

void BM_EnvironmentTrainsAndSoundsFrame(benchmark::State& state) {
    TrainScene scene;
    for (int i = 0; i < 600; ++i) scene.Frame();  // warm: pools, sorted lists, voices
    const long before = bench::allocationCount();
    long frames = 0;
    for (auto _ : state) {
        scene.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(frames > 0 ? frames : 1);
}
BENCHMARK(BM_EnvironmentTrainsAndSoundsFrame);

}  // namespace
