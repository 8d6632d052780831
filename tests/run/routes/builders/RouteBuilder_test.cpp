#include "run/routes/builders/RouteBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "../RouteFixture.h"
#include "framework/random/MTRandomGen.h"
#include "meta/profile/PlayerInfo.h"
#include "pvp/core/RealPVPManager.h"
#include "run/control/PvpDirector.h"
#include "run/routes/Route.h"
#include "run/routes/RoutePrefabs.h"
#include "run/routes/chunks/RouteChunk.h"
#include "run/routes/level/EnvironmentKind.h"
#include "run/routes/placeholders/PlaceholderPrefabProvider.h"
#include "run/routes/sections/RouteSection.h"

using namespace NORVAK::Velmor::Routes;
using namespace NORVAK::Velmor::Routes::Builders;

namespace {

// A builder without a route: sections of one chunk each, laid from z 0, with the sections it adds
// recorded as (template name, leading edge).
class RouteBuilderTest : public RouteFixture {
  protected:
    RouteBuilderTest() : gen(11), random(gen) {
        PlayerInfo::Reset();
        PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(true);
        added = builder.OnAddedSection.subscribeScoped([this](Route*, RouteSection* s, float z) {
            laid.emplace_back(s ? s->node().name() : "null", static_cast<int>(z));
        });
    }
    ~RouteBuilderTest() override {
        builder.Destruct();
        PlayerInfo::Reset();
    }
    RouteChunk& chunk(const std::string& name, int blocks) {
        RouteChunk& c = templateNode(name).add<RouteChunk>();
        c.SetBlockCount(blocks);
        return c;
    }
    // One middle chunk of the given length; the authored minimum and maximum length are that length.
    RouteSection& section(const std::string& name, int blocks) {
        RouteSection& s = templateNode(name).add<RouteSection>();
        s.MidChunks().Add(std::make_unique<WeightedRouteChunk>(&chunk(name + "Chunk", blocks), 1));
        s.SetLengths(blocks * 90, blocks * 90);
        s.GetRepeatConfiguration()._sectionsBetweenRepeats = 0;  // may follow itself
        return s;
    }
    void start(int blocks, ChunkBuildMode buildMode, SectionSpawnMode spawnMode = SectionSpawnMode::All) {
        builder.StartSections().push_back({RouteType::None, &section("Start", blocks)});
        builder.MidSections().Add(std::make_unique<WeightedRouteSection>(&section("Mid", blocks), 1));
        builder.Initialize(nullptr, nullptr, spawnMode, buildMode, RouteType::None, random);
    }
    std::vector<std::pair<std::string, int>> layOf(const std::string& name) const {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& e : laid)
            if (e.first == name) out.push_back(e);
        return out;
    }
    bool logged(const std::string& text) const {
        for (const auto& l : logs.lines())
            if (l.text.find(text) != std::string::npos) return true;
        return false;
    }

    NORVAK::Common::Utilities::MTRandomGen gen;
    NORVAK::Common::Utilities::NorvakRandom random;
    RouteBuilder builder;
    std::vector<std::pair<std::string, int>> laid;
    eng::ScopedConnection added;
};

}  // namespace

