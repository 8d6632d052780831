/*
 * Drives route chunks through their whole life on copies taken from the prefab pool: wake, build,
 * activation, hiding, teardown and reuse. A test mostly takes a woken and initialized chunk from
 * the fixture, runs an operation on it and then reads the generated pieces, the raised events or
 * the captured log. Models come from the shared asset manager and the current theme, so they have
 * to be registered before a chunk is built. Teardown and track object activation are routines that
 * do their work only while they are stepped. The last tests look at the ground holder across pool
 * reuse, at markers on hand-made chunks and at the hash of a block constraint.
 */
#include "run/routes/chunks/RouteChunk.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Colliders.h"
#include "framework/pools/PoolManager.h"
#include "run/control/Game.h"
#include "run/environment/AssetManager.h"
#include "run/environment/ThemeManager.h"
#include "run/routes/IHideable.h"
#include "run/routes/RouteFixture.h"
#include "run/routes/RoutePrefabs.h"
#include "run/routes/builders/RouteBuilder.h"
#include "run/routes/level/EnvironmentMarkers.h"
#include "run/routes/selectors/Selector.h"
#include "run/routes/track/TrackObject.h"

using NORVAK::Velmor::Themes::Theme;
using NORVAK::Velmor::Themes::ThemeManager;

using namespace NORVAK::Velmor::Routes;
using namespace NORVAK::Velmor::Level;
using NORVAK::Components::Utilities::PoolManager;

namespace {

// Counts calls separately from the node's movement, so a test can tell that an object was told to
// hide again from its being moved again.
struct HideCounter : eng::Script, IHideable {
    int hides = 0, restores = 0;
    void Hide() override { ++hides; }
    void Restore() override { ++restores; }
};

// Runs a routine to its end and counts the steps after which it had more to do. The finishing step
// is not counted, so a routine that never yields gives 0 although its body has run.
int steps(eng::Routine r) {
    int n = 0;
    while (r.step()) ++n;
    return n;
}

class RouteChunkTest : public RouteFixture {
  protected:
    // Spawning already wakes the copy, so its constraints and ground holder exist before
    // Initialize is called. Initialize also gets the template's own chunk, not just the copy.
    RouteChunk& spawn(const char* path) {
        eng::Node* tpl = RoutePrefabs::Load(path);
        EXPECT_NE(tpl, nullptr);
        eng::Node* inst = PoolManager::Spawn(*tpl);
        RouteChunk* c = inst->get<RouteChunk>();
        c->Initialize(&builder, nullptr, tpl->get<RouteChunk>());
        return *c;
    }
    // Lists the holder's children in the order they were laid, as name@z with the clone suffix cut
    // off: "StationEnd(Clone)" at local z 90 becomes "StationEnd@90". A name without the suffix is
    // kept whole, because find then returns npos. The z is cut to an integer, so a fraction would
    // not show.
    std::vector<std::string> pieces(RouteChunk& c) {
        std::vector<std::string> out;
        for (const auto& p : c.EnvironmentTransform()->children())
            out.push_back(p->name().substr(0, p->name().find("(Clone)")) + "@" +
                          std::to_string(static_cast<int>(p->xform().localPosition().z)));
        return out;
    }
    // Each chunk made by spawn() gets this builder's address. The framework makes a new fixture
    // for each test, so tests do not share one.
    Builders::RouteBuilder builder;
};

TEST_F(RouteChunkTest, WakeUpCollectsConstraintsTrackObjectsBreadthFirstAndGroundCollider) {
    RouteChunk& c = spawn("ChunkWithContent");
    const auto& k = c.BlockConstraints();
    // Stops the test on a wrong size, since the lines below index the list.
    ASSERT_EQ(k.size(), 3u);
    // There is one entry per block. The forced station begins at the second block and covers two,
    // which leaves block 0 free to take any kind.
    EXPECT_EQ(k[0].EnvironmentKind, EnvironmentKind::None());
    EXPECT_EQ(k[1].EnvironmentKind, EnvironmentKind::Station());
    EXPECT_EQ(k[2].EnvironmentKind, EnvironmentKind::Station());
    EXPECT_EQ(k[0].EnvironmentBaseKind, EnvironmentBaseKind::None);

    // Counted at the wake, before any selector has chosen; after a selection fewer of them may be
    // activated.
    EXPECT_EQ(c.TrackObjectCount(), 4);
    eng::Node* holder = c.EnvironmentTransform();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->tag(), "Ground");
    auto* box = holder->get<eng::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // Three blocks of 90 make a length of 270. With its centre at 135 the box reaches from z 0,
    // the chunk's start, to 270, its end.
    EXPECT_FLOAT_EQ(box->center.z, 135.0f);
    EXPECT_FLOAT_EQ(box->size.x, 70.0f);
    EXPECT_FLOAT_EQ(box->size.z, 270.0f);
    EXPECT_TRUE(holder->get<eng::Body>()->isKinematic);

