// The authored track under a runner stand-in: ten simulated minutes at the level-speed ramp on the
// content's main route, with the route manager stepped once per frame.
#include <gtest/gtest.h>
#include "velmor_source_dir.h"

#include <algorithm>

#include "engine/core/Resources.h"
#include "engine/math/Rng.h"
#include "engine/platform/Stopwatch.h"
#include "framework/EngineFixture.h"
#include "framework/pools/PoolManager.h"
#include "meta/profile/PlayerInfo.h"
#include "run/environment/EnvironmentTypes.h"
#include "run/environment/Theme.h"
#include "run/environment/ThemeManager.h"
#include "run/pickups/coins/CoinManager.h"
#include "run/routes/RouteManager.h"
#include "run/routes/RoutePrefabs.h"
#include "run/routes/chunks/RouteChunk.h"
#include "run/routes/placeholders/PlaceholderPrefabProvider.h"

using NORVAK::Velmor::Themes::Theme;
using NORVAK::Velmor::Themes::ThemeManager;

using namespace NORVAK::Velmor::Routes;
using NORVAK::Components::Utilities::PoolManager;

namespace {
// A fixed engine seed, so the chunk mix (and a failure) repeats whatever ran before.
constexpr uint32_t kSeed = 3;
constexpr double kStopwatchStepMs = 0.01;
class TrackEndToEnd : public EngineFixture {
  protected:
    TrackEndToEnd() {
        PoolManager::ResetForTests();
        RoutePrefabs::Clear();
        eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/content");
        PlayerInfo::Reset();
        PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(true);
        NORVAK::Velmor::Placeholders::MultiplePlaceholderPrefabProvider::ClearSharedHistory();
        eng::Rng::global().seed(kSeed);
        // Work budgets read the stopwatch; a clock that moves a fixed step per read makes the work done
        // per frame (and so the pool sizes) the same on a loaded machine as on an idle one.
        eng::Stopwatch::setSource([t = 0.0]() mutable { return t += kStopwatchStepMs; });
    }
    ~TrackEndToEnd() override {
        eng::Stopwatch::setSource({});
        RouteManager::Destroy();
        NORVAK::Velmor::Coins::CoinManager::Destroy();
        world.destroyAll();
        RoutePrefabs::Clear();
        PoolManager::ResetForTests();
        eng::Resources::setContentRoot("");
        PlayerInfo::Reset();
    }
};
}  // namespace

TEST_F(TrackEndToEnd, TenMinutesOfEndlessTrackWithFlatMemory) {
    // The shipped theme names the ground and track pieces every block's bed is combined from.
    NORVAK::Velmor::Level::EnvironmentTypes::Register();
    Theme::Register();
    world.create("Themes").add<ThemeManager>().SetTheme(Theme::LoadCopy("Themes/Default"));
    // The run scene's coin manager: the chunks' coin curves place their coins through it.
    NORVAK::Velmor::Coins::CoinManager::Instantiate();
    RouteManager::Instantiate();
    RouteManager& manager = RouteManager::Instance();
    manager.Reset();
    ASSERT_NE(manager.MainRoute(), nullptr);
    const float dt = 1.0f / 30.0f;
    const float minSpeed = 110, maxSpeed = 220, rampUp = 200;
    float z = 0;
    int maxChunks = 0, peakWarmUp = 0, peakAfter = 0, unbuiltReached = 0, nodesAtWarmUp = 0;
    for (int frame = 0; frame < 600 * 30; ++frame) {
        const float t = static_cast<float>(frame) * dt;
        z += (minSpeed + (maxSpeed - minSpeed) * std::min(1.0f, t / rampUp)) * dt;
        manager.Step({0, 0, z});
        engine.runFrame(dt);
        Builders::RouteBuilder& b = manager.MainRoute()->Builder();
        // One chunk per update: after the first second the laid route keeps well ahead.
        if (t > 1) {
            ASSERT_GT(b.SpawnedLeadingEdgeGamePositionZ(), z + 1000) << "track ran out at " << z;
        }
        // Chunk ends are exclusive on both sides, so probe just past a runner standing on a seam.
        RouteChunk* under = b.GetChunkContainingPoint({0, 0, z});
        if (!under) under = b.GetChunkContainingPoint({0, 0, z + 1});
        ASSERT_NE(under, nullptr) << "no chunk under the runner at " << z;
        if (!under->IsBuilt() || b.GetWorker().HasPendingWork(*under)) ++unbuiltReached;
        // The live track: every node below the manager (routes, sections, chunks and their content).
        int live = 0;
        std::vector<eng::Node*> stack{&manager.node()};
        while (!stack.empty()) {
            eng::Node* x = stack.back();
            stack.pop_back();
            ++live;
            for (int i = 0; i < x->childCount(); ++i) stack.push_back(x->child(i));
        }
        maxChunks = std::max(maxChunks, static_cast<int>(b.Chunks().size()));
        int& peak = t < 300 ? peakWarmUp : peakAfter;
        peak = std::max(peak, live);
        if (frame == 300 * 30) nodesAtWarmUp = world.nodeCount();
    }
    EXPECT_EQ(unbuiltReached, 0);
    // The live track's size depends on the chunk mix, so its peak creeps a little; a leak would not stop.
    EXPECT_LE(peakAfter, peakWarmUp * 125 / 100) << "the live track grew after warm-up";
    EXPECT_LE(maxChunks, 16) << "chunks behind the runner were not despawned";
    // Idle pooled instances still creep up as rarer overlaps of one template occur (by a few per cent,
    // varying from process to process with the order pools are balanced in); a leak would grow with
    // the distance run, past half as much again over the second five minutes.
    EXPECT_LT(world.nodeCount(), nodesAtWarmUp * 125 / 100) << "pools kept growing after warm-up";
    EXPECT_EQ(manager.CharacterRoute(), manager.MainRoute());
    // Every block finds its track bed model; nothing may complain.
    for (const auto& l : logs.lines()) ADD_FAILURE() << "logged: " << l.text;
}