// A directive applies at the first leading edge at or past its z when it is not strict, only at
// exactly its z when it is strict, and never at a z that is not a multiple of 180; a directive it
// cannot honour is discarded with an error.
TEST_F(RouteBuilderTest, BuildDirectivesApplyWhereTheirStrictnessAllows) {
    struct Case {
        int blocks;  // chunk length: the leading edge moves by blocks x 90 per update
        int z;
        bool strict;
        int appliedAt;  // -1: discarded
    };
    const Case cases[] = {
        {2, 1000, false, 1080},  // edge 900 -> 1080: applies at the first edge past it
        {2, 1080, true, 1080},  {4, 1080, true, 1080},
        {4, 900, true, -1},   // edge 720 -> 1080 overshoots a strict directive
        {3, 810, false, -1},  // reached exactly, but 810 is no multiple of 180
        {3, 810, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.blocks) + " blocks, z " + std::to_string(c.z) +
                     (c.strict ? " strict" : ""));
        RouteBuilder b;
        std::vector<int> at;
        auto sub = b.OnAddedSection.subscribeScoped([&at](Route*, RouteSection* s, float z) {
            if (s && s->node().name() == "Directed") at.push_back(static_cast<int>(z));
        });
        b.StartSections().push_back({RouteType::None, &section("Start", c.blocks)});
        b.MidSections().Add(std::make_unique<WeightedRouteSection>(&section("Mid", c.blocks), 1));
        // Laid when the middle section may not be: it would end beyond a strict directive.
        b.SetFallbackSection(&section("Fallback", c.blocks));
        b.Initialize(nullptr, nullptr, SectionSpawnMode::All, ChunkBuildMode::None, RouteType::None, random);
        logs.clear();
        b.EnqueueBuildDirective(c.z, SectionSpawnMode::All, ChunkBuildMode::None, c.strict,
                                &section("Directed", c.blocks));
        for (int i = 0; i < 12; ++i) b.UpdateBuilder(0);
        EXPECT_TRUE(b.BuildDirectives().empty());
        if (c.appliedAt >= 0) {
            EXPECT_EQ(at, std::vector<int>{c.appliedAt});
            EXPECT_FALSE(logged("Failed to process build directive"));
        } else {
            EXPECT_TRUE(at.empty());
            EXPECT_TRUE(logged("Failed to process build directive"));
        }
        b.Destruct();
    }
}

// A strict directive before the last section's minimum end rolls back the unbuilt sections in its way
// (the laid length shrinks with them) and then applies exactly there.
TEST_F(RouteBuilderTest, StrictDirectiveRollsBackUnbuiltSections) {
    start(2, ChunkBuildMode::None);
    for (int i = 0; i < 5; ++i) builder.UpdateBuilder(0);  // sections at 0, 180, 360, 540, 720
    ASSERT_EQ(builder.Length(), 900);
    ASSERT_EQ(builder.Sections().size(), 5u);
    builder.EnqueueBuildDirective(540, SectionSpawnMode::All, ChunkBuildMode::None, true,
                                  &section("Directed", 2));
    EXPECT_EQ(builder.Length(), 540);
    EXPECT_EQ(builder.Sections().size(), 3u);
    EXPECT_EQ(builder.SpawnedLeadingEdgeGamePositionZ(), 540);
    ASSERT_EQ(builder.BuildDirectives().size(), 1u);
    EXPECT_EQ(builder.BuildDirectives().front().SectionSpawnMode, SectionSpawnMode::All);
    EXPECT_EQ(builder.BuildDirectives().front().ChunkBuildMode, ChunkBuildMode::None);
    builder.UpdateBuilder(0);
    EXPECT_EQ(layOf("Directed"), (std::vector<std::pair<std::string, int>>{{"Directed", 540}}));
    EXPECT_EQ(builder.Length(), 720);
    EXPECT_FALSE(logged("Cancel enqueuing"));
}

// Without a constraining builder any chunk may be laid, across a strict directive too: a section whose
// chunks are all too long to stop at the directive (and no fallback to take instead) carries the route
// past it, and the directive is discarded, instead of the route laying nothing more.
TEST_F(RouteBuilderTest, OnlyLongChunksCarryTheRoutePastAStrictDirective) {
    RouteBuilder b;
    b.StartSections().push_back({RouteType::None, &section("Start", 2)});
    RouteSection& longer = section("Long", 4);
    longer.SetLengths(180, 1080);  // shorter than it lays: the section may start before the directive
    longer.SetMiddleChunkCount(true, 3, 3);
    b.MidSections().Add(std::make_unique<WeightedRouteSection>(&longer, 1));
    b.Initialize(nullptr, nullptr, SectionSpawnMode::All, ChunkBuildMode::None, RouteType::None, random);
    b.UpdateBuilder(0);  // the start chunk: the edge is at 180
    ASSERT_EQ(b.SpawnedLeadingEdgeGamePositionZ(), 180);
    logs.clear();
    b.EnqueueBuildDirective(720, SectionSpawnMode::All, ChunkBuildMode::None, true, &section("Directed", 2));
    for (int i = 0; i < 5; ++i) b.UpdateBuilder(0);
    EXPECT_EQ(b.SpawnedLeadingEdgeGamePositionZ(), 180 + 5 * 360) << "one long chunk per update";
    EXPECT_TRUE(b.BuildDirectives().empty());
    EXPECT_TRUE(logged("Failed to process build directive at 900"));
    b.Destruct();
}

