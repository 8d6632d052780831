/*
 * Drives the static PoolManager through spawning, despawning, preloading, culling and reserves in
 * a running engine world, and checks which instance is handed out, where it sits and how many were
 * made. A typical test makes a switched-off template, fetches its PrefabPool to set amounts and
 * limits, triggers a balancing and then runs frames, because preloading happens in frames and not
 * at the trigger. Pool state and the stopwatch source are shared by the whole process, so the
 * fixture resets both around each test. Small script types count wake-ups, which tells instances
 * merely made ahead from those in play.
 */
#include "framework/pools/PoolManager.h"

#include <climits>
#include <utility>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "framework/EngineFixture.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/pools/PreRuntimePoolItem.h"
#include "testkit/LogCapture.h"

using namespace NORVAK::Components::Utilities;

namespace {

// Resets the manager on both sides of a test: before, so that pools left by other tests cannot
// answer for a template, and after, so that nothing registered here outlives the world it belongs
// to.
class PoolTest : public EngineFixture {
  protected:
    PoolTest() {
        PoolManager::ResetForTests();
        // The source captures this fixture, so the destructor has to unhook it before clockMs goes
        // away.
        eng::Stopwatch::setSource([this] { return clockMs; });
    }
    ~PoolTest() override {
        eng::Stopwatch::setSource(nullptr);
        PoolManager::ResetForTests();
    }
    // Templates are switched off, so an instance that turns out active shows that the spawn
    // activated it and did not just copy the template's state.
    eng::Node& makeTemplate(const std::string& name) {
        eng::Node& t = world.create(name);
        t.activate(false);
        return t;
    }
    // Stands still unless a test advances it. Elapsed time is then zero however slow the machine
    // is, and a frame's balancing budget is used up only when a test wants it to be.
    double clockMs = 0;
};

TEST_F(PoolTest, UnknownTemplateSpawnsFromNewDefaultPoolWithNumberedName) {
    eng::Node& coin = makeTemplate("Coin");
    eng::Node* a = PoolManager::Spawn(coin);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Coin(Clone)001");
    EXPECT_TRUE(a->isActiveInTree());
    SpawnPool& pool = PoolManager::GetDefaultSpawnPool();
    EXPECT_EQ(pool.node().name(), "DefaultPool");
    EXPECT_EQ(pool.poolName, "Default");
    EXPECT_EQ(a->parent(), &pool.node());
    // The first instance is still in use, so a second one has to be made, and the number in its
    // name goes up by one.
    EXPECT_EQ(PoolManager::Spawn(coin)->name(), "Coin(Clone)002");
}

// The order of parking decides the outcome: a goes first and b second, so the next spawn must
// return b.
TEST_F(PoolTest, DespawnParksUnderGroupAndRespawnsLastParkedAtRequestedPose) {
    eng::Node& tpl = makeTemplate("Box");
    SpawnPool& pool = PoolManager::GetDefaultSpawnPool();
    pool.dontReparent = true;
    // An offset pool tells the two cases apart. With no position requested, a new instance ends at
    // (5, 0, 0), while a reused one ends at zero.
    pool.node().xform().setPosition({5, 0, 0});
    eng::Node* a = PoolManager::Spawn(tpl);
    eng::Node* b = PoolManager::Spawn(tpl);
    EXPECT_EQ(a->xform().position(), eng::Vec3(5, 0, 0));  // a fresh instance takes the pool's pose
    PoolManager::Despawn(*a);
    PoolManager::Despawn(*b);
    EXPECT_FALSE(b->isActiveSelf());
    EXPECT_EQ(b->parent(), &pool.node());  // even with dontReparent
    PoolManager::Despawn(*b);              // twice: nothing changes
    // Two and not three: the repeated despawn of b must not file it a second time, or two later
    // spawns could hand out the same node.
    EXPECT_EQ(PoolManager::GetPrefabPool(tpl).despawnedCount(), 2);
    eng::Node* again = PoolManager::Spawn(tpl);
    EXPECT_EQ(again, b);
    EXPECT_TRUE(again->isActiveSelf());
    EXPECT_EQ(again->xform().position(), eng::Vec3::zero());  // an idle one gets exactly the request
    eng::Node& elsewhere = world.create("Elsewhere");
    pool.Despawn(*again, &elsewhere);  // the parent given is not where it goes
    EXPECT_FALSE(again->isActiveSelf());
    EXPECT_EQ(again->parent(), &pool.node());
}

// A parked coin whose first child holds a "Glow" (at any place among its children) away from the
// height 6 is named in the error log; at 6, or without a glow, nothing is logged.
TEST_F(PoolTest, ParkedCoinsWithAGlowOffItsHeightAreLogged) {
    // The last two rows each drop one condition: CoinC has the wrong height but no glow, and Bonus
    // has both the height and the glow but is not named as a coin.
    struct Case {
        const char* coin;
        float height;
        bool glow;
        bool logged;
    };
    for (const Case& c : {Case{"CoinA", 2.0f, true, true}, Case{"CoinB", 6.0f, true, false},
                          Case{"CoinC", 2.0f, false, false}, Case{"Bonus", 2.0f, true, false}}) {
        eng::Node& tpl = makeTemplate(c.coin);
        eng::Node& body = world.create("Body", &tpl);
        body.xform().setLocalPosition({0, c.height, 0});
        // Created before the glow, so that the glow is the second child of the body and a check of
        // the first child alone would miss it.
        world.create("Shadow", &body);
        if (c.glow) world.create("Glow", &body);
        eng::Node* coin = PoolManager::Spawn(tpl);
        // The capture opens after the spawn, so a match can only come from parking the coin.
        testkit::LogCapture log;
        PoolManager::Despawn(*coin);
        EXPECT_EQ(log.has(eng::LogLevel::Error, coin->name()), c.logged) << c.coin;
    }
}

// With a limit of 3, three spawns fill the pool and the fourth decides: with limitFIFO it returns
// the first instance again, leaving 3 in use, and without it the result is null. Either way the
// total stays at 3, so nothing is made past the limit.
TEST_F(PoolTest, LimitsRecycleOldestWithFifoOrRefuseWithout) {
    struct Case {
        bool fifo;
        bool expectRecycle;
    };
    for (Case c : {Case{true, true}, Case{false, false}}) {
        // Each row starts from an empty manager, so the counts of one row cannot leak into the
        // next.
        PoolManager::ResetForTests();
        eng::Node& tpl = makeTemplate(c.fifo ? "Fifo" : "Capped");
        PrefabPool& pp = PoolManager::GetPrefabPool(tpl);
        pp.limitInstances = true;
        pp.limitFIFO = c.fifo;
        pp.limitAmount = 3;
        eng::Node* first = PoolManager::Spawn(tpl);
        PoolManager::Spawn(tpl);
        PoolManager::Spawn(tpl);
        eng::Node* fourth = PoolManager::Spawn(tpl);
        if (c.expectRecycle) {
            EXPECT_EQ(fourth, first);
            EXPECT_EQ(pp.spawnedCount(), 3);
        } else {
            EXPECT_EQ(fourth, nullptr);
        }
        EXPECT_EQ(pp.totalCount(), 3);
    }
}

TEST_F(PoolTest, DestroyedIdleInstanceFailsTheSpawnWithTheMissingReference) {
    eng::Node& tpl = makeTemplate("Pickup");
    eng::Node* a = PoolManager::Spawn(tpl);
    eng::Node* b = PoolManager::Spawn(tpl);
    PoolManager::Despawn(*a);
    // Parked last, b is the one the next spawn picks first. Destroying it therefore guarantees
    // that the spawn meets the dead record and not the live a.
    PoolManager::Despawn(*b);
    world.destroyNow(*b);  // someone deletes a parked instance directly
    try {
        PoolManager::Spawn(tpl);
        // Records the failure without leaving the test, so the state checks below still run.
        ADD_FAILURE() << "a destroyed idle instance was handed out or passed over";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Make sure you didn't delete a despawned instance directly.");
    }
    // Its record has already moved to the in-use list; the next spawn takes the other idle instance.
    PrefabPool& pp = PoolManager::GetPrefabPool(tpl);
    // The one counted here is the record of the destroyed instance. The spawn that follows adds a,
    // which brings the count to 2.
    EXPECT_EQ(pp.spawnedCount(), 1);
    EXPECT_EQ(PoolManager::Spawn(tpl), a);
    EXPECT_EQ(pp.spawnedCount(), 2);
}

// Five templates with two instances each make ten creations. At two a frame the idle count goes 0,
// 2, 4 and, three frames later, 10.
TEST_F(PoolTest, BalancingPreloadsFromNextFrameWithinBudget) {
    std::vector<eng::Node*> tpls;
    for (int i = 0; i < 5; ++i) tpls.push_back(&makeTemplate("T" + std::to_string(i)));
    for (eng::Node* t : tpls) PoolManager::GetPrefabPool(*t).preloadAmount = 2;
    // Each creation costs 3 ms of the injected clock: a 5 ms budget allows two per frame.
    InstanceHandler::InstantiateDelegates = [this](const eng::Node& p, eng::Vec3 pos, eng::Quat rot) {
        clockMs += 3;
        eng::Node& n = world.clone(p, pos, rot, nullptr);
        n.activate(true);
        return &n;
    };
    PoolManager::TriggerPoolBalancing(nullptr);
    // Sums over all five pools, because a frame's budget is shared between templates and the test
    // fixes only how many are made, not which.
    auto idle = [&] {
        int n = 0;
        for (eng::Node* t : tpls) n += PoolManager::GetPrefabPool(*t).despawnedCount();
        return n;
    };
    EXPECT_EQ(idle(), 0);  // nothing at the trigger itself
    frames(1);
    EXPECT_EQ(idle(), 2);  // triggered between frames: the pass starts in the coming frame
    frames(1);
    EXPECT_EQ(idle(), 4);
    frames(3);
    EXPECT_EQ(idle(), 10);
    frames(1);  // the pause after the last creation ends the pass a frame later
    EXPECT_FALSE(PoolManager::Working());
    // The delegate is static and captures this test, so it must be cleared before the fixture is
    // destroyed.
    InstanceHandler::InstantiateDelegates = nullptr;
}

// Four instances are parked in the order 0, 1, 2, 3 with a limit of 2. Culling takes from the
// recent end, so 3 and 2 go while 0 and 1 stay in their parking order.
TEST_F(PoolTest, CullRemovesMostRecentlyParkedAboveLimit) {
    eng::Node& tpl = makeTemplate("Chunk");
    PrefabPool& pp = PoolManager::GetPrefabPool(tpl);
    // Without preloaded instances, the idle list can hold only the four that the test parks
    // itself.
    pp.preloadAmount = 0;
    pp.cullDespawned = true;
    pp.cullAbove = 2;
    std::vector<eng::Node*> out;
    for (int i = 0; i < 4; ++i) out.push_back(PoolManager::Spawn(tpl));
    frames(3);  // let the registration's pass finish
    for (eng::Node* n : out) PoolManager::Despawn(*n);
    frames(2);
    auto idle = pp.despawned();
    // An assertion and not an expectation, because the next two lines index into the list.
    ASSERT_EQ(idle.size(), 2u);
    EXPECT_EQ(idle[0], out[0]);
    EXPECT_EQ(idle[1], out[1]);
}

// Covers three refusals, each with its own exception type: a template that already belongs to
// another pool, a node that no pool handed out, and a pool name that is not registered.
TEST_F(PoolTest, SecondPoolCannotTakeTemplateAndUnknownDespawnThrows) {
    eng::Node& tpl = makeTemplate("Shared");
    PoolManager::GetPrefabPool(tpl);
    SpawnPool& other = world.create("EffectsPool(Clone)").add<SpawnPool>();
    // The name comes from the node's name with both \"Pool\" and \"(Clone)\" removed.
    EXPECT_EQ(other.poolName, "Effects");
    PrefabPool extra(tpl);
    try {
        other.CreatePrefabPool(extra);
        FAIL();
    } catch (const std::logic_error& e) {
        // The text is compared exactly, including the double space before SpawnPool and the
        // missing space after the first full stop, so tidying the message breaks this test.
        EXPECT_STREQ(
            e.what(),
            "Prefab 'Shared' is already pooled in  SpawnPool 'Default'.Prefabs cannot be in more than 1 "
            "SpawnPool.");
    }
    eng::Node& stray = world.create("Stray");
    EXPECT_THROW(PoolManager::Despawn(stray), std::invalid_argument);
    EXPECT_THROW(PoolManager::Pools["Nope"], std::out_of_range);
}

// Only the first and last reports are fixed. The callback may be given further values in between,
// hence the check for at least two.
TEST_F(PoolTest, BeginBalancingReportsZeroThenOne) {
    eng::Node& tpl = makeTemplate("P");
    PoolManager::GetPrefabPool(tpl).preloadAmount = 1;
    std::vector<float> seen;
    // The callback writes to a local by reference, so the frames that run the balancing must
    // finish inside this test.
    PoolManager::BeginBalancing([&](float f) { seen.push_back(f); });
    frames(3);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.front(), 0.0f);
    EXPECT_EQ(seen.back(), 1.0f);
}

