/*
 * Checks the order in which script hooks run and what becomes of nodes and scripts when they are
 * activated, destroyed, messaged, searched for, reparented or cloned. For hook order, scripts
 * append "name.hook" through note to the vector that g_log points at, and the test compares the
 * whole sequence after running frames. Entries from the first frames are cleared where only the
 * later ones matter. Other tests look at the world directly, using Ref to see whether a target
 * still exists.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "testkit/LogCapture.h"

namespace {

// Null means that nothing is recorded. Tests reset it before they end because the vector it points
// at is declared after the engine and so is destroyed first; a hook run during the engine's own
// destruction must not write to it.
std::vector<std::string>* g_log = nullptr;
void note(const std::string& s) {
    if (g_log) g_log->push_back(s);
}

struct Life : eng::Script {
    void awake() override { note(name() + ".awake"); }
    void onEnable() override { note(name() + ".enable"); }
    void start() override { note(name() + ".start"); }
    void update() override { note(name() + ".update"); }
    void onDisable() override { note(name() + ".disable"); }
    void onDestroy() override { note(name() + ".destroy"); }
};

// Makes or destroys others from inside its update, in frame 1.
struct Spawner : eng::Script {
    std::function<void(eng::World&)> action;
    void update() override {
        // Frames count from 0, so this is the second of the three frames a case runs. The check on
        // action matters because calling an empty std::function throws.
        if (eng::Time::frameCount() == 1 && action) action(world());
    }
};

TEST(World, LifecycleOrder) {
    struct Case {
        const char* name;
        std::function<void(eng::Engine&)> setup;  // before frame 0
        std::function<void(eng::World&)> inFrame1;
        std::vector<std::string> expected;  // over frames 0..2
    };
    // A script live from the start is updated in frames 0, 1 and 2. One that wakes in frame 1
    // starts in frame 2 and so has a single update. The destroyed one has two, as the deferred
    // destroy lets it finish frame 1.
    const Case cases[] = {
        {"created active",
         [](eng::Engine& e) { e.world().create("a").add<Life>(); },
         nullptr,
         {"a.awake", "a.enable", "a.start", "a.update", "a.update", "a.update"}},
        {"created inactive then activated",
         [](eng::Engine& e) {
             auto& n = e.world().create("a");
             // Must come before the script is added, because a script added to an active node
             // wakes at once.
             n.activate(false);
             n.add<Life>();
             // Capturing n by reference binds to the node itself and not to the local name, so the
             // action can still use it in frame 1, after this setup has returned.
             e.world().create("spawner").add<Spawner>().action = [&n](eng::World&) { n.activate(true); };
         },
         nullptr,
         // activated during frame 1's updates: wakes at once, starts in frame 2
         {"a.awake", "a.enable", "a.start", "a.update"}},
        {"created mid-update starts next frame",
         nullptr,
         [](eng::World& w) { w.create("m").add<Life>(); },
         {"m.awake", "m.enable", "m.start", "m.update"}},
        {"destroyed mid-update: hooks at the end of the frame",
         [](eng::Engine& e) { e.world().create("a").add<Life>(); },
         [](eng::World& w) { w.destroy(*w.findNode("a")); },
         {"a.awake", "a.enable", "a.start", "a.update", "a.update", "a.disable", "a.destroy"}},
        {"child of an inactive parent wakes with it",
         [](eng::Engine& e) {
             auto& p = e.world().create("p");
             p.activate(false);
             // c is itself switched on; only its parent keeps it from waking. Activating p alone
             // must therefore be enough.
             e.world().create("c", &p).add<Life>();
             e.world().create("s").add<Spawner>().action = [&p](eng::World&) { p.activate(true); };
         },
         nullptr,
         {"c.awake", "c.enable", "c.start", "c.update"}},
    };
    for (const Case& c : cases) {
        eng::Engine engine;
        std::vector<std::string> log;
        g_log = &log;
        if (c.setup) c.setup(engine);
        // Created after the setup's nodes, so its update runs after theirs: a has already been
        // updated in frame 1 when the action destroys it.
        if (c.inFrame1) engine.world().create("spawner").add<Spawner>().action = c.inFrame1;
        engine.runFrames(3);
        g_log = nullptr;
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

TEST(World, DisabledScriptsAndInactiveNodesGetNoUpdate) {
    eng::Engine engine;
    std::vector<std::string> log;
    g_log = &log;
    auto& a = engine.world().create("a").add<Life>();
    auto& bNode = engine.world().create("b");
    bNode.add<Life>();
    engine.runFrame();
    // Drops the wake-up, start and first update of both scripts, leaving only what the switching
    // causes.
    log.clear();
    a.setEnabled(false);
    bNode.activate(false);
    engine.runFrame();
    a.setEnabled(true);
    engine.runFrame();
    g_log = nullptr;
    // The middle frame adds nothing, since neither script is updated. On being enabled again a
    // gets no second start, and b stays off to the end.
    EXPECT_EQ(log, (std::vector<std::string>{"a.disable", "b.disable", "a.enable", "a.update"}));
}

// Leaves the update dispatch when asked: in its awake, or from another script's update.
struct WorldIdler : eng::Script {
    // Read only in awake, so it has an effect only if set while the script's node is still
    // inactive.
    bool idleFromAwake = false;
    void awake() override {
        if (idleFromAwake) skipUpdates();
    }
    void update() override { note(name() + ".update"); }
    void lateUpdate() override { note(name() + ".late"); }
    void idle() { skipUpdates(); }
};

// From its update, takes another script out of the dispatch once.
struct WorldIdleCaller : eng::Script {
    WorldIdler* target = nullptr;
    void update() override {
        if (target) target->idle();
        target = nullptr;
    }
};

TEST(World, ScriptThatSkipsUpdatesStaysEnabledAndTheOthersKeepTheirOrder) {
    eng::Engine engine;
    std::vector<std::string> log;
    g_log = &log;
    // Dispatched first, so it can take a later one out of the frame it runs in.
    auto& caller = engine.world().create("caller").add<WorldIdleCaller>();
    engine.world().create("a").add<Life>();
    eng::Node& idleNode = engine.world().create("idle");
    auto& idle = idleNode.add<WorldIdler>();
    auto& later = engine.world().create("later").add<WorldIdler>();
    // Skipped from its awake, before it was ever dispatched.
    eng::Node& quietNode = engine.world().create("quiet");
    // Adding the script to an active node would run awake before idleFromAwake could be set. With
    // the node off, the flag is set first and activation then wakes the script.
    quietNode.activate(false);
    auto& quiet = quietNode.add<WorldIdler>();
    quiet.idleFromAwake = true;
    quietNode.activate(true);
    engine.runFrame();
    log.clear();
    caller.target = &later;  // mid-dispatch, before its turn in the same frame
    idle.idle();
    engine.runFrame();
    engine.runFrame();
    g_log = nullptr;
    // Both frames read alike: only a is updated, while the three idlers still get lateUpdate in
    // creation order. later is already missing from the first of them, since the caller removes it
    // before its turn comes.
    EXPECT_EQ(log, (std::vector<std::string>{"a.update", "idle.late", "later.late", "quiet.late", "a.update",
                                             "idle.late", "later.late", "quiet.late"}));
    EXPECT_TRUE(idle.isActiveAndEnabled());
    EXPECT_TRUE(quiet.isActiveAndEnabled());
}

TEST(World, DeferredAndImmediateDestroy) {
    eng::Engine engine;
    auto& w = engine.world();
    eng::Ref<eng::Node> deferred = &w.create("deferred");
    eng::Ref<eng::Node> now = &w.create("now");
    eng::Ref<eng::Node> later = &w.create("later");
    eng::Ref<Life> script = &w.create("holder").add<Life>();
    w.destroy(*deferred);
    w.destroy(*deferred);  // twice is harmless
    // The delay is measured in scaled time. The first frame gives 0.02 and each default frame adds
    // 1/60, so two of them reach 0.0533, and the last 0.05 passes the 0.1 mark.
    w.destroy(*later, 0.1f);
    w.destroyNow(*now);
    // Given a script, destroyNow removes that script and leaves its node in the world; given a
    // node, as above, it removes the node.
    w.destroyNow(*script);
    EXPECT_TRUE(now == nullptr);
    EXPECT_TRUE(script == nullptr);
    EXPECT_NE(w.findNode("holder"), nullptr);  // only the script went
    EXPECT_FALSE(deferred == nullptr);         // until the end of the frame
    EXPECT_NE(w.findNode("deferred"), nullptr);
    engine.runFrame(0.02);
    EXPECT_TRUE(deferred == nullptr);
    EXPECT_EQ(w.findNode("deferred"), nullptr);
    EXPECT_FALSE(later == nullptr);
    engine.runFrames(2);  // scaled time 0.0533
    EXPECT_FALSE(later == nullptr);
    engine.runFrame(0.05);  // 0.1033
    EXPECT_TRUE(later == nullptr);
}

struct SelfDestroyer : eng::Script {
    void update() override {
        world().destroyNow(node());  // memory must outlive this call
    }
};

TEST(World, ScriptMayDestroyItsOwnNodeFromItsUpdate) {
    eng::Engine engine;
    eng::Ref<eng::Node> n = &engine.world().create("x");
    n->add<SelfDestroyer>();
    // The script is gone after the first frame. The second would run into any entry for it left
    // behind in the update dispatch.
    engine.runFrames(2);
    EXPECT_TRUE(n == nullptr);
    EXPECT_EQ(engine.world().nodeCount(), 0);
}

// Ties message names to methods. OnSpawned takes no argument, while SetText needs a std::string
// and is not called with a value of another type.
struct Receiver : eng::Script {
    ENG_MESSAGES(Receiver, M("OnSpawned", &Receiver::onSpawned), M("SetText", &Receiver::setText))
  public:
    int spawned = 0;
    std::string text;
    void onSpawned() { ++spawned; }
    void setText(const std::string& t) { text = t; }
};

TEST(World, MessagesGoToSelfDownOrUpAndMissingRequiredReceiversLog) {
    eng::Engine engine;
    auto& w = engine.world();
    auto& root = w.create("root");
    auto& mid = w.create("mid", &root);
    auto& leaf = w.create("leaf", &mid);
    auto& r1 = root.add<Receiver>();
    auto& r3 = leaf.add<Receiver>();
    // post answers how many receivers it reached. mid has none and is passed over, so down from
    // root and up from leaf each reach root and leaf, which is 2. Each receiver thus ends with
    // spawned at 2.
    EXPECT_EQ(root.post("OnSpawned", {}, eng::MessageScope::Down), 2);
    EXPECT_EQ(leaf.post("OnSpawned", {}, eng::MessageScope::Up), 2);
    EXPECT_EQ(mid.post("OnSpawned", {}, eng::MessageScope::Self), 0);
    EXPECT_EQ(r1.spawned, 2);
    EXPECT_EQ(r3.spawned, 2);
    leaf.post("SetText", std::string("hello"));
    EXPECT_EQ(r3.text, "hello");

    testkit::LogCapture logs;
    mid.post("ForceEndDiscount", {}, eng::MessageScope::Self, true);
    EXPECT_TRUE(logs.has(eng::LogLevel::Error, "Message 'ForceEndDiscount' has no receiver on 'mid'"));
    mid.post("ForceEndDiscount", {}, eng::MessageScope::Self, false);
    leaf.post("SetText", 42);
    // One error is for the required message that found no receiver on mid, the other for the int
    // sent to SetText. The same missing receiver with required false adds none.
    EXPECT_EQ(logs.count(eng::LogLevel::Error), 2);
    EXPECT_EQ(r3.text, "hello");
}

TEST(World, FindsByNamePathAndType) {
    eng::Engine engine;
    auto& w = engine.world();
    auto& a = w.create("A");
    auto& b = w.create("B", &a);
    auto& cam = w.create("Main Camera", &b);
    auto& hidden = w.create("Hidden", &a);
    hidden.activate(false);
    auto& life = hidden.add<Life>();
    EXPECT_EQ(w.findNode("Main Camera"), &cam);
    EXPECT_EQ(w.findNode("A/B/Main Camera"), &cam);
    EXPECT_EQ(w.findNode("/A/B"), &b);
    EXPECT_EQ(w.findNode("Hidden"), nullptr);  // only active nodes by name
    EXPECT_EQ(a.findChild("Hidden"), &hidden);
    EXPECT_EQ(w.findFirst<Life>(), nullptr);
    // The flag takes in scripts on inactive nodes, and hidden is the only node with a Life at this
    // point.
    EXPECT_EQ(w.findFirst<Life>(true), &life);
    EXPECT_EQ(w.findAll<Life>(true).size(), 1u);
    EXPECT_EQ(cam.findInParents<Life>(), nullptr);
    EXPECT_EQ(w.findById(b.id()), &b);
    // Gives A a Life of its own, so it has to follow the searches above, which expect no active
    // one. The next call must find this same script and not add a second.
    EXPECT_EQ(a.getOrAdd<Life>().node().name(), "A");
    EXPECT_EQ(&a.getOrAdd<Life>(), a.get<Life>());
}

TEST(World, ReparentingKeepsOrderAndActiveState) {
    eng::Engine engine;
    auto& w = engine.world();
    auto& p = w.create("p");
    auto& q = w.create("q");
    auto& c1 = w.create("c1", &p);
    auto& c2 = w.create("c2", &p);
    auto& c3 = w.create("c3", &p);
    // The order c1, c2, c3 becomes c3, c1, c2, which moves c1 from index 0 to 1.
    c3.setSiblingIndex(0);
    EXPECT_EQ(p.child(0), &c3);
    EXPECT_EQ(c1.siblingIndex(), 1);
    q.activate(false);
    // c2 is never switched off itself; it becomes inactive through its new parent q.
    c2.setParent(&q);
    EXPECT_FALSE(c2.isActiveInTree());
    EXPECT_EQ(p.childCount(), 2);
    testkit::LogCapture logs;
    // Accepting this would close a loop between p and c1, so the call leaves the tree as it was
    // and logs one error.
    p.setParent(&c1);  // its own child: refused
    EXPECT_EQ(p.parent(), nullptr);
    EXPECT_EQ(logs.count(eng::LogLevel::Error), 1);
}

// Counts its wake-ups; copyable, so live clones keep it.
struct FreshIdProbe : eng::Script {
    void awake() override { ++woken; }
    int woken = 0;
};

TEST(World, FreshIdsNumberAnUnwokenCloneAsIfItWereMadeNowAndAWokenTreeKeepsItsIds) {
    eng::TypeRegistry::add<FreshIdProbe>("Test.FreshIdProbe");
    eng::Engine engine;
    eng::World& w = engine.world();
    eng::Node& src = w.create("Src");
    src.add<FreshIdProbe>();
    w.create("Kid", &src).add<FreshIdProbe>();
    eng::Node& off = w.create("Off");
    off.activate(false);
    eng::Node& copy = w.clone(src, &off);  // under a switched-off parent: nothing in it wakes
    copy.get<FreshIdProbe>()->woken = 0;   // the live copy took the source's count
    // Lists the ids of the node, its script, its child and the child's script, which is everything
    // src was built with. The offsets compared below depend on this order.
    auto ids = [](const eng::Node& n) {
        return std::vector<int>{n.id(), n.script(0)->id(), n.child(0)->id(), n.child(0)->script(0)->id()};
    };
    const std::vector<int> made = ids(copy);
    const int later = w.create("Later").id();

    ASSERT_TRUE(w.takeFreshIds(copy));
    const std::vector<int> fresh = ids(copy);
    EXPECT_GT(fresh[0], later) << "sorts after what was made before it";
    // If the clone held ids 7 to 10 and Later took 11, fresh ids of 12 to 15 would pass: each
    // keeps its distance of 1, 2 or 3 from the first.
    for (std::size_t i = 1; i < fresh.size(); ++i)
        EXPECT_EQ(fresh[i] - fresh[0], made[i] - made[0]) << "in the order a clone hands them out, at " << i;
    EXPECT_LT(fresh.back(), w.create("After").id());

    copy.setParent(nullptr);  // wakes it
    // The count was set to 0 after cloning, so 1 means that leaving the inactive parent woke the
    // script exactly once.
    ASSERT_EQ(copy.get<FreshIdProbe>()->woken, 1);
    EXPECT_FALSE(w.takeFreshIds(copy)) << "a woken tree may have handed its ids out";
    EXPECT_EQ(ids(copy), fresh);
}

}  // namespace

namespace {
// Throws from its hooks as told, noting each hook it enters.
struct WorldThrower : eng::Script {
    enum class Kind { None, Std, Other };
    Kind inUpdate = Kind::None, inLate = Kind::None;
    eng::Script* disableInUpdate = nullptr;
    // One kind carries a text that the log can quote. The other is a plain int without one, and is
    // logged as an unknown exception.
    static void raise(Kind k) {
        if (k == Kind::Std) throw std::runtime_error("broken");
        if (k == Kind::Other) throw 7;
    }
    void update() override {
        // Noted before raising, so the log shows that the hook was entered even when it throws.
        note(name() + ".update");
        if (disableInUpdate) disableInUpdate->setEnabled(false), disableInUpdate = nullptr;
        raise(inUpdate);
    }
    void lateUpdate() override {
        note(name() + ".late");
        raise(inLate);
    }
};
}  // namespace

TEST(World, AThrowingHookIsLoggedAndTheFrameGoesOnInOrder) {
    eng::Engine engine;
    std::vector<std::string> log;
    g_log = &log;
    testkit::LogCapture logs;
    auto& a = engine.world().create("a").add<WorldThrower>();
    auto& b = engine.world().create("b").add<WorldThrower>();
    auto& c = engine.world().create("c").add<WorldThrower>();
    auto& d = engine.world().create("d").add<WorldThrower>();
    a.inUpdate = WorldThrower::Kind::Std;
    b.inLate = WorldThrower::Kind::Other;
    engine.runFrame();
    log.clear();
    logs.clear();
    // b switches c off during the updates, so c misses both its update and its lateUpdate in this
    // frame.
    b.disableInUpdate = &c;  // taken out of the frame before its turn, then back at the end
    engine.runFrame();
    c.setEnabled(true);
    engine.runFrame();
    g_log = nullptr;
    // Once enabled again, c comes after d instead of returning to its old place, in updates and
    // late updates alike.
    EXPECT_EQ(log, (std::vector<std::string>{"a.update", "b.update", "d.update", "a.late", "b.late", "d.late",
                                             "a.update", "b.update", "d.update", "c.update", "a.late",
                                             "b.late", "d.late", "c.late"}));
    // The update of a and the lateUpdate of b throw once in each of the two frames since the logs
    // were cleared. Throwing does not disable a script, so both are called again in the next
    // frame.
    EXPECT_EQ(logs.count(eng::LogLevel::Exception), 4);
    EXPECT_TRUE(logs.contains("update of 'a': broken"));
    EXPECT_TRUE(logs.contains("lateUpdate of 'b': unknown exception"));
    EXPECT_TRUE(a.isActiveAndEnabled());
    EXPECT_TRUE(b.isActiveAndEnabled());
    EXPECT_TRUE(d.isActiveAndEnabled());
}
