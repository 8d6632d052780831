#include "run/pickups/coins/CoinCurve.h"
#include "velmor_source_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../PickupFixture.h"
#include "engine/core/Resources.h"
#include "run/environment/geometry/CurveParent.h"
#include "run/environment/geometry/GeometryTypes.h"
#include "run/pickups/coins/Coin.h"
#include "run/pickups/coins/CoinManager.h"
#include "testkit/LogCapture.h"

using namespace NORVAK::Velmor::Coins;

namespace {
CoinCurve& MakeCurve(eng::World& w, float length, CoinCurve::ScaleMode mode, int skip = -1) {
    eng::Node& n = w.create("CoinCurve");
    eng::Node& c = w.create("Curve", &n);
    w.create("P0", &c).add<CurvePoint>().t = 0.0f;
    eng::Node& end = w.create("P1", &c);
    end.xform().setLocalPosition({0, 0, length});
    end.add<CurvePoint>().t = 1.0f;
    n.activate(false);
    CoinCurve& curve = n.add<CoinCurve>();
    curve._curveParent = &c.add<CurveParent>();
    curve._scaleMode = mode;
    curve._coinIndexToSkip = skip;
    n.activate(true);
    return curve;
}
}  // namespace

TEST(CoinCurve, CountsFollowLengthSpeedAndMode) {
    PickupWorld w;
    using M = CoinCurve::ScaleMode;
    struct Case {
        M mode;
        float speed;
        int skip;
        int coins;
        float length;
    };
    for (const Case& c :
         {Case{M::NoScale, 110, -1, 4, 90}, Case{M::NoScale, 110, 1, 3, 90},
          Case{M::ScaleSpacing, 220, -1, 4, 180}, Case{M::PreserveSpacing, 220, -1, 7, 180}}) {
        CoinCurve& curve = MakeCurve(w.engine.world(), 90, c.mode, c.skip);
        EXPECT_EQ(curve.NumberOfCoins(c.speed), c.coins) << static_cast<int>(c.mode) << " at " << c.speed;
        EXPECT_FLOAT_EQ(curve.LengthOfCurve(c.speed), c.length);
    }
    CoinCurve& straight = MakeCurve(w.engine.world(), 90, M::NoScale);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(straight.GetCoinPosition(i, 110, false).z, 30.0f * i, 1e-3);
    EXPECT_EQ(MakeCurve(w.engine.world(), 20, M::NoScale).NumberOfCoins(110), 1);
}

TEST(CoinCurve, SpawnsOneCoinPerFrameAndASkippedIndexCostsItsFrame) {
    PickupWorld w;
    eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/content");
    w.engine.world().create("Coins").add<CoinManager>()._coinPrefab = "Prefabs/Pickups/Coin";
    CoinCurve& curve = MakeCurve(w.engine.world(), 90, CoinCurve::ScaleMode::NoScale, 1);
    curve.node().get<TrackObject>()->Activate();
    int frames = 0;
    while (curve.Activating() && frames < 10) {
        w.frame();
        ++frames;
    }
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(curve.PlacedCoinCount(), 3);
    // Collecting the first coin and changing the speed leaves its place empty and spreads the rest.
    curve._scaleMode = CoinCurve::ScaleMode::ScaleSpacing;
    curve.PlacedCoin(0)->node().get<Pickup>()->NotifyPickup(nullptr);
    curve.SpeedChanged(220);
    EXPECT_EQ(curve.PlacedCoinCount(), 2);
    curve.node().get<TrackObject>()->Deactivate();
    EXPECT_EQ(curve.PlacedCoinCount(), 0);
    eng::Resources::setContentRoot("");
}

// A speed change moves every coin still in play to its own index's new place, the skipped index left
// out: with none collected the coins after the skip are not shifted onto one another.
TEST(CoinCurve, ASpeedChangeMovesEachCoinToItsOwnIndexPastTheSkip) {
    struct Case {
        const char* what;
        int collect;                 // front coins collected before the change
        std::vector<int> indices;    // the curve index each remaining coin then stands at
    };
    for (const Case& c : {Case{"none collected", 0, {0, 2, 3}}, Case{"first collected", 1, {2, 3}}}) {
        SCOPED_TRACE(c.what);
        PickupWorld w;
        eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/content");
        w.engine.world().create("Coins").add<CoinManager>()._coinPrefab = "Prefabs/Pickups/Coin";
        CoinCurve& curve = MakeCurve(w.engine.world(), 90, CoinCurve::ScaleMode::ScaleSpacing, 1);
        curve.node().get<TrackObject>()->Activate();
        for (int f = 0; f < 4; ++f) w.frame();
        ASSERT_EQ(curve.PlacedCoinCount(), 3);
        for (int i = 0; i < c.collect; ++i) curve.PlacedCoin(0)->node().get<Pickup>()->NotifyPickup(nullptr);
        curve.SpeedChanged(220);
        ASSERT_EQ(curve.PlacedCoinCount(), static_cast<int>(c.indices.size()));
        for (int j = 0; j < curve.PlacedCoinCount(); ++j) {
            const eng::Vec3 at = curve.PlacedCoin(j)->node().parent()->xform().position();
            const eng::Vec3 want = curve.GetCoinPosition(c.indices[static_cast<std::size_t>(j)], 220, true);
            EXPECT_NEAR(at.z, want.z, 1e-3) << "list position " << j;
        }
        curve.node().get<TrackObject>()->Deactivate();
        eng::Resources::setContentRoot("");
    }
}

