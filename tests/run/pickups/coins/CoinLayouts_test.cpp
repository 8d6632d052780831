/*
 * Runs the coin layouts (straight lines, pogo rows, a coin that travels) in a small world whose
 * coins are lent by one pool. Lines and the moving coin are driven through the TrackObject on
 * their node: its Activate lays the coins, and a line's Deactivate hands them back. Frames run in
 * between let the manager update what was lent. Visibility, route templates and the content root
 * are shared state, so the fixture and the tests put back what they change.
 */
#include "run/pickups/coins/CoinLayouts.h"
#include "velmor_source_dir.h"

#include <gtest/gtest.h>

#include "../PickupFixture.h"
#include "engine/core/Resources.h"
#include "run/pickups/coins/Coin.h"
#include "run/pickups/coins/CoinManager.h"
#include "run/pickups/coins/CoinPool.h"
#include "run/routes/RoutePrefabs.h"

using namespace NORVAK::Velmor::Coins;

namespace {
struct LayoutWorld : PickupWorld {
    LayoutWorld() {
        NORVAK::Velmor::Routes::RoutePrefabs::Clear();
        eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/content");
        eng::Node& n = engine.world().create("Coins");
        // The node sleeps while it is put together, so manager and pool wake with both components
        // present and the template path and stock size already set.
        n.activate(false);
        n.add<CoinManager>();
        pool = &n.add<CoinPool>();
        pool->coinPrefab = "Prefabs/Pickups/Coin";
        // A starting stock, not a cap: the first test has two lines of seven out at once, 14
        // coins.
        pool->numPrepool = 10;
        n.activate(true);
    }
    ~LayoutWorld() {
        // The nodes go first, while the templates and the content root they came from are still in
        // place; this body runs before PickupWorld's own members are destroyed.
        engine.world().destroyAll();
        NORVAK::Velmor::Routes::RoutePrefabs::Clear();
        eng::Resources::setContentRoot("");
    }
    // Not owned: it lives on the "Coins" node and dangles once destroyAll has run.
    CoinPool* pool = nullptr;
};
// The lent node need not carry the Coin itself, so its whole tree is searched; null gives null.
Coin* CoinOf(eng::Node* n) {
    return n ? n->findInTree<Coin>(true) : nullptr;
}
}  // namespace

TEST(CoinLayouts, LineCoinsAreInPlayAndCollectableAndGoBackToThePool) {
    LayoutWorld w;
    eng::Node& n = w.engine.world().create("CoinLine");
    n.xform().setPosition({0, 0, 300});
    n.add<TrackObject>();
    CoinLine& line = n.add<CoinLine>();
    n.get<TrackObject>()->Activate();
    ASSERT_EQ(line.GetCoinCount(), 7);
    // The seventh coin is six steps from the first: 300 + 6 * 15 = 390.
    EXPECT_EQ(line.Coins().back()->xform().position().z, 390.0f);
    EXPECT_EQ(line.GetActiveCoinCount(), 7);
    // Borrowed coins count like any other coin.
    w.frame();
    Coin* first = CoinOf(line.Coins().front().get());
    ASSERT_NE(first, nullptr);
    first->node().get<Pickup>()->NotifyPickup(nullptr);
    EXPECT_EQ(GameStats::Instance()->coins(), 1);
    EXPECT_EQ(line.GetActiveCoinCount(), 6);
    // Coins left behind the runner leave play but were never picked up: they still count as active.
    eng::Node& behind = w.engine.world().create("PassedLine");
    // Even this line's far end, at -200 + 90 = -110, is well behind the runner, so one frame's
    // update takes its coins out of play.
    behind.xform().setPosition({0, 0, -200});
    behind.add<TrackObject>();
    CoinLine& passed = behind.add<CoinLine>();
    behind.get<TrackObject>()->Activate();
    w.frame();
    EXPECT_FALSE(CoinOf(passed.Coins().front().get())->InPlay());
    EXPECT_EQ(passed.GetActiveCoinCount(), 7);
    behind.get<TrackObject>()->Deactivate();
    // Copied before Deactivate, which empties the line's own list; the handles are needed to see
    // where the coins went.
    std::vector<eng::Ref<eng::Node>> lent = line.Coins();
    n.get<TrackObject>()->Deactivate();
    EXPECT_EQ(line.GetCoinCount(), 0);
    for (auto& c : lent) {
        ASSERT_TRUE(c);
        EXPECT_EQ(c->parent(), &w.pool->node());
        EXPECT_EQ(c->xform().position().y, -1000.0f);
        EXPECT_FALSE(CoinOf(c.get())->InPlay());
    }
}