// The template lives in the fixture's world and outlasts the pool that adopted it. A lookup that
// still found the old pool would reach into an engine that is gone.
TEST_F(PoolTest, PoolsOfAnEndedWorldNoLongerAnswerForTheirTemplates) {
    eng::Node& tpl = makeTemplate("Chunk");
    {
        // A second world whose pool adopts the template, then ends without destroy hooks (as at
        // shutdown, or between successive engines in one process).
        eng::Engine other;
        SpawnPool& pool = other.world().create("RoutePool").add<SpawnPool>();
        pool.poolName = "Routes";
        pool.Declare(tpl);
        other.runFrame(1.0 / 60.0);
        // Confirms that the adoption took place. Without it, the check after the inner scope would
        // pass even if no pool had ever known the template.
        ASSERT_TRUE(PoolManager::PrefabPoolExists(tpl));
    }
    EXPECT_FALSE(PoolManager::PrefabPoolExists(tpl));
    eng::Node* inst = PoolManager::Spawn(tpl);
    ASSERT_NE(inst, nullptr);
    EXPECT_EQ(inst->parent(), &PoolManager::GetDefaultSpawnPool().node());
    // One, because the count starts afresh in the default pool and nothing is carried over from
    // the ended world.
    EXPECT_EQ(PoolManager::GetPrefabPool(tpl).spawnedCount(), 1);
}