    // The pooled copy's selector list points into the copy, not into the template.
    ASSERT_EQ(c.Selectors().size(), 1u);
    EXPECT_TRUE(c.Selectors()[0]->node().isChildOf(c.node()));
}

TEST_F(RouteChunkTest, ActivatesOneSelectedTrackObjectPerStepAndDeactivatesThemAgain) {
    RouteChunk& c = spawn("ChunkWithContent");
    std::vector<eng::Node*> chosen;
    std::vector<Selector*> sub;
    // The selection only reports the chosen nodes here; the test switches the chosen one on
    // itself, and does so before the activation routine runs so that the layout is among the
    // objects it steps through.
    c.Selectors()[0]->PerformSelection(chosen, sub);
    ASSERT_EQ(chosen.size(), 1u);
    chosen[0]->activate(true);

    EXPECT_EQ(steps(c.ActivateTrackObjectsASync()), 3);  // train, barrier, the chosen layout
    EXPECT_TRUE(chosen[0]->get<TrackObject>()->Active());

    int deactivated = 0;
    auto conn = c.SubscribeDeactivate([&] { ++deactivated; });
    // One step per active object, but the event comes once for the whole run, not once per object.
    EXPECT_EQ(steps(c.DeactivateTrackObjects()), 3);
    EXPECT_EQ(deactivated, 1);
    EXPECT_FALSE(chosen[0]->get<TrackObject>()->Active());
    // Nothing left active: only the event, no step.
    EXPECT_EQ(steps(c.DeactivateTrackObjects()), 0);
    EXPECT_EQ(deactivated, 2);
}

TEST_F(RouteChunkTest, BuildsForcedStationThenDesiredFillersWithShadowBases) {
    // The theme is filled after it has been handed over. Both sides hold the same object, so the
    // entries added below are there when the chunk is built.
    auto shared = std::make_shared<Theme>();
    world.create("Themes").add<ThemeManager>().SetTheme(shared);
    Theme& theme = *shared;
    auto model = [&](const char* name) { return eng::Ref<eng::Node>(templateNode(name)); };
    EnvironmentSegmentSequence station;
    station.Start.Joint = model("StationStart");
    // This model is missing from the expected pieces: the station covers just two blocks, and its
    // start and end take them both.
    station.Mid.Joint = model("StationMid");
    station.End.Joint = model("StationEnd");
    EnvironmentSegmentSequence fillers;
    // Without a joint model, a filler block gets two pieces, one for each side.
    fillers.Mid.Left = model("FillerLeft");
    fillers.Mid.Right = model("FillerRight");
    theme._routeEnvironmentModelAssets.push_back({RouteCategory::Default,
                                                  {{"station", EnvironmentKind::Station(), {station}},
                                                   {"fillers", EnvironmentKind::FillersLow(), {fillers}}}});
    AssetManager& assets = AssetManager::Instance();
    assets.SetEnvironmentBaseModel({EnvironmentBaseKind::Tracks3ShadowStart, 1}, templateNode("ShadowStart"));
    assets.SetEnvironmentBaseModel({EnvironmentBaseKind::Tracks3ShadowEnd, 1}, templateNode("ShadowEnd"));
    assets.SetEnvironmentBaseModel({EnvironmentBaseKind::Tracks3, 2}, templateNode("Tracks3"));

    RouteChunk& c = spawn("ChunkStationFirst");
    std::vector<int> segmentZ;
    // The event belongs to the class and not to one chunk, so a listener hears any chunk that
    // builds. It has to be subscribed before Build, which raises it while laying the segments.
    auto conn = RouteChunk::OnEnvironmentSegmentSpawned().subscribeScoped(
        [&](const EnvironmentKind&, int z, Route*) { segmentZ.push_back(z); });
    c.Build(EnvironmentKind::FillersLow(), EnvironmentKind::FillersLow());

    EXPECT_TRUE(c.IsBuilt());
    // Within each block the environment models come before the base. Blocks 0 and 1 hold the
    // station with its shadow bases and block 2 the fillers on plain tracks: 2 + 2 + 3 = 7 pieces,
    // the number of steps the teardown takes below.
    EXPECT_EQ(pieces(c),
              (std::vector<std::string>{"StationStart@0", "ShadowStart@0", "StationEnd@90", "ShadowEnd@90",
                                        "FillerLeft@180", "FillerRight@180", "Tracks3@180"}));
    // Raised once per block, so three times for the seven pieces.
    EXPECT_EQ(segmentZ, (std::vector<int>{0, 90, 180}));

    // Teardown hands back one piece per step, then reports unbuilt.
    EXPECT_EQ(steps(c.Destruct()), 7);
    EXPECT_FALSE(c.IsBuilt());
    // Only the pieces are handed back; the holder itself stays with the chunk.
    EXPECT_EQ(c.EnvironmentTransform()->childCount(), 0);
}

