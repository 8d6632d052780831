/*
 * Checks how placeholder slots share one combined mesh for a group of models. The first slot to
 * spawn starts the combine, at once or as a job on the work queue; slots that spawn meanwhile
 * wait, and later ones show the stored mesh without spawning instances. MeshContainer holds the
 * results and the combines in progress by group, so the order of spawn, despawn and queue work
 * decides what a slot shows.
 */
#include "../RouteFixture.h"
#include "engine/core/Template.h"
#include "framework/events/WorkLoadQueue.h"
#include "run/environment/geometry/CombineableMesh.h"
#include "run/environment/geometry/GeometryTestMeshes.h"
#include "run/environment/geometry/MeshContainer.h"
#include "run/routes/placeholders/Placeholder.h"
#include "run/routes/placeholders/PlaceholderLifecycle.h"
#include "run/routes/placeholders/PlaceholderPrefabProvider.h"
#include "run/routes/track/TrackObject.h"

using namespace NORVAK::Velmor::Placeholders;
using NORVAK::Common::Visuals::CombineableMeshGroup;
using NORVAK::Common::Visuals::MeshContainer;

namespace {

// Gives out one set template, so the slots under test all ask for the same mesh group.
class FixedProvider : public PlaceholderPrefabProviderBase {
  public:
    eng::Node* prefab = nullptr;
    void Evaluate() override { _prefabsToSpawn = {prefab}; }
    int PrefabCount() const override { return 1; }
    eng::Node* GetPrefab(int) override { return prefab; }
};

class ModelSelectionTest : public RouteFixture {
  protected:
    // The template needs a mesh, a material and CombineableMesh for something to combine, and the
    // group is the key under which the result is stored.
    ModelSelectionTest() {
        deco = &templateNode("Deco");
        auto& r = deco->add<eng::MeshRenderer>();
        r.setMesh(geometrytest::MakeMesh(30));
        r.sharedMaterials = {geometrytest::MakeMaterial("wood")};
        deco->add<NORVAK::Common::Visuals::CombineableMesh>();
        group = &deco->add<CombineableMeshGroup>();
    }
    // The container is a shared instance, so a mesh left in it would make the next test skip its
    // combine.
    ~ModelSelectionTest() override { MeshContainer::Destroy(); }
    // The node stays inactive until its components are added and the provider's template and
    // combine switch are set, so nothing wakes half configured.
    ModelSelectionPlaceholderLifecycle& Slot(bool instantly = false, const char* name = "Slot") {
        eng::Node& n = world.create(name);
        n.activate(false);
        n.add<TrackObject>();
        n.add<FixedProvider>().prefab = deco;
        n.add<Placeholder>();
        auto& l = n.add<ModelSelectionPlaceholderLifecycle>();
        l._combineModelsInstantly = instantly;
        n.activate(true);
        return l;
    }
    static const eng::Mesh* Shown(ModelSelectionPlaceholderLifecycle& l) {
        return l.node().get<eng::MeshRenderer>()->drawnMesh();
    }
    eng::Node* deco = nullptr;
    CombineableMeshGroup* group = nullptr;
};

}  // namespace

TEST_F(ModelSelectionTest, FirstPlaceholderCombinesAndLaterOnesShowTheStoredMesh) {
    ModelSelectionPlaceholderLifecycle& a = Slot(true);
    // With the instant switch on, the combine finishes inside this call and needs no queue. One
    // instance of 30 vertices gives a combined mesh of 30.
    a.SpawnInstances(false, false, false);
    ASSERT_TRUE(a.UsingCombinedMesh());
    EXPECT_EQ(a.node().childCount(), 0) << "the instances went back to the pool";
    EXPECT_EQ(Shown(a)->vertexCount(), 30);
    EXPECT_EQ(Shown(a)->name, "Slot_combined");
    EXPECT_TRUE(MeshContainer::Instance().HasGroupMesh(group));

    // The instant switch is off here, yet the mesh shows at once, because the group already has a
    // stored one.
    ModelSelectionPlaceholderLifecycle& b = Slot(false, "OtherSlot");
    b.SpawnInstances(false, false, false);
    EXPECT_EQ(b.node().childCount(), 0) << "nothing spawned";
    EXPECT_EQ(Shown(b), Shown(a));
    EXPECT_EQ(Shown(b)->name, "Slot_combined") << "a stored mesh is shown as it is, not renamed";
    b.DespawnInstances();
    EXPECT_FALSE(b.UsingCombinedMesh());
    EXPECT_EQ(Shown(b), nullptr);
}

