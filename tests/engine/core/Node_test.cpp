/*
 * Checks that searches, active states, pose watcher counts, child lists and script lifecycles stay
 * right while a tree of nodes is changed. Each fixture or case builds its own engine and world, so
 * what one does to its nodes can't reach the next; type registrations are shared, so the tests
 * that add one remove it at the end. Most tests run a table that pairs a change with the names or
 * numbers expected after it. The pose tests settle first and then move something, because a
 * watcher hears of a change only once between two settles.
 */
#include "engine/core/Node.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace {

// A copied Mark starts with the source's pointers, so until remapReferences has run, link still
// points into the source tree. The map turns a pointer to something that was cloned into its copy
// and returns one from elsewhere unchanged; LiveCloneRemapsReferencesInsideTheTree checks one of
// each.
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
    // Members are initialised in the order they stand here, so the engine must come before the
    // world reference and each parent before its children. The same order makes a the first child
    // of root and b the second.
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
        // One mark per node, so the names in a search result show which nodes it visited and in
        // what order.
        for (eng::Node* n : {&root, &a, &a1, &a11, &b, &b1}) n->add<Mark>();
        // b1 is never switched off itself, yet a search without inactive nodes must leave it out
        // along with b.
        b.activate(false);
    }
};

TEST_F(NodeSearch, BreadthFirstOrdersByDepthInChildOrder) {
    struct Case {
        bool inactive, self;
        // Levels below the starting node, where -1 sets no limit. A depth of 2 from root reaches
        // a1 and b1 but not a11, which lies three levels down.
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
    // The depth-first search finishes a's branch before it turns to b, so a11 comes fourth here
    // but last in the breadth-first order.
    std::vector<Mark*> depthFirst;
    root.findAllInTree<Mark>(depthFirst, true);
    EXPECT_EQ(names(depthFirst), (std::vector<std::string>{"root", "a", "a1", "a11", "b", "b1"}));
}

// The searches share one working list: each must see only its own tree, from wherever the last one
// stopped, and append to what the caller's list already holds.
TEST_F(NodeSearch, BreadthFirstSearchesInARowSeeOnlyTheirOwnTree) {
    // The order of the cases matters: the full search from root is followed by ever smaller ones,
    // then by a search cut off at depth 1 and one from another branch. Nodes left over from an
    // earlier search would show up as extra names.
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
    // Lies outside root's tree, so its name can only come from the list the caller had already
    // filled.
    Mark& keptMark = kept.add<Mark>();
    for (const Case& c : cases) {
        std::vector<Mark*> out{&keptMark};
        c.from->findAllInTreeBFS<Mark>(out, true, true, c.depth);
        EXPECT_EQ(names(out), c.expected) << c.from->name() << " " << c.depth;
    }
}

TEST_F(NodeSearch, LiveCloneRemapsReferencesInsideTheTree) {
    // Registered before the clone and removed at the end, since the registry is reached through
    // static calls and isn't tied to this fixture's engine.
    eng::TypeRegistry::add<Mark>("NodeSearchMark");
    eng::Node& other = world.create("other");
    a.get<Mark>()->link = a11.get<Mark>();
    a.get<Mark>()->outside = &other;
    eng::Node& copy = world.clone(a);
    Mark* m = copy.get<Mark>();
    // Stops the test on null, as the next line follows the pointer.
    ASSERT_NE(m->link, nullptr);
    // isChildOf holds for deeper descendants too: the copy of a11 sits two levels below the copy
    // of a.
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
    // With no parent left, the child must still belong to the world, or it and a11 below it would
    // stop being active in the tree.
    child->setParent(nullptr, false);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_TRUE(child->isActiveInTree());
    EXPECT_TRUE(child->findChild("a11")->isActiveInTree());
    // Switching it off and on again shows that activation still works for a node that was moved to
    // the top.
    child->activate(false);
    child->activate(true);
    EXPECT_TRUE(child->isActiveInTree());
}

namespace {

// Watches its node's pose while enabled and counts what it is told.
struct PoseCountWatch : eng::Script {
    PoseCountWatch() = default;
    PoseCountWatch(const PoseCountWatch& o) : eng::Script(o) {}
    int told = 0;
    // Paired with onDisable, so the counts on the nodes rise and fall with the enabled watchers.
    // Two watchers on one node count as two, not as one watched node.
    void onEnable() override { node().watchPose(true); }
    void onDisable() override { node().watchPose(false); }
    void onPoseChanged() override { ++told; }
};

// root -> a -> a1 (watched), root -> b -> b1 (a HUD-like subtree with no watcher).
struct PoseCountTree {
    eng::Engine engine;
    eng::World& world = engine.world();
    eng::Node& root = world.create("root");
    eng::Node& a = world.create("a", &root);
    eng::Node& a1 = world.create("a1", &a);
    eng::Node& b = world.create("b", &root);
    eng::Node& b1 = world.create("b1", &b);
    // Comes last because it needs a1. Adding it to an active node enables it at once: the case
    // that changes nothing already counts 1 without a frame having run.
    PoseCountWatch& watch = a1.add<PoseCountWatch>();
};

}  // namespace

TEST(NodePoseWatchers, SubtreeCountsFollowTheTreeAndEveryWatcherStillHearsItsParents) {
    // Needed by the cases that clone a watched node, and removed after the last case.
    eng::TypeRegistry::add<PoseCountWatch>("PoseCountWatch");
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas capture nothing and work only on the tree
        // passed to them.
        void (*change)(PoseCountTree& t);
        int root, a, b;  // watchers counted at and below them afterwards
    };
    // A count covers the node itself and whatever lies under it. Cloning a1 under b keeps the
    // first watcher below a and adds one below b, giving root 2, a 1, b 1. Moving b under a1
    // leaves the counts at 1, 1, 0, because the watcher then sits above b and a count never looks
    // upwards.
    const Case cases[] = {
        {"as built", [](PoseCountTree&) {}, 1, 1, 0},
        {"moved under the other subtree", [](PoseCountTree& t) { t.a1.setParent(&t.b1); }, 1, 0, 1},
        {"moved to the top", [](PoseCountTree& t) { t.a1.setParent(nullptr); }, 0, 0, 0},
        {"its node destroyed", [](PoseCountTree& t) { t.world.destroyNow(t.a1); }, 0, 0, 0},
        {"moved under the other subtree, which is destroyed",
         [](PoseCountTree& t) {
             t.a1.setParent(&t.b1);
             // After the move root and b count 1. Destroying b1 takes a1 and its watcher along, so
             // the counts must fall back to 0 all the way up.
             t.world.destroyNow(t.b1);
         },
         0, 0, 0},
        {"its subtree deactivated", [](PoseCountTree& t) { t.a.activate(false); }, 0, 0, 0},
        {"deactivated and back", [](PoseCountTree& t) { t.a.activate(false), t.a.activate(true); }, 1, 1, 0},
        {"the watcher disabled", [](PoseCountTree& t) { t.watch.setEnabled(false); }, 0, 0, 0},
        {"the watcher destroyed", [](PoseCountTree& t) { t.world.destroyNow(t.watch); }, 0, 0, 0},
        {"a second watcher on it", [](PoseCountTree& t) { t.a1.add<PoseCountWatch>(); }, 2, 2, 0},
        {"its node cloned under the other subtree", [](PoseCountTree& t) { t.world.clone(t.a1, &t.b); }, 2, 1,
         1},
        {"the subtree holding it cloned under the other", [](PoseCountTree& t) { t.world.clone(t.a, &t.b1); },
         2, 1, 1},
        {"the other subtree moved under it", [](PoseCountTree& t) { t.b.setParent(&t.a1); }, 1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so the changes don't add up.
        PoseCountTree t;
        c.change(t);
        EXPECT_EQ(t.root.poseWatchersBelow(), c.root);
        EXPECT_EQ(t.a.poseWatchersBelow(), c.a);
        EXPECT_EQ(t.b.poseWatchersBelow(), c.b);
        // Whatever watches below the root hears the root move, once per watcher.
        std::vector<PoseCountWatch*> watchers;
        t.root.findAllInTree(watchers);
        // The change may already have told the watchers something, so the tally restarts here, and
        // the settle below lets them hear the next move.
        for (PoseCountWatch* w : watchers) w->told = 0;
        eng::Node::settlePoseChanges();
        t.root.xform().translate({0, 0, 1});
        // A second move without a settle in between must tell nobody again: with two watchers the
        // sum stays 2 rather than 4.
        t.root.xform().translate({0, 0, 1});
        int told = 0;
        for (PoseCountWatch* w : watchers) told += w->told;
        EXPECT_EQ(told, c.root);
    }
    eng::TypeRegistry::remove("PoseCountWatch");
}

TEST(NodePoseWatchers, AWatcherJoiningAnUnwatchedSubtreeHearsItsNextMove) {
    // b's move walked nothing (no watcher below it), so a watcher that joins afterwards is told of
    // b's next move before any settle.
    PoseCountTree t;
    eng::Node::settlePoseChanges();
    t.b.xform().translate({1, 0, 0});
    // If b1 were marked as told although nobody listened, the watcher that joins next would miss
    // the following move.
    EXPECT_FALSE(t.b1.poseToldSinceSettle());
    PoseCountWatch& late = t.b1.add<PoseCountWatch>();
    t.b.xform().translate({1, 0, 0});
    EXPECT_EQ(late.told, 1);
}

namespace {

// Counts turns of its own node apart from other changes.
struct PoseTurnWatch : eng::Script {
    // Two tallies, because a script that overrides onPoseTurned gets the turns of its own node
    // there and not in onPoseChanged.
    int turned = 0, changed = 0;
    void onEnable() override { node().watchPose(true); }
    void onDisable() override { node().watchPose(false); }
    void onPoseChanged() override { ++changed; }
    void onPoseTurned() override { ++turned; }
};

// root -> spun (watched) -> below (watched).
struct PoseTurnTree {
    eng::Engine engine;
    eng::World& world = engine.world();
    eng::Node& root = world.create("root");
    eng::Node& spun = world.create("spun", &root);
    // Hangs under spun, so a turn of spun changes the pose of below as a whole: what is a turn for
    // one is a change for the other.
    eng::Node& below = world.create("below", &spun);
    PoseTurnWatch& spunWatch = spun.add<PoseTurnWatch>();
    PoseTurnWatch& belowWatch = below.add<PoseTurnWatch>();
};

}  // namespace

TEST(NodePoseWatchers, ATurnOfTheNodeItselfIsToldApartAndNeverHidesALaterChange) {
    struct Case {
        const char* what;
        void (*change)(PoseTurnTree& t);
        // Calls expected on each watcher. There is no column for turns told to below, as that
        // number is 0 in each case.
        int spunTurned, spunChanged, belowChanged;
    };
    // Being constexpr, it can be read in the lambdas below without a capture, which would keep
    // them from converting to function pointers.
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    // A turn already told doesn't hold back a later change: turned, then moved gives spun one turn
    // and one change, while below was told of a change by the turn and hears no more. The other
    // way round, the change told first covers the turn, so spun gets 0 turns and 1 change.
    const Case cases[] = {
        {"turned", [](PoseTurnTree& t) { t.spun.xform().setLocalRotation(eng::Quat::euler(0, 30, 0)); }, 1, 0,
         1},
        {"turned twice",
         [](PoseTurnTree& t) {
             t.spun.xform().setLocalRotation(eng::Quat::euler(0, 30, 0));
             t.spun.xform().setLocalEulerAngles({0, 60, 0});
         },
         1, 0, 1},
        {"turned, then moved",
         [](PoseTurnTree& t) {
             t.spun.xform().setLocalEulerAngles({0, 30, 0});
             t.spun.xform().setLocalPosition({1, 0, 0});
         },
         1, 1, 1},
        {"moved, then turned",
         [](PoseTurnTree& t) {
             t.spun.xform().setLocalPosition({1, 0, 0});
             t.spun.xform().setLocalEulerAngles({0, 30, 0});
         },
         0, 1, 1},
        {"turned, then its parent moved",
         [](PoseTurnTree& t) {
             t.spun.xform().setLocalEulerAngles({0, 30, 0});
             // The parent's move is a change for spun, so it gets through although the turn was
             // told before it.
             t.root.xform().translate({0, 0, 2});
         },
         1, 1, 1},
        {"its world rotation set",
         [](PoseTurnTree& t) { t.spun.xform().setRotation(eng::Quat::euler(10, 0, 0)); }, 1, 0, 1},
        {"rotated in place",
         [](PoseTurnTree& t) {
             t.spun.xform().rotate({0, 0, 45});
         },
         1, 0, 1},
        {"its local pose set",
         [](PoseTurnTree& t) { t.spun.xform().setLocalPose({}, eng::Quat::euler(0, 5, 0)); }, 0, 1, 1},
        {"turned about a point away from it",
         [](PoseTurnTree& t) {
             // The pivot lies 5 units from the node, so its position moves along with its
             // rotation, and that makes it a change.
             t.spun.xform().rotateAround({5, 0, 0}, eng::Vec3::up(), 90);
         },
         0, 1, 1},
        {"turned to a rotation that is not finite",
         [](PoseTurnTree& t) {
             t.spun.xform().setLocalEulerAngles({nan, 0, 0});
         },
         0, 1, 1},
        {"its parent turned",
         [](PoseTurnTree& t) {
             // Only a node's own rotation counts as its turn; one that comes down from the parent
             // is told as a change.
             t.root.xform().setLocalEulerAngles({0, 90, 0});
         },
         0, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PoseTurnTree t;
        // Starts the case with nothing marked as told, whatever building the tree has left behind.
        eng::Node::settlePoseChanges();
        c.change(t);
        EXPECT_EQ(t.spunWatch.turned, c.spunTurned);
        EXPECT_EQ(t.spunWatch.changed, c.spunChanged);
        EXPECT_EQ(t.belowWatch.turned, 0);
        EXPECT_EQ(t.belowWatch.changed, c.belowChanged);
        // A watcher joining the node afterwards would miss its next turn before the settle.
        EXPECT_TRUE(t.spun.poseToldSinceSettle());
    }
    // Turning away from a rotation that is not finite is a change as well.
    PoseTurnTree t;
    t.spun.xform().setLocalEulerAngles({nan, 0, 0});
    eng::Node::settlePoseChanges();
    // Setting the rotation that is not finite was told as well, so both tallies restart before the
    // turn under test.
    t.spunWatch.changed = t.spunWatch.turned = 0;
    t.spun.xform().setLocalEulerAngles({0, 0, 0});
    EXPECT_EQ(t.spunWatch.changed, 1);
    EXPECT_EQ(t.spunWatch.turned, 0);
}

TEST(NodePoseWatchers, AWatcherThatDoesNotTellTurnsApartHearsThemAsChanges) {
    PoseCountTree t;
    eng::Node::settlePoseChanges();
    // PoseCountWatch overrides only onPoseChanged, so the turn has to arrive there, or scripts
    // that make no difference between the two would miss it.
    t.a1.xform().setLocalEulerAngles({0, 45, 0});
    EXPECT_EQ(t.watch.told, 1);
}

namespace {

// Reads through childCount and child by index, so the comparison covers the number of children as
// well as their order.
std::vector<std::string> childListNames(const eng::Node& parent) {
    std::vector<std::string> out;
    for (int i = 0; i < parent.childCount(); ++i) out.push_back(parent.child(i)->name());
    return out;
}

}  // namespace

// Room taken ahead is a capacity only: the children's order, what findChild sees and the stamps are
// those of a list without it, whether the children stay within the room or outgrow it.
TEST(NodeChildList, ReservedRoomKeepsChildOrderThroughReparentingInAndOut) {
    struct Case {
        int reserve;
        int children;
        std::vector<int> leaving;  // indices in the first order, moved out then back in this order
        // Children that stay close up, and those that return join at the end in the order they
        // come back. With five children and {0, 3} leaving, c1, c2, c4 remain, then c0 and c3
        // follow.
        std::vector<std::string> expected;
    } cases[] = {
        {4, 3, {}, {"c0", "c1", "c2"}},
        {4, 4, {1}, {"c0", "c2", "c3", "c1"}},
        {2, 5, {0, 3}, {"c1", "c2", "c4", "c0", "c3"}},  // outgrows its room
        {1, 9, {8, 0}, {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c0"}},
        {0, 2, {1, 0}, {"c1", "c0"}},  // nothing reserved
    };
    for (const Case& c : cases) {
        eng::Engine engine;
        eng::World& world = engine.world();
        eng::Node& parent = world.create("parent");
        eng::Node& elsewhere = world.create("elsewhere");
        parent.reserveChildren(c.reserve);
        // At least the room asked for; the list is free to take more.
        EXPECT_GE(parent.childCapacity(), c.reserve);
        std::vector<eng::Node*> made;
        for (int i = 0; i < c.children; ++i) made.push_back(&world.create("c" + std::to_string(i), &parent));
        // made keeps the first order, so an index still means the same node after others have
        // left.
        for (int i : c.leaving) made[static_cast<std::size_t>(i)]->setParent(&elsewhere);
        EXPECT_EQ(parent.childCount(), c.children - static_cast<int>(c.leaving.size()));
        const int roomWhileOut = parent.childCapacity();
        for (int i : c.leaving) {
            // Read afresh before each return, so every single arrival has to change the stamp, not
            // just the batch as a whole.
            const std::uint64_t stamp = parent.childrenStamp();
            made[static_cast<std::size_t>(i)]->setParent(&parent);
            EXPECT_NE(parent.childrenStamp(), stamp);
        }
        EXPECT_EQ(childListNames(parent), c.expected) << c.reserve << " " << c.children;
        EXPECT_GE(parent.childCapacity(), roomWhileOut);  // leaving children never shrinks the list
        for (std::size_t i = 0; i < made.size(); ++i) {
            EXPECT_EQ(made[i]->parent(), &parent);
            EXPECT_EQ(parent.findChild("c" + std::to_string(i)), made[i]);
        }
        EXPECT_EQ(elsewhere.childCount(), 0);
    }
}

// Reserving less than the list holds, nothing or a negative count changes nothing.
TEST(NodeChildList, ASmallerReserveNeverShrinksTheList) {
    eng::Engine engine;
    eng::World& world = engine.world();
    eng::Node& parent = world.create("parent");
    for (int i = 0; i < 6; ++i) world.create("c" + std::to_string(i), &parent);
    const int room = parent.childCapacity();
    // The list already holds six children, so 6 is the largest request that can't call for more
    // room.
    for (int n : {0, -3, 2, 6}) {
        parent.reserveChildren(n);
        EXPECT_EQ(parent.childCapacity(), room) << n;
        EXPECT_EQ(childListNames(parent), (std::vector<std::string>{"c0", "c1", "c2", "c3", "c4", "c5"}));
    }
}

// A pooled parent takes children from a pool's group and gives them back, again and again, in varying
// numbers: each use holds exactly that use's children in arrival order, and once its list has grown
// to the most it took it never grows again.
TEST(NodeChildList, APooledParentReusedManyTimesKeepsItsChildrenExact) {
    eng::Engine engine;
    eng::World& world = engine.world();
    eng::Node& group = world.create("group");
    eng::Node& parent = world.create("parent");
    parent.reserveChildren(3);
    std::vector<eng::Node*> pooled;
    for (int i = 0; i < 12; ++i) pooled.push_back(&world.create("p" + std::to_string(i), &group));
    int roomAfterBusiest = -1;
    for (int use = 0; use < 60; ++use) {
        // Uses 0 to 5 take 1, 8, 3, 10, 5 and 12 children. As 7 and 12 share no factor, twelve
        // uses in a row go through every number from 1 to 12.
        const int take = 1 + (use * 7) % 12;  // 1..12, the busiest use (12) early on
        std::vector<std::string> expected;
        for (int k = 0; k < take; ++k) {
            // Steps of 5 through 12 nodes come back to the start only after all twelve, so no node
            // is taken twice in one use. Use 1 takes p1, p6, p11, p4, p9, p2, p7 and p0.
            eng::Node* n = pooled[static_cast<std::size_t>((use + k * 5) % 12)];
            n->setParent(&parent, false);
            expected.push_back(n->name());
        }
        ASSERT_EQ(childListNames(parent), expected) << "use " << use;
        // Noted once, at the first use that takes all 12. From then on the room must stay the
        // same, also in later uses that take 12 again.
        if (take == 12 && roomAfterBusiest < 0) roomAfterBusiest = parent.childCapacity();
        if (roomAfterBusiest >= 0) {
            EXPECT_EQ(parent.childCapacity(), roomAfterBusiest) << "use " << use;
        }
        // Given back from the last, as a placeholder despawns its instances.
        for (int i = parent.childCount() - 1; i >= 0; --i) parent.child(i)->setParent(&group, false);
        ASSERT_EQ(parent.childCount(), 0);
        ASSERT_EQ(group.childCount(), 12);
    }
    EXPECT_GE(roomAfterBusiest, 12);
}

// A copy takes its source's live children in order, leaving out destroyed ones, however many.
TEST(NodeChildList, ACopyHoldsItsSourcesLiveChildrenInOrder) {
    for (int count : {0, 1, 2, 3, 5, 8, 9, 17}) {
        eng::Engine engine;
        eng::World& world = engine.world();
        eng::Node& src = world.create("src");
        std::vector<std::string> expected;
        for (int i = 0; i < count; ++i) {
            eng::Node& c = world.create("c" + std::to_string(i), &src);
            // A grandchild under each child shows that the copy goes deeper than the direct
            // children.
            world.create("g", &c);
            // Every fourth child is destroyed before the copy: of 9 children c3 and c7 go and
            // seven stay, while of 3 or fewer none goes.
            if (i % 4 == 3)
                world.destroyNow(c);
            else
                expected.push_back(c.name());
        }
        eng::Node& copy = world.clone(src);
        EXPECT_EQ(childListNames(copy), expected) << count;
        for (int i = 0; i < copy.childCount(); ++i) {
            EXPECT_EQ(copy.child(i)->parent(), &copy);
            EXPECT_EQ(childListNames(*copy.child(i)), std::vector<std::string>{"g"});
        }
        // A child arriving after the copy joins at the end.
        world.create("late", &copy);
        EXPECT_EQ(copy.child(copy.childCount() - 1)->name(), "late");
    }
}

namespace {

// Counts its hooks, with whatever update it has (the hooks a script made ahead must keep).
struct MadeAheadHooks : eng::Script {
    int awakes = 0, enables = 0, updates = 0;
    void awake() override { ++awakes; }
    void onEnable() override { ++enables; }
    void update() override { ++updates; }
};

}  // namespace

TEST(NodeMadeAhead, AScriptMadeAheadJoinsWithTheIdAndLifecycleOfOneAddedNow) {
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active ? "active node" : "inactive node, switched on later");
        eng::Engine engine;
        eng::World& world = engine.world();
        eng::Node& host = world.create("host");
        host.activate(active);
        // Made without a node and owned here until addMadeAhead takes it over.
        auto held = std::make_unique<MadeAheadHooks>();
        // The nodes created before and after the join bracket the script's id, since nodes and
        // scripts draw their ids from one rising sequence.
        const int madeBefore = world.create("made before the join").id();
        // Room for one more script, taken ahead so that the join itself doesn't have to grow the
        // list; the capacity is compared afterwards.
        host.reserveScripts(host.scriptCount() + 1);
        const int room = host.scriptCapacity();
        MadeAheadHooks& joined = host.addMadeAhead(std::move(held));
        const int madeAfter = world.create("made after the join").id();
        // Sorts as a script made at the join, not when it was made.
        EXPECT_GT(joined.id(), madeBefore);
        EXPECT_LT(joined.id(), madeAfter);
        EXPECT_EQ(host.get<MadeAheadHooks>(), &joined);
        EXPECT_EQ(host.scriptCapacity(), room);
        // On an active node awake runs during the join; on an inactive one it waits until the node
        // is switched on.
        EXPECT_EQ(joined.awakes, active ? 1 : 0);
        if (!active) host.activate(true);
        engine.runFrame(1.0 / 60.0);
        // After one frame both ways end alike, with each hook having run exactly once.
        EXPECT_EQ(joined.awakes, 1);
        EXPECT_EQ(joined.enables, 1);
        EXPECT_EQ(joined.updates, 1);
    }
}