// Counts its wake-ups: a start-up hook that would draw from a seeded generator.
struct WakeCounter : eng::Script {
    void awake() override { ++woken; }
    // Static, so every clone adds to the same count and the value survives from test to test.
    // Tests that compare it with a fixed number set it to zero first.
    inline static int woken = 0;
};

TEST_F(PoolTest, AsleepPreloadWakesNothingUntilTheFirstSpawn) {
    eng::TypeRegistry::add<WakeCounter>("Test.WakeCounter");
    WakeCounter::woken = 0;
    // Route templates are switched on themselves: they sleep under a holder that is off.
    eng::Node& holder = makeTemplate("Templates");
    eng::Node& tpl = makeTemplate("Chunk");
    tpl.add<WakeCounter>();
    // The template moves under the inactive holder before it is switched on. In the other order it
    // would become active in the world for a moment, its own script would wake, and the count of 0
    // expected below would already be 1.
    tpl.setParent(&holder);
    tpl.activate(true);
    PrefabPool& pp = PoolManager::GetPrefabPool(tpl);
    pp.preloadAsleep = true;
    pp.preloadAmount = 2;
    PoolManager::TriggerPoolBalancing(nullptr);
    frames(3);
    ASSERT_EQ(pp.despawnedCount(), 2);
    EXPECT_EQ(WakeCounter::woken, 0) << "parked without waking";
    SpawnPool& pool = PoolManager::GetDefaultSpawnPool();
    for (eng::Node* idle : pp.despawned()) {
        EXPECT_FALSE(idle->isActiveSelf());
        EXPECT_EQ(idle->parent(), &pool.node());
    }
    // Two instances were made and the second was parked last, so this spawn returns the one
    // numbered 002.
    eng::Node* a = PoolManager::Spawn(tpl);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(WakeCounter::woken, 1) << "the first spawn wakes it, as a fresh clone would be";
    EXPECT_TRUE(a->isActiveInTree());
    EXPECT_EQ(a->name(), "Chunk(Clone)002") << "numbered as made";
    EXPECT_EQ(PoolManager::GetPrefabPool(tpl).loadedOnDemand, 0) << "nothing cloned on demand";
    PoolManager::Despawn(*a);
    // Parking and spawning again returns the same node, so an unchanged wake count really is about
    // an instance that has already been woken.
    EXPECT_EQ(PoolManager::Spawn(tpl), a);
    EXPECT_EQ(WakeCounter::woken, 1) << "a woken instance is not woken again";
}

// Ids must follow the order of first use. The asleep instance is made before the clone of Other
// but spawned after it, so its id has to come out higher, which happens only if the spawn gives it
// a new one.
TEST_F(PoolTest, AnAsleepInstanceTakesItsIdsAtItsFirstSpawnAsAFreshCloneWould) {
    eng::TypeRegistry::add<WakeCounter>("Test.WakeCounter");
    eng::Node& early = makeTemplate("Early");
    eng::Node& kid = world.create("Kid", &early);
    kid.add<WakeCounter>();
    PrefabPool& pp = PoolManager::GetPrefabPool(early);
    pp.preloadAsleep = true;
    pp.preloadAmount = 1;
    PoolManager::TriggerPoolBalancing(nullptr);
    frames(3);
    ASSERT_EQ(pp.despawnedCount(), 1);
    eng::Node& other = makeTemplate("Other");
    eng::Node* cloned = PoolManager::Spawn(other);  // cloned on demand, after the asleep one was made
    ASSERT_NE(cloned, nullptr);

    eng::Node* a = PoolManager::Spawn(early);
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->id(), cloned->id()) << "ordered as if cloned when first used, not when the pool made it";
    // The renumbering reaches the whole tree, including scripts on children, and keeps the root
    // ahead of what hangs below it.
    EXPECT_GT(a->child(0)->get<WakeCounter>()->id(), a->id());
    ASSERT_TRUE(pp.Contains(*a)) << "the pool still knows it under its new id";
    const int id = a->id();
    PoolManager::Despawn(*a);
    EXPECT_EQ(PoolManager::Spawn(early), a);
    EXPECT_EQ(a->id(), id) << "only the first spawn renumbers";
}