TEST_F(ModelSelectionTest, CombiningOverFramesServesTheWaitersAndACancelLetsTheNextOneRetry) {
    auto& queue = world.create("queue").add<NORVAK::Common::WorkLoadQueue>();
    ModelSelectionPlaceholderLifecycle& a = Slot();
    a.SpawnInstances(false, false, false);
    EXPECT_TRUE(a.IsCombiningMeshes());
    EXPECT_EQ(a.node().childCount(), 1);
    EXPECT_EQ(queue.QueuedCount(), 1u);
    // Despawning before the queue has worked cancels the job. The group's in-progress mark must go
    // too, or the next slot would wait for a result that never comes.
    a.DespawnInstances();
    EXPECT_FALSE(MeshContainer::Instance().IsMeshGroupCombineInProgress(group));
    EXPECT_TRUE(queue.IsIdle()) << "the cancelled combine left the queue";
    queue.WorkUntilDone();
    EXPECT_FALSE(a.UsingCombinedMesh()) << "a cancelled result is ignored";

    ModelSelectionPlaceholderLifecycle& b = Slot();
    ModelSelectionPlaceholderLifecycle& c = Slot();
    // Spawn order matters: b starts the combine and holds an instance, while c finds it in
    // progress and spawns nothing. Both receive the same mesh when the queue is done.
    b.SpawnInstances(false, false, false);
    c.SpawnInstances(false, false, false);
    EXPECT_EQ(c.node().childCount(), 0) << "the second one waits";
    queue.WorkUntilDone();
    EXPECT_TRUE(b.UsingCombinedMesh());
    EXPECT_TRUE(c.UsingCombinedMesh());
    EXPECT_EQ(Shown(b), Shown(c));
    EXPECT_EQ(b.node().childCount(), 0);

    // Despawned while its combine runs: the job stops between steps and its result is ignored.
    ModelSelectionPlaceholderLifecycle& d = Slot();
    // Without removing the stored mesh, d would show it straight away and never start a combine to
    // interrupt.
    MeshContainer::Instance().RemoveGroup(group);
    d.SpawnInstances(false, false, false);
    ASSERT_TRUE(d.IsCombiningMeshes());
    // One round of work, unlike WorkUntilDone, leaves the job part way through, so the despawn
    // reaches a combine that has already begun.
    queue.Work();
    d.DespawnInstances();
    EXPECT_TRUE(queue.IsIdle());
    EXPECT_FALSE(d.UsingCombinedMesh());
    world.destroyNow(queue.node());
}

// The model lifecycle's template sets the start-time and intro switches it shares with the selection
// lifecycle.
TEST_F(ModelSelectionTest, TheTemplateSetsTheStartAndIntroSwitches) {
    const auto tpl = eng::Template::fromJson(nlohmann::json::parse(R"({"name": "Slot", "components": [
        {"type": "ModelSelectionPlaceholderLifecycle",
         "fields": {"_spawnOnceOnStart": true, "_locatedInIntro": true, "_dontSpawnInIntro": true}}]})"),
                                             "test");
    ASSERT_NE(tpl, nullptr);
    // Read from a clone, since the switches have to reach the instance and not only the template.
    const auto* l = world.clone(*tpl).get<ModelSelectionPlaceholderLifecycle>();
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->_spawnOnceOnStart);
    EXPECT_TRUE(l->_locatedInIntro);
    EXPECT_TRUE(l->_dontSpawnInIntro);
}
