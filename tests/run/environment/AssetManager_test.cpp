#include "run/environment/AssetManager.h"
#include "velmor_source_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/Resources.h"
#include "framework/EngineFixture.h"
#include "framework/pools/PoolManager.h"
#include "run/environment/ThemeManager.h"
#include "run/environment/geometry/CombineableMesh.h"
#include "run/environment/geometry/GeometryTestMeshes.h"
#include "run/environment/geometry/MeshContainer.h"

using NORVAK::Velmor::Themes::Theme;
using NORVAK::Velmor::Themes::ThemeManager;

using NORVAK::Velmor::Level::EnvironmentBaseInfo;
using NORVAK::Velmor::Level::EnvironmentBaseKind;

namespace {

class AssetManagerTest : public EngineFixture {
  protected:
    AssetManagerTest() {
        NORVAK::Components::Utilities::PoolManager::ResetForTests();
        // No authored ground models here: every model comes from the theme or from the test.
        eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/tests/run/environment/geometry");
    }
    ~AssetManagerTest() override {
        eng::Resources::setContentRoot("");
        AssetManager::Destroy();
        NORVAK::Common::Visuals::MeshContainer::Destroy();
        NORVAK::Components::Utilities::PoolManager::ResetForTests();
    }
    eng::Node& Piece(const std::string& name, int vertices) {
        eng::Node& n = world.create(name);
        n.activate(false);
        auto& r = n.add<eng::MeshRenderer>();
        r.setMesh(geometrytest::MakeMesh(vertices));
        r.sharedMaterials = {material};
        n.add<NORVAK::Common::Visuals::CombineableMesh>();
        return n;
    }
    std::shared_ptr<const eng::Material> material = geometrytest::MakeMaterial("ground");
};

}  // namespace

TEST_F(AssetManagerTest, CombinesOneModelPerGroundKindFromTheThemePieces) {
    auto theme = std::make_shared<Theme>();
    int size = 3;
    for (eng::Ref<eng::Node>* m : theme->_groundAssets.Members()) *m = &Piece("piece", size), size += 3;
    theme->_groundAssets.Track = &Piece("Track", 300);
    world.create("themes").add<ThemeManager>().SetTheme(theme);
    AssetManager& assets = AssetManager::Instance();

    eng::Node* tracks1 = assets.GetEnvironmentBaseModel({EnvironmentBaseKind::Tracks1, 2});
    ASSERT_NE(tracks1, nullptr);
    EXPECT_EQ(tracks1->name(), "tracks_1");
    EXPECT_EQ(tracks1->xform().localPosition(), eng::Vec3(0, -500, 0));
    EXPECT_EQ(tracks1->childCount(), 0) << "the lane pieces are detached";
    const eng::Mesh* mesh = tracks1->get<eng::MeshRenderer>()->drawnMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertexCount(), 3 + 300 + 3) << "ground, track, ground";
    EXPECT_EQ(mesh->name, "tracks_1");
    EXPECT_FLOAT_EQ(mesh->vertices()[0].x, -20);
    EXPECT_FLOAT_EQ(mesh->vertices()[3].x, 0);
    EXPECT_EQ(NORVAK::Components::Utilities::PoolManager::GetPrefabPool(*tracks1).preloadAmount, 1);

    EXPECT_EQ(assets.GetEnvironmentBaseModel({EnvironmentBaseKind::Tracks2ShadowStart, 2}), nullptr);
    EXPECT_NE(assets.GetEnvironmentBaseModel({EnvironmentBaseKind::Tracks3Special, 1}), nullptr);
    auto prefabs = AssetManager::GetEnvironmentBasePrefabs({EnvironmentBaseKind::Tracks3Gates, 2});
    EXPECT_EQ(prefabs[0], nullptr);
    EXPECT_EQ(prefabs[1], theme->_groundAssets.TracksGates.get());
    EXPECT_FALSE(logs.contains("Can't combine"));
}