// Notes, when it wakes, how many instances the asleep pool it watches has made so far.
struct AsleepPoolWatcher : eng::Script {
    // The value -1 means that no pool was being watched, which keeps that case apart from a real
    // count of 0.
    void awake() override { madeAsleepBefore = watched ? watched->totalCount() : -1; }
    // A borrowed pointer, set only while a case runs. The test clears it afterwards so that a
    // later wake-up does not read a pool that may be gone.
    inline static PrefabPool* watched = nullptr;
    inline static int madeAsleepBefore = -1;
};

TEST_F(PoolTest, BalancingPreloadsAsleepAndWakingTemplatesInThePoolsOrder) {
    // One pass over the pool's templates in order: an asleep template made before a waking one is
    // filled first, one made after it later.
    eng::TypeRegistry::add<AsleepPoolWatcher>("Test.AsleepPoolWatcher");
    const struct {
        const char* name;
        bool asleepFirst;
        int madeAsleepBefore;
    } cases[] = {{"AsleepFirst", true, 3}, {"WakingFirst", false, 0}};
    for (const auto& c : cases) {
        eng::Node& sleeper = makeTemplate(std::string("Sleeper") + c.name);
        eng::Node& waker = makeTemplate(std::string("Waker") + c.name);
        waker.add<AsleepPoolWatcher>();
        PrefabPool* asleep = nullptr;
        PrefabPool* waking = nullptr;
        // The first GetPrefabPool call for a template creates its pool, so the order of these
        // calls is the order under test. With the sleeper first, the waker sees 3 instances
        // already made; with the waker first, it sees 0.
        if (c.asleepFirst) asleep = &PoolManager::GetPrefabPool(sleeper);
        waking = &PoolManager::GetPrefabPool(waker);
        if (!c.asleepFirst) asleep = &PoolManager::GetPrefabPool(sleeper);
        asleep->preloadAsleep = true;
        asleep->preloadAmount = 3;
        waking->preloadAmount = 1;
        AsleepPoolWatcher::watched = asleep;
        AsleepPoolWatcher::madeAsleepBefore = -1;
        PoolManager::TriggerPoolBalancing(nullptr);
        frames(3);
        AsleepPoolWatcher::watched = nullptr;
        EXPECT_EQ(waking->despawnedCount(), 1) << c.name;
        EXPECT_EQ(asleep->despawnedCount(), 3) << c.name;
        EXPECT_EQ(AsleepPoolWatcher::madeAsleepBefore, c.madeAsleepBefore) << c.name;
    }
}

TEST_F(PoolTest, InstancesHeldAsideEnterTheWorldOnlyWhereAFreshCloneWouldBeMade) {
    eng::TypeRegistry::add<WakeCounter>("Test.WakeCounter");
    WakeCounter::woken = 0;
    eng::Node& tpl = makeTemplate("Chunk");
    world.create("Block", &tpl).add<WakeCounter>();
    PrefabPool& pp = PoolManager::GetPrefabPool(tpl);
    pp.preloadAsleep = true;
    pp.preloadAmount = 1;
    pp.reserveAmount = 3;
    // Taken once GetPrefabPool has run, so that the default pool's own node is already included
    // and the difference below consists only of what the balancing adds.
    const int before = world.nodeCount();
    PoolManager::TriggerPoolBalancing(nullptr);
    frames(3);
    EXPECT_EQ(pp.totalCount(), 1);
    // The reserve amount counts every existing instance and not just those set aside: of 3 wanted,
    // 1 is asleep in the world, which leaves 2.
    EXPECT_EQ(pp.reservedCount(), 2);
    EXPECT_EQ(pp.reservedNodeCount(), 2 * 2) << "each held aside with its whole tree";
    EXPECT_EQ(world.nodeCount(), before + 1 + 2) << "the asleep holder and one asleep instance, no more";
    EXPECT_EQ(WakeCounter::woken, 0);

    eng::Node& other = makeTemplate("Other");
    eng::Node* cloned = PoolManager::Spawn(other);
    ASSERT_NE(cloned, nullptr);
    const int inWorld = world.nodeCount();
    std::vector<eng::Node*> out;
    // The first of these spawns takes the asleep instance, which is already in the world. The
    // other two bring in two nodes each, which gives the four extra nodes checked below.
    for (int i = 0; i < 3; ++i) out.push_back(PoolManager::Spawn(tpl));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(pp.loadedOnDemand, 0) << "the two beyond the idle one come from those held aside";
    EXPECT_EQ(pp.reservedCount(), 0);
    EXPECT_EQ(pp.reservedNodeCount(), 0);
    EXPECT_EQ(world.nodeCount(), inWorld + 2 * 2) << "each entered the world only when asked for";
    EXPECT_EQ(WakeCounter::woken, 3);
    EXPECT_EQ(out[2]->name(), "Chunk(Clone)003") << "numbered as a clone made then";
    EXPECT_TRUE(out[2]->isActiveInTree());
    EXPECT_EQ(out[2]->parent(), &PoolManager::GetDefaultSpawnPool().node());
    EXPECT_GT(out[2]->id(), cloned->id()) << "ordered as if cloned when asked for";
    EXPECT_GT(out[2]->child(0)->id(), out[2]->id());
    ASSERT_TRUE(pp.Contains(*out[2]));
    // Once it has entered the world, a formerly held instance parks and comes back like any other.
    // That leaves nothing idle, so the spawn after it has to clone.
    PoolManager::Despawn(*out[2]);
    EXPECT_EQ(PoolManager::Spawn(tpl), out[2]);
    EXPECT_NE(PoolManager::Spawn(tpl), nullptr);
    EXPECT_EQ(pp.loadedOnDemand, 1) << "past what was held aside, a clone is made on demand";
    PoolManager::TriggerPoolBalancing(nullptr);
    frames(2);
    EXPECT_EQ(pp.reservedCount(), 0) << "four exist: nothing more to hold aside";
}