// Which manager a curve's coins go to. A world without a placed manager (a track or a race put
// together in code) makes one from the manager template, which holds the coin template, and its
// coins come without an error; a manager placed in the scene is the one used; a curve whose manager
// went (its scene unloaded while the chunk stayed pooled) spawns through the next one.
TEST(CoinCurve, PlacesItsCoinsThroughTheManagerOfItsWorld) {
    enum class Placed { None, InScene, GoneThenAnother };
    struct Case {
        const char* what;
        Placed placed;
    };
    for (const Case& c : {Case{"no manager placed", Placed::None}, Case{"one in the scene", Placed::InScene},
                          Case{"the first gone, another placed", Placed::GoneThenAnother}}) {
        SCOPED_TRACE(c.what);
        PickupWorld w;
        eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/content");
        testkit::LogCapture logs;
        eng::World& world = w.engine.world();
        auto place = [&world] {
            CoinManager& m = world.create("Pickups").add<CoinManager>();
            m._coinPrefab = "Prefabs/Pickups/Coin";
            return &m;
        };
        CoinManager* placed = c.placed == Placed::None ? nullptr : place();
        CoinCurve& curve = MakeCurve(world, 90, CoinCurve::ScaleMode::NoScale);
        if (c.placed == Placed::GoneThenAnother) {
            world.destroy(placed->node());
            placed = place();
            w.frame();  // the first one's memory goes
        }
        curve.node().get<TrackObject>()->Activate();
        for (int frames = 0; curve.Activating() && frames < 10; ++frames) w.frame();
        EXPECT_EQ(curve.PlacedCoinCount(), 4);
        CoinManager* used = CoinManager::Existing();
        ASSERT_NE(used, nullptr);
        for (int i = 0; i < curve.PlacedCoinCount(); ++i)
            EXPECT_TRUE(used->IsSpawned(*curve.PlacedCoin(i))) << i;
        if (placed != nullptr) {
            EXPECT_EQ(used, placed);
        } else {
            EXPECT_EQ(used->_coinPrefab, "Prefabs/Pickups/Coin");
            EXPECT_EQ(used->node().name(), "CoinManager");
        }
        EXPECT_EQ(world.findAll<CoinManager>(true).size(), 1u);
        // (The run world's track logs of its own: only the coins' lines count here.)
        for (const auto& line : logs.lines())
            if (line.text.find("oin") != std::string::npos || line.text.find("prefab") != std::string::npos) {
                EXPECT_EQ(line.level, eng::LogLevel::Info) << line.text;
            }
        eng::Resources::setContentRoot("");
    }
}