// The named empty kind lays one default base and reports every block; the empty type at another
// density is a kind without an info, which is reported and ends the chunk's segment walk at its block.
TEST_F(RouteChunkTest, EmptyKindLaysOneDefaultBaseAndReportsEveryBlock) {
    struct Case {
        EnvironmentKind kind;
        std::vector<int> segmentZ;
        bool reported;
    };
    // The round that expects no report has to come first. Both rounds write to the same log, so a
    // message from the other one would still be found.
    for (const Case& k : {Case{EnvironmentKind::Empty(), {0, 90}, false},
                          Case{{EnvironmentType::Empty, EnvironmentDensity::Low}, {0}, true}}) {
        AssetManager::Instance().SetEnvironmentBaseModel({EnvironmentBaseKind::Tracks3, 2},
                                                         templateNode("Tracks3"));
        RouteChunk& c = spawn("ChunkPlain");
        std::vector<int> segmentZ;
        auto conn = RouteChunk::OnEnvironmentSegmentSpawned().subscribeScoped(
            [&](const EnvironmentKind&, int z, Route*) { segmentZ.push_back(z); });
        c.Build(k.kind, EnvironmentKind::None());
        // The base at block 0 is laid in both rounds. What differs is the walk: the kind without
        // an info stops it after z 0, so the block at 90 is never reported.
        EXPECT_EQ(pieces(c), (std::vector<std::string>{"Tracks3@0"})) << k.kind.ToString();
        EXPECT_EQ(segmentZ, k.segmentZ) << k.kind.ToString();
        EXPECT_EQ(logs.contains("Could not find EnvironmentInfo for EnvironmentKind"), k.reported);
    }
}

TEST_F(RouteChunkTest, MissingBaseModelIsLoggedAndTheBlockStaysBare) {
    RouteChunk& c = spawn("ChunkPlain");
    // This test registers no base model, so the one base that this kind would lay is missing.
    // Build logs that and carries on instead of failing.
    c.Build(EnvironmentKind::Empty(), EnvironmentKind::None());
    EXPECT_EQ(c.EnvironmentTransform()->childCount(), 0);
    EXPECT_TRUE(logs.contains("Env Base at block 0, no model for ground"));
}

TEST_F(RouteChunkTest, MissingBaseModelIsReportedAtEveryChunkThatMissesIt) {
    // Each chunk that leaves a block bare says so, the second of the same kind as much as the first.
    const auto groundErrors = [&] {
        // Counts matching error lines, because a plain search of the log would already succeed
        // after the first chunk and could not show a second message.
        int n = 0;
        for (const auto& line : logs.lines())
            n += line.level == eng::LogLevel::Error &&
                 line.text.find("no model for ground") != std::string::npos;
        return n;
    };
    spawn("ChunkPlain").Build(EnvironmentKind::Empty(), EnvironmentKind::None());
    EXPECT_EQ(groundErrors(), 1);
    // The first chunk has not been given back to the pool, so this is a second instance and not
    // the same one built twice.
    spawn("ChunkPlain").Build(EnvironmentKind::Empty(), EnvironmentKind::None());
    EXPECT_EQ(groundErrors(), 2);
}