// Instances made ahead carry their objects' liveness already: a Ref taken at their first wake must
// still see each object's death, asleep or held aside alike.
TEST_F(PoolTest, RefsToInstancesMadeAheadFollowTheirObjectsLife) {
    eng::TypeRegistry::add<WakeCounter>("Test.WakeCounter");
    // Each row yields exactly one instance made ahead, by one route or the other, so the spawn
    // below must use it and loadedOnDemand stays 0.
    struct Case {
        const char* name;
        int preloadAmount, reserveAmount;
    } cases[] = {{"Asleep", 1, 0}, {"HeldAside", 0, 1}};
    for (const Case& c : cases) {
        eng::Node& tpl = makeTemplate(c.name);
        world.create("Block", &tpl).add<WakeCounter>();
        PrefabPool& pp = PoolManager::GetPrefabPool(tpl);
        pp.preloadAsleep = true;
        pp.preloadAmount = c.preloadAmount;
        pp.reserveAmount = c.reserveAmount;
        PoolManager::TriggerPoolBalancing(nullptr);
        frames(3);
        ASSERT_EQ(pp.totalCount() + pp.reservedCount(), 1) << c.name;
        eng::Node* inst = PoolManager::Spawn(tpl);
        ASSERT_NE(inst, nullptr) << c.name;
        EXPECT_EQ(pp.loadedOnDemand, 0) << c.name;
        eng::Ref<eng::Node> root(inst), block(inst->child(0));
        eng::Ref<WakeCounter> script(inst->child(0)->get<WakeCounter>());
        ASSERT_TRUE(root && block && script) << c.name;
        // Only the child is destroyed, so its own reference and that of the script on it must turn
        // false while the root's stays true.
        world.destroyNow(*inst->child(0));
        EXPECT_TRUE(root) << c.name;
        EXPECT_FALSE(block) << c.name;
        EXPECT_FALSE(script) << c.name;
        PoolManager::Despawn(*inst);
    }
}

TEST_F(PoolTest, BalancingAskedForWhileHoldingInstancesAsideWakesTheWakingPoolFirst) {
    eng::TypeRegistry::add<WakeCounter>("Test.WakeCounter");
    WakeCounter::woken = 0;
    // With a budget of zero the frame stops after its first creation, which makes the order
    // visible frame by frame. The old value is kept because the setting is static and has to be
    // put back at the end.
    const int budget = std::exchange(PoolManager::BalancingBudgetMS, 0);  // one instance per frame
    eng::Node& held = makeTemplate("Held");
    PrefabPool& aside = PoolManager::GetPrefabPool(held);
    aside.preloadAmount = 0;
    aside.reserveAmount = 4;
    PoolManager::TriggerPoolBalancing(nullptr);
    frames(1);
    EXPECT_EQ(aside.reservedCount(), 1);
    eng::Node& waker = makeTemplate("Waker");
    waker.add<WakeCounter>();
    PrefabPool& waking = PoolManager::GetPrefabPool(waker);
    waking.preloadAmount = 1;
    PoolManager::TriggerPoolBalancing(nullptr);
    frames(1);
    EXPECT_EQ(WakeCounter::woken, 1) << "in the frame a fresh balancing would have made it";
    // Still 1: the frame's single creation went to the waking template, and the reserve had to
    // wait. The six frames after it are enough for the three still missing.
    EXPECT_EQ(aside.reservedCount(), 1);
    frames(6);
    EXPECT_EQ(aside.reservedCount(), 4);
    EXPECT_EQ(waking.despawnedCount(), 1);
    PoolManager::BalancingBudgetMS = budget;
}

// Play that outruns a pool's reserve (a race catching up) gets what it takes made again in the frames
// between, never past the pool's bound, and what it takes enters the world as a fresh clone would.
TEST_F(PoolTest, AReserveRunDryInALateFrameIsKeptUpInTheFramesBetweenWithinItsBound) {
    eng::TypeRegistry::add<WakeCounter>("Test.WakeCounter");
    WakeCounter::woken = 0;
    eng::Node& tpl = makeTemplate("Chunk");
    world.create("Block", &tpl).add<WakeCounter>();
    PrefabPool& pp = PoolManager::GetPrefabPool(tpl);
    pp.preloadAmount = 0;
    pp.reserveAmount = 2;
    pp.reserveKeep = 2;
    pp.reserveLimit = 5;
    PoolManager::TriggerPoolBalancing(nullptr);
    frames(3);
    ASSERT_EQ(pp.reservedCount(), 2);
    // The first two spawns empty the reserve and the third finds nothing there, so exactly one
    // clone is made on demand.
    std::vector<eng::Node*> out{PoolManager::Spawn(tpl), PoolManager::Spawn(tpl), PoolManager::Spawn(tpl)};
    EXPECT_EQ(pp.loadedOnDemand, 1);
    frames(3);
    EXPECT_FALSE(PoolManager::KeepingAside());
    EXPECT_EQ(pp.reservedCount(), 0) << "play at an even pace asks for nothing beyond the reserve";

    // Refilling needs both a late frame and a spawn that finds the reserve empty. The run above
    // had only the second, and so started nothing.
    frames(1, 0.5);  // a late frame: a race catching up
    out.push_back(PoolManager::Spawn(tpl));
    EXPECT_EQ(pp.loadedOnDemand, 2);
    EXPECT_TRUE(PoolManager::KeepingAside());
    EXPECT_FALSE(PoolManager::Working()) << "not the balancing: waiting for it waits for nothing more";
    frames(3, 0.5);
    EXPECT_EQ(pp.reservedCount(), 0) << "late frames have no time to spare";
    frames(1);
    // reserveKeep asks for 2, but four instances are in use and reserveLimit is 5, so there is
    // room for only one.
    EXPECT_EQ(pp.reservedCount(), 1) << "four out and one held: the bound of five";
    EXPECT_EQ(pp.totalCount() + pp.reservedCount(), pp.reserveLimit);

    PoolManager::Despawn(*out.back());
    out.pop_back();
    frames(2);
    EXPECT_EQ(pp.reservedCount(), 1) << "an idle one is handed out first: nothing taken, nothing made";
    out.push_back(PoolManager::Spawn(tpl));
    EXPECT_EQ(pp.reservedCount(), 1);

    eng::Node& other = makeTemplate("Other");
    eng::Node* cloned = PoolManager::Spawn(other);
    ASSERT_NE(cloned, nullptr);
    const int woken = WakeCounter::woken;
    // Read after Other has been cloned, so the two nodes added next are just the taken instance
    // and its Block.
    const int inWorld = world.nodeCount();
    eng::Node* taken = PoolManager::Spawn(tpl);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(pp.loadedOnDemand, 2) << "taken from those kept aside";
    EXPECT_EQ(world.nodeCount(), inWorld + 2);
    EXPECT_EQ(WakeCounter::woken, woken + 1) << "woken only when it entered the world";
    EXPECT_EQ(taken->name(), "Chunk(Clone)005");
    EXPECT_TRUE(taken->isActiveInTree());
    EXPECT_GT(taken->id(), cloned->id()) << "ordered as if cloned when asked for";
    frames(3);
    EXPECT_EQ(pp.reservedCount(), 0) << "five exist: the bound holds";
    // The limit bounds what is made ahead, not what play may ask for: a sixth spawn still
    // succeeds, as a clone made on demand.
    EXPECT_NE(PoolManager::Spawn(tpl), nullptr);
    EXPECT_EQ(pp.loadedOnDemand, 3);
    frames(3);
    EXPECT_EQ(pp.reservedCount(), 0);
    EXPECT_FALSE(PoolManager::KeepingAside());
}

