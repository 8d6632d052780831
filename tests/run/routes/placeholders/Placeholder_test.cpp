#include "run/routes/placeholders/Placeholder.h"

#include "../RouteFixture.h"
#include "framework/pools/PoolManager.h"
#include "run/routes/placeholders/PlaceholderLifecycle.h"
#include "run/routes/placeholders/PlaceholderPrefabProvider.h"
#include "run/routes/selectors/Selector.h"
#include "run/routes/track/TrackObject.h"

using namespace NORVAK::Velmor::Placeholders;

namespace {
class PlaceholderTest : public RouteFixture {
  protected:
    PlaceholderTest() { MultiplePlaceholderPrefabProvider::ClearSharedHistory(); }
    struct Parts {
        eng::Node* node;
        SelectionPlaceholderLifecycle* lifecycle;
        Placeholder* placeholder;
        TrackObject* track;
    };
    Parts make(std::vector<MultiplePlaceholderPrefabProvider::GenericSpawnInfo> list, float probability = 1) {
        eng::Node& n = world.create("Slot");
        n.activate(false);
        n.add<TrackObject>();
        n.add<NORVAK::Velmor::Level::Selector>();
        auto& provider = n.add<MultiplePlaceholderPrefabProvider>();
        provider._prefabList = std::move(list);
        auto& p = n.add<Placeholder>();
        auto& l = n.add<SelectionPlaceholderLifecycle>();
        l._spawnProbability = probability;
        n.activate(true);
        return {&n, &l, &p, n.get<TrackObject>()};
    }
};
}  // namespace

// A pooled template's placeholder lists are filled by its pool, once, before the first instance.
TEST_F(PlaceholderTest, ThePoolFillsATemplatesPlaceholderListsBeforeItsFirstInstance) {
    eng::Node& tpl = world.create("PooledProp");
    tpl.activate(false);  // a template: never woken
    auto& lists = tpl.add<PlaceholderPrefab>();
    world.create("Track", &tpl).add<TrackObject>();
    ASSERT_TRUE(lists.TrackObjects().empty());
    eng::Node* inst = NORVAK::Components::Utilities::PoolManager::Spawn(tpl);
    ASSERT_NE(inst, nullptr);
    EXPECT_EQ(lists.TrackObjects().size(), 1u);
    ASSERT_NE(inst->get<PlaceholderPrefab>(), nullptr);
    EXPECT_EQ(inst->get<PlaceholderPrefab>()->TrackObjects().size(), 1u);
    EXPECT_NE(inst->get<PlaceholderPrefab>()->TrackObjects()[0], lists.TrackObjects()[0]) << "the copy's own";
}

// A name that resolves to no template is logged once; a placeholder listing it beside others still
// spawns them.
TEST_F(PlaceholderTest, UnknownContentNameIsLoggedAndSkipped) {
    Parts a = make({{"NoSuchThing", 5}, {"Prop", 1}});
    a.node->get<MultiplePlaceholderPrefabProvider>()->_spawnAll = true;
    a.lifecycle->SpawnInstances(false, false, false);
    ASSERT_EQ(a.node->childCount(), 1);
    EXPECT_EQ(a.node->child(0)->name(), "Prop");
    EXPECT_TRUE(logs.contains("\"NoSuchThing\" names no template"));
    // Activation reaches the instance's track object; deactivation despawns the instance.
    a.track->Activate();
    EXPECT_TRUE(a.node->child(0)->get<TrackObject>()->Active());
    a.track->Deactivate();
    EXPECT_EQ(a.node->childCount(), 0);
}

TEST_F(PlaceholderTest, ProbabilityZeroNeverSpawnsAndASpawnedPlaceholderIgnoresFurtherSpawns) {
    Parts never = make({{"Prop", 1}}, 0.0f);
    for (int i = 0; i < 20; ++i) never.lifecycle->SpawnInstances(false, false, false);
    EXPECT_EQ(never.node->childCount(), 0);
    Parts once = make({{"Prop", 1}});
    once.lifecycle->SpawnInstances(false, false, false);
    once.lifecycle->SpawnInstances(false, false, false);
    EXPECT_EQ(once.node->childCount(), 1);
}