TEST_F(RouteChunkTest, HideLogicMovesEachObstacleOnceAndBuildRestoresThem) {
    RouteChunk& c = spawn("ChunkWithContent");
    eng::Node* train = c.node().findChild("Train");
    eng::Node* barrier = c.node().findChild("Barrier");
    // The counters are added after the chunk has woken, so hiding has to find them later than the
    // wake.
    auto& trainHides = train->add<HideCounter>();
    auto& barrierHides = barrier->add<HideCounter>();

    // The train stands at local z 50, within the 100 given, and drops by 1000. The barrier lies
    // beyond it and stays where it is.
    c.HideLogic(100);
    EXPECT_FLOAT_EQ(train->xform().localPosition().y, -1000.0f);
    EXPECT_FLOAT_EQ(barrier->xform().localPosition().y, 0.0f);
    // Now both are in reach. The train is told to hide again, hence two calls against the
    // barrier's one, but a second move would have put it at -2000.
    c.HideLogic(300);
    EXPECT_FLOAT_EQ(train->xform().localPosition().y, -1000.0f);  // moved once only
    EXPECT_FLOAT_EQ(barrier->xform().localPosition().y, -1000.0f);
    EXPECT_EQ(trainHides.hides, 2);
    EXPECT_EQ(barrierHides.hides, 1);

    // Building undoes the hiding even when no environment is asked for. Each object is restored
    // once, however often it was hidden, and the train is back at its full old position, z
    // included.
    c.Build(EnvironmentKind::None(), EnvironmentKind::None());
    EXPECT_FLOAT_EQ(train->xform().localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(train->xform().localPosition().z, 50.0f);
    EXPECT_EQ(trainHides.restores, 1);
    EXPECT_EQ(barrierHides.restores, 1);
}

TEST_F(RouteChunkTest, DestructUnlinksNeighbours) {
    RouteChunk& a = spawn("ChunkPlain");
    RouteChunk& b = spawn("ChunkPlain");
    a.Next = &b;
    b.Previous = &a;
    // The chunk was never built, so there is no piece to hand back and no step is counted. The
    // unlinking still happens, and on both sides: the neighbour must not keep pointing at a chunk
    // that has been torn down.
    EXPECT_EQ(steps(b.Destruct()), 0);
    EXPECT_EQ(a.Next, nullptr);
    EXPECT_EQ(b.Previous, nullptr);
}

TEST_F(RouteChunkTest, EnvironmentSupportAndStaticGeometry) {
    RouteChunk& c = spawn("ChunkPlain");
    // With no limit set, even an empty list of wanted kinds is accepted. Once a limit exists an
    // empty list is refused, since nothing in it can match, while a single match among several is
    // enough.
    EXPECT_TRUE(c.SupportsAnyEnvironmentOf({}));
    c.SetLimitedAllowedEnvironmentKinds({EnvironmentKind::Tube()});
    EXPECT_FALSE(c.SupportsAnyEnvironmentOf({}));
    EXPECT_TRUE(c.SupportsAnyEnvironmentOf({EnvironmentKind::FillersLow(), EnvironmentKind::Tube()}));
    EXPECT_FALSE(c.SupportsEnvironment(EnvironmentKind::Station()));

    EXPECT_NEAR(RouteChunk::GetBaseColliderOffsetY(), 0.6f, 1e-5f);
    // A position before the chunk's start counts as block 0, not -1. A border belongs to the block
    // it opens: 179.9 is still in block 1, and 180 is in block 2.
    EXPECT_EQ(RouteChunk::GetBlockIndexFromLocalPosition({0, 0, -30}), 0);
    EXPECT_EQ(RouteChunk::GetBlockIndexFromLocalPosition({0, 0, 179.9f}), 1);
    EXPECT_EQ(RouteChunk::GetBlockIndexFromLocalPosition({0, 0, 180}), 2);
    EXPECT_EQ(RouteChunk::GetParentRouteChunk(*c.EnvironmentTransform()), &c);
}

}  // namespace