// A stock made at once (a race's start) is there before any frame runs: what is taken from it enters
// the world as a clone made then would (named, placed, woken and numbered then, with the template's
// tree), and a pool that runs dry past it clones as it did.
TEST_F(PoolTest, AStockMadeAtOnceHandsOutFreshCloneLikeInstancesAndClonesPastIt) {
    eng::TypeRegistry::add<WakeCounter>("Test.WakeCounter");
    WakeCounter::woken = 0;
    eng::Node& tpl = makeTemplate("Chunk");
    eng::Node& block = world.create("Block", &tpl);
    block.add<WakeCounter>();
    block.xform().setLocalPosition({0, 0, 7});
    PrefabPool& pp = PoolManager::GetPrefabPool(tpl);
    pp.preloadAmount = 0;
    eng::Node* cloned = PoolManager::Spawn(tpl);
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(pp.loadedOnDemand, 1);
    const int inWorld = world.nodeCount();
    EXPECT_EQ(pp.StockAside(3), 2) << "three in all, the one in use counted";
    EXPECT_EQ(pp.reservedCount(), 2);
    EXPECT_EQ(pp.reserveAmount, 3) << "the balancing keeps what was stocked";
    EXPECT_EQ(pp.reserveShortfall(), 0);
    EXPECT_EQ(world.nodeCount(), inWorld) << "held aside: outside the world";
    EXPECT_EQ(WakeCounter::woken, 1) << "nothing held aside is woken";
    // Asking for less neither makes nor removes anything, and the reserve amount stays at its
    // higher value.
    EXPECT_EQ(pp.StockAside(2), 0) << "a smaller stock asks for nothing more";
    EXPECT_EQ(pp.reserveAmount, 3);

    // This node takes its id after the stock was made and before the spawn. The taken instance can
    // only have a higher one if it is numbered on entering the world.
    eng::Node& marker = world.create("MadeBeforeTheSpawn");
    eng::Node* taken = PoolManager::Spawn(tpl);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(pp.loadedOnDemand, 1) << "taken from the stock, not cloned";
    EXPECT_EQ(pp.reservedCount(), 1);
    // One node is the marker itself, and two are the taken instance with its Block.
    EXPECT_EQ(world.nodeCount(), inWorld + 1 + 2);
    EXPECT_EQ(WakeCounter::woken, 2) << "woken when it entered the world, as a clone would be";
    EXPECT_EQ(taken->name(), "Chunk(Clone)002");
    EXPECT_TRUE(taken->isActiveInTree());
    EXPECT_EQ(taken->parent(), cloned->parent());
    ASSERT_EQ(taken->childCount(), cloned->childCount());
    EXPECT_EQ(taken->child(0)->name(), cloned->child(0)->name());
    EXPECT_EQ(taken->child(0)->xform().localPosition(), eng::Vec3(0, 0, 7));
    EXPECT_GT(taken->id(), marker.id()) << "numbered as if cloned when asked for";
    EXPECT_GT(taken->child(0)->id(), taken->id()) << "in the order of a clone's tree";

    EXPECT_NE(PoolManager::Spawn(tpl), nullptr);
    EXPECT_EQ(pp.loadedOnDemand, 1);
    EXPECT_EQ(pp.reservedCount(), 0);
    eng::Node* past = PoolManager::Spawn(tpl);
    ASSERT_NE(past, nullptr);
    EXPECT_EQ(pp.loadedOnDemand, 2) << "past the stock, a clone is made on demand";
    EXPECT_EQ(past->name(), "Chunk(Clone)004");
    // Four instances have entered the world, one cloned first, two from the stock and one cloned
    // past it, and each woke its single script once.
    EXPECT_EQ(WakeCounter::woken, 4);
}

// A stock's instances are filed in the instance lookup as they enter the world, inside frames of
// play: the lookup took their room when they were held aside.
TEST_F(PoolTest, SpawningAStockFilesItWithoutGrowingTheInstanceLookup) {
    eng::Node& tpl = makeTemplate("Stocked");
    PrefabPool& pp = PoolManager::GetPrefabPool(tpl);
    pp.preloadAmount = 0;
    ASSERT_EQ(pp.StockAside(300), 300);
    // Read after stocking, since that is when the room is taken. If the spawns below had to
    // enlarge the table, the bucket count would change.
    const std::size_t buckets = PoolManager::LookupBucketCount();
    for (int i = 0; i < 300; ++i) ASSERT_NE(PoolManager::Spawn(tpl), nullptr);
    EXPECT_EQ(pp.loadedOnDemand, 0);
    EXPECT_EQ(PoolManager::LookupBucketCount(), buckets);
}