// Each model's pool holds aside as many bases as the laid track can show at once (2000 ahead, and as
// far as 2000 behind while a race tears passed chunks down late), one a base's length: laying them
// takes no clone.
TEST_F(AssetManagerTest, ModelPoolsHoldAsideWhatTheLaidTrackCanShowOfEachBase) {
    using NORVAK::Components::Utilities::PoolManager;
    auto theme = std::make_shared<Theme>();
    for (eng::Ref<eng::Node>* m : theme->_groundAssets.Members()) *m = &Piece("ground", 3);
    world.create("themes").add<ThemeManager>().SetTheme(theme);
    AssetManager& assets = AssetManager::Instance();
    struct Case {
        EnvironmentBaseInfo info;
        int atOnce;
    };
    for (const Case& c : {Case{{EnvironmentBaseKind::Tracks1, 2}, 4000 / 180 + 2},
                          Case{{EnvironmentBaseKind::Tracks3Special, 1}, 4000 / 90 + 2}}) {
        SCOPED_TRACE(c.info.ToString());
        eng::Node* model = assets.GetEnvironmentBaseModel(c.info);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(PoolManager::GetPrefabPool(*model).reserveAmount, c.atOnce);
    }
    for (int i = 0; i < 200 && PoolManager::Working(); ++i) frames(1);
    ASSERT_FALSE(PoolManager::Working());
    eng::Node* model = assets.GetEnvironmentBaseModel({EnvironmentBaseKind::Tracks1, 2});
    auto& pool = PoolManager::GetPrefabPool(*model);
    EXPECT_EQ(pool.totalCount() + pool.reservedCount(), 4000 / 180 + 2);
    const int inWorld = world.nodeCount();
    for (int i = 0; i < 4000 / 180 + 2; ++i) ASSERT_NE(PoolManager::Spawn(*model), nullptr) << i;
    EXPECT_EQ(pool.loadedOnDemand, 0) << "every base laid came from the pool";
    EXPECT_EQ(world.nodeCount(), inWorld + 4000 / 180 + 2 - 1) << "the idle one was in the world already";
}

TEST_F(AssetManagerTest, RegularKindsNeedBothSidesAndKeysHashByValue) {
    AssetManager& assets = AssetManager::Instance();
    assets.CombineEnvironmentBaseModelsAndStore({EnvironmentBaseKind::Tracks3, 2}, nullptr, &Piece("mid", 3),
                                                nullptr, 1);
    EXPECT_TRUE(
        logs.contains("Can't combine regular track models (not Gates/Special), one of the sides is null, "
                      "left = 'null' right = 'null'"));
    EXPECT_EQ(assets.GetEnvironmentBaseModel({EnvironmentBaseKind::Tracks3, 2}), nullptr);

    const EnvironmentBaseInfo a{EnvironmentBaseKind::Tracks3ShadowStart, 1},
        b{EnvironmentBaseKind::Tracks3ShadowStart, 2};
    EXPECT_NE(a, b);
    EXPECT_EQ(EnvironmentBaseKind::Tracks3ShadowMid.GetHashCode() -
                  EnvironmentBaseKind::Tracks3ShadowStart.GetHashCode(),
              29);
    EXPECT_EQ(b.GetHashCode(), EnvironmentBaseKind::Tracks3ShadowStart.GetHashCode() * 29 + 2 + 14297);
}

// Standard track pieces are held aside at start-up: a long play's busiest stretch of track (19 pieces
// at once over 1800 s of the main route) takes them from there instead of cloning the model mid-run,
// and each one enters the world as a fresh copy of the model would: switched on, numbered as made,
// with the combined mesh, and with ids taken as it enters.
TEST_F(AssetManagerTest, StandardTrackPiecesAreHeldAsideAheadOfTheBusiestStretch) {
    using NORVAK::Components::Utilities::PoolManager;
    auto theme = std::make_shared<Theme>();
    for (eng::Ref<eng::Node>* m : theme->_groundAssets.Members()) *m = &Piece("piece", 3);
    world.create("themes").add<ThemeManager>().SetTheme(theme);
    AssetManager& assets = AssetManager::Instance();
    eng::Node* model = assets.GetEnvironmentBaseModel({EnvironmentBaseKind::Tracks3, 2});
    ASSERT_NE(model, nullptr);
    // The balancing, as after start-up; it works to a time budget per frame, so a busy machine takes
    // more frames.
    for (int i = 0; i < 400 && PoolManager::Working(); ++i) frames(1);
    ASSERT_FALSE(PoolManager::Working());
    auto& pool = PoolManager::GetPrefabPool(*model);
    ASSERT_GE(pool.totalCount() + pool.reservedCount(), 19);

    constexpr int kBusiestStretch = 19;
    const std::vector<eng::Node*> idle = pool.despawned();  // the copy made and parked at start-up, as before
    std::vector<eng::Node*> laid;
    for (int i = 0; i < kBusiestStretch; ++i) {
        const eng::Node& before = world.create("made before the piece");
        eng::Node* piece = PoolManager::Spawn(*model);
        ASSERT_NE(piece, nullptr);
        if (std::find(idle.begin(), idle.end(), piece) == idle.end()) {
            EXPECT_GT(piece->id(), before.id()) << "ids as if cloned now";
        }
        EXPECT_TRUE(piece->isActiveInTree());
        EXPECT_EQ(piece->name().rfind("tracks_3", 0), 0u) << piece->name();
        ASSERT_NE(piece->get<eng::MeshRenderer>(), nullptr);
        EXPECT_EQ(piece->get<eng::MeshRenderer>()->drawnMesh(), model->get<eng::MeshRenderer>()->drawnMesh());
        laid.push_back(piece);
    }
    EXPECT_EQ(pool.loadedOnDemand, 0) << "none cloned in play";
    EXPECT_EQ(std::set<eng::Node*>(laid.begin(), laid.end()).size(), laid.size());
    EXPECT_FALSE(logs.contains("Can't combine"));
}
