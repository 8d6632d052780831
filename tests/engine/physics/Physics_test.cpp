/*
 * Exercises collision handling through the engine's public calls: trigger enter and exit events,
 * cast queries, colliders built from templates, and the proxies the physics scene keeps for them.
 * The event tests run engine frames and compare a text log filled by scripts on the colliding
 * nodes. The proxy tests change a node or a field, run a sync or a step, then compare the number
 * of proxies rebuilt, and the proxy's bounds, motion or bits, with what the change should cost.
 * Table-driven tests reuse one engine for their cases, so the order of reset, settling step,
 * change, counter reading and measured step matters.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/physics/Colliders.h"

using namespace eng;

namespace {

// Writes "<own node> enter|exit <other collider's node>" for every trigger callback it receives.
struct ContactLog : Script {
    // Points at the fixture's log. It has to be set before a callback arrives, so the node
    // builders set it as soon as they add the script.
    std::vector<std::string>* out = nullptr;
    void onTriggerEnter(Script& o) override { out->push_back(node().name() + " enter " + o.node().name()); }
    void onTriggerExit(Script& o) override { out->push_back(node().name() + " exit " + o.node().name()); }
};

// Nodes are placed by hand between steps and the log is read afterwards. Messages stand in the
// order the callbacks ran, so comparing the log also checks the order of events.
class Contacts : public ::testing::Test {
  protected:
    // Starts at z -10, clear of the boxes the tests put around the origin, so a test decides when
    // the first contact happens by moving it.
    Node& runner(bool body, bool trigger) {
        Node& n = engine.world().create("runner");
        if (body) n.add<Body>();
        auto& c = n.add<CapsuleCollider>();
        c.center = {0, 1, 0};
        c.isTrigger = trigger;
        n.add<ContactLog>().out = &log;
        n.xform().setPosition({0, 0, -10});
        return n;
    }
    // The cube has sides of 2 and its centre is raised by 1, so placed at the origin it covers -1
    // to 1 in x and z and 0 to 2 in y, level with the runner's capsule.
    Node& box(const char* name, Vec3 at, bool trigger, int layer = 0) {
        Node& n = engine.world().create(name);
        n.setLayer(layer);
        auto& c = n.add<BoxCollider>();
        c.size = {2, 2, 2};
        c.center = {0, 1, 0};
        c.isTrigger = trigger;
        n.add<ContactLog>().out = &log;
        n.xform().setPosition(at);
        return n;
    }
    // One frame that runs exactly one physics step.
    void step() { engine.runFrame(0.02); }
    // Empties the log as it reads it, so a later expectation sees just the events raised since
    // this call.
    std::vector<std::string> take() { return std::exchange(log, {}); }

    Engine engine;
    std::vector<std::string> log;
};

}  // namespace

// Takes a pair through apart, touching, still touching and gone. In the table an event needs a
// body on the runner, a trigger on at least one side, and a layer pair that is not ignored.
TEST_F(Contacts, EnterOnceExitOnceOnlyForPairsThatCount) {
    struct Case {
        const char* what;
        bool body, runnerTrigger, boxTrigger, ignorePair;
        bool reported;
    };
    const Case cases[] = {
        {"trigger capsule meets a solid box", true, true, false, false, true},
        {"solid body enters a trigger box", true, false, true, false, true},
        {"trigger meets trigger", true, true, true, false, true},
        {"no body, no event", false, true, false, false, false},
        {"two solids", true, false, false, false, false},
        {"ignored layer pair", true, true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The box goes on layer 8 below. The setting outlives the nodes, so the end of the loop
        // body turns it off again for the next case.
        Physics::current().ignoreLayerCollision(0, 8, c.ignorePair);
        Node& r = runner(c.body, c.runnerTrigger);
        Node& b = box("box", {0, 0, 0}, c.boxTrigger, 8);
        step();
        // This first step ran with the runner at -10, which also gives the next step's sweep its
        // starting point.
        EXPECT_TRUE(take().empty());
        // The box covers z -1 to 1, so 0.5 lies inside it.
        r.xform().setPosition({0, 0, 0.5f});
        step();
        // The runner is created before the box, so its collider comes first and its message leads.
        const std::vector<std::string> enter{"runner enter box", "box enter runner"};
        EXPECT_EQ(take(), c.reported ? enter : std::vector<std::string>{});
        step();
        EXPECT_TRUE(take().empty()) << "still touching: nothing new";
        r.xform().setPosition({0, 0, 10});
        step();  // swept from 0.5 to 10: still touching the box on the way
        step();
        const std::vector<std::string> exit{"runner exit box", "box exit runner"};
        EXPECT_EQ(take(), c.reported ? exit : std::vector<std::string>{});
        // The cases share one world: a runner or box left standing here would meet the nodes of
        // the next case.
        engine.world().destroyNow(r);
        engine.world().destroyNow(b);
        // Drops whatever the destroying itself may have logged, so the next case starts with an
        // empty log.
        take();
        Physics::current().ignoreLayerCollision(0, 8, false);
    }
}

// Two boxes overlap the runner at once, and a third waits far away, so one step can hold both
// exits and enters.
TEST_F(Contacts, ExitsBeforeEntersEachInColliderIdOrder) {
    Node& r = runner(true, true);
    Node& a = box("a", {0, 0, 0}, false);
    Node& b = box("b", {0.5f, 0, 0}, false);
    Node& far = box("far", {0, 0, 50}, true);
    // Box a covers x -1 to 1 and box b covers x -0.5 to 1.5, so the runner at x 0 touches both.
    // Box a was created first and reports first.
    r.xform().setPosition({0, 0, 0.5f});
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"runner enter a", "a enter runner", "runner enter b",
                                                "b enter runner"}));
    // Placed, not swept: leaves a and b and reaches far in the same step.
    r.xform().setPosition({0, 0, 50});
    // Without this call the step would sweep from 0.5 to 50 and still touch a and b on the way, so
    // their exits would come a step later than the enter of far.
    r.get<Body>()->teleported();
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"runner exit a", "a exit runner", "runner exit b",
                                                "b exit runner", "runner enter far", "far enter runner"}));
    (void)a, (void)b, (void)far;
}

TEST_F(Contacts, LeavingTheWorldRaisesExitAtOnce) {
    struct Case {
        const char* what;
        // A plain function pointer, which lambdas without captures convert to. A case therefore
        // gets the box and the world as arguments.
        void (*leave)(Node& box, World& w);
        // Disabling just the collider leaves the box's script listening, so both sides log. Once
        // the whole node is inactive or destroyed its script stays silent, and the runner's line
        // is the one that remains.
        std::vector<std::string> exits;
    };
    const Case cases[] = {
        {"collider disabled",
         [](Node& n, World&) { n.get<BoxCollider>()->setEnabled(false); },
         {"runner exit box", "box exit runner"}},
        {"node deactivated", [](Node& n, World&) { n.activate(false); }, {"runner exit box"}},
        {"node destroyed", [](Node& n, World& w) { w.destroyNow(n); }, {"runner exit box"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node& r = runner(true, true);
        Node& b = box("box", {0, 0, 0}, false);
        // One case destroys the box itself, which would leave the plain reference b dangling. The
        // Ref tells the clean-up below whether the node still exists.
        Ref<Node> alive(&b);
        r.xform().setPosition({0, 0, 0.5f});
        step();
        take();
        c.leave(b, engine.world());
        // No step runs between the change and this check: the exit has to be raised inside the
        // call that takes the collider out.
        EXPECT_EQ(take(), c.exits);
        // The pair must also have been forgotten, or this step would find it missing and report
        // the exit again.
        step();
        EXPECT_TRUE(take().empty()) << "no second exit";
        engine.world().destroyNow(r);
        if (alive) engine.world().destroyNow(*alive);
        take();
    }
}

TEST_F(Contacts, ReEnabledColliderEntersAgain) {
    Node& r = runner(true, true);
    box("box", {0, 0, 0}, false);
    r.xform().setPosition({0, 0, 0.5f});
    step();
    auto* trigger = r.get<CapsuleCollider>();
    trigger->setEnabled(false);
    // The log was not read after the step, so it holds the enter from that step followed by the
    // exit that disabling raised at once.
    EXPECT_EQ(take(), (std::vector<std::string>{"runner enter box", "box enter runner", "runner exit box",
                                                "box exit runner"}));
    // Disabling dropped the pair, so the next step meets it as new although neither node has
    // moved.
    trigger->setEnabled(true);
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"runner enter box", "box enter runner"}));
}

TEST_F(Contacts, AStandingColliderFollowsEveryChangeOfItsPoseOrShape) {
    // Static colliders keep their proxy while nothing about them changes; each of these changes must
    // still reach the next step. The box starts 20 units from the runner.
    struct Case {
        const char* what;
        // Either the holder or the box's own offset supplies the 20 units along z, depending on
        // which of them the case is going to change.
        Vec3 holderAt, boxLocal;
        void (*change)(Node& box, Node& holder, World& w);
        Vec3 boxCentre{0, 1, 0};
    };
    const Case cases[] = {
        {"its own position",
         {0, 0, 20},
         {},
         [](Node& b, Node&, World&) {
             // The holder stays at z 20, so a local -20 brings the box to world z 0, where the
             // runner stands.
             b.xform().setLocalPosition({0, 0, -20});
         }},
        {"its parent's position", {0, 0, 20}, {}, [](Node&, Node& h, World&) { h.xform().setPosition({}); }},
        {"its parent's scale",
         {},
         {0, 0, 20},
         [](Node&, Node& h, World&) {
             // The box's local offset shrinks with its parent: 20 * 0.01 puts it at z 0.2. Its
             // depth shrinks by the same factor.
             h.xform().setLocalScale({1, 1, 0.01f});
         }},
        {"a move to another parent",
         {0, 0, 20},
         {},
         [](Node& b, Node&, World& w) { b.setParent(&w.create("origin"), false); }},
        {"its size",
         {0, 0, 20},
         {},
         [](Node& b, Node&, World&) {
             // Half of 60 is 30, so around z 20 the box now covers -10 to 50 and takes in the
             // runner without moving.
             b.get<BoxCollider>()->size = {2, 2, 60};
         }},
        {"its centre",
         {0, 0, 20},
         {},
         [](Node& b, Node&, World&) {
             // The node stays at z 20 while its collider's centre moves to 20 - 20 = 0.
             b.get<BoxCollider>()->center = {0, 1, -20};
         }},
        // Turned a quarter about y, a centre 20 along x comes to lie 20 back along z.
        {"its own turn, the centre off its origin",
         {0, 0, 20},
         {},
         [](Node& b, Node&, World&) { b.xform().setLocalRotation(Quat::euler(0, 90, 0)); },
         {20, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Node& r = runner(true, true);
        // The runner keeps this place for the whole case, so a contact can come from nothing but
        // the change made to the box.
        r.xform().setPosition({0, 0, 0});
        Node& holder = engine.world().create("holder");
        holder.xform().setPosition(c.holderAt);
        Node& b = box("box", {0, 0, 0}, false);
        // Passing false keeps the local values and not the world pose. The case of a move to
        // another parent relies on the same rule: a local zero under a node at the origin lands on
        // the runner.
        b.setParent(&holder, false);
        b.xform().setLocalPosition(c.boxLocal);
        b.get<BoxCollider>()->center = c.boxCentre;
        Ref<Node> boxAlive(&b);
        // Lets the colliders settle before the change, so the step after it has to notice the
        // change on an otherwise quiet scene.
        step();
        step();
        EXPECT_TRUE(take().empty()) << "apart at first";
        c.change(b, holder, engine.world());
        step();
        EXPECT_EQ(take(), (std::vector<std::string>{"runner enter box", "box enter runner"}));
        engine.world().destroyNow(r);
        // Destroyed separately because one case has moved the box out from under the holder, where
        // destroying the holder would no longer reach it.
        if (boxAlive) engine.world().destroyNow(*boxAlive);
        engine.world().destroyNow(holder);
        take();
    }
}

// The spheres are put in out of distance order, far before near, so a result sorted by distance
// cannot be mistaken for creation order.
TEST(PhysicsQueries, CastsReportEveryColliderNearestFirstByMask) {
    Engine engine;
    World& w = engine.world();
    auto put = [&](const char* name, Vec3 at, int layer, bool trigger) -> Collider& {
        Node& n = w.create(name);
        n.setLayer(layer);
        n.xform().setPosition(at);
        auto& c = n.add<SphereCollider>();
        c.radius = 1;
        c.isTrigger = trigger;
        return c;
    };
    put("far", {0, 0, 30}, 0, false);
    put("near", {0, 0, 10}, 0, false);
    put("pickup", {0, 0, 20}, 13, true);
    put("beside", {5, 0, 20}, 0, false);
    auto names = [](const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.collider->node().name());
        return out;
    };
    Physics& ph = Physics::of(w);
    // No step has run yet, so the cast has to find freshly added colliders by itself. The sphere
    // at x 5 is missed because the radii add up to just 1.5, and the trigger is reported like a
    // solid.
    auto hits = ph.capsuleCastAll({0, -1, 0}, {0, 1, 0}, 0.5f, {0, 0, 1}, 100);
    EXPECT_EQ(names(hits), (std::vector<std::string>{"near", "pickup", "far"}));
    // The near sphere's centre is at z 10. Its radius of 1 and the capsule's 0.5 come off, which
    // leaves 8.5 of travel before contact.
    EXPECT_NEAR(hits[0].distance, 8.5f, 1e-3f);
    // The mask has every bit but that of layer 13, which removes the pickup.
    EXPECT_EQ(names(ph.sphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1}, 100, ~layerBit(13))),
              (std::vector<std::string>{"near", "far"}));
    // The far sphere's surface begins at z 29, beyond the ray's length of 25. The pickup is within
    // reach but is a trigger, so it is ignored.
    EXPECT_EQ(names(ph.raycastAll({0, 0, 0}, {0, 0, 1}, 25, kAllLayers, QueryTriggers::Ignore)),
              (std::vector<std::string>{"near"}));
}

TEST(PhysicsQueries, TemplatesAuthorCollidersOnNamedLayers) {
    Engine engine;
    // The template names its component type and its layer by string, so the types and the layer
    // name are registered before it is parsed and cloned.
    Physics::registerTypes();
    // Layer names are the game's content; the engine only carries what it is given.
    Layers::define(8, "Hit");
    auto tpl = Template::fromJson(nlohmann::json::parse(R"({
        "name": "Barrier", "layer": "Hit", "tag": "HitBarrier",
        "components": [ { "type": "BoxCollider", "fields": { "center": [0, 5, 0], "size": [18, 10, 2] } } ] })"),
                                  "inline");
    ASSERT_TRUE(tpl);
    Node& n = engine.world().clone(*tpl, Vec3{0, 0, 40}, Quat::identity());
    auto* box = n.get<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(n.layer(), Layers::nameToLayer("Hit"));
    // The clone stands at z 40. Half the size is (9, 5, 1) around a centre of (0, 5, 40), which
    // gives the corners checked below. These values are whole numbers that floats hold exactly, so
    // an exact comparison is fair.
    Bounds b = box->bounds();
    EXPECT_TRUE(b.min().exactlyEquals({-9, 0, 39}));
    EXPECT_TRUE(b.max().exactlyEquals({9, 10, 41}));
}

namespace {

// A standing box under a holder, a second standing box apart, no bodies: every rebuild a sync makes
// is one of theirs.
class PhysicsSyncTest : public ::testing::Test {
  public:  // the cases reach in through plain function pointers
    PhysicsSyncTest() {
        holder.xform().setPosition({0, 0, 10});
        box.setParent(&holder, false);
        boxCollider.size = {2, 2, 2};
        apartCollider.size = {2, 2, 2};
        apart.xform().setPosition({0, 0, 40});
        // Builds the first proxies here, so a test's own sync starts from a settled scene.
        physics.syncTransforms();
    }
    // Gives null while the collider has no proxy, for example when its node is inactive.
    const Proxy* proxyOf(const Collider& c) const { return physics.scene().find(c.id()); }

    Engine engine;
    // The members below are initialised in the order they are declared, and each uses ones above
    // it. Moving one up could read a reference that is not bound yet.
    World& w = engine.world();
    Physics& physics = Physics::of(w);
    Node& holder = w.create("holder");
    Node& box = w.create("box");
    BoxCollider& boxCollider = box.add<BoxCollider>();
    Node& apart = w.create("apart");
    BoxCollider& apartCollider = apart.add<BoxCollider>();
};

}  // namespace

// Syncs without stepping and counts rebuilds, so both a missed change and a needless rebuild fail
// the case.
TEST_F(PhysicsSyncTest, RebuildsOnlyTheStandingCollidersAChangeReaches) {
    struct Case {
        const char* what;
        void (*change)(PhysicsSyncTest& t);
        std::uint64_t rebuilt;  // proxies rebuilt by the sync after the change
        Vec3 boxCentre;         // of the box's proxy bounds then
        int boxLayer = 0;
        bool boxTrigger = false;
    };
    const Case cases[] = {
        {"nothing changed", [](PhysicsSyncTest&) {}, 0, {0, 0, 10}},
        {"its parent moved, twice",
         [](PhysicsSyncTest& t) {
             // Two moves before one sync must cost one rebuild that uses the final pose: 15 + 5 =
             // 20.
             t.holder.xform().setPosition({0, 0, 15});
             t.holder.xform().translate({0, 0, 5});
         },
         1,
         {0, 0, 20}},
        {"its parent turned",
         [](PhysicsSyncTest& t) {
             t.box.xform().setLocalPosition({0, 0, 4});
             // Takes in the local move first, so the turn is the one change left for the measured
             // sync. The counter is read after this function returns, so this rebuild is not
             // counted.
             t.physics.syncTransforms();
             // A quarter turn about y carries local (0, 0, 4) to (4, 0, 0). With the holder at z
             // 10 the box lands at (4, 0, 10).
             t.holder.xform().setLocalRotation(Quat::euler(0, 90, 0));
         },
         1,
         {4, 0, 10}},
        {"its parent scaled",
         [](PhysicsSyncTest& t) {
             // The box sits on the holder's origin, so its centre stays at z 10. It still needs a
             // rebuild because its depth grows from 2 to 6.
             t.holder.xform().setLocalScale({1, 1, 3});
         },
         1,
         {0, 0, 10}},
        {"moved to another parent",
         [](PhysicsSyncTest& t) { t.box.setParent(&t.apart, false); },
         1,
         {0, 0, 40}},
        {"its layer changed", [](PhysicsSyncTest& t) { t.box.setLayer(9); }, 1, {0, 0, 10}, 9},
        {"its size edited",
         [](PhysicsSyncTest& t) {
             t.boxCollider.size = {4, 4, 4};
         },
         1,
         {0, 0, 10}},
        {"its centre edited",
         [](PhysicsSyncTest& t) {
             // The offset adds to the node's position: 10 + 3 = 13.
             t.boxCollider.center = {0, 0, 3};
         },
         1,
         {0, 0, 13}},
        {"made a trigger",
         [](PhysicsSyncTest& t) { t.boxCollider.isTrigger = true; },
         1,
         {0, 0, 10},
         0,
         true},
        {"a field set to the value it has",
         [](PhysicsSyncTest& t) {
             // Writing an equal value must not count as an edit.
             t.boxCollider.size = {2, 2, 2};
         },
         0,
         {0, 0, 10}},
        {"the other box moved",
         [](PhysicsSyncTest& t) {
             // The one rebuild belongs to the other box. This box's proxy must stay as it was.
             t.apart.xform().setPosition({0, 0, 60});
         },
         1,
         {0, 0, 10}},
        {"the holder renamed and its sibling order changed",
         [](PhysicsSyncTest& t) {
             // These changes alter no pose or shape, so they must not cost the colliders below a
             // rebuild.
             t.holder.setName("renamed");
             t.holder.xform().setAsFirstSibling();
         },
         0,
         {0, 0, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsSyncTest& t = *this;
        holder.xform().setPose({0, 0, 10}, Quat::identity());
        holder.xform().setLocalScale({1, 1, 1});
        // Comes before the local pose is reset, because an earlier case may have left the box
        // under another parent.
        box.setParent(&holder, false);
        box.xform().setLocalPose({}, Quat::identity());
        box.setLayer(0);
        boxCollider.size = {2, 2, 2};
        boxCollider.center = {};
        boxCollider.isTrigger = false;
        apart.xform().setPosition({0, 0, 40});
        // Absorbs the rebuilds caused by the reset, which would otherwise be added to the count of
        // this case.
        physics.syncTransforms();
        c.change(t);
        // Read after the change and right before the measured sync, so the difference covers that
        // sync alone.
        const std::uint64_t before = physics.proxiesRebuilt();
        physics.syncTransforms();
        EXPECT_EQ(physics.proxiesRebuilt() - before, c.rebuilt);
        const Proxy* p = proxyOf(boxCollider);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(boundsOf(p->shape).center, c.boxCentre);
        EXPECT_EQ(p->layer, c.boxLayer);
        EXPECT_EQ(p->trigger, c.boxTrigger);
        // A second sync finds nothing left to do.
        const std::uint64_t settled = physics.proxiesRebuilt();
        physics.syncTransforms();
        EXPECT_EQ(physics.proxiesRebuilt(), settled);
    }
}

TEST_F(PhysicsSyncTest, ColliderDeactivatedWhileItsParentMovesComesBackWhereTheParentIs) {
    box.activate(false);
    // No sync has run since the deactivation: the proxy goes at once.
    EXPECT_EQ(proxyOf(boxCollider), nullptr);
    holder.xform().setPosition({0, 0, 30});
    physics.syncTransforms();
    // The holder moved while the box had no proxy to update, so waking has to build one from the
    // current pose and not bring back the old one at z 10.
    box.activate(true);
    physics.syncTransforms();
    const Proxy* p = proxyOf(boxCollider);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(boundsOf(p->shape).center, (Vec3{0, 0, 30}));
}

TEST_F(PhysicsSyncTest, ColliderJoiningAMovedSubtreeFollowsItsNextMove) {
    // The holder's subtree was told of its move and is not walked again before the sync: the new
    // collider must be rebuilt all the same.
    holder.xform().setPosition({0, 0, 20});
    Node& late = w.create("late", &holder);
    BoxCollider& lateCollider = late.add<BoxCollider>();
    holder.xform().setPosition({0, 0, 25});
    physics.syncTransforms();
    const Proxy* p = proxyOf(lateCollider);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(boundsOf(p->shape).center, (Vec3{0, 0, 25}));
    // The box that was there from the start must land in the same place, so the newcomer's arrival
    // may not cost it the second move.
    EXPECT_EQ(boundsOf(proxyOf(boxCollider)->shape).center, (Vec3{0, 0, 25}));
}

TEST_F(PhysicsSyncTest, CloneOfAColliderJoinsWithItsOwnFields) {
    // Copies carry the values, never the link to the source: editing the copy leaves the source's
    // proxy alone.
    boxCollider.size = {6, 2, 2};
    Node& copy = w.clone(box, &apart);
    physics.syncTransforms();
    BoxCollider* copied = copy.get<BoxCollider>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(Vec3(copied->size), (Vec3{6, 2, 2}));
    copied->size = {2, 2, 8};
    physics.syncTransforms();
    // Extents are half sizes, so (2, 2, 8) gives (1, 1, 4) for the copy. The source keeps (3, 1,
    // 1) from its (6, 2, 2).
    EXPECT_EQ(boundsOf(proxyOf(*copied)->shape).extents, (Vec3{1, 1, 4}));
    EXPECT_EQ(boundsOf(proxyOf(boxCollider)->shape).extents, (Vec3{3, 1, 1}));
}

namespace {

// A route holding a chunk that carries a Body, with a box on the chunk's own node and a coin's
// sphere below it: the colliders a track holds by the thousand, which mostly stand still.
class BodySyncTest : public ::testing::Test {
  public:  // the cases reach in through plain function pointers
    // Puts back the poses, the layer and the radius that a case may have changed. The route stands
    // at z 100 and the coin 1 above the chunk's origin.
    void settle() {
        route.xform().setLocalPose({0, 0, 100}, Quat::identity());
        chunk.xform().setLocalPose({}, Quat::identity());
        coin.xform().setLocalPose({0, 1, 0}, Quat::identity());
        coin.setLayer(0);
        coinSphere.radius = 0.5f;
        // The first step sees the reset as motion, the second finds it idle.
        physics.step();
        physics.step();
    }
    const Proxy& proxyOf(const Collider& c) const {
        const Proxy* p = physics.scene().find(c.id());
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // The kept proxy must be the one a rebuild would make now, to the bit.
    void expectShapeAsBuiltNow(const Collider& c) const {
        // Comparing the bounds lets one check serve both boxes and spheres. The byte comparison is
        // stricter than ==, which treats -0 and 0 as equal.
        const Bounds kept = boundsOf(proxyOf(c).shape), now = boundsOf(c.worldShape());
        EXPECT_EQ(std::memcmp(&kept, &now, sizeof kept), 0) << c.node().name();
    }

    Engine engine;
    World& w = engine.world();
    Physics& physics = Physics::of(w);
    Node& route = w.create("route");
    Node& chunk = w.create("chunk", &route);
    Body& chunkBody = chunk.add<Body>();
    BoxCollider& chunkBox = chunk.add<BoxCollider>();
    Node& coin = w.create("coin", &chunk);
    SphereCollider& coinSphere = coin.add<SphereCollider>();
};

}  // namespace

// The body carries two colliders, the chunk's box and the coin's sphere. A change to the body's
// pose costs 2 rebuilds, a change to the coin alone costs 1.
TEST_F(BodySyncTest, RebuildsABodyColliderOnlyWhenAChangeReachesIt) {
    struct Case {
        const char* what;
        void (*change)(BodySyncTest& t);
        std::uint64_t rebuilt;  // proxies rebuilt by the step after the change
        // The new position less the one the previous step left. For the quarter turn about z the
        // coin goes from (0, 1, 0) to (-1, 0, 0) around the chunk, which makes (-1, -1, 0).
        Vec3 coinMotion;        // of the coin's proxy then
    };
    const Case cases[] = {
        {"nothing changed", [](BodySyncTest&) {}, 0, {}},
        {"the body's own node moved",
         [](BodySyncTest& t) {
             t.chunk.xform().translate({0, 0, 3});
         },
         2,
         {0, 0, 3}},
        {"a parent above the body moved",
         [](BodySyncTest& t) {
             t.route.xform().translate({0, 0, 5});
         },
         2,
         {0, 0, 5}},
        {"the body's node turned",
         [](BodySyncTest& t) { t.chunk.xform().setLocalRotation(Quat::euler(0, 0, 90)); },
         2,
         {-1, -1, 0}},
        {"the coin moved",
         [](BodySyncTest& t) {
             // The coin was at (0, 1, 0), so its motion is (2, 0, 0). The chunk's box is not below
             // the coin and keeps its proxy.
             t.coin.xform().setLocalPosition({2, 1, 0});
         },
         1,
         {2, 0, 0}},
        {"the coin's radius edited", [](BodySyncTest& t) { t.coinSphere.radius = 2.0f; }, 1, {}},
        {"the coin's layer changed", [](BodySyncTest& t) { t.coin.setLayer(3); }, 1, {}},
        {"the body moved and was teleported",
         [](BodySyncTest& t) {
             t.chunk.xform().translate({0, 0, 8});
             // The shapes still have to be rebuilt at the new place, but the jump of 8 must not be
             // seen as motion, or the step would sweep through everything between.
             t.chunkBody.teleported();
         },
         2,
         {}},
        {"the floating origin shifted everything",
         [](BodySyncTest& t) {
             t.route.xform().translate({0, 0, -64});
             // Told the same offset as the nodes, the physics moves its remembered positions along
             // with them. The colliders are rebuilt at their new coordinates while their motion
             // stays zero.
             t.physics.shiftOrigin({0, 0, -64});
         },
         2,
         {}},
        {"the idle body was teleported", [](BodySyncTest& t) { t.chunkBody.teleported(); }, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        settle();
        c.change(*this);
        const std::uint64_t before = physics.proxiesRebuilt();
        physics.step();
        EXPECT_EQ(physics.proxiesRebuilt() - before, c.rebuilt);
        EXPECT_EQ(proxyOf(coinSphere).motion, c.coinMotion);
        // True even in the cases without any motion: the flag says that a body carries the
        // collider, not that it changed place in this step.
        EXPECT_TRUE(proxyOf(coinSphere).moving);
        expectShapeAsBuiltNow(coinSphere);
        expectShapeAsBuiltNow(chunkBox);
        // The step after a move finds the body idle again: nothing rebuilt, no motion left.
        const std::uint64_t settled = physics.proxiesRebuilt();
        physics.step();
        EXPECT_EQ(physics.proxiesRebuilt(), settled);
        const Vec3 none = Vec3::zero();
        // Compared by bytes, so a leftover -0 fails too.
        EXPECT_EQ(std::memcmp(&proxyOf(coinSphere).motion, &none, sizeof none), 0);
        EXPECT_EQ(proxyOf(chunkBox).motion, Vec3::zero());
        expectShapeAsBuiltNow(coinSphere);
    }
}

TEST_F(BodySyncTest, PoseSyncsBetweenStepsLeaveTheStepsMotionWhole) {
    // A query between two steps rebuilds a moved collider without its motion; the next step still
    // sweeps from where the previous step left it.
    settle();
    chunk.xform().translate({0, 0, 2});
    // Stands for the sync a query makes. It brings the shape to the new place but must leave the
    // remembered start of the sweep alone.
    physics.syncTransforms();
    EXPECT_EQ(proxyOf(coinSphere).motion, Vec3::zero());
    physics.step();
    EXPECT_EQ(proxyOf(coinSphere).motion, (Vec3{0, 0, 2}));
    // Nothing has changed since the step, so this sync must not wipe the motion the step has just
    // set.
    physics.syncTransforms();
    EXPECT_EQ(proxyOf(coinSphere).motion, (Vec3{0, 0, 2}));
    physics.step();
    EXPECT_EQ(proxyOf(coinSphere).motion, Vec3::zero());
}

// Whether a proxy counts as moving depends on the bodies above it, so adding or disabling one must
// reach proxies whose own nodes did not change.
TEST_F(BodySyncTest, ABodyAddedOrSwitchedOffAboveAColliderChangesWhetherItMoves) {
    settle();
    Node& stand = w.create("stand", &route);
    BoxCollider& standBox = stand.add<BoxCollider>();
    physics.step();
    EXPECT_FALSE(proxyOf(standBox).moving);
    // Sits two levels above the coin as well, but the coin keeps following the nearer body on the
    // chunk.
    Body& late = route.add<Body>();
    physics.step();
    EXPECT_TRUE(proxyOf(standBox).moving);
    route.xform().translate({0, 0, 4});
    physics.step();
    EXPECT_EQ(proxyOf(standBox).motion, (Vec3{0, 0, 4}));
    late.setEnabled(false);
    physics.step();
    EXPECT_FALSE(proxyOf(standBox).moving);
    EXPECT_TRUE(proxyOf(coinSphere).moving);  // still under the chunk's own body
}

TEST_F(BodySyncTest, ABodyReachesEveryColliderBelowItAndNoOther) {
    // Colliders several levels down, past nodes that hold none, and on the body's own node follow it;
    // a collider beside the subtree, one asleep and one under a body of its own keep what they had.
    settle();
    Node& yard = w.create("yard", &route);
    Node& shed = w.create("shed", &yard);
    Node& bare = w.create("bare", &shed);
    Node& deep = w.create("deep", &bare);
    BoxCollider& deepBox = deep.add<BoxCollider>();
    BoxCollider& yardBox = yard.add<BoxCollider>();
    Node& asleep = w.create("asleep", &shed);
    BoxCollider& asleepBox = asleep.add<BoxCollider>();
    // Put to sleep before its first step, so it is outside the scene when the yard gets its body.
    asleep.activate(false);
    Node& beside = w.create("beside");
    BoxCollider& besideBox = beside.add<BoxCollider>();
    physics.step();
    EXPECT_FALSE(proxyOf(deepBox).moving);
    EXPECT_FALSE(proxyOf(yardBox).moving);
    Body& yardBody = yard.add<Body>();
    physics.step();
    EXPECT_TRUE(proxyOf(deepBox).moving);
    EXPECT_TRUE(proxyOf(yardBox).moving);
    EXPECT_FALSE(proxyOf(besideBox).moving);
    EXPECT_EQ(physics.scene().find(asleepBox.id()), nullptr);
    // The body was added while this collider slept, so waking has to find the body afresh.
    asleep.activate(true);  // wakes under the body
    physics.step();
    EXPECT_TRUE(proxyOf(asleepBox).moving);
    yard.xform().translate({0, 0, 2});
    physics.step();
    EXPECT_EQ(proxyOf(deepBox).motion, (Vec3{0, 0, 2}));
    // The yard and the chunk are siblings under the route, so moving one must leave no motion on
    // the other's colliders.
    EXPECT_EQ(proxyOf(coinSphere).motion, Vec3::zero());  // under the chunk's body, not the yard's
    yardBody.setEnabled(false);
    physics.step();
    EXPECT_FALSE(proxyOf(deepBox).moving);
    EXPECT_FALSE(proxyOf(yardBox).moving);
    EXPECT_FALSE(proxyOf(asleepBox).moving);
    EXPECT_TRUE(proxyOf(coinSphere).moving);
    expectShapeAsBuiltNow(deepBox);
    // Switched on again, then off with the whole yard asleep and woken: its colliders follow each time.
    yardBody.setEnabled(true);
    physics.step();
    EXPECT_TRUE(proxyOf(deepBox).moving);
    // Off and on again with no step between them, so the colliders must pick up their body again
    // when they rejoin.
    yard.activate(false);
    yard.activate(true);
    physics.step();
    EXPECT_TRUE(proxyOf(deepBox).moving);
    EXPECT_TRUE(proxyOf(asleepBox).moving);
}

TEST_F(Contacts, AnIdleBodysTriggerStaysInContactUntilItMoves) {
    // The chunk's coin stands still for many steps: its pair is neither dropped nor raised again.
    Node& chunk = engine.world().create("chunk");
    // The coin has no body of its own. Its contacts count because of this one on its parent.
    chunk.add<Body>();
    Node& coin = engine.world().create("coin", &chunk);
    coin.add<SphereCollider>().isTrigger = true;
    coin.add<ContactLog>().out = &log;
    box("wall", {0, 0, 0}, false);
    // A world position, placed before the first step: the middle of the wall, which covers y 0 to
    // 2.
    coin.xform().setPosition({0, 1, 0});
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"coin enter wall", "wall enter coin"}));
    for (int i = 0; i < 5; ++i) step();
    EXPECT_TRUE(take().empty());
    // The step of the move still sweeps from the wall; the next one finds the coin idle elsewhere.
    chunk.xform().translate({0, 0, 30});
    step();
    EXPECT_TRUE(take().empty());
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"coin exit wall", "wall exit coin"}));
}

// Recomputes each shape by the separate transform calls and compares bits, so a combined
// calculation cannot drift even by a last-place rounding.
TEST(ColliderShapes, WorldShapesMatchTheSeparateWalksBitForBit) {
    Engine engine;
    World& w = engine.world();
    Node& a = w.create("a");
    Node& b = w.create("b", &a);
    Node& c = w.create("c", &b);
    // Uneven values at three levels, with a negative scale among them, make rounding and sign
    // differences likely to show.
    a.xform().setLocalPose({3.3f, -1.7f, 512.9f}, Quat::euler(7, 33, -12));
    a.xform().setLocalScale({1.5f, 0.8f, -2.2f});
    b.xform().setLocalPose({0.7f, 2.1f, -3.3f}, Quat::euler(-40, 0.25f, 170));
    c.xform().setLocalPose({-1.1f, 0.3f, 9.4f}, Quat::identity());
    c.xform().setLocalScale({0.4f, 2.6f, 1.1f});
    // Reads as many bytes as x has from both arguments, so the two must be of the same type.
    auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    for (Node* n : {&a, &b, &c}) {
        SCOPED_TRACE(n->name());
        const Xform& x = n->xform();
        auto& box = n->add<BoxCollider>();
        box.center = {0.3f, -0.6f, 1.7f};
        box.size = {1.9f, 0.4f, 3.3f};
        const Vec3 s = x.lossyScale();
        // Float arithmetic depends on the order of operations, so this expression must keep its
        // order to match. On the root node, scale (1.5, 0.8, -2.2) gives half sizes of about
        // (1.425, 0.16, 3.63). The absolute value keeps a mirrored axis from making a negative
        // size.
        const BoxShape wantBox{x.transformPoint(box.center),
                               {std::abs(box.size.x * s.x) * 0.5f, std::abs(box.size.y * s.y) * 0.5f,
                                std::abs(box.size.z * s.z) * 0.5f},
                               x.rotation()};
        const BoxShape gotBox = std::get<BoxShape>(box.worldShape());
        EXPECT_TRUE(same(gotBox.center, wantBox.center));
        EXPECT_TRUE(same(gotBox.half, wantBox.half));
        EXPECT_TRUE(same(gotBox.rot, wantBox.rot));
        auto& sphere = n->add<SphereCollider>();
        sphere.center = {-2.2f, 0.9f, 0.05f};
        sphere.radius = 0.7f;
        const SphereShape gotSphere = std::get<SphereShape>(sphere.worldShape());
        EXPECT_TRUE(same(gotSphere.center, x.transformPoint(sphere.center)));
        auto& capsule = n->add<CapsuleCollider>();
        capsule.center = {0.5f, 1.5f, -0.5f};
        // Direction 2 lays the capsule along its local z axis, so z scales its length while x and
        // y scale its radius.
        capsule.direction = 2;
        capsule.height = 5.0f;
        const CapsuleShape gotCapsule = std::get<CapsuleShape>(capsule.worldShape());
        const Vec3 mid = x.transformPoint(capsule.center);
        // The test leaves the capsule's radius at its default, taken here as 0.5. The larger of
        // the two cross scales wins: on the root node 0.5 * 1.5 = 0.75.
        const float r = 0.5f * std::max(std::abs(s.x), std::abs(s.y));
        // Half the distance between the two cap centres. On the root node 5 * 2.2 * 0.5 - 0.75 =
        // 4.75. The clamp to zero covers a capsule so wide that its caps meet, which leaves a
        // sphere.
        const float half = std::max(5.0f * std::abs(s.z) * 0.5f - r, 0.0f);
        const Vec3 e = x.rotation() * Vec3::forward() * half;
        EXPECT_TRUE(same(gotCapsule.a, mid - e));
        EXPECT_TRUE(same(gotCapsule.b, mid + e));
        EXPECT_TRUE(same(gotCapsule.radius, r));
    }
}

namespace {

// Standing colliders on nodes that get turned, and a coin's sphere under a body: each turned alone
// or with another change, so what a turn rebuilds can be told from what it may keep.
class TurnSyncTest : public ::testing::Test {
  public:  // the cases reach in through plain function pointers
    TurnSyncTest() {
        holder.xform().setPosition({0, 0, 10});
        // A -0 coordinate: a kept proxy must carry the sign a rebuild gives it.
        ball.xform().setLocalPosition({-0.0f, 3, 0});
        offCentre.xform().setLocalPosition({5, 0, 0});
        // Off the node's origin, so turning this node moves the sphere, unlike the centred one on
        // the ball.
        offCentreSphere.center = {0, 0, 1};
        box.xform().setLocalPosition({10, 0, 0});
        boxCollider.size = {4, 1, 1};
        flipped.xform().setLocalPose({-0.0f, 0, 20}, Quat::identity());
        flipped.xform().setLocalScale({-1, 1, 1});
        chunk.xform().setPosition({0, 0, 50});
        // The first step takes the start poses as motion of the coin's body, and the second finds
        // it idle.
        for (int i = 0; i < 2; ++i) physics.step();
    }
    // The proxy must be the one a rebuild would make now, to the bit.
    bool keptAsBuiltNow(const Collider& c) const {
        // A missing proxy counts as a failure, so a collider that fell out of the scene cannot
        // pass unnoticed.
        const Proxy* p = physics.scene().find(c.id());
        if (!p) return false;
        const Shape now = c.worldShape();
        // Both must hold the same kind of shape, since std::get below throws on any other
        // alternative.
        if (p->shape.index() != now.index()) return false;
        return std::visit(
            [&](const auto& kept) {
                const auto& built = std::get<std::decay_t<decltype(kept)>>(now);
                // Compares the whole shape and not just its bounds, so a stale rotation or a zero
                // of the wrong sign is found.
                return std::memcmp(&kept, &built, sizeof kept) == 0;
            },
            p->shape);
    }

    Engine engine;
    World& w = engine.world();
    Physics& physics = Physics::of(w);
    Node& holder = w.create("holder");
    Node& ball = w.create("ball", &holder);
    SphereCollider& ballSphere = ball.add<SphereCollider>();
    Node& offCentre = w.create("offCentre", &holder);
    SphereCollider& offCentreSphere = offCentre.add<SphereCollider>();
    Node& box = w.create("box", &holder);
    BoxCollider& boxCollider = box.add<BoxCollider>();
    Node& flipped = w.create("flipped", &holder);
    SphereCollider& flippedSphere = flipped.add<SphereCollider>();
    Node& chunk = w.create("chunk");
    Body& chunkBody = chunk.add<Body>();
    Node& coin = w.create("coin", &chunk);
    SphereCollider& coinSphere = coin.add<SphereCollider>();
};

}  // namespace

// A sphere centred on its node's origin looks the same however the node is turned, so its proxy
// may be kept. The other cases guard the limits of that shortcut.
TEST_F(TurnSyncTest, ATurnRebuildsOnlyTheShapesThatDependOnIt) {
    struct Case {
        const char* what;
        void (*change)(TurnSyncTest& t);
        std::uint64_t rebuilt;  // proxies rebuilt by the step after the change
    };
    const Case cases[] = {
        {"a centred sphere turned",
         [](TurnSyncTest& t) {
             t.ball.xform().setLocalEulerAngles({0, 137, 0});
         },
         0},
        {"a centred sphere turned many times",
         [](TurnSyncTest& t) {
             // Makes 48 turns, from 0 to 352.5 degrees. They must not add up to a rebuild either.
             for (float y = 0; y < 360; y += 7.5f) t.ball.xform().setLocalRotation(Quat::euler(11, y, -3));
         },
         0},
        {"a coin's sphere under a body turned",
         [](TurnSyncTest& t) {
             t.coin.xform().setLocalEulerAngles({0, 250, 0});
         },
         0},
        {"a centred sphere turned, then moved",
         [](TurnSyncTest& t) {
             t.ball.xform().setLocalEulerAngles({0, 40, 0});
             // Turning alone may be skipped, but the move that follows must not be lost with it.
             // The next case makes the same changes in the opposite order, and both must cost
             // exactly one rebuild.
             t.ball.xform().setLocalPosition({1, 3, 0});
         },
         1},
        {"a centred sphere moved, then turned",
         [](TurnSyncTest& t) {
             t.ball.xform().setLocalPosition({1, 3, 0});
             t.ball.xform().setLocalEulerAngles({0, 40, 0});
         },
         1},
        {"a centred sphere turned and scaled",
         [](TurnSyncTest& t) {
             t.ball.xform().setLocalEulerAngles({0, 40, 0});
             // The radius follows the scale, so the proxy is out of date although the centre stays
             // put.
             t.ball.xform().setLocalScale({2, 2, 2});
         },
         1},
        {"a centred sphere's centre moved off, then turned",
         [](TurnSyncTest& t) {
             // The edit ends the sphere's centred state before the turn, and this new centre is
             // the one the rebuild has to use.
             t.ballSphere.center = {0, 0, 2};
             t.ball.xform().setLocalEulerAngles({0, 90, 0});
         },
         1},
        {"a sphere off its node's origin turned",
         [](TurnSyncTest& t) {
             // The centre swings from (0, 0, 1) to (1, 0, 0) around the node, so the shape really
             // moves.
             t.offCentre.xform().setLocalEulerAngles({0, 90, 0});
         },
         1},
        {"a box turned",
         [](TurnSyncTest& t) {
             t.box.xform().setLocalEulerAngles({0, 90, 0});
         },
         1},
        {"a mirrored centred sphere turned",
         [](TurnSyncTest& t) {
             // Expected to be rebuilt although its centre does not move: the shortcut is not taken
             // under a mirrored scale.
             t.flipped.xform().setLocalEulerAngles({0, 90, 0});
         },
         1},
        {"the spheres' parent turned",
         [](TurnSyncTest& t) {
             // Reaches the ball, the off-centre sphere, the box and the mirrored sphere: 4
             // proxies. A turn of a parent can move its children, so the centred spheres are
             // rebuilt here too.
             t.holder.xform().setLocalEulerAngles({0, 90, 0});
         },
         4},
        {"the coin's body turned",
         [](TurnSyncTest& t) {
             // The chunk has no collider of its own, so the coin's sphere is the single rebuild.
             // The coin sits on the chunk's origin, so its motion stays zero.
             t.chunk.xform().setLocalEulerAngles({0, 90, 0});
         },
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Back to the built pose, the body idle again.
        holder.xform().setLocalPose({0, 0, 10}, Quat::identity());
        for (Node* n : {&ball, &offCentre, &box, &flipped, &coin, &chunk})
            n->xform().setLocalRotation(Quat::identity());
        // Brings back the -0 as well, which the cases that move the ball replace with 1.
        ball.xform().setLocalPosition({-0.0f, 3, 0});
        ball.xform().setLocalScale({1, 1, 1});
        ballSphere.center = {};
        for (int i = 0; i < 2; ++i) physics.step();
        c.change(*this);
        // Taken after the settling steps and the change, so just the step below is counted.
        const std::uint64_t before = physics.proxiesRebuilt();
        physics.step();
        EXPECT_EQ(physics.proxiesRebuilt() - before, c.rebuilt);
        for (const Collider* col : std::initializer_list<const Collider*>{
                 &ballSphere, &offCentreSphere, &boxCollider, &flippedSphere, &coinSphere})
            EXPECT_TRUE(keptAsBuiltNow(*col)) << col->node().name();
        const Vec3 none = Vec3::zero();
        // Holds in each case because none of the changes moves the coin's centre: it is either
        // left alone or turned in place, by itself or with its body.
        EXPECT_EQ(std::memcmp(&physics.scene().find(coinSphere.id())->motion, &none, sizeof none), 0);
        EXPECT_TRUE(physics.scene().find(coinSphere.id())->moving);
    }
}

TEST_F(TurnSyncTest, AColliderJoiningATurnedNodeFollowsItsNextTurn) {
    // The ball's turn marked it for this sync: a box joining it now would not hear the next turn.
    ball.xform().setLocalEulerAngles({0, 30, 0});
    BoxCollider& late = ball.add<BoxCollider>();
    // Long along x, so a box left at the 30 degree pose would differ clearly from one at 90.
    late.size = {6, 1, 1};
    ball.xform().setLocalEulerAngles({0, 90, 0});
    physics.step();
    EXPECT_TRUE(keptAsBuiltNow(late));
    // The sphere may keep its old proxy through both turns, but it must still equal a fresh build.
    EXPECT_TRUE(keptAsBuiltNow(ballSphere));
}