// A stock stops where the pool cannot hold instances aside.
TEST_F(PoolTest, AStockStopsWhereThePoolCannotHoldInstancesAside) {
    struct Case {
        const char* name;
        bool capped;     // limitInstances at two
        bool delegates;  // the spawn pool's own instantiate delegate makes the instances
        int made;
    };
    for (const Case c : {Case{"uncapped", false, false, 5}, Case{"at the instance cap", true, false, 2},
                         Case{"instantiate delegates", false, true, 0}}) {
        SCOPED_TRACE(c.name);
        PoolManager::ResetForTests();
        eng::Node& tpl = makeTemplate(c.name);
        PrefabPool& pp = PoolManager::GetPrefabPool(tpl);
        pp.limitInstances = c.capped;
        // Set for every row but effective only where limitInstances is on, which is why the
        // uncapped row still makes all 5.
        pp.limitAmount = 2;
        if (c.delegates)
            pp.spawnPool->instantiateDelegates = [this](const eng::Node& p, eng::Vec3, eng::Quat) {
                return &world.clone(p, nullptr, false);
            };
        EXPECT_EQ(pp.StockAside(5), c.made);
        EXPECT_EQ(pp.reservedCount(), c.made);
        // The delegate captures the test, so it is removed before the next row resets the manager.
        pp.spawnPool->instantiateDelegates = nullptr;
    }
}

// Every instance may come to be parked under its pool's group: the group takes their room when they
// are made (stocked ahead or cloned on demand), so parking them at a despawn mid-play grows nothing.
TEST_F(PoolTest, InstancesParkedUnderTheGroupFitTheRoomTakenWhenTheyWereMade) {
    for (const bool stocked : {true, false}) {
        SCOPED_TRACE(stocked ? "stocked" : "cloned on demand");
        PoolManager::ResetForTests();
        eng::Node& tpl = makeTemplate("Parked");
        PrefabPool& pp = PoolManager::GetPrefabPool(tpl);
        pp.preloadAmount = 0;
        if (stocked) pp.StockAside(20);
        SpawnPool& pool = *pp.spawnPool;
        eng::Node& track = world.create("Track");
        std::vector<eng::Node*> out;
        // Spawned under another parent, so the pool's node does not hold them as children yet. Any
        // room it has for them was taken when they were made and not when they were attached.
        for (int i = 0; i < 20; ++i) out.push_back(pool.Spawn(tpl, &track));
        EXPECT_EQ(pp.loadedOnDemand, stocked ? 0 : 20);
        const int room = pool.node().childCapacity();
        EXPECT_GE(room, 21) << "the instances and the asleep holder";
        for (eng::Node* n : out) pool.Despawn(*n);
        EXPECT_EQ(pool.node().childCount(), 20);
        // An unchanged capacity shows that attaching all twenty did not make the child list grow.
        EXPECT_EQ(pool.node().childCapacity(), room);
    }
}

// The kept reserve is made by its own routine: a balancing asked for meanwhile does what it would do
// without it, and the two together fill every pool.
TEST_F(PoolTest, KeepingAsideBesideABalancingFillsEveryPoolAndLeavesTheBalancingAsItWas) {
    const int budget = std::exchange(PoolManager::BalancingBudgetMS, 0);  // one instance per frame
    std::vector<PrefabPool*> kept;
    for (const char* name : {"A", "B", "C"}) {
        PrefabPool& pp = PoolManager::GetPrefabPool(makeTemplate(name));
        pp.preloadAmount = 0;
        pp.reserveAmount = 1;
        pp.reserveKeep = 2;
        // These addresses are kept while another pool is registered further down, so PrefabPool
        // objects must not move when pools are added.
        kept.push_back(&pp);
    }
    PoolManager::TriggerPoolBalancing(nullptr);
    frames(3);
    // The late frame has to come before the spawns: only then does running dry ask for the reserve
    // to be kept up.
    frames(1, 0.5);
    for (PrefabPool* pp : kept) {
        ASSERT_EQ(pp->reservedCount(), 1);
        // The first call uses up the single reserved instance and the second finds none, which
        // makes each of the three pools ask for a refill.
        ASSERT_NE(pp->SpawnInstance({}, eng::Quat::identity()), nullptr);
        ASSERT_NE(pp->SpawnInstance({}, eng::Quat::identity()), nullptr);
    }
    eng::Node& waker = makeTemplate("Waker");
    PrefabPool& waking = PoolManager::GetPrefabPool(waker);
    waking.preloadAmount = 3;
    waking.reserveAmount = 5;
    PoolManager::TriggerPoolBalancing(nullptr);
    frames(1);
    EXPECT_EQ(waking.despawnedCount(), 1) << "the balancing starts the frame after it is asked for";
    frames(2);
    EXPECT_EQ(waking.despawnedCount(), 3);
    // The cap of 20 frames keeps a routine that never ends from hanging the run. The expectations
    // after the loop then report it.
    for (int i = 0; i < 20 && (PoolManager::Working() || PoolManager::KeepingAside()); ++i) frames(1);
    EXPECT_FALSE(PoolManager::Working());
    EXPECT_FALSE(PoolManager::KeepingAside());
    // Three idle instances count towards the 5 in reserveAmount, so 2 are held aside.
    EXPECT_EQ(waking.reservedCount(), 2) << "the balancing holds aside only up to reserveAmount";
    for (PrefabPool* pp : kept) {
        EXPECT_EQ(pp->reservedCount(), 2);
        EXPECT_EQ(pp->keepShortfall(), 0);
    }
    PoolManager::BalancingBudgetMS = budget;
}

}  // namespace

// Objects already in the scene are matched to a pool by pool name and to a template by prefab
// name. The rows cover one to be parked, one to count as in use, and one whose pool does not
// exist.
TEST_F(PoolTest, ObjectsPlacedAheadJoinTheirPoolAtTheirStartStep) {
    CDebugLog::SetSwitch([] { return true; });
    eng::Node& tpl = makeTemplate("Spark");
    SpawnPool& pool = world.create("EffectsPool").add<SpawnPool>();
    pool.Declare(tpl);
    const struct {
        const char* object;
        const char* poolName;
        bool despawnOnStart;
        bool doNotReparent;
    } cases[] = {{"SparkIdle", "Effects", true, false},
                 {"SparkInUse", "Effects", false, true},
                 {"SparkLost", "Nowhere", true, false}};
    eng::Node& stage = world.create("Stage");
    std::vector<eng::Node*> placed;
    for (const auto& c : cases) {
        eng::Node& n = world.create(c.object, &stage);
        // The fields are filled in after the component is added, which works because they are not
        // used until the start step in the frame below.
        auto& item = n.add<PreRuntimePoolItem>();
        item.poolName = c.poolName;
        item.prefabName = "Spark";
        item.despawnOnStart = c.despawnOnStart;
        item.doNotReparent = c.doNotReparent;
        placed.push_back(&n);
    }
    frames(1);
    PrefabPool& pp = PoolManager::GetPrefabPool(tpl);
    EXPECT_EQ(placed[0]->name(), "SparkIdle001");
    EXPECT_FALSE(placed[0]->isActiveSelf());
    EXPECT_EQ(placed[0]->parent(), pool.group);
    // The number continues across the template's pool and not per object name, so the second
    // object to join gets 002.
    EXPECT_EQ(placed[1]->name(), "SparkInUse002");
    EXPECT_TRUE(pool.IsSpawned(*placed[1]));
    EXPECT_EQ(placed[1]->parent(), &stage) << "doNotReparent keeps it where it was placed";
    // The object with the unknown pool name is not counted, so only two of the three placed ones
    // belong to the pool.
    EXPECT_EQ(pp.totalCount(), 2);
    EXPECT_EQ(placed[2]->name(), "SparkLost") << "no pool of that name: left alone";
    EXPECT_TRUE(logs.contains("'SparkLost'") && logs.contains("'Nowhere'"));
    // The switch is shared by the whole process, so it is put back for the tests that follow.
    CDebugLog::SetSwitch(nullptr);
}

