#include "pvp/net/race/PVPRouteBuilder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Stopwatch.h"
#include "framework/pools/PoolManager.h"
#include "framework/pools/PrefabPool.h"
#include "framework/pools/SpawnPool.h"
#include "framework/random/MTRandomGen.h"
#include "framework/scene/HTransformUtil.h"
#include "meta/profile/PlayerInfo.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/net/race/RaceProtocol.h"
#include "pvp/net/race/TrackPrint.h"
#include "pvp/opponents/HBumpProperty.h"
#include "pvp/opponents/HSpawnerManager.h"
#include "run/control/Game.h"
#include "run/control/PvpDirector.h"
#include "run/environment/EnvironmentTypes.h"
#include "run/environment/Theme.h"
#include "run/environment/ThemeManager.h"
#include "run/routes/PVPRoute.h"
#include "run/routes/RouteFixture.h"
#include "run/routes/RouteManager.h"
#include "run/routes/chunks/RouteChunk.h"
#include "testkit/LogCapture.h"

using NORVAK::Velmor::Themes::Theme;
using NORVAK::Velmor::Themes::ThemeManager;

using namespace NORVAK::Velmor::Routes;
using namespace NORVAK::Velmor::Routes::Builders;
using NORVAK::Velmor::Level::EnvironmentKind;