// The ground holder of a pooled copy is made with the copy and entered at its first wake: a copy the
// pool held aside, one cloned when asked for and the same instance back from the pool all wake with
// the holder a wake made it with, numbered after the rest of the tree (the holder, its body, its
// collider), and keep it through despawn and respawn.
TEST_F(RouteChunkTest, GroundHolderMadeWithTheCopyWakesAsAFreshOneAndSurvivesReuse) {
    eng::Node* tpl = RoutePrefabs::Load("ChunkWithContent");
    ASSERT_NE(tpl, nullptr);
    NORVAK::Components::Utilities::PrefabPool& pp = PoolManager::GetPrefabPool(*tpl);
    // Just one copy is held aside, so the first spawn below uses it up and the second has to
    // clone.
    pp.reserveAmount = 1;
    ASSERT_TRUE(pp.Reserve());
    ASSERT_EQ(pp.reservedCount(), 1);
    {
        // A copy held aside has room among its children for the holder its wake enters.
        std::unique_ptr<eng::Node> copy = tpl->world().cloneAside(*tpl);
        // With a child slot to spare, entering the holder at the wake need not grow the child
        // list.
        EXPECT_GT(copy->childCapacity(), copy->childCount());
    }

    // Finds the highest id among the nodes and scripts of a tree, leaving out the skipped node and
    // everything under it. The inner lambda is passed to itself because it cannot call itself by
    // name.
    auto maxIdBelow = [](const eng::Node& root, const eng::Node* skip) {
        int top = 0;
        auto walk = [&](auto& self, const eng::Node& n) -> void {
            if (&n == skip) return;
            top = std::max(top, n.id());
            for (int i = 0; i < n.scriptCount(); ++i) top = std::max(top, n.script(i)->id());
            for (const auto& c : n.children()) self(self, *c);
        };
        walk(walk, root);
        return top;
    };
    auto expectFreshHolder = [&](RouteChunk& c, const char* how) {
        SCOPED_TRACE(how);
        eng::Node* holder = c.EnvironmentTransform();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->name(), "GeneratedEnvironment");
        EXPECT_EQ(holder->parent(), &c.node());
        EXPECT_EQ(c.node().child(c.node().childCount() - 1), holder) << "the last child, as made at the wake";
        EXPECT_TRUE(holder->isActiveInTree());
        EXPECT_EQ(holder->tag(), "Ground");
        ASSERT_EQ(holder->scriptCount(), 2);
        auto* body = holder->get<eng::Body>();
        auto* box = holder->get<eng::BoxCollider>();
        ASSERT_NE(body, nullptr);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(body->isKinematic);
        EXPECT_TRUE(box->isActiveAndEnabled());
        EXPECT_FLOAT_EQ(box->center.y, RouteChunk::BaseColliderCenterY);
        EXPECT_FLOAT_EQ(box->center.z, 135.0f);
        EXPECT_FLOAT_EQ(box->size.x, 70.0f);
        EXPECT_FLOAT_EQ(box->size.y, RouteChunk::BaseColliderSizeY);
        EXPECT_FLOAT_EQ(box->size.z, 270.0f);
        // The holder must be numbered after everything else in the copy, followed directly by its
        // body and its collider. If the highest other id were 40, then 41, 42 and 43 would pass,
        // and so would a later run of three.
        EXPECT_GT(holder->id(), maxIdBelow(c.node(), holder));
        EXPECT_EQ(body->id(), holder->id() + 1);
        EXPECT_EQ(box->id(), holder->id() + 2);
        EXPECT_EQ(c.TrackObjectCount(), 4);
        EXPECT_EQ(c.BlockConstraints().size(), 3u);
    };

    eng::Node* aside = PoolManager::Spawn(*tpl);
    ASSERT_NE(aside, nullptr);
    EXPECT_EQ(pp.reservedCount(), 0) << "taken from those held aside";
    RouteChunk& fromAside = *aside->get<RouteChunk>();
    expectFreshHolder(fromAside, "held aside");

    // The first copy is still in use and none is held aside, so the pool has to clone one now.
    eng::Node* cloned = PoolManager::Spawn(*tpl);
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(pp.loadedOnDemand, 1);
    expectFreshHolder(*cloned->get<RouteChunk>(), "cloned when asked for");

    // Built, torn down and given back, the same instance comes back with the same holder.
    AssetManager::Instance().SetEnvironmentBaseModel({EnvironmentBaseKind::Tracks3, 2},
                                                     templateNode("Tracks3"));
    eng::Node* holder = fromAside.EnvironmentTransform();
    // This copy came straight from the pool and not through spawn(), so it has to be initialized
    // here before it is built.
    fromAside.Initialize(&builder, nullptr, tpl->get<RouteChunk>());
    fromAside.Build(EnvironmentKind::None(), EnvironmentKind::None());
    const std::vector<std::string> built = pieces(fromAside);
    // Keeps the comparison at the end from passing on two empty lists.
    EXPECT_FALSE(built.empty());
    // Called for its effect, not its count: the teardown has to be stepped to its end before the
    // copy goes back, or pieces would be left on the holder.
    steps(fromAside.Destruct());
    PoolManager::Despawn(*aside);
    eng::Node* again = PoolManager::Spawn(*tpl);
    ASSERT_EQ(again, aside) << "the idle instance is reused";
    EXPECT_EQ(fromAside.EnvironmentTransform(), holder);
    EXPECT_EQ(holder->childCount(), 0);
    EXPECT_EQ(holder->scriptCount(), 2);
    EXPECT_TRUE(holder->get<eng::BoxCollider>()->isActiveAndEnabled());
    // Built again without another Initialize; the same kinds must give the same pieces at the same
    // places.
    fromAside.Build(EnvironmentKind::None(), EnvironmentKind::None());
    EXPECT_EQ(pieces(fromAside), built);
}