TEST(CoinLayouts, ATopLevelLineStaysHiddenOnTheGroundUntilTheLinesAreShown) {
    LayoutWorld w;
    eng::Node& n = w.engine.world().create("RoofLine");
    n.xform().setPosition({0, 100, 300});
    n.add<TrackObject>();
    CoinLine& line = n.add<CoinLine>();
    n.get<TrackObject>()->Activate();
    ASSERT_EQ(line.GetCoinCount(), 7);
    // Counts enabled renderers, not coins. A coin may have more than one, hence "at least 7" when
    // shown but exactly 0 when hidden.
    const auto drawn = [&] {
        int on = 0;
        for (const auto& c : line.Coins()) {
            std::vector<eng::MeshRenderer*> rs;
            c->findAllInTree<eng::MeshRenderer>(rs, true);
            for (const eng::MeshRenderer* m : rs) on += m->enabled() ? 1 : 0;
        }
        return on;
    };
    // The coin manager updates the borrowed coins every frame; that must not show them again.
    for (int i = 0; i < 3; ++i) w.frame();
    EXPECT_EQ(drawn(), 0);
    CoinLineManager::Instance().ToggleLines(true);
    for (int i = 0; i < 3; ++i) w.frame();
    EXPECT_GE(drawn(), 7);
    CoinLineManager::Instance().ToggleLines(false);
    for (int i = 0; i < 3; ++i) w.frame();
    EXPECT_EQ(drawn(), 0);
    n.get<TrackObject>()->Deactivate();
}

TEST(CoinLayouts, ACopiedLineLaysItsFirstCoinsInTheRoomItWasCopiedWith) {
    // A chunk's lines are copies held aside; their first activation comes inside a frame of play.
    LayoutWorld w;
    eng::Node& source = w.engine.world().create("CoinLine");
    source.activate(false);
    source.add<TrackObject>();
    source.add<CoinLine>().length = 200.0f;
    eng::Node& copy = w.engine.world().clone(source);
    const CoinLine& line = *copy.get<CoinLine>();
    // Both capacities are read before activation, so growth while laying would show. Length 200 at
    // a step of 15 gives 13 whole steps and so 14 coins.
    const int room = copy.childCapacity();
    const std::size_t handles = line.Coins().capacity();
    EXPECT_GE(room, 14);
    EXPECT_GE(handles, 14u);
    copy.activate(true);
    copy.get<TrackObject>()->Activate();
    ASSERT_EQ(line.GetCoinCount(), 14);
    EXPECT_EQ(copy.childCapacity(), room);
    EXPECT_EQ(line.Coins().capacity(), handles);
}

TEST(CoinLayouts, PogoRowsPlaceOneCoinPerLaneAndMovingCoinsMeetTheRunner) {
    LayoutWorld w;
    PogostickCoinsManager& pogo = w.engine.world().create("Pogo").add<PogostickCoinsManager>();
    // A baseline, so the check after release holds whatever was already lent.
    const int lentBefore = w.pool->NumberOfActiveCoins();
    pogo.placeRow(500, 30);
    ASSERT_EQ(pogo.CoinCount(), 3);
    pogo.ReleaseCoins();
    EXPECT_EQ(w.pool->NumberOfActiveCoins(), lentBefore);

    eng::Node& mover = w.engine.world().create("MovingCoin");
    mover.xform().setPosition({0, 0, 500});
    mover.add<TrackObject>();
    w.engine.world().create("Visible", &mover);
    MovingCoin& m = mover.add<MovingCoin>();
    mover.get<TrackObject>()->Activate();
    w.frame();
    const float runnerZ = w.game->GetCharacter()->node().xform().position().z;
    // The coin is as far beyond its mark at 500 as the runner is short of it: with the runner at
    // 100 it stands at 900, and both reach 500 together.
    EXPECT_NEAR(m.CoinNode()->xform().position().z, 500 + (500 - runnerZ), 1e-3);
    MovingCoin::ActivateAutoPilot();
    EXPECT_FALSE(m.AutoPilot()) << "more than 200 ahead";
}

TEST(CoinLayouts, TheLayoutsCoinListsAreSingletonComponentsMadeByThePool) {
    LayoutWorld w;
    // Asked before the first Instance() call, so that call cannot be what made them.
    ASSERT_TRUE(CoinSingleManager::IsInstantiated());
    ASSERT_TRUE(CoinJumpCurveManager::IsInstantiated());
    for (const eng::Node* n :
         {&CoinSingleManager::Instance().node(), &CoinJumpCurveManager::Instance().node()})
        EXPECT_EQ(n->scene(), eng::kKeptScene) << n->name();
    EXPECT_EQ(CoinSingleManager::Instance().node().name(), "CoinSingleManager");
    EXPECT_EQ(CoinSingleManager::Instance().GetCoinCount(), 0);
}