// A pooled copy of a slot takes room for what its provider spawns (one template, or every template of
// a spawn-all list) before its first spawn: use after use its instances land in list order within that
// room, and the list never grows.
TEST_F(PlaceholderTest, APooledCopyHoldsItsInstancesInOrderWithoutGrowing) {
    struct Case {
        bool spawnAll;
        std::vector<MultiplePlaceholderPrefabProvider::GenericSpawnInfo> list;
        std::vector<std::string> expected;
    } cases[] = {
        {false, {{"Prop", 1}}, {"Prop"}},
        {true, {{"Prop", 1}, {"PropNoRepeat", 1}, {"Prop", 1}}, {"Prop", "PropNoRepeat", "Prop"}},
    };
    for (const Case& c : cases) {
        Parts source = make(c.list);
        source.node->activate(false);
        source.node->get<MultiplePlaceholderPrefabProvider>()->_spawnAll = c.spawnAll;
        eng::Node& copy = world.clone(*source.node);
        copy.activate(true);
        const int room = copy.childCapacity();
        EXPECT_GE(room, static_cast<int>(c.expected.size()));
        auto* lifecycle = copy.get<SelectionPlaceholderLifecycle>();
        ASSERT_NE(lifecycle, nullptr);
        for (int use = 0; use < 6; ++use) {
            lifecycle->SpawnInstances(false, false, false);
            std::vector<std::string> names;
            for (int i = 0; i < copy.childCount(); ++i) names.push_back(copy.child(i)->name());
            EXPECT_EQ(names, c.expected) << c.spawnAll << " use " << use;
            EXPECT_EQ(copy.childCapacity(), room) << c.spawnAll << " use " << use;
            copy.get<TrackObject>()->Activate();
            copy.get<TrackObject>()->Deactivate();
            ASSERT_EQ(copy.childCount(), 0);
        }
        EXPECT_EQ(source.node->childCount(), 0);
    }
}

// A copied placeholder (as a pooled chunk carries it) spawns instances with more track objects than
// the room its copy took: it reaches every one of them, each spawn after a despawn as the first,
// whether the instance lists its track objects (PlaceholderPrefab) or is searched.
TEST_F(PlaceholderTest, CopiedPlaceholderReachesEveryTrackObjectOfItsInstancesPastItsRoom) {
    constexpr int kTracks = static_cast<int>(Placeholder::kTrackObjectsRoom) + 5;
    for (const bool listed : {true, false}) {
        SCOPED_TRACE(listed ? "listed by PlaceholderPrefab" : "searched");
        eng::Node& tpl = templateNode(listed ? "ListedTracks" : "SearchedTracks");
        if (listed) tpl.add<PlaceholderPrefab>();
        for (int i = 0; i < kTracks; ++i) world.create("Track", &tpl).add<TrackObject>();
        eng::Node& source = templateNode("Slot");
        source.add<Placeholder>();
        eng::Node& slot = world.clone(source);
        slot.activate(true);
        Placeholder& placeholder = *slot.get<Placeholder>();
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            eng::Node* instance = placeholder.SpawnInstance(&tpl);
            ASSERT_NE(instance, nullptr);
            EXPECT_EQ(instance->parent(), &slot);
            if (listed) {
                const auto& tracks = instance->get<PlaceholderPrefab>()->TrackObjects();
                ASSERT_EQ(static_cast<int>(tracks.size()), kTracks);
                for (TrackObject* t : tracks) EXPECT_TRUE(t->node().isChildOf(*instance)) << "the copy's own";
            }
            EXPECT_EQ(placeholder.TrackObjectCount(), kTracks);
            placeholder.Activate();
            for (int i = 0; i < instance->childCount(); ++i)
                EXPECT_TRUE(instance->child(i)->get<TrackObject>()->Active()) << i;
            placeholder.Deactivate();
            placeholder.DespawnInstances();
            EXPECT_EQ(placeholder.TrackObjectCount(), 0);
            EXPECT_EQ(slot.childCount(), 0);
        }
    }
}

// A moving-train slot whose content holds no train names itself by its full hierarchy name.
TEST_F(PlaceholderTest, AMovingTrainSlotWithoutATrainLogsItsFullHierarchyName) {
    eng::Node& chunk = world.create("Chunk");
    eng::Node& n = world.create("Slot");
    n.setParent(&chunk);
    n.activate(false);
    n.add<TrackObject>();
    n.add<NORVAK::Velmor::Level::Selector>();
    n.add<MultiplePlaceholderPrefabProvider>()._prefabList = {{"Prop", 1}};
    n.add<MovingTrainPlaceholder>();
    auto& lifecycle = n.add<SelectionPlaceholderLifecycle>();
    n.activate(true);
    lifecycle.SpawnInstances(false, false, false);
    EXPECT_TRUE(logs.contains("Utils could not find moving train in children of /Chunk/Slot"));
}