// Built chunks cannot be rolled back: the strict directive is refused and never queued. A non-strict
// one behind the leading edge is reported and queued all the same.
TEST_F(RouteBuilderTest, DirectivesBehindBuiltTrackAreRefusedWhenStrict) {
    start(2, ChunkBuildMode::Normal);
    for (int i = 0; i < 5; ++i) builder.UpdateBuilder(0);
    ASSERT_TRUE(builder.LastChunk()->IsBuilt());
    builder.EnqueueBuildDirective(180, SectionSpawnMode::All, ChunkBuildMode::Normal, true, &section("D", 2));
    EXPECT_TRUE(logged("Cancel enqueuing a strict build directive"));
    EXPECT_TRUE(builder.BuildDirectives().empty());
    EXPECT_EQ(builder.Length(), 900);
    logs.clear();
    builder.EnqueueBuildDirective(180, SectionSpawnMode::All, ChunkBuildMode::Normal, false, nullptr);
    EXPECT_TRUE(logged("enqueuing a build directive before end"));
    EXPECT_EQ(builder.BuildDirectives().size(), 1u);
}

// Start, a limited number of middle sections and the end section, in that order; empty stages are
// skipped, and the builder is done once the last stage is laid.
TEST_F(RouteBuilderTest, SectionStagesFollowOneAnotherUnderTheMiddleLimit) {
    struct Case {
        bool withMid, withEnd;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {true, true, {"Start", "Mid", "Mid", "Mid", "End"}},
        {false, true, {"Start", "End"}},
        {true, false, {"Start", "Mid", "Mid", "Mid"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.size());
        RouteBuilder b;
        std::vector<std::string> names;
        auto sub = b.OnAddedSection.subscribeScoped(
            [&names](Route*, RouteSection* s, float) { names.push_back(s ? s->node().name() : "null"); });
        int completed = 0;
        auto done = b.OnCompletedLayingSections.subscribeScoped([&completed](RouteBuilder&) { ++completed; });
        b.StartSections().push_back({RouteType::None, &section("Start", 2)});
        if (c.withMid) b.MidSections().Add(std::make_unique<WeightedRouteSection>(&section("Mid", 2), 1));
        if (c.withEnd) b.EndSections().push_back({RouteType::None, &section("End", 2)});
        b.SetMidSectionsCount(true, 3);
        b.Initialize(nullptr, nullptr, SectionSpawnMode::All, ChunkBuildMode::None, RouteType::None, random);
        for (int i = 0; i < 10; ++i) b.UpdateBuilder(0);
        EXPECT_EQ(names, c.expected);
        EXPECT_TRUE(b.IsDone());
        EXPECT_EQ(completed, 1);  // raised when the last stage is passed, laid or empty
        EXPECT_EQ(b.SpawnedChunkCount(), static_cast<int>(c.expected.size()));
        b.Destruct();
    }
}

// An entry-only route lays and builds its start section in successive updates, however far ahead of
// the runner it lies, and then stops without becoming done.
TEST_F(RouteBuilderTest, EntryOnlyBuildsTheStartSectionAndStops) {
    RouteSection& entry = section("Entry", 4);
    entry.StartChunks().Add(std::make_unique<WeightedRouteChunk>(&chunk("EntryStart", 4), 1));
    entry.EndChunks().Add(std::make_unique<WeightedRouteChunk>(&chunk("EntryEnd", 4), 1));
    builder.StartSections().push_back({RouteType::None, &entry});
    builder.MidSections().Add(std::make_unique<WeightedRouteSection>(&section("Mid", 2), 1));
    builder.Initialize(nullptr, nullptr, SectionSpawnMode::OnlyEntry, ChunkBuildMode::Normal, RouteType::None,
                       random);
    for (int i = 1; i <= 3; ++i) {
        builder.UpdateBuilder(-1000);  // nothing would be built this far ahead of the runner
        EXPECT_EQ(builder.SpawnedChunkCount(), i);
        EXPECT_EQ(builder.ChunksBuiltCount(), i);
    }
    for (int i = 0; i < 5; ++i) builder.UpdateBuilder(-1000);
    EXPECT_EQ(builder.SpawnedChunkCount(), 3);
    EXPECT_EQ(builder.Sections().size(), 1u);
    EXPECT_FALSE(builder.IsDone());
}

// The sections of a group join the middle sections when the builder starts; a group template names
// its sections by path.
TEST_F(RouteBuilderTest, SectionGroupsJoinTheMiddleSections) {
    RouteSectionGroup& group = templateNode("Group").add<RouteSectionGroup>();
    group._routeSections.emplace_back(&section("FromGroup", 2), 2);
    group._routeSectionPaths.push_back({"SectionPlain", 3});
    group._routeSectionPaths.push_back({"NoSuchSection", 1});
    builder.MidSectionGroups().push_back(&group);
    start(2, ChunkBuildMode::None);
    EXPECT_TRUE(logged("no section template at \"NoSuchSection\""));
    EXPECT_EQ(builder.MidSections().Count(), 3);
    EXPECT_EQ(builder.MidSections().GetTotalWeight(), 1 + 2 + 3);
    for (int i = 0; i < 12; ++i) builder.UpdateBuilder(0);
    EXPECT_FALSE(layOf("FromGroup").empty());
    EXPECT_FALSE(layOf("SectionPlain").empty());
}

namespace {
// The builder's pooling of what chunk templates' placeholders name, called as a route's start does.
struct PlaceholderPoolingProbe : RouteBuilder {
    using RouteBuilder::LoadPlaceholderContent;
};
using NORVAK::Components::Utilities::PoolManager;
using NORVAK::Velmor::Placeholders::MultiplePlaceholderPrefabProvider;
using NORVAK::Velmor::Placeholders::PlaceholderPrefabProvider;
}  // namespace

// Every restart asks the pools for what a chunk's placeholders name, as the first start did, even
// after the pools were emptied, though the chunk template is walked once; a template made anew (the
// content loaded again) is walked anew.
TEST_F(RouteFixture, PlaceholderContentIsPooledAlikeOnEveryStart) {
    // Chunk A names Prop twice (once through a list that also names PropNoRepeat); chunk B names
    // PropNoRepeat once.
    auto chunkA = [&]() -> eng::Node& {
        eng::Node& chunk = templateNode("ChunkA");
        world.create("Single", &chunk).add<PlaceholderPrefabProvider>()._prefab = "Prop";
        world.create("List", &chunk).add<MultiplePlaceholderPrefabProvider>()._prefabList = {
            {"Prop"}, {"PropNoRepeat"}};
        return chunk;
    };
    auto chunkB = [&]() -> eng::Node& {
        eng::Node& chunk = templateNode("ChunkB");
        world.create("Single", &chunk).add<PlaceholderPrefabProvider>()._prefab = "PropNoRepeat";
        return chunk;
    };
    constexpr int kLaid =
        (RouteBuilder::DistanceToChunksSpawned + RouteBuilder::DistanceStartCleanupAfterCharacter) /
            RouteChunk::MinChunkLength +
        1;
    struct Case {
        const char* name;
        bool emptyPools;   // the pools were reset since the last start
        bool contentAnew;  // the templates were all loaded again since the last start
        bool useB;         // the chunk is B rather than A
        int propHeld;      // what Prop's pool holds aside afterwards (-1: no pool asked for)
        int noRepeatHeld;
    };
    const std::vector<Case> cases = {
        {"first start", true, true, false, 2 * kLaid, kLaid},
        {"a restart", false, false, false, 2 * kLaid, kLaid},
        {"a restart after the pools were emptied", true, false, false, 2 * kLaid, kLaid},
        {"another chunk template made anew", true, true, true, -1, kLaid},
        {"the first chunk template made anew", true, true, false, 2 * kLaid, kLaid},
    };
    eng::Node* chunk = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.contentAnew) {
            if (chunk) world.destroy(*chunk);
            frames(1);
            RoutePrefabs::Clear();
            chunk = c.useB ? &chunkB() : &chunkA();
        }
        if (c.emptyPools) PoolManager::ResetForTests();
        PlaceholderPoolingProbe::LoadPlaceholderContent(*chunk);
        std::vector<std::string> asked;
        for (const auto& [name, pool] : PoolManager::Pools.Entries())
            for (const auto* prefabPool : pool->prefabPools()) {
                const eng::Node* prefab = prefabPool->prefab.get();
                ASSERT_NE(prefab, nullptr);
                asked.push_back(prefab->name());
                EXPECT_TRUE(prefabPool->preloadAsleep) << prefab->name();
                EXPECT_EQ(prefabPool->preloadAmount, 1) << prefab->name();
                EXPECT_EQ(prefabPool->reserveAmount, prefab->name() == "Prop" ? c.propHeld : c.noRepeatHeld)
                    << prefab->name();
            }
        const std::vector<std::string> expected = c.propHeld < 0
                                                      ? std::vector<std::string>{"PropNoRepeat"}
                                                      : std::vector<std::string>{"Prop", "PropNoRepeat"};
        EXPECT_EQ(asked, expected) << "pools asked for, in the order first named";
    }
}

