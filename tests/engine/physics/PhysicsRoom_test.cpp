// Instances entering and leaving the world again and again, as pooled ones do: what they wake,
// enable and touch each time, and the room the physics keeps for the colliders made ahead of them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsScene.h"

namespace {

// Notes "<node> <hook>" for its lifecycle hooks and "<node> enter|exit <other node>" for contacts.
// Copyable, so live copies keep it; the log is shared by every copy.
struct RoomHookLog : eng::Script {
    std::vector<std::string>* out = nullptr;
    void note(const std::string& what) {
        if (out) out->push_back(node().name() + " " + what);
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void start() override { note("start"); }
    void onTriggerEnter(eng::Script& o) override { note("enter " + o.node().name()); }
    void onTriggerExit(eng::Script& o) override { note("exit " + o.node().name()); }
};

class PhysicsRoomTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::TypeRegistry::add<RoomHookLog>("Test.RoomHookLog");
        eng::Physics::registerTypes();
        // A runner's trigger moving along z through whatever stands at z = 0..4.
        runner = &w.create("runner");
        runner->add<eng::Body>();
        auto& c = runner->add<eng::SphereCollider>();
        c.radius = 0.5f;
        c.isTrigger = true;
        runner->xform().setPosition({0, 0, -20});
        // The source of the instances, kept switched off as a pool's template is: a chunk with a
        // solid ground box and an obstacle child with a box of its own.
        source = &w.create("chunk");
        source->activate(false);
        source->add<RoomHookLog>().out = &log;
        source->add<eng::BoxCollider>().size = {4, 1, 4};
        eng::Node& obstacle = w.create("obstacle", source);
        obstacle.add<RoomHookLog>().out = &log;
        auto& box = obstacle.add<eng::BoxCollider>();
        box.size = {1, 1, 1};
        box.center = {0, 0, 3};
        eng::Node& deco = w.create("deco", &obstacle);
        deco.add<RoomHookLog>().out = &log;
    }
    void step() { engine.runFrame(0.02); }
    // The runner passes from behind the instance to beyond it, one physics step at a time.
    void runThrough() {
        for (float z = -3; z <= 6; z += 1) {
            runner->xform().setPosition({0, 0, z});
            step();
        }
        runner->xform().setPosition({0, 0, -20});
        step();
    }
    std::vector<std::string> take() { return std::exchange(log, {}); }

    eng::Engine engine;
    eng::World& w = engine.world();
    eng::Physics& physics = eng::Physics::of(w);
    eng::Node* runner = nullptr;
    eng::Node* source = nullptr;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(PhysicsRoomTest, AnInstanceEnteringAndLeavingManyTimesBehavesAsAFreshCopyEachTime) {
    // What a copy entering the world for the first time does, switched on and run through.
    eng::Node& fresh = w.clone(*source, nullptr, false);
    fresh.activate(true);
    step();
    const std::vector<std::string> firstEntry = take();
    runThrough();
    const std::vector<std::string> contacts = take();
    ASSERT_EQ(firstEntry,
              (std::vector<std::string>{"chunk(Clone) awake", "chunk(Clone) enable", "obstacle awake",
                                        "obstacle enable", "deco awake", "deco enable", "chunk(Clone) start",
                                        "obstacle start", "deco start"}));
    ASSERT_FALSE(contacts.empty());
    w.destroyNow(fresh);
    take();

    // The same made ahead and held aside, entered, then left and entered again as a pool does.
    std::unique_ptr<eng::Node> held = w.cloneAside(*source);
    EXPECT_TRUE(take().empty()) << "nothing held aside wakes";
    eng::Node& pooled = w.admit(std::move(held));
    pooled.activate(true);
    step();
    EXPECT_EQ(take(), firstEntry);
    runThrough();
    EXPECT_EQ(take(), contacts);
    const std::vector<std::string> leave{"chunk(Clone) disable", "obstacle disable", "deco disable"};
    const std::vector<std::string> enter{"chunk(Clone) enable", "obstacle enable", "deco enable"};
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        pooled.activate(false);
        EXPECT_EQ(take(), leave);
        step();
        pooled.activate(true);
        EXPECT_EQ(take(), enter) << "woken once, enabled again in tree order";
        runThrough();
        EXPECT_EQ(take(), contacts) << "the same contacts as the fresh copy";
    }
}

