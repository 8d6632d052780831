/*
 * Checks the helpers that create holder nodes on demand, measure a node and line up clones.
 * Holders are created on first request and returned again afterwards. Bounds come from a collider
 * or renderer, and the list placement uses them to space each clone behind the one before.
 */
#include "framework/scene/HierarchyUtility.h"

#include <gtest/gtest.h>

#include <vector>

#include "../EngineFixture.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/debug/CommentComponent.h"

using NORVAK::Common::Utilities::HierarchyPathType;
using NORVAK::Common::Utilities::HierarchyUtility;

using HierarchyUtilityTest = EngineFixture;

TEST_F(HierarchyUtilityTest, HoldersAreMadeOnceAndKeepTheirPlaces) {
    // A root that exists beforehand makes the check on the first root meaningful: `_Root` has to
    // move ahead of it.
    world.create("earlier");
    eng::Node* managers =
        HierarchyUtility::GetGameObjectByHierarchyPathType(HierarchyPathType::DynamicManagers);
    ASSERT_NE(managers, nullptr);
    int nodes = world.nodeCount();
    eng::Node* root = world.roots().front().get();
    EXPECT_EQ(root->name(), "_Root");
    EXPECT_EQ(root->child(0)->name(), "Dynamic");
    EXPECT_EQ(managers->parent(), root->child(0));
    EXPECT_NE(managers->get<NORVAK::Common::Components::Debugging::CommentComponent>(), nullptr);
    EXPECT_EQ(HierarchyUtility::GetGameObjectByHierarchyPathType(HierarchyPathType::DynamicManagers),
              managers);
    eng::Node* manual = HierarchyUtility::GetGameObjectByHierarchyPathType(HierarchyPathType::Manual);
    EXPECT_EQ(manual->siblingIndex(), 1);
    // Exactly one node was added, so the second holder reuses the existing root.
    EXPECT_EQ(world.nodeCount(), nodes + 1);
    // The Null value and a number outside the enum both give null instead of creating a node.
    EXPECT_EQ(HierarchyUtility::GetGameObjectByHierarchyPathType(HierarchyPathType::Null), nullptr);
    EXPECT_EQ(HierarchyUtility::GetGameObjectByHierarchyPathType(static_cast<HierarchyPathType>(42)),
              nullptr);
}

TEST_F(HierarchyUtilityTest, BoundsPreferTheColliderThenTheRenderer) {
    eng::Physics::registerTypes();
    eng::Node& n = world.create("n");
    n.xform().setPosition({0, 0, 10});
    EXPECT_FALSE(HierarchyUtility::HasBounds(n));
    // With neither component the result is a default Bounds, so callers need HasBounds to tell
    // this from a real box.
    EXPECT_TRUE(HierarchyUtility::GetBounds(n) == eng::Bounds{});
    n.add<eng::MeshRenderer>().size = {2, 2, 2};
    EXPECT_TRUE(HierarchyUtility::GetBounds(n).extents.exactlyEquals({1, 1, 1}));
    n.add<eng::BoxCollider>().size = {4, 4, 4};
    // Extents are half sizes. The collider's 4 gives 2 and replaces the renderer's 1, even though
    // the renderer is still attached.
    EXPECT_TRUE(HierarchyUtility::GetBounds(n).extents.exactlyEquals({2, 2, 2}));
    EXPECT_TRUE(HierarchyUtility::HasBounds(n));
}

TEST_F(HierarchyUtilityTest, PrefabListStacksAlongZAndLogsABoxlessPredecessor) {
    CDebugLog::SetSwitch([] { return true; });
    eng::Node& withBox = world.create("withBox");
    withBox.add<eng::MeshRenderer>().size = {1, 1, 3};
    eng::Node& bare = world.create("bare");
    eng::Node& parent = world.create("parent");
    parent.xform().setPosition({0, 0, 100});
    auto clones =
        HierarchyUtility::InstantiatePrefabList({&withBox, nullptr, &bare, &withBox}, parent, {0, 0, 0.5f});
    // The switch is static and would otherwise carry over into later tests.
    CDebugLog::SetSwitch(nullptr);
    // The null prefab is skipped and leaves no gap in the result.
    ASSERT_EQ(clones.size(), 3u);
    EXPECT_FLOAT_EQ(clones[0]->xform().position().z, 100.0f);
    // The first clone sits at the parent's z of 100. Its depth of 3 plus the spacing of 0.5 puts
    // the second at 103.5.
    EXPECT_FLOAT_EQ(clones[1]->xform().position().z, 103.5f);
    EXPECT_FLOAT_EQ(clones[2]->xform().position().z, 104.0f);  // the bare one counts depth 0
    EXPECT_TRUE(logs.has(eng::LogLevel::Error, "see log --- InstantiatePrefabList Can't find bounds. Fix."));
    EXPECT_EQ(clones[2]->parent(), &parent);
}
