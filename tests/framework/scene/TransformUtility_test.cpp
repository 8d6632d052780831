/*
 * Covers the transform, node, component and bounds helpers, on nodes built afresh in each test.
 * Much of it pins the starting point of a search or walk, since helpers with similar names differ
 * in whether they include the node itself. The rest checks world against local coordinates, layer
 * changes down a tree and integer bounds sizes.
 */
#include "framework/scene/TransformUtility.h"

#include <gtest/gtest.h>

#include "../EngineFixture.h"
#include "engine/render/MeshRenderer.h"
#include "framework/scene/BoundsExtensions.h"
#include "framework/scene/ComponentExtensions.h"
#include "framework/scene/GameObjectExtensions.h"
#include "framework/scene/TransformExtensions.h"

using Tovrik::Common::TransformUtility;
using Tovrik::Common::Extensions::BoundsExtensions;
using Tovrik::Common::Extensions::ComponentExtensions;
using Tovrik::Common::Extensions::TransformExtensions;
using ExtGameObject = Tovrik::Common::Extensions::GameObjectExtensions;
using MatchType = TransformUtility::MatchType;

using TransformUtilityTest = EngineFixture;

TEST_F(TransformUtilityTest, FindChildSearchesPreOrderFromTheObjectItself) {
    eng::Node& t = world.create("Panel");
    eng::Node& a = world.create("a", &t);
    eng::Node& deep = world.create("ButtonDeep", &a);
    eng::Node& later = world.create("ButtonLater", &t);
    // The start node is itself a candidate, and case is ignored by default.
    EXPECT_EQ(TransformUtility::FindChild(t, "pANEL"), &t);
    // Both buttons match the prefix. The deeper one wins because the whole subtree of `a` is
    // visited before the next child of the panel.
    EXPECT_EQ(TransformUtility::FindChild(t, "button", MatchType::BeginsWith), &deep);
    EXPECT_EQ(TransformUtility::FindChild(t, "later", MatchType::EndsWith), &later);
    // The last argument turns case-insensitive matching off, so the same letters in capitals no
    // longer match.
    EXPECT_EQ(TransformUtility::FindChild(t, "BUTTONLATER", MatchType::Is, false), nullptr);
    EXPECT_EQ(TransformUtility::FindChild(t, "missing"), nullptr);
    // The count covers all levels below the panel but not the panel itself.
    EXPECT_EQ(TransformUtility::CountAllChildren(t), 3);
}

TEST_F(TransformUtilityTest, AddAndResetChildLeavesALocalIdentityPose) {
    eng::Node& parent = world.create("parent");
    parent.xform().setPosition({5, 0, 0});
    eng::Node& child = world.create("child");
    child.xform().setPosition({1, 2, 3});
    child.xform().setLocalScale({4, 4, 4});
    TransformUtility::AddAndResetChild(parent, child);
    EXPECT_EQ(child.parent(), &parent);
    // A local position of zero puts the child exactly at its parent, so the world position it had
    // before is not preserved.
    EXPECT_TRUE(child.xform().position().exactlyEquals({5, 0, 0}));
    EXPECT_TRUE(child.xform().localScale().exactlyEquals(eng::Vec3::one()));
}

TEST_F(TransformUtilityTest, ComponentSearchesUpwardStartWhereEachSays) {
    eng::Node& top = world.create("top");
    auto& topR = top.add<eng::MeshRenderer>();
    eng::Node& mid = world.create("mid", &top);
    auto& midR = mid.add<eng::MeshRenderer>();
    EXPECT_EQ(TransformUtility::GetComponentInParents<eng::MeshRenderer>(mid), &topR);  // skips itself
    EXPECT_EQ(ExtGameObject::GetComponentInParents<eng::MeshRenderer>(mid), &midR);     // includes itself
    EXPECT_EQ(TransformUtility::GetComponentInParents<eng::MeshRenderer>(top), nullptr);
    // The node already has a renderer, so the existing one is returned and no second one is added.
    EXPECT_EQ(&ComponentExtensions::GetOrAdd<eng::MeshRenderer>(midR), &midR);
}

TEST_F(TransformUtilityTest, LayersSkipOnlyObjectsOnTheSkippedLayer) {
    eng::Node& top = world.create("top");
    eng::Node& mid = world.create("mid", &top);
    eng::Node& leaf = world.create("leaf", &mid);
    mid.setLayer(5);
    // Sets layer 9 and skips layer 5. The skipped node keeps its layer, but the walk continues
    // through it, so the leaf below still changes.
    ExtGameObject::SetLayerRecursively(top, 9, 5);
    EXPECT_EQ(top.layer(), 9);
    EXPECT_EQ(mid.layer(), 5);
    EXPECT_EQ(leaf.layer(), 9);
    // Without a layer to skip, the middle node is overwritten too.
    TransformUtility::SetLayerRecursively(top, 3);
    EXPECT_EQ(mid.layer(), 3);
    EXPECT_EQ(leaf.layer(), 3);
}