// A laid section is a pooled copy: one with a bounded chunk count takes room for its start chunk, its
// most middle chunks and its end chunk when it is copied, and its chunks sit under it in laying order
// without its child list growing.
TEST_F(RouteBuilderTest, ALaidSectionHoldsItsChunksInLayingOrderWithinItsRoom) {
    RouteSection& s = templateNode("Bounded").add<RouteSection>();
    s.StartChunks().Add(std::make_unique<WeightedRouteChunk>(&chunk("BoundedStart", 2), 1));
    s.MidChunks().Add(std::make_unique<WeightedRouteChunk>(&chunk("BoundedMid", 2), 1));
    s.EndChunks().Add(std::make_unique<WeightedRouteChunk>(&chunk("BoundedEnd", 2), 1));
    // More chunks than the eight a first child takes room for, so a section without its own room grows.
    s.SetMiddleChunkCount(true, 10, 10);
    s.SetLengths(12 * 180, 12 * 180);
    s.GetRepeatConfiguration()._sectionsBetweenRepeats = 0;
    builder.StartSections().push_back({RouteType::None, &s});
    builder.Initialize(nullptr, nullptr, SectionSpawnMode::OnlyEntry, ChunkBuildMode::None, RouteType::None,
                       random);
    builder.UpdateBuilder(0);
    RouteSection* laidSection = builder.CurrentSection();
    ASSERT_NE(laidSection, nullptr);
    ASSERT_NE(laidSection, &s);
    eng::Node& sectionNode = laidSection->node();
    const int room = sectionNode.childCapacity();
    EXPECT_GE(room, 12);
    for (int i = 0; i < 30; ++i) builder.UpdateBuilder(0);
    std::vector<std::string> names;
    for (int i = 0; i < sectionNode.childCount(); ++i) {
        const std::string& name = sectionNode.child(i)->name();  // the pool numbers its copies
        names.push_back(name.substr(0, name.find('(')));
    }
    std::vector<std::string> expected{"BoundedStart"};
    expected.insert(expected.end(), 10, "BoundedMid");
    expected.push_back("BoundedEnd");
    EXPECT_EQ(names, expected);
    for (int i = 0; i < sectionNode.childCount() && i < laidSection->SpawnedChunkCount(); ++i)
        EXPECT_EQ(&laidSection->GetSpawnedChunk(i)->node(), sectionNode.child(i)) << i;
    EXPECT_EQ(sectionNode.childCapacity(), room);
}

