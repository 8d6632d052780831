#include "run/pickups/PickupManagerData.h"
#include "velmor_source_dir.h"

#include <gtest/gtest.h>

#include "PickupFixture.h"
#include "engine/core/Resources.h"
#include "run/routes/RoutePrefabs.h"

// The older setup places copies under their point, matches removals by position and only hides what
// it takes back; a missing template is reported and only moves the spawn position on.
TEST(PickupManagerData, PlacesUnderThePointAndTakesBackByEqualPosition) {
    PickupWorld w;
    NORVAK::Velmor::Routes::RoutePrefabs::Clear();
    eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/content");
    eng::World& world = w.engine.world();
    eng::Node& active = world.create("ActiveObjects");
    eng::Node& inactive = world.create("InactiveObjects");
    PickupManagerData d;
    d.prefab = "Prefabs/Pickups/HuntToken";
    d.SPAWN_MAXIMUM_TIME = 0;  // always beyond the window
    d.Initialize(active, inactive);
    std::vector<eng::Ref<eng::Node>> used, listed;
    eng::Node& point = world.create("PickupPoint");
    point.xform().setPosition({20, 0, 900});
    ASSERT_TRUE(d.CheckSpawn(point, listed, used));
    EXPECT_FALSE(d.CheckSpawn(point, listed, used));  // used
    eng::Node* copy = d.ActivePrefabs().front().get();
    EXPECT_EQ(copy->parent(), &point);
    EXPECT_EQ(copy->xform().localPosition(), eng::Vec3::zero());
    EXPECT_TRUE(copy->get<PickupController>()->IsVisible());
    EXPECT_FLOAT_EQ(d.LastSpawnPosition(), 900.0f);

    eng::Node& elsewhere = world.create("Elsewhere");
    elsewhere.xform().setPosition({20, 0, 901});
    d.RemovePoint(elsewhere);
    EXPECT_EQ(d.ActiveCount(), 1);
    d.RemovePoint(point);
    EXPECT_EQ(d.ActiveCount(), 0);
    EXPECT_EQ(d.PooledCount(), 1);
    EXPECT_FALSE(copy->get<PickupController>()->IsVisible());
    EXPECT_EQ(copy->parent(), &point);  // hidden where it was

    // A point behind a placed copy: both copies are taken down and one is dealt onto the free point.
    auto at = [&](float z) -> eng::Node& {
        eng::Node& p = world.create("PickupPoint");
        p.xform().setPosition({0, 0, z});
        listed.emplace_back(&p);
        return p;
    };
    eng::Node& ahead = at(2000);
    eng::Node& behind = at(1950);
    eng::Node& free = at(600);
    ASSERT_TRUE(d.CheckSpawn(ahead, listed, used));
    d.OnNewGameStarted();
    ASSERT_TRUE(d.CheckSpawn(behind, listed, used));
    ASSERT_EQ(d.ActiveCount(), 1);
    EXPECT_EQ(d.ActivePrefabs().front()->parent(), &free);
    EXPECT_EQ(used.size(), 4u);

    PickupManagerData broken;
    broken.prefab = "Prefabs/Pickups/Nothing";
    broken.Initialize(active, inactive);
    broken.InstatiateSpawn(elsewhere);
    EXPECT_EQ(broken.ActiveCount(), 0);
    EXPECT_FLOAT_EQ(broken.LastSpawnPosition(), 901.0f);
    EXPECT_TRUE(w.logs.has(eng::LogLevel::Warning, "The hunt prefab is corrupt!"));
    NORVAK::Velmor::Routes::RoutePrefabs::Clear();
    eng::Resources::setContentRoot("");
}
