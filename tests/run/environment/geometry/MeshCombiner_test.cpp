/*
 * Tests how scene parts are merged at two levels: the sub-meshes of one mesh, and many meshes
 * under one root. Part builds a combineable object and activates it, which on a low device can
 * start a sub-mesh merge through the work queue, with MeshContainer keeping the results and the
 * merges in progress. The batch tests call MeshCombiner directly or drive it through track
 * activation, then check which source renderers are still enabled. The device level and
 * MeshContainer are shared state, so the fixture resets both after each test.
 */
#include "run/environment/geometry/MeshCombiner.h"

#include <gtest/gtest.h>

#include "data/device/DeviceInfo.h"
#include "framework/EngineFixture.h"
#include "framework/events/WorkLoadQueue.h"
#include "run/environment/geometry/CombineableMesh.h"
#include "run/environment/geometry/GeometryTestMeshes.h"
#include "run/environment/geometry/MeshContainer.h"
#include "run/routes/track/TrackObject.h"

using namespace NORVAK::Common::Visuals;
using NORVAK::Common::Utilities::ModelInfo;
using namespace geometrytest;

namespace {

class CombiningTest : public EngineFixture {
  protected:
    // Runs before the base fixture is torn down. Without it a level set by one test, or a mesh
    // registered by it, would be seen by the next.
    ~CombiningTest() override {
        DeviceInfo::Instance().performanceLevel = saved;
        MeshContainer::Destroy();
    }
    // Builds a part with three material slots but two distinct materials, so a mesh of three
    // sub-meshes merges down to two. Parts given the same mesh pointer share one entry in
    // MeshContainer.
    CombineableMesh& Part(eng::Node* parent, std::shared_ptr<const eng::Mesh> mesh, float z = 0,
                          bool mergeSubmeshes = false) {
        eng::Node& n = world.create("part", parent);
        // The node stays inactive until the mesh, the materials and the flag are set, because
        // activation is what starts the merge and it must find them in place.
        n.activate(false);
        n.xform().setLocalPosition({0, 0, z});
        auto& r = n.add<eng::MeshRenderer>();
        r.setMesh(std::move(mesh));
        r.sharedMaterials = {A, B, A};
        auto& c = n.add<CombineableMesh>();
        c._combineSubmeshesLowEndDevice = mergeSubmeshes;
        n.activate(true);
        return c;
    }
    // Read while the fixture is constructed, so it holds the level from before the test body
    // changes it.
    DeviceInfo::PerformanceLevel saved = DeviceInfo::Instance().performanceLevel;
    std::shared_ptr<const eng::Material> A = MakeMaterial("A"), B = MakeMaterial("B");
};

}  // namespace

TEST_F(CombiningTest, SameMeshIsMergedOnceAndSharedOnLowDevices) {
    DeviceInfo::Instance().performanceLevel = DeviceInfo::PerformanceLevel::Low;
    // Made ahead of the parts so that the test holds the queue and can finish the work itself,
    // without running frames.
    auto& queue = world.create("queue").add<NORVAK::Common::WorkLoadQueue>();
    auto source = MakeMesh(9, 3);
    CombineableMesh& first = Part(nullptr, source, 0, true);
    CombineableMesh& second = Part(nullptr, source, 0, true);
    EXPECT_TRUE(first.StartedMeshCombining());
    // The first part has already announced the merge of this source, so the second starts none and
    // waits for the same result.
    EXPECT_FALSE(second.StartedMeshCombining());
    EXPECT_TRUE(MeshContainer::Instance().IsMeshCombineInProgress(source.get()));
    queue.WorkUntilDone();
    const eng::Mesh* a = first.MeshFilter()->drawnMesh();
    // Comparing pointers proves that both parts draw one shared mesh and not two equal copies.
    EXPECT_EQ(a, second.MeshFilter()->drawnMesh());
    EXPECT_EQ(a->name, "mesh9_combined");
    // Materials A, B, A: sub-meshes 0 and 2 go together under A, and sub-mesh 1 stays alone under
    // B.
    EXPECT_EQ(a->subMeshCount(), 2);
    EXPECT_TRUE(MeshContainer::Instance().HasCombinedMesh(source.get()));
    EXPECT_FALSE(MeshContainer::Instance().IsMeshCombineInProgress(source.get()));
}