// A race lays each section's chunks by the match's shared index, so its start stocks just those
// templates, at once and outside the world, with what the laid stretch can hold of each while a race
// catching up lays track 2000 ahead and tears it down as late as 2000 behind.
TEST_F(RouteBuilderTest, ARaceStartStocksTheChunksTheSharedIndexPicksWithWhatTheStretchCanHold) {
    using NORVAK::Components::Utilities::PrefabPool;
    RouteChunk& raceStart = chunk("RaceStart", 4);
    RouteSection& startSection = templateNode("RaceStartSection").add<RouteSection>();
    startSection.StartChunks().Add(std::make_unique<WeightedRouteChunk>(&raceStart, 1));
    RouteSection& mid = templateNode("RaceMid").add<RouteSection>();
    std::vector<RouteChunk*> mids{&chunk("MidA", 2), &chunk("MidB", 2), &chunk("MidC", 4), &chunk("MidD", 2)};
    for (RouteChunk* c : mids) mid.MidChunks().Add(std::make_unique<WeightedRouteChunk>(c, 1));
    builder.StartSections().push_back({RouteType::None, &startSection});
    builder.MidSections().Add(std::make_unique<WeightedRouteSection>(&mid, 1));
    builder.Initialize(nullptr, nullptr, SectionSpawnMode::All, ChunkBuildMode::None, RouteType::None,
                       random);
    auto held = [](RouteChunk& c) {
        const PrefabPool& pool = PoolManager::GetPrefabPool(c.node());
        return pool.totalCount() + pool.reservedCount();
    };
    constexpr int kStretch =
        RouteBuilder::DistanceToChunksSpawned + RouteBuilder::DistanceDoneCleanupAfterCharacter;
    struct Case {
        int sharedIndex;
        int picked;  // of mids, wrapping round the list as the sections' picks do
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{6, 2}, Case{-2, 2}}) {
        SCOPED_TRACE(c.sharedIndex);
        RealPVPManager::Instance().randomIndex = c.sharedIndex;
        std::vector<int> before;
        for (RouteChunk* m : mids) before.push_back(held(*m));
        const int inWorld = world.nodeCount();
        PvpDirector::OnRaceStarting().invoke();
        EXPECT_EQ(held(raceStart), kStretch / 360 + 2) << "a four-block chunk is 360 long";
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(held(*mids[i]), i == c.picked ? kStretch / mids[i]->Length() + 2 : before[i]) << i;
        EXPECT_EQ(world.nodeCount(), inWorld) << "held aside, outside the world";
    }
    EXPECT_EQ(held(*mids[3]), 0);
    builder.Destruct();
    RealPVPManager::Instance().randomIndex = 3;
    PvpDirector::OnRaceStarting().invoke();
    EXPECT_EQ(held(*mids[3]), 0) << "a builder taken down stocks nothing";
    RealPVPManager::Instance().randomIndex = 0;
}

