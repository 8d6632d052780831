/*
 * Exercises the node helpers on a small live hierarchy: breadth-first component search, recursive
 * sorting of children, cloning, resetting and destroying. The fixture builds the same four nodes
 * for each test, and the tests compare node names or sibling indices. Destruction is checked in
 * steps, because a node leaves its parent at once while later checks run a frame first.
 */
#include "framework/scene/GameObjectUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../EngineFixture.h"
#include "engine/render/MeshRenderer.h"

using NORVAK::Common::Utilities::GameObjectUtil;

namespace {

// Turns found renderers into the names of their nodes, in the same order. It dereferences each
// entry, so a list holding null must be cut before it is passed.
std::vector<std::string> owners(const std::vector<eng::MeshRenderer*>& found) {
    std::vector<std::string> out;
    for (auto* r : found) out.push_back(r->node().name());
    return out;
}

}  // namespace

class GameObjectUtilTest : public EngineFixture {
  protected:
    // A with children B (child C) and D, every one carrying a renderer.
    eng::Node& a = world.create("A");
    eng::Node& b = world.create("B", &a);
    eng::Node& c = world.create("C", &b);
    eng::Node& d = world.create("D", &a);
    void SetUp() override {
        for (eng::Node* n : {&a, &b, &c, &d}) n->add<eng::MeshRenderer>();
    }
};

// D comes before C because D is one step below A and C is two. A depth of 1 therefore drops C, and
// depth 0 without the node itself leaves nothing.
TEST_F(GameObjectUtilTest, BreadthFirstSearchOrdersByDepthThenEngineOrder) {
    using V = std::vector<std::string>;
    struct Case {
        bool includeSelf;
        int depth;
        V expected;
    } cases[] = {
        {true, INT_MAX, V{"A", "B", "D", "C"}},
        {false, INT_MAX, V{"B", "D", "C"}},
        {true, 1, V{"A", "B", "D"}},
        {false, 0, V{}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(owners(GameObjectUtil::GetComponentsInChildrenBFS<eng::MeshRenderer>(
                      a, false, k.includeSelf, k.depth)),
                  k.expected)
            << k.includeSelf << " " << k.depth;
}

TEST_F(GameObjectUtilTest, ListFormsAppendAndHonourInactiveAndNullLists) {
    b.activate(false);
    // The null entry already in the list shows that results are appended. The size becomes 3: the
    // null, A and D.
    std::vector<eng::MeshRenderer*> list{nullptr};
    GameObjectUtil::GetComponentsInChildrenBFS<eng::MeshRenderer>(*a.get<eng::MeshRenderer>(), &list);
    ASSERT_EQ(list.size(), 3u);
    // Deactivating B hides C as well, although C's own flag was not touched. The range starts
    // after the null entry.
    EXPECT_EQ(owners({list.begin() + 1, list.end()}), (std::vector<std::string>{"A", "D"}));
    EXPECT_EQ(owners(GameObjectUtil::GetComponentsInChildrenBFS<eng::MeshRenderer>(a, true)),
              (std::vector<std::string>{"A", "B", "D", "C"}));
    GameObjectUtil::GetComponentsInChildrenBFS<eng::MeshRenderer>(a, nullptr);  // nothing happens
}

TEST_F(GameObjectUtilTest, SortChildrenRenumbersEveryLevelEvenWithUnorderedKeys) {
    eng::Node& p = world.create("P");
    // The NaN compares as equal to every other key, so the keys have no consistent order. The loop
    // below therefore checks the sibling indices and not which child comes first.
    float zs[] = {3, std::numeric_limits<float>::quiet_NaN(), 1, 2};
    for (int i = 0; i < 4; ++i) {
        eng::Node& k = world.create("k" + std::to_string(i), &p);
        k.xform().setLocalPosition({0, 0, zs[i]});
        // The grandchildren are created in reverse order of z, so finding g1 first proves that the
        // sort also reached the level below.
        world.create("g2", &k).xform().setLocalPosition({0, 0, 2});
        world.create("g1", &k).xform().setLocalPosition({0, 0, 1});
    }
    auto byZ = [](const eng::Node& l, const eng::Node& r) {
        return GameObjectUtil::ComparePositionZ(l.xform().localPosition(), r.xform().localPosition());
    };
    GameObjectUtil::SortTransformChildren(p, byZ);
    ASSERT_EQ(p.childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p.child(i)->siblingIndex(), i);
        EXPECT_EQ(p.child(i)->child(0)->name(), "g1");
    }
    EXPECT_EQ(GameObjectUtil::ComparePositionZ({0, 0, std::nanf("")}, {}), 0);
    EXPECT_EQ(GameObjectUtil::ComparePositionZ({0, 0, -1}, {}), -1);
}

TEST_F(GameObjectUtilTest, ClonesResetsAndDestroyedTests) {
    // The cast gives the null a type, which selects the node overload.
    EXPECT_EQ(GameObjectUtil::Instantiate(static_cast<const eng::Node*>(nullptr)), nullptr);
    EXPECT_EQ(GameObjectUtil::InstantiateTransform(static_cast<const eng::Node*>(nullptr)), nullptr);
    b.xform().setLocalPosition({1, 2, 3});
    eng::Node* copy = GameObjectUtil::Instantiate(&b);
    ASSERT_NE(copy, nullptr);
    // The copy is a root, yet it stands at the source's world position.
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_TRUE(copy->xform().position() == b.xform().position());
    ASSERT_NE(copy->get<eng::MeshRenderer>(), nullptr);
    GameObjectUtil::ResetLocal(b.xform());
    EXPECT_TRUE(b.xform().localPosition().exactlyEquals(eng::Vec3::zero()));

    EXPECT_FALSE(GameObjectUtil::IsDestroyed(nullptr));
    EXPECT_FALSE(GameObjectUtil::IsDestroyed(&d));
    GameObjectUtil::UnparentAndDestroy(d);
    // The detachment is immediate: `d` can still be read here, and A is left with B alone.
    EXPECT_EQ(d.parent(), nullptr);
    EXPECT_EQ(a.childCount(), 1);
    frames(1);
    // A Ref compares equal to null once its node is destroyed, which a plain pointer could not
    // show.
    eng::Ref<eng::Node> gone = copy;
    world.destroyNow(*copy);
    EXPECT_EQ(gone, nullptr);
    EXPECT_EQ(GameObjectUtil::GetLongName(c), "/A/B/C");
}