// A marker that is switched off on an active object still forces its kind; one on an inactive object
// does not. The chunk's text gives its z as the engine prints a float.
TEST_F(RouteChunkTest, DisabledMarkersOnActiveObjectsForceTheirKindAndTheTextShowsAPlainZ) {
    eng::Node& n = world.create("Chunk_Test");
    // Switched off while it is put together, so that the chunk wakes only at the later
    // activate(true), when its block count and both markers are in place.
    n.activate(false);
    n.xform().setPosition({0, 0, 1260});
    auto& chunk = n.add<RouteChunk>();
    chunk.SetBlockCount(3);
    eng::Node& on = world.create("Station");
    on.setParent(&n);
    on.xform().setLocalPosition({0, 0, 90});
    auto& marker = on.add<Environment>();
    marker.Set(EnvironmentKind::Station(), 2);
    marker.setEnabled(false);
    eng::Node& off = world.create("Tube");
    off.setParent(&n);
    off.activate(false);
    // At local z 0 this marker would force block 0 if it counted; that block staying None shows
    // that it was passed over.
    off.add<Environment>().Set(EnvironmentKind::Tube(), 1);
    n.activate(true);
    const auto& k = chunk.BlockConstraints();
    ASSERT_EQ(k.size(), 3u);
    EXPECT_EQ(k[0].EnvironmentKind, EnvironmentKind::None());
    // The marker at local z 90 begins at block 90 / 90 = 1 and covers two blocks, so it forces 1
    // and 2.
    EXPECT_EQ(k[1].EnvironmentKind, EnvironmentKind::Station());
    EXPECT_EQ(k[2].EnvironmentKind, EnvironmentKind::Station());
    EXPECT_EQ(chunk.ToString(), "[RouteChunk: name=Chunk_Test routeType=None, length=270, z=1260]");
}

// The block constraint's hash wraps like the base kind's, whatever track count a file gave.
TEST(RouteChunkBlockConstraint, HashWrapsOnOverflow) {
    // The track count is the largest int, so the hash is computed from an extreme value.
    const RouteChunk::ChunkBlockConstraint c{
        EnvironmentKind::FillersLow(), EnvironmentBaseKind(EnvironmentBaseType::GroundAndTracks,
                                                           EnvironmentBaseShadowSequence::None, 0x7fffffff)};
    // Repeats the hash's steps in unsigned arithmetic, which wraps modulo 2^32, whereas overflow
    // of a signed int is undefined in C++. Only the final result is turned back into an int. The
    // order counts: the environment kind goes in before the base kind.
    const auto expected = static_cast<int>(
        (17u * 29u + static_cast<unsigned>(EnvironmentKind::FillersLow().GetHashCode())) * 29u +
        static_cast<unsigned>(c.EnvironmentBaseKind.GetHashCode()));
    EXPECT_EQ(c.GetHashCode(), expected);
}