TEST_F(PhysicsRoomTest, KeepsRoomForEveryColliderAttachedHowEverItWasMade) {
    struct Case {
        const char* how;
        int colliders;
        std::unique_ptr<eng::Node> (*make)(eng::World& w, eng::Node& source);
    };
    const Case cases[] = {
        {"held aside as a copy", 2, [](eng::World& w, eng::Node& src) { return w.cloneAside(src); }},
        {"made aside and given colliders", 3,
         [](eng::World& w, eng::Node&) {
             auto n = w.createAside("made");
             n->add<eng::BoxCollider>();
             n->add<eng::SphereCollider>();
             n->add<eng::CapsuleCollider>();
             return n;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const int before = physics.attachedColliders();
        std::vector<std::unique_ptr<eng::Node>> held;
        for (int i = 0; i < 50; ++i) held.push_back(c.make(w, *source));
        EXPECT_EQ(physics.attachedColliders(), before + 50 * c.colliders);
        EXPECT_GE(physics.roomFor(), physics.attachedColliders());
        const int room = physics.roomFor();
        held.clear();
        EXPECT_EQ(physics.attachedColliders(), before) << "dropped copies leave the count";
        for (int i = 0; i < 50; ++i) held.push_back(c.make(w, *source));
        EXPECT_EQ(physics.roomFor(), room) << "made again, they fit in the room kept";
    }
    // A collider added to a live node and destroyed in play leaves the count once it is freed.
    const int before = physics.attachedColliders();
    eng::Node& live = w.create("live");
    live.add<eng::BoxCollider>();
    EXPECT_EQ(physics.attachedColliders(), before + 1);
    w.destroy(live);
    step();
    EXPECT_EQ(physics.attachedColliders(), before);
}

TEST(PhysicsSceneRoom, ProxiesBeyondTheRoomReservedStillRegisterAndMeet) {
    // Room for a few, then many more set, some removed and set again: every one is found, and the
    // trigger meets exactly the boxes it overlaps.
    eng::PhysicsScene scene;
    scene.reserve(4);
    auto box = [](float z) {
        eng::Proxy p;
        p.shape = eng::BoxShape{{0, 0, z}, {0.4f, 0.4f, 0.4f}, eng::Quat::identity()};
        return p;
    };
    constexpr int kBoxes = 300;
    for (int id = 1; id <= kBoxes; ++id) scene.set(id, box(static_cast<float>(id)));
    for (int id = 2; id <= kBoxes; id += 2) scene.remove(id);
    for (int id = 2; id <= kBoxes; id += 4) scene.set(id, box(static_cast<float>(id)));
    eng::Proxy trigger;
    trigger.shape = eng::SphereShape{{0, 0, 100}, 2.0f};
    trigger.trigger = true;
    trigger.moving = true;
    scene.set(kBoxes + 1, trigger);

    int expected = 0;
    for (int id = 1; id <= kBoxes; ++id) {
        const bool kept = id % 2 == 1 || id % 4 == 2;
        EXPECT_EQ(scene.find(id) != nullptr, kept) << id;
        expected += kept;
    }
    EXPECT_EQ(scene.size(), expected + 1);
    // Boxes at z 98..102 touch the sphere; 100 was removed and 98 and 102 set again.
    EXPECT_EQ(scene.contactPairs(),
              (std::vector<std::pair<int, int>>{
                  {98, kBoxes + 1}, {99, kBoxes + 1}, {101, kBoxes + 1}, {102, kBoxes + 1}}));
}