// Tearing the builder down while the teardown of passed chunks still waits in the worker: those chunks
// have already left the route's list, and each must still go back to its pool, not ride along in use
// inside a pooled section.
TEST_F(RouteBuilderTest, DestructReturnsChunksWhoseTeardownWasStillQueued) {
    std::vector<eng::Ref<eng::Node>> spawned;
    auto sub = builder.OnRouteChunkSpawned.subscribeScoped(
        [&spawned](Route*, RouteChunk* c, float) { spawned.emplace_back(&c->node()); });
    start(2, ChunkBuildMode::Normal);
    for (int i = 0; i < 14; ++i) builder.UpdateBuilder(0);
    builder.UpdateBuilder(180 * 5 + 171);  // five chunks passed at once
    ASSERT_GE(builder.GetWorker().DespawnQueueCount(), 1);
    builder.Destruct();
    ASSERT_FALSE(spawned.empty());
    for (const eng::Ref<eng::Node>& n : spawned) {
        ASSERT_TRUE(n);
        const auto* data = NORVAK::Components::Utilities::PoolManager::GetInstanceData(*n);
        ASSERT_NE(data, nullptr);
        EXPECT_FALSE(data->inUse) << n->name() << " still in use";
        EXPECT_EQ(n->parent() ? n->parent()->get<RouteSection>() : nullptr, nullptr)
            << n->name() << " still under a section";
    }
}