TEST_F(CombiningTest, SubMeshMergingIsSpreadOverFramesByTheQueueMadeOnFirstUse) {
    DeviceInfo::Instance().performanceLevel = DeviceInfo::PerformanceLevel::Low;
    // The test means something only if no queue exists yet; creating the part has to bring one
    // into being.
    ASSERT_FALSE(NORVAK::Common::WorkLoadQueue::IsInstantiated());
    auto source = MakeMesh(9, 3);
    CombineableMesh& part = Part(nullptr, source, 0, true);
    EXPECT_TRUE(NORVAK::Common::WorkLoadQueue::IsInstantiated());
    EXPECT_TRUE(MeshContainer::Instance().IsMeshCombineInProgress(source.get())) << "not done at once";
    // Here nobody drains the queue by hand, so the merge has to finish through normal frame
    // updates.
    frames(5);
    EXPECT_TRUE(MeshContainer::Instance().HasCombinedMesh(source.get()));
    EXPECT_EQ(part.MeshFilter()->drawnMesh()->subMeshCount(), 2);
}

TEST_F(CombiningTest, SubMeshesMergeOnlyBelowTheVertexLimitOnLowDevices) {
    struct Case {
        int vertices, subMeshes;
        DeviceInfo::PerformanceLevel level;
        // Each row after the first breaks one condition: too many vertices, a single sub-mesh with
        // nothing to merge, or a device that is not low. The limit lies above 3999 and no higher
        // than 4002.
        bool merged;
    } cases[] = {{3999, 3, DeviceInfo::PerformanceLevel::Low, true},
                 {4002, 3, DeviceInfo::PerformanceLevel::Low, false},
                 {9, 1, DeviceInfo::PerformanceLevel::Low, false},
                 {9, 3, DeviceInfo::PerformanceLevel::High, false}};
    for (const Case& c : cases) {
        DeviceInfo::Instance().performanceLevel = c.level;
        // All the counts in the table are multiples of 3 already, so the rounding changes none of
        // them. Each case gets a new mesh, since a source that is already registered would not
        // start a merge again.
        CombineableMesh& part = Part(nullptr, MakeMesh(c.vertices - c.vertices % 3, c.subMeshes), 0, true);
        // Either sign counts as merging: the part has started the work, or the result is already
        // stored.
        EXPECT_EQ(part.StartedMeshCombining() ||
                      MeshContainer::Instance().HasCombinedMesh(part.OriginalMesh().get()),
                  c.merged)
            << c.vertices;
    }
}

TEST_F(CombiningTest, RegistryCancelLeavesAGroupNeitherStoredNorInProgress) {
    MeshContainer& reg = MeshContainer::Instance();
    auto& group = world.create("group").add<CombineableMeshGroup>();
    int nulls = 0;
    reg.NotifyMeshGroupCombineInProgress(&group);
    // A cancel is reported as a null model, so a waiting callback must check its argument before
    // using it.
    reg.AddMeshGroupCombinedCallback(&group, this, [&](const ModelInfo* m) { nulls += m == nullptr; });
    EXPECT_TRUE(reg.IsMeshGroupCombineInProgress(&group));
    reg.NotifyMeshGroupCombineCanceled(&group);
    EXPECT_EQ(nulls, 1);
    EXPECT_FALSE(reg.IsMeshGroupCombineInProgress(&group));
    EXPECT_FALSE(reg.HasGroupMesh(&group));

    ModelInfo first{MakeMesh(3), {A}}, second{MakeMesh(6), {B}};
    const ModelInfo* handed = nullptr;
    reg.AddMeshGroupCombinedCallback(&group, this, [&](const ModelInfo* m) { handed = m; });
    reg.AddGroup(&group, first);
    // Registered again for the second result. Both callbacks write to the same variable, so at the
    // end it shows the last model handed out.
    reg.AddMeshGroupCombinedCallback(&group, this, [&](const ModelInfo* m) { handed = m; });
    reg.AddGroup(&group, second);
    ModelInfo stored;
    ASSERT_TRUE(reg.TryGetGroupMesh(&group, stored));
    EXPECT_EQ(stored.Mesh, first.Mesh) << "a second result is not stored";
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(handed->Mesh, second.Mesh) << "but it still reaches the waiting callbacks";

    // A destroyed group's address may be taken by a new group: nothing of the old one is found there.
    const CombineableMeshGroup* gone = &group;
    // The first group has a stored mesh and this one a merge in progress, so destroying both
    // covers the two kinds of entry that could be left behind.
    auto& waiting = world.create("waiting").add<CombineableMeshGroup>();
    reg.NotifyMeshGroupCombineInProgress(&waiting);
    const CombineableMeshGroup* goneWaiting = &waiting;
    world.destroyNow(group.node());
    world.destroyNow(waiting.node());
    // After the nodes are destroyed the pointers serve only as lookup keys; the test does not
    // dereference them.
    EXPECT_FALSE(reg.HasGroupMesh(gone));
    EXPECT_FALSE(reg.TryGetGroupMesh(gone, stored));
    EXPECT_FALSE(reg.IsMeshGroupCombineInProgress(goneWaiting));
}