TEST_F(PoolTest, BalancingStepsAreOrderedByPriorityWhateverTheirRange) {
    using Priority = PoolManager::PoolPriority;
    // The last two rows rule out comparing by subtraction: INT_MIN minus INT_MAX does not fit in
    // an int, and a wrapped result would be 1, the wrong sign.
    const struct {
        int x, y, sign;
    } cases[] = {{1, 2, -1}, {5, 5, 0}, {7, -3, 1}, {INT_MIN, INT_MAX, -1}, {INT_MAX, INT_MIN, 1}};
    for (const auto& c : cases) {
        const int got = PoolManager::PoolPriorityComparer::Compare(Priority{c.x, true, nullptr},
                                                                   Priority{c.y, false, nullptr});
        // Reduces the result to -1, 0 or 1, so the comparer may return any magnitude. The two
        // sides also differ in their second field, and the 5 and 5 row shows that this does not
        // affect the order.
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.x << " vs " << c.y;
    }
}

// A routine refused by an inactive host runs nothing: the next request must still start one.
TEST_F(PoolTest, ARoutineRefusedByAnInactiveHostLeavesTheNextRequestFreeToStartOne) {
    // Both routines go through the same steps. The lambdas capture nothing, which is what lets
    // them be stored as plain function pointers.
    const struct {
        const char* name;
        void (*start)(SpawnPool&);
        bool (*running)();
    } cases[] = {
        {"Balancing", [](SpawnPool& p) { PoolManager::TriggerPoolBalancing(&p); }, &PoolManager::Working},
        {"KeepAside", [](SpawnPool& p) { PoolManager::KeepAside(p); }, &PoolManager::KeepingAside},
    };
    for (const auto& c : cases) {
        SpawnPool& off = world.create(std::string(c.name) + "Pool").add<SpawnPool>();
        frames(3);  // its registration's pass ends
        ASSERT_FALSE(PoolManager::Working()) << c.name;
        // Switched off only after its own registration pass has ended, so the refusal below
        // concerns the new request and not a routine that was already running.
        off.node().activate(false);
        {
            testkit::LogCapture logs;  // the engine names the refused routine
            c.start(off);
        }
        // A refused start must not leave the running flag set, or the request on the live pool
        // would be taken for a repeat and dropped.
        EXPECT_FALSE(c.running()) << c.name;
        SpawnPool& live = PoolManager::GetDefaultSpawnPool();
        c.start(live);
        EXPECT_TRUE(c.running()) << c.name;
        frames(3);
        EXPECT_FALSE(c.running()) << c.name;
    }
    eng::Node& tpl = makeTemplate("Late");
    PoolManager::GetPrefabPool(tpl).preloadAmount = 1;
    PoolManager::TriggerPoolBalancing(nullptr);
    frames(3);
    EXPECT_EQ(PoolManager::GetPrefabPool(tpl).despawnedCount(), 1) << "the balancing still preloads";
}

// A spawn pool whose declared template is pooled elsewhere already stops waking at that template:
// the error is raised, nothing after it is adopted and the pool is not registered.
TEST_F(PoolTest, AWakeUpMeetingATemplatePooledElsewhereEndsThere) {
    eng::Node& shared = makeTemplate("Shared");
    eng::Node& later = makeTemplate("Later");
    PoolManager::GetPrefabPool(shared);
    eng::Node& n = world.create("EffectsPool");
    // Keeps the pool asleep while its templates are declared, so that the wake-up meets both of
    // them, the shared one first.
    n.activate(false);
    SpawnPool& pool = n.add<SpawnPool>();
    pool.Declare(shared);
    pool.Declare(later);
    testkit::LogCapture logs;
    n.activate(true);
    // The error surfaces in the captured log and not as an exception from activate, so the lines
    // are searched for the start of the message.
    bool raised = false;
    for (const auto& line : logs.lines())
        raised = raised || line.text.find("Prefab 'Shared' is already pooled in  SpawnPool 'Default'.") !=
                               std::string::npos;
    EXPECT_TRUE(raised);
    EXPECT_FALSE(PoolManager::PrefabPoolExists(later));
    EXPECT_FALSE(PoolManager::Pools.ContainsKey("Effects"));
}

// Each of "Pool" and "(Clone)" is removed in one pass from the left, as a text replace does.
TEST_F(PoolTest, PoolNamesDropPoolThenCloneInOnePass) {
    // In \"PPoolool\", taking out the inner \"Pool\" joins the rest into a new \"Pool\", which
    // stays because the result is not searched again. \"A(Cl(Clone)one)\" shows the same for the
    // other word, and \"PoolPool\" shows that separate occurrences all go, even if nothing
    // remains.
    const struct {
        const char* object;
        const char* name;
    } cases[] = {{"EffectsPool(Clone)", "Effects"},
                 {"PPoolool", "Pool"},
                 {"A(Cl(Clone)one)", "A(Clone)"},
                 {"PoolPool", ""}};
    for (const auto& c : cases) {
        SpawnPool& pool = world.create(c.object).add<SpawnPool>();
        EXPECT_EQ(pool.poolName, c.name) << c.object;
    }
}