// Unbuilt chunks despawned from the back (the builder stopped) wait for their teardown; building goes
// on from the last built chunk and must not walk on into them.
TEST_F(RouteBuilderTest, ChunksDespawnedUnbuiltAreNeverBuiltAfterwards) {
    start(2, ChunkBuildMode::Normal);
    for (int i = 0; i < 14; ++i) builder.UpdateBuilder(0);
    builder.StopBuilding();
    builder.UpdateBuilder(0);  // the unbuilt chunks are despawned
    ASSERT_GE(builder.GetWorker().DespawnQueueCount(), 1);
    const int built = builder.DistanceBuilt;
    builder.UpdateBuilder(720);
    builder.UpdateBuilder(720);
    EXPECT_EQ(builder.DistanceBuilt, built);
    for (RouteChunk* c : builder.Chunks()) EXPECT_TRUE(c->IsBuilt());
}

// Environment runs: a segment's z ends the last run, and only a change of kind starts a new one; a z no
// run holds answers the last run's kind.
TEST_F(RouteBuilderTest, EnvironmentRunsStartOnlyWhereTheKindChanges) {
    using NORVAK::Velmor::Level::EnvironmentKind;
    DefaultRoute& route = templateNode("Main").add<DefaultRoute>();
    start(2, ChunkBuildMode::None);
    auto& segment = RouteChunk::OnEnvironmentSegmentSpawned();
    segment.invoke(EnvironmentKind::None(), 0, &route);  // the kind it already had: no run
    segment.invoke(EnvironmentKind::FillersLow(), 180, &route);
    EXPECT_EQ(builder.GetEnvironmentKindAt(90), EnvironmentKind::FillersLow());
    segment.invoke(EnvironmentKind::FillersLow(), 360, &route);  // the same kind: the run goes on
    segment.invoke(EnvironmentKind::Tube(), 540, &route);
    EXPECT_EQ(builder.GetEnvironmentKindAt(400), EnvironmentKind::FillersLow());
    EXPECT_EQ(builder.GetEnvironmentKindAt(540), EnvironmentKind::Tube());
}

// A chunk's content routines: a chunk without selectors still says its content is spawned; its
// teardown takes it out of its section's spawned chunks and back to the pool, or destroys it on a
// route at height Pos1.
TEST_F(RouteBuilderTest, ChunkContentIsAnnouncedAndTornDownByTheRoutesHeight) {
    struct Case {
        RouteHeight height;
        bool destroyed;
    } cases[] = {{RouteHeight::Pos0, false}, {RouteHeight::Pos1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destroyed ? "Pos1" : "Pos0");
        RouteBuilder b;
        RouteBuilderSettings settings;
        settings._routeHeight = c.height;
        b.ApplySettings(settings);
        std::vector<RouteChunk*> announced;
        auto sub = b.OnRouteChunkContentSpawned.subscribeScoped([&](RouteChunk* ch) { announced.push_back(ch); });
        b.StartSections().push_back({RouteType::None, &section("Start", 2)});
        b.MidSections().Add(std::make_unique<WeightedRouteSection>(&section("Mid", 2), 1));
        b.Initialize(nullptr, nullptr, SectionSpawnMode::All, ChunkBuildMode::Normal, RouteType::None, random);
        for (int i = 0; i < 8; ++i) b.UpdateBuilder(0);
        ASSERT_FALSE(b.Chunks().empty());
        RouteChunk* first = b.Chunks().front();
        EXPECT_NE(std::find(announced.begin(), announced.end(), first), announced.end());
        RouteSection* home = first->Section();
        ASSERT_NE(home, nullptr);
        const eng::Ref<eng::Node> node(&first->node());
        for (int i = 0; i < 8; ++i) b.UpdateBuilder(180 + 171);
        ASSERT_EQ(b.GetWorker().PendingCount(), 0);
        EXPECT_EQ(std::find(home->SpawnedChunks().begin(), home->SpawnedChunks().end(), first),
                  home->SpawnedChunks().end());
        if (c.destroyed) {
            frames(1);  // destroying is done at the frame's end
            EXPECT_TRUE(!node || node->isDestroyed());
        } else {
            ASSERT_TRUE(node);
            const auto* data = NORVAK::Components::Utilities::PoolManager::GetInstanceData(*node);
            ASSERT_NE(data, nullptr);
            EXPECT_FALSE(data->inUse);
        }
        b.Destruct();
    }
}
