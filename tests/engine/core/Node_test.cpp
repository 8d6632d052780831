#include "engine/core/Node.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace {

struct Mark : eng::Script {
    Mark() = default;
    Mark(const Mark& o) : eng::Script(o), link(o.link), outside(o.outside) {}
    Mark* link = nullptr;          // points inside the cloned tree
    eng::Node* outside = nullptr;  // points outside it
    void remapReferences(const eng::CloneMap& map) override {
        link = map.map(link);
        outside = map.map(outside);
    }
};

std::vector<std::string> names(const std::vector<Mark*>& marks) {
    std::vector<std::string> out;
    for (Mark* m : marks) out.push_back(m->node().name());
    return out;
}

class NodeSearch : public ::testing::Test {
  protected:
    eng::Engine engine;
    eng::World& world = engine.world();
    // root -> a (-> a1 -> a11), b (inactive, -> b1)
    eng::Node& root = world.create("root");
    eng::Node& a = world.create("a", &root);
    eng::Node& a1 = world.create("a1", &a);
    eng::Node& a11 = world.create("a11", &a1);
    eng::Node& b = world.create("b", &root);
    eng::Node& b1 = world.create("b1", &b);
    NodeSearch() {
        for (eng::Node* n : {&root, &a, &a1, &a11, &b, &b1}) n->add<Mark>();
        b.activate(false);
    }
};

TEST_F(NodeSearch, BreadthFirstOrdersByDepthInChildOrder) {
    struct Case {
        bool inactive, self;
        int depth;
        std::vector<std::string> expected;
    } cases[] = {
        {true, true, -1, {"root", "a", "b", "a1", "b1", "a11"}},
        {false, true, -1, {"root", "a", "a1", "a11"}},
        {true, false, 1, {"a", "b"}},
        {true, true, 2, {"root", "a", "b", "a1", "b1"}},
    };
    for (const Case& c : cases) {
        std::vector<Mark*> out;
        root.findAllInTreeBFS<Mark>(out, c.inactive, c.self, c.depth);
        EXPECT_EQ(names(out), c.expected) << c.inactive << c.self << c.depth;
    }
    std::vector<Mark*> depthFirst;
    root.findAllInTree<Mark>(depthFirst, true);
    EXPECT_EQ(names(depthFirst), (std::vector<std::string>{"root", "a", "a1", "a11", "b", "b1"}));
}

// The searches share one working list: each must see only its own tree, from wherever the last one
// stopped, and append to what the caller's list already holds.
TEST_F(NodeSearch, BreadthFirstSearchesInARowSeeOnlyTheirOwnTree) {
    struct Case {
        eng::Node* from;
        int depth;
        std::vector<std::string> expected;
    } cases[] = {
        {&root, -1, {"kept", "root", "a", "b", "a1", "b1", "a11"}},
        {&a1, -1, {"kept", "a1", "a11"}},
        {&a11, -1, {"kept", "a11"}},
        {&root, 1, {"kept", "root", "a", "b"}},
        {&b, -1, {"kept", "b", "b1"}},
    };
    eng::Node& kept = world.create("kept");
    Mark& keptMark = kept.add<Mark>();
    for (const Case& c : cases) {
        std::vector<Mark*> out{&keptMark};
        c.from->findAllInTreeBFS<Mark>(out, true, true, c.depth);
        EXPECT_EQ(names(out), c.expected) << c.from->name() << " " << c.depth;
    }
}

TEST_F(NodeSearch, LiveCloneRemapsReferencesInsideTheTree) {
    eng::TypeRegistry::add<Mark>("NodeSearchMark");
    eng::Node& other = world.create("other");
    a.get<Mark>()->link = a11.get<Mark>();
    a.get<Mark>()->outside = &other;
    eng::Node& copy = world.clone(a);
    Mark* m = copy.get<Mark>();
    ASSERT_NE(m->link, nullptr);
    EXPECT_TRUE(m->link->node().isChildOf(copy));
    EXPECT_EQ(m->outside, &other);
    eng::TypeRegistry::remove("NodeSearchMark");
}

}  // namespace

TEST_F(NodeSearch, AChildOfACloneMovedToTheTopStaysInTheWorld) {
    eng::Node& copy = world.clone(a);
    eng::Node* child = copy.findChild("a1");
    ASSERT_NE(child, nullptr);
    ASSERT_TRUE(child->isActiveInTree());
    child->setParent(nullptr, false);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_TRUE(child->isActiveInTree());
    EXPECT_TRUE(child->findChild("a11")->isActiveInTree());
    child->activate(false);
    child->activate(true);
    EXPECT_TRUE(child->isActiveInTree());
}