// 40000, 30000 and 30000 vertices in z order: the share is 50000, so the first batch closes after the
// second mesh at 70000, over the limit: no mesh, its sources stay visible; the third is a batch alone.
TEST_F(CombiningTest, OverfullSetsSplitIntoEvenSharesAndAnOverfullBatchStaysVisible) {
    eng::Node& root = world.create("chunk");
    auto& combiner = root.add<MeshCombiner>();
    // Created in the order 200, 0, 100, so the expected batches come out only if the parts are
    // sorted by z first.
    CombineableMesh& far = Part(&root, MakeMesh(30000), 200);
    CombineableMesh& near = Part(&root, MakeMesh(40000), 0);
    CombineableMesh& mid = Part(&root, MakeMesh(30000), 100);
    combiner.Combine();
    // The count covers batches and not finished meshes, so the overfull one is included.
    EXPECT_EQ(combiner.CombinedMeshesCount(), 2);
    ASSERT_EQ(combiner.CombinedMeshRoot()->childCount(), 2);
    const eng::MeshRenderer* first = combiner.CombinedMeshRoot()->child(0)->get<eng::MeshRenderer>();
    EXPECT_TRUE(first == nullptr || first->drawnMesh() == nullptr) << "the 70000 batch gives no mesh";
    const eng::MeshRenderer* second = combiner.CombinedMeshRoot()->child(1)->get<eng::MeshRenderer>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->drawnMesh()->vertexCount(), 30000);
    EXPECT_EQ(second->drawnMesh()->name, "chunk_combinedMesh");
    // Parts of the failed batch must go on drawing themselves, or they would vanish from the
    // scene. Only the far part is hidden, as its batch draws it.
    EXPECT_TRUE(near.MeshRenderer()->enabled());
    EXPECT_TRUE(mid.MeshRenderer()->enabled());
    EXPECT_FALSE(far.MeshRenderer()->enabled());
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(CombiningTest, ActivationCyclesReuseTheHolders) {
    eng::Node& root = world.create("chunk");
    // Inactive while the track object and the launcher are added, so both are present when the
    // root is activated.
    root.activate(false);
    auto& track = root.add<TrackObject>();
    root.add<NORVAK::Velmor::Visuals::OnActivationMeshCombineLauncher>();
    root.activate(true);
    CombineableMesh& part = Part(&root, MakeMesh(30));
    // The test adds no MeshCombiner itself; it expects to find one on the root through the
    // launcher.
    auto* combiner = root.get<MeshCombiner>();
    ASSERT_NE(combiner, nullptr);
    for (int cycle = 0; cycle < 3; ++cycle) {
        track.Activate();
        EXPECT_FALSE(part.MeshRenderer()->enabled());
        track.Deactivate();
        EXPECT_TRUE(part.MeshRenderer()->enabled());
        // Deactivating empties the holder's mesh but keeps the holder node for the next cycle.
        EXPECT_EQ(combiner->CombinedMeshRoot()->child(0)->get<eng::MeshRenderer>()->drawnMesh(), nullptr);
    }
    // Three cycles leave one holder; making a new one each time would leave three.
    EXPECT_EQ(combiner->CombinedMeshRoot()->childCount(), 1);
}

TEST_F(CombiningTest, SmallSetsCombineIntoOneBatchWithoutSorting) {
    eng::Node& root = world.create("chunk");
    auto& combiner = root.add<MeshCombiner>();
    Part(&root, MakeMesh(30), 100);
    Part(&root, MakeMesh(60), 0);
    combiner.Combine();
    EXPECT_EQ(combiner.CombinedMeshesCount(), 1);
    // The part at z 100 was created first and is still first. The 90 vertices fit in one batch, so
    // the order along z does not matter.
    EXPECT_EQ(combiner.CombineableMeshes()[0]->node().xform().position().z, 100);
}