namespace {

class PVPRouteBuilderTest : public RouteFixture {
  protected:
    PVPRouteBuilderTest() : gen(7), random(gen) {
        PlayerInfo::Reset();
        PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(true);
    }
    ~PVPRouteBuilderTest() override {
        RealPVPManager::Instance().randomIndex = 0;
        RealPVPManager::Instance().MatchControl.ResetEnvironmentCursors();
        PlayerInfo::Reset();
    }
    RouteChunk& chunk(const std::string& name, int blocks, std::vector<EnvironmentKind> allowed = {}) {
        RouteChunk& c = templateNode(name).add<RouteChunk>();
        c.SetBlockCount(blocks);
        c.SetLimitedAllowedEnvironmentKinds(std::move(allowed));
        return c;
    }
    NORVAK::Common::Utilities::MTRandomGen gen;
    NORVAK::Common::Utilities::NorvakRandom random;
};

// The environment plan steps through the repeat settings by the shared index r; a change for a chunk
// that limits its kinds walks on by single steps to a configuration it supports with another kind.
TEST_F(PVPRouteBuilderTest, TheEnvironmentPlanStepsByTheSharedIndex) {
    const EnvironmentKind low = EnvironmentKind::FillersLow(), tube = EnvironmentKind::Tube(),
                          high = EnvironmentKind::FillersHigh();
    struct Case {
        const char* name;
        int r;
        std::vector<EnvironmentKind> chunkAllows;
        EnvironmentKind first, next;
        int nextChangeDistance;  // the change distance after the switch
    };
    const Case cases[] = {
        // r = 0: the cursor stays; the tube chunk walks one step to the tube configuration.
        {"r 0, walk to a supported kind", 0, {tube}, low, tube, 2160 + 2160},
        // r = 1: first low -> tube at initialisation (cursor 1); the change goes on to high.
        {"r 1, unconstrained chunk", 1, {}, tube, high, 2160 + 1080},
        // A chunk whose only kind is the current one: with one kind the same kind is accepted.
        {"only the current kind", 0, {low}, low, low, 2160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RealPVPManager::Instance().randomIndex = c.r;
        PVPRouteBuilder b;
        b.EnvironmentRepeatSettings() = {{low, 2160}, {tube, 1080}, {high, 540}};
        b.Initialize(nullptr, nullptr, SectionSpawnMode::All, ChunkBuildMode::Normal, RouteType::None,
                     random);
        EXPECT_EQ(b.DesiredEnvironmentKind(), c.first);
        RouteChunk& ch = chunk("C", 2, c.chunkAllows);
        b.DistanceBuilt = 2160;  // the change is due
        EXPECT_EQ(b.EvalNextChunkDesiredEnvironment(ch), c.next);
        EXPECT_EQ(b.DesiredEnvironmentChangeDistance(), c.nextChangeDistance)
            << "the distance of the configuration just left";
    }
}

// Without repeat settings a chunk's kind is the fallback cursor's, which a race route starts afresh.
TEST_F(PVPRouteBuilderTest, FallbackKindsStartAfreshWithEveryRaceRoute) {
    RealPVPManager::Instance().randomIndex = 3;
    auto kinds = [&] {
        PVPRouteBuilder b;
        b.Initialize(nullptr, nullptr, SectionSpawnMode::All, ChunkBuildMode::Normal, RouteType::None,
                     random);
        RouteChunk& c = chunk("C", 2);
        std::vector<EnvironmentKind> out;
        for (int i = 0; i < 5; ++i) out.push_back(b.EvalNextChunkDesiredEnvironment(c));
        return out;
    };
    const auto first = kinds();
    const auto& all = EnvironmentKind::AllUnconstrained();
    EXPECT_EQ(first[0], all[3]);
    EXPECT_EQ(first[1], all[2]) << "(3 + 3) mod 4";
    EXPECT_EQ(kinds(), first) << "an earlier race's steps do not carry over";
}

TEST_F(PVPRouteBuilderTest, ChunksAreFoundByNameAndSpawnIndex) {
    PVPRouteBuilder b;
    EXPECT_EQ(b.GetRouteChunk("C"), nullptr);
    EXPECT_EQ(b.GetRouteChunk(0), nullptr);
    EXPECT_EQ(b.GetRouteChunk("C", 3), nullptr);
}

// The shipped race route under a runner stand-in, as a phone lays it.
class RaceTrackTest : public PVPRouteBuilderTest {
  protected:
    RaceTrackTest() {
        eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/content");
        NORVAK::Velmor::Level::EnvironmentTypes::Register();
        Theme::Register();
        world.create("Themes").add<ThemeManager>().SetTheme(Theme::LoadCopy("Themes/Default"));
        RouteManager::Instantiate();
        // The builder's work per frame is counted on its stopwatch: one that moves a hundredth of a
        // millisecond at every reading gives each frame the same work whatever else the machine runs,
        // so two tracks laid one after the other are laid alike.
        eng::Stopwatch::setSource([t = 0.0]() mutable { return t += 0.01; });
    }
    ~RaceTrackTest() override {
        eng::Stopwatch::setSource({});
        RouteManager::Destroy();
    }
    // Lays the race route of shared index r and runs 3000 units along it.
    racetest::TrackPrint race(int r, float distance = 3000.0f) {
        RealPVPManager::Instance().randomIndex = r;
        RouteManager& m = RouteManager::Instance();
        m.ReStart(RouteType::PVP);
        racetest::TrackPrint print;
        EXPECT_NE(dynamic_cast<PVPRoute*>(m.MainRoute()), nullptr);
        if (m.MainRoute() == nullptr) return print;
        for (float z = 0; z < distance; z += 10.0f) {
            m.Step({0, 0, z});
            engine.runFrame(1.0f / 30.0f);
            print.take(m.MainRoute()->Builder());
        }
        return print;
    }
};

// Two phones with the same shared index lay the same track, even when one of them raced before
// (its environment cursors, placeholder history and engine generator moved on) and its clock seeded
// its generators otherwise.
TEST_F(RaceTrackTest, TwoPhonesLayTheSameTrackWhateverTheyRacedBefore) {
    testkit::LogCapture logs;
    const racetest::TrackPrint fresh = race(9);
    ASSERT_GT(fresh.chunks.size(), 8u);
    race(5, 2000.0f);  // the earlier race of the second phone
    for (int i = 0; i < 7; ++i) RealPVPManager::Instance().MatchControl.GetRandomEnvironmentInfoIndex(5);
    eng::Rng::global().seed(77);
    const racetest::TrackPrint after = race(9);
    ASSERT_EQ(after.chunks.size(), fresh.chunks.size());
    for (std::size_t i = 0; i < fresh.chunks.size(); ++i) EXPECT_EQ(after.chunks[i], fresh.chunks[i]) << i;
    EXPECT_NE(race(10).chunks, fresh.chunks) << "another shared index lays another track";
    for (const auto& l : logs.lines())
        if (l.level == eng::LogLevel::Error) ADD_FAILURE() << "logged: " << l.text;
}

// The race route is laid as soon as the match's start parameters are in, before the race's run sets
// the run type: a phone whose last run was a race and one whose last run was a normal run lay the
// same chunks with the same environment pieces.
TEST_F(RaceTrackTest, TheLastRunsTypeDoesNotChangeTheRaceTracksChunksOrScenery) {
    // A chunk's line without its content: its spawn index, template and start, then what its
    // environment holder carries (environment pieces and their variations, the bases).
    auto chunksAndEnvironment = [](const racetest::TrackPrint& print) {
        std::vector<std::string> out;
        for (const std::string& line : print.chunks) {
            const std::size_t env = line.find(" 0GeneratedEnvironment");
            out.push_back(line.substr(0, line.find(':')) +
                          (env == std::string::npos ? "" : line.substr(env)));
        }
        return out;
    };
    eng::Node& gameNode = world.create("Game");
    gameNode.activate(false);
    Game& game = gameNode.add<Game>(1);
    game.type_ = GameType::Normal;
    const racetest::TrackPrint normalPrint = race(9);
    const auto afterNormal = chunksAndEnvironment(normalPrint);
    ASSERT_GT(afterNormal.size(), 8u);
    game.type_ = GameType::RealPVP;
    const racetest::TrackPrint racePrint = race(9);
    const auto afterRace = chunksAndEnvironment(racePrint);
    ASSERT_EQ(afterRace.size(), afterNormal.size());
    for (std::size_t i = 0; i < afterNormal.size(); ++i) EXPECT_EQ(afterRace[i], afterNormal[i]) << i;
    // Their race objects too: the prop boxes and orb rows of the first stretch are the race's own.
    ASSERT_EQ(racePrint.chunks.size(), normalPrint.chunks.size());
    for (std::size_t i = 0; i < normalPrint.chunks.size(); ++i)
        EXPECT_EQ(racePrint.chunks[i], normalPrint.chunks[i]) << i;
}

// The chunks of every race chunk template's pool cloned because no copy was idle or held aside.
std::map<std::string, int> RaceChunkClonesOnDemand() {
    std::map<std::string, int> out;
    for (const auto& [name, pool] : NORVAK::Components::Utilities::PoolManager::Pools.Entries())
        for (int i = 0; pool && i < pool->PrefabPoolCount(); ++i) {
            const auto* pp = pool->GetPrefabPool(i);
            if (eng::Node* prefab = pp->prefab.get(); prefab && prefab->get<RouteChunk>())
                out[prefab->name()] += pp->loadedOnDemand;
        }
    return out;
}

// The race draws its chunks from a few templates, so one template can fill much of the laid stretch.
// Once the pools have caught up with the laid route (the players wait in the room meanwhile), no
// chunk of the race is cloned in the frame that lays it.
TEST_F(RaceTrackTest, RaceChunksComeFromCopiesTheirPoolsMadeAhead) {
    using NORVAK::Components::Utilities::PoolManager;
    RealPVPManager::Instance().randomIndex = 9;
    RouteManager& m = RouteManager::Instance();
    m.ReStart(RouteType::PVP);
    engine.runFrame(1.0f / 30.0f);
    for (int i = 0; i < 3000 && PoolManager::Working(); ++i) engine.runFrame(1.0f / 30.0f);
    ASSERT_FALSE(PoolManager::Working());
    const std::map<std::string, int> before = RaceChunkClonesOnDemand();
    ASSERT_FALSE(before.empty());
    for (float z = 0; z < 6000.0f; z += 10.0f) {
        m.Step({0, 0, z});
        engine.runFrame(1.0f / 30.0f);
    }
    EXPECT_EQ(RaceChunkClonesOnDemand(), before);
}

}  // namespace

// Another phone's bump reaches the obstacle by its chunk's spawn index and its path below the chunk;
// a bump for a chunk this phone has not laid yet waits for it (at most 64 of them), and then only takes
// the obstacle away. A stumble for such a chunk is dropped.
TEST_F(RaceTrackTest, RemoteBumpsFindTheirObstacleOrWaitForItsChunk) {
    race(9, 1200.0f);
    HSpawnerManager::Init();
    auto* builder = dynamic_cast<PVPRouteBuilder*>(&RouteManager::Instance().MainRoute()->Builder());
    ASSERT_NE(builder, nullptr);
    RouteChunk* chunk = nullptr;
    HBumpProperty* bump = nullptr;
    for (int i = 0; i < builder->SpawnedChunkCount() && bump == nullptr; ++i)
        if ((chunk = builder->GetRouteChunk(i)) != nullptr) bump = chunk->node().findInTree<HBumpProperty>();
    ASSERT_NE(bump, nullptr) << "the race's chunks carry obstacles with bump properties";
    const std::string path = HTransformUtil::GetPath(bump->node(), &chunk->node());
    HSpawnerManager& m = HSpawnerManager::instance();

    m.DoBump(RaceProtocol::BumpHit(chunk->spawnIndex(), path, 2));
    EXPECT_TRUE(bump->knockedAway());
    EXPECT_EQ(m.cachedBumps(), 0u);

    // Ahead of the laid track: kept, and applied without effects when the chunk comes.
    const int ahead = builder->SpawnedChunkCount() + 3;
    m.DoStumble(RaceProtocol::Stumble(ahead, path, 2));
    EXPECT_EQ(m.cachedBumps(), 0u) << "a stumble ahead is lost";
    for (int i = 0; i < 70; ++i) m.DoBump(RaceProtocol::BumpHit(ahead + i, path, 2));
    EXPECT_EQ(m.cachedBumps(), HSpawnerManager::kMaxBumperCaches);
    HSpawnerManager::Clear();
    EXPECT_EQ(m.cachedBumps(), 0u);
}