TEST(CoinCurve, AOneCoinCurveSpreadsWithoutDividingByZero) {
    PickupWorld w;
    CoinCurve& curve = MakeCurve(w.engine.world(), 20, CoinCurve::ScaleMode::PreserveSpacing);
    curve.node().get<TrackObject>()->Activate();
    ASSERT_EQ(curve.CoinsAtSpawn(), 1);
    // At twice the speed the curve would hold two coins; the even spread has no defined divisor.
    const eng::Vec3 p = curve.GetCoinPosition(1, 220, true);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

// Coins follow the drawn height of an arc; a speed stretch moves them along z from the curve's start
// while the height still comes from the drawn shape.
TEST(CoinCurve, ArcCoinsFollowTheDrawnHeightAndStretchAlongZ) {
    PickupWorld w;
    eng::World& world = w.engine.world();
    eng::Node& n = world.create("CoinCurve");
    n.xform().setPosition({20, 0, 500});
    eng::Node& c = world.create("Curve", &n);
    const float points[3][2] = {{0, 0}, {45, 20}, {90, 0}};
    for (const auto& p : points) {
        eng::Node& pn = world.create("P", &c);
        pn.xform().setLocalPosition({0, p[1], p[0]});
        pn.add<CurvePoint>().t = p[0] / 90.0f;
    }
    n.activate(false);
    CoinCurve& curve = n.add<CoinCurve>();
    curve._curveParent = &c.add<CurveParent>();
    curve._scaleMode = CoinCurve::ScaleMode::PreserveSpacing;
    curve._spacingMode = CoinCurve::CoinSpaceMode::NonStraight;
    n.activate(true);
    EXPECT_TRUE(curve._curveParent->IsLinearZ());
    struct Case {
        int index;
        float speed, y, z;
    };
    for (const Case& k : {Case{0, 110, 0, 500}, Case{3, 110, 20, 545}, Case{6, 110, 0, 590},
                          Case{6, 220, 20, 590}, Case{12, 220, 0, 680}}) {
        const eng::Vec3 p = curve.GetCoinPosition(k.index, k.speed, false);
        EXPECT_NEAR(p.x, 20.0f, 1e-3f) << k.index << " at " << k.speed;
        EXPECT_NEAR(p.y, k.y, 1e-2f) << k.index << " at " << k.speed;
        EXPECT_NEAR(p.z, k.z, 1e-2f) << k.index << " at " << k.speed;
    }
    EXPECT_EQ(curve.NumberOfCoins(220), 13);
}

// A curve and its pooled copy over the shipped coin template; the content root is put back even when
// a check stops the test.
class CoinCurvePooledCopy : public ::testing::Test {
  protected:
    ~CoinCurvePooledCopy() override { eng::Resources::setContentRoot(""); }
    bool prepare() {
        eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/content");
        NORVAK::Velmor::Level::GeometryTypes::Register();
        w.engine.world().create("Coins").add<CoinManager>()._coinPrefab = "Prefabs/Pickups/Coin";
        return true;
    }
    PickupWorld w;
    bool prepared = prepare();  // before the curves, which are made over the coin template
    CoinCurve& original = MakeCurve(w.engine.world(), 300, CoinCurve::ScaleMode::PreserveSpacing);
    CoinCurve& copy = *w.engine.world().clone(original.node()).get<CoinCurve>();
};

// A pooled copy takes its coin list's room when it is copied, before it is woken: its coins must be
// the original's, in count and place.
TEST_F(CoinCurvePooledCopy, PlacesTheOriginalsCoins) {
    ASSERT_NE(copy._curveParent, original._curveParent);
    for (CoinCurve* curve : {&original, &copy}) {
        curve->node().get<TrackObject>()->Activate();
        for (int frames = 0; curve->Activating() && frames < 40; ++frames) w.frame();
    }
    ASSERT_GT(original.PlacedCoinCount(), 5);
    ASSERT_EQ(copy.PlacedCoinCount(), original.PlacedCoinCount());
    for (int i = 0; i < original.PlacedCoinCount(); ++i)
        EXPECT_EQ(copy.PlacedCoin(i)->node().xform().localPosition(),
                  original.PlacedCoin(i)->node().xform().localPosition())
            << i;
}

// A pooled copy takes room in its node's child list for its coins when it is copied: activation after
// activation its coins come to sit under it after its points, in placing order, and the list never
// grows; deactivation gives every coin back.
TEST_F(CoinCurvePooledCopy, TakesItsCoinsWithoutGrowingItsChildList) {
    eng::Node& curveNode = copy.node();
    const int room = curveNode.childCapacity();
    for (int use = 0; use < 4; ++use) {
        curveNode.get<TrackObject>()->Activate();
        for (int frames = 0; copy.Activating() && frames < 40; ++frames) w.frame();
        ASSERT_GT(copy.PlacedCoinCount(), 5) << use;
        ASSERT_EQ(curveNode.childCount(), 1 + copy.PlacedCoinCount()) << use;
        EXPECT_EQ(curveNode.child(0)->name(), "Curve");
        for (int i = 0; i < copy.PlacedCoinCount(); ++i) {
            const eng::Node* coinRoot = &copy.PlacedCoin(i)->node();
            while (coinRoot->parent() != &curveNode) coinRoot = coinRoot->parent();
            EXPECT_EQ(curveNode.child(i + 1), coinRoot) << use << " coin " << i;
        }
        EXPECT_EQ(curveNode.childCapacity(), room) << use;
        curveNode.get<TrackObject>()->Deactivate();
        w.frame();
        EXPECT_EQ(copy.PlacedCoinCount(), 0) << use;
        EXPECT_EQ(curveNode.childCount(), 1) << use;
    }
}