TEST_F(TransformUtilityTest, DuplicateTakesTheSourcePlaceParentScaleAndRotation) {
    eng::Node& parent = world.create("parent");
    parent.xform().setPosition({0, 10, 0});
    eng::Node& src = world.create("src", &parent);
    src.xform().setLocalPosition({1, 0, 2});
    src.xform().setLocalScale({2, 3, 4});
    src.xform().setLocalEulerAngles({0, 45, 0});
    eng::Node& copy = ExtGameObject::Duplicate(src);
    EXPECT_EQ(copy.parent(), &parent);
    EXPECT_TRUE(copy.xform().position() == src.xform().position());
    EXPECT_TRUE(copy.xform().localScale().exactlyEquals({2, 3, 4}));
    // The parent is not rotated, so the local 45 degrees are also the world angle. The tolerance
    // absorbs rounding in the conversion to and from Euler angles.
    EXPECT_NEAR(copy.xform().eulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(TransformUtilityTest, TransformExtensionsEditOneCoordinate) {
    eng::Node& parent = world.create("parent");
    parent.xform().setPosition({0, 10, 0});
    eng::Node& n = world.create("n", &parent);
    n.xform().setLocalPosition({1, 2, 3});
    TransformExtensions::SetLocalPosX(n.xform(), 7);
    TransformExtensions::OffsetLocalPosZ(n.xform(), 0.5f);
    EXPECT_TRUE(n.xform().localPosition().exactlyEquals({7, 2, 3.5f}));
    TransformExtensions::SetPosY(n.xform(), 0);
    // SetPosY works in world space: with the parent at y 10, a world y of 0 is a local y of -10.
    EXPECT_FLOAT_EQ(n.xform().localPosition().y, -10.0f);
    TransformExtensions::SetLocalScaleY(n.xform(), 3);
    EXPECT_TRUE(n.xform().localScale().exactlyEquals({1, 3, 1}));
    TransformExtensions::Reset(n.xform());
    EXPECT_TRUE(n.xform().localPosition().exactlyEquals(eng::Vec3::zero()));
}

TEST_F(TransformUtilityTest, HierarchyDepthCountsStepsAndRefusesNonAncestors) {
    eng::Node& a = world.create("a");
    eng::Node& b = world.create("b", &a);
    eng::Node& c = world.create("c", &b);
    eng::Node& stranger = world.create("stranger");
    // The result counts the nodes between the two, so a direct parent gives 0 and a grandparent
    // gives 1.
    EXPECT_EQ(TransformExtensions::GetHierarchyDepth(c.xform(), &b.xform()), 0);
    EXPECT_EQ(TransformExtensions::GetHierarchyDepth(c.xform(), &a.xform()), 1);
    // A null ancestor counts everything above the node, here `b` and `a`.
    EXPECT_EQ(TransformExtensions::GetHierarchyDepth(c.xform(), nullptr), 2);
    EXPECT_EQ(TransformExtensions::GetHierarchyDepth(a.xform(), nullptr), 0);
    // -1 marks a node that is not an ancestor, which keeps it distinct from the valid depth 0.
    EXPECT_EQ(TransformExtensions::GetHierarchyDepth(c.xform(), &stranger.xform()), -1);
}

TEST_F(TransformUtilityTest, ActiveMeansActiveThroughEveryAncestor) {
    eng::Node& a = world.create("a");
    eng::Node& b = world.create("b", &a);
    EXPECT_TRUE(GameObjectExtensions::GetActive(b));
    a.activate(false);
    // The node's own flag stays set. Only the combined state changes when an ancestor is switched
    // off.
    EXPECT_TRUE(b.isActiveSelf());
    EXPECT_FALSE(GameObjectExtensions::GetActive(b));
}

// The half size is truncated before it is doubled, so results are even: 5.4 gives 2.7, then 2,
// then 4. Truncating the full size would give 5. A size below 2, such as 1.9, ends up as 0.
TEST(BoundsExtensions, IntegerSizesTruncateTheHalfSize) {
    EXPECT_EQ(BoundsExtensions::GetWidth(eng::Bounds::fromCenterSize({}, {5.4f, 1, 1})), 4);
    EXPECT_EQ(BoundsExtensions::GetHeight(eng::Bounds::fromCenterSize({}, {1, 6.2f, 1})), 6);
    EXPECT_EQ(BoundsExtensions::GetWidth(eng::Bounds::fromCenterSize({}, {1.9f, 1, 1})), 0);
}
