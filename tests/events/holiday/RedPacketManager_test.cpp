// The red packets' day: the configuration reply, the draw, the UTC-day reset, the forfeit after the
// open time, the free payout and a paid packet's purchase, on a pinned server clock.
#include "events/holiday/RedPacketManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/math/Rng.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/platform/Corvala.h"
#include "shop/iap/InAppManager.h"
#include "testkit/FrameWait.h"
#include "testkit/HttpStub.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"
#include "ui/celebration/RewardManager.h"

namespace {

// 2026-01-01 10:00 UTC.
constexpr long long kNoon = 1767261600;
constexpr long long kDay = 86400;

// Two free packets of coins (weights 1 and 3), two paid ones (a keys award with a price pair).
constexpr const char* kReply =
    R"({"code":0,"data":{"list":{"freeOpenNum":2,"payGetNum":2,"exitsTime":600,"content":"规则",)"
    R"("freePack":[{"rewardId":"coin#100","productId":"","weight":1},{"rewardId":"coin#300","weight":3},)"
    R"({"rewardId":"broken","weight":5},7],)"
    R"("payPack":[{"rewardId":"key#5","productId":"p.red1","weight":2,"payArea":"100-500","price":"6,12"},)"
    R"({"rewardId":"key#9","productId":"p.red2","weight":2,"payArea":"abc","price":"8"}]}}})";

class RedPacketTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PlayerInfo::Reset();
        PlayerInfo::Instance().dontSaveData = true;
        RewardManager::GetAndClearRewardsToUnlock();
        ServerTimeManager::pinnedForTests = kNoon;
        M().ResetForTests();
    }
    void TearDown() override {
        M().ResetForTests();
        RewardManager::GetAndClearRewardsToUnlock();
        ServerTimeManager::pinnedForTests.reset();
        PlayerInfo::Reset();
    }
    static RedPacketManager& M() { return RedPacketManager::instance(); }
    static PlayerInfoPrizes& P() { return PlayerInfo::Instance().Prizes(); }
    static void Load(const char* body = kReply) {
        GenericNetworkManager::NetworkResult r;
        r.resultCode = 0;
        r.jsonData = MyJsonData::Parse(body);
        r.contentCode = r.jsonData ? MyJsonData::GetInt(*r.jsonData, "code") : -9999;
        M().OnRequestRedPacket(r);
    }
    static int Coins() { return PlayerInfo::Instance().amountOfCoins(); }
    testkit::ScopedDataPath data;
};

TEST_F(RedPacketTest, TheDrawTakesTheFirstPositiveWeightWhoseRunningSumPassesR) {
    struct Case {
        std::vector<int> weights;
        int r;
        int chosen;
    };
    const Case cases[] = {
        {{1, 1}, 0, 0},    {{1, 1}, 1, 1},      // both awards can come out
        {{0, 5}, 0, 1},    {{-3, 0, 2}, 1, 2},  // weights at or below 0 never win
        {{2, 3, 5}, 4, 1}, {{2, 3, 5}, 5, 2},  {{2, 3, 5}, 9, 2},
        {{0, 0}, 0, -1},   {{}, 0, -1},  // nothing eligible
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.weights) + " r=" + std::to_string(c.r));
        EXPECT_EQ(RedPacketManager::Draw(c.weights, c.r), c.chosen);
    }
    // Over every r each award comes out exactly its weight's share.
    const std::vector<int> w{2, 0, 3, 5};
    std::vector<int> counts(w.size());
    for (int r = 0; r < 10; ++r) ++counts[static_cast<std::size_t>(RedPacketManager::Draw(w, r))];
    EXPECT_EQ(counts, w);
}

TEST_F(RedPacketTest, TheReplyFillsThePoolsAndCompletesTheLoadWhateverCame) {
    int completions = 0;
    M().OnLoadDataComplete.subscribe([&] { ++completions; });
    Load(R"({"code":3})");
    EXPECT_TRUE(M().IsLoadDataComplete);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(M().TotalAwardCount(), 0) << "a refusal loads nothing";
    Load();
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(M().FreeAwardCount, 2);
    EXPECT_EQ(M().PayAwardCount, 2);
    EXPECT_EQ(M().LastTime, 600);
    EXPECT_EQ(M().RuleContent, "规则");
    ASSERT_EQ(M().FreeAwardList.size(), 2u) << "the element without '#' and the number are dropped";
    ASSERT_EQ(M().PayAwardList.size(), 2u);
    EXPECT_EQ(M().PayAwardList[0].price, 6);
    EXPECT_EQ(M().PayAwardList[0].originalPrice, 12);
    EXPECT_EQ(M().PayAwardList[1].price, 8);
    EXPECT_EQ(M().PayAwardList[1].originalPrice, 0);
    // A second reply replaces the pools: their awards are not counted twice.
    Load();
    EXPECT_EQ(M().FreeAwardList.size(), 2u);
    EXPECT_EQ(M().PayAwardList.size(), 2u);
    for (const char* body : {"not json", R"({"code":0})", R"({"code":0,"data":{"list":[]}})",
                             R"({"code":0,"data":{"list":{"freePack":{"a":1},"payPack":"x"}}})"}) {
        SCOPED_TRACE(body);
        Load(body);  // nothing to load; never a crash
    }
}

TEST_F(RedPacketTest, PayRangeAndOwnershipDecideTheCandidates) {
    Load();
    auto& pay = PlayerInfo::Instance().Purchases();
    const auto names = [] {
        std::vector<std::string> out;
        for (const auto* a : M().GetAvaliableAward(M().PayAwardList)) out.push_back(a->award);
        return out;
    };
    for (const auto& [total, expected] : std::vector<std::pair<int, std::vector<std::string>>>{
             {99, {"key#9"}}, {100, {"key#5", "key#9"}}, {500, {"key#5", "key#9"}}, {501, {"key#9"}}}) {
        SCOPED_TRACE(total);
        pay.TotalPay(total);
        EXPECT_EQ(names(), expected);
    }
}

TEST_F(RedPacketTest, AFreePacketPaysOnceAndTheDayEndsAtUtcMidnight) {
    Load();
    eng::Rng::global().seed(7);
    const int coins = Coins();
    ASSERT_TRUE(M().IsFree());
    ASSERT_TRUE(M().OpenRedPacket());
    EXPECT_TRUE(P().RedPacketHasOpen());
    const RedPacketAwardData* award = M().GetCurrentAward();
    ASSERT_NE(award, nullptr);
    const int amount = award->award == "coin#100" ? 100 : 300;
    M().ShowRedPacketAward();
    EXPECT_EQ(Coins(), coins + amount);
    EXPECT_EQ(P().RedPacketIndex(), 1);
    EXPECT_FALSE(P().RedPacketHasOpen());
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1) << "the celebration shows it";
    // Shown again (the front button after a restart): nothing is open, nothing more is paid.
    M().ShowRedPacketAward();
    M().DrawRedPacketAward();
    EXPECT_EQ(Coins(), coins + amount);
    EXPECT_EQ(P().RedPacketIndex(), 1);
    P().RedPacketIndex(2);
    // The same UTC day keeps the index; the next one starts again.
    ServerTimeManager::pinnedForTests = kNoon + 13 * 3600 + 59 * 60;  // 23:59 UTC
    M().CheckGotoNextAward();
    EXPECT_EQ(P().RedPacketIndex(), 2);
    ServerTimeManager::pinnedForTests = kNoon + 14 * 3600;  // 00:00 UTC next day
    M().CheckGotoNextAward();
    EXPECT_EQ(P().RedPacketIndex(), 0);
}

TEST_F(RedPacketTest, AnOpenedPaidPacketIsForfeitAfterItsTimeAndNothingEligibleOpensNothing) {
    Load();
    P().RedPacketIndex(2);  // the first paid packet
    PlayerInfo::Instance().Purchases().TotalPay(50);
    ASSERT_FALSE(M().IsFree());
    ASSERT_TRUE(M().OpenRedPacket());
    ASSERT_NE(M().GetCurrentAward(), nullptr);
    EXPECT_EQ(M().GetCurrentAward()->award, "key#9") << "the only award in the pay range";
    ServerTimeManager::pinnedForTests = kNoon + 599;
    M().CheckGotoNextAward();
    EXPECT_TRUE(P().RedPacketHasOpen());
    const int keys = PlayerInfo::Instance().amountOfKeys();
    ServerTimeManager::pinnedForTests = kNoon + 600;
    M().CheckGotoNextAward();
    EXPECT_FALSE(P().RedPacketHasOpen());
    EXPECT_EQ(P().RedPacketIndex(), 3);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys) << "forfeit without payout";
    // Nothing in range: the packet stays closed and shows nothing.
    for (auto& a : M().PayAwardList) a.payArea = "1000-2000";
    EXPECT_FALSE(M().OpenRedPacket());
    EXPECT_FALSE(P().RedPacketHasOpen());
    EXPECT_EQ(M().GetCurrentAward(), nullptr);
}

// A paid packet bought just before its time runs out: the purchase fixes packet and award; the packet
// does not expire while the order runs, and the order's delivery pays that award exactly once.
TEST_F(RedPacketTest, APurchaseInFlightHoldsItsPacketAndPaysItOnce) {
    Load();
    P().RedPacketIndex(2);
    PlayerInfo::Instance().Purchases().TotalPay(50);
    ASSERT_TRUE(M().OpenRedPacket());
    ASSERT_TRUE(M().BeginPurchase("L7"));
    ServerTimeManager::pinnedForTests = kNoon + 5000;  // long past the open time
    M().CheckGotoNextAward();
    EXPECT_TRUE(P().RedPacketHasOpen()) << "no expiry while the order runs";
    const int keys = PlayerInfo::Instance().amountOfKeys();
    EXPECT_FALSE(M().PurchaseDelivered("L8")) << "another order pays nothing";
    EXPECT_TRUE(M().PurchaseDelivered("L7"));
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + 9);
    EXPECT_EQ(P().RedPacketIndex(), 3);
    EXPECT_FALSE(M().PurchaseDelivered("L7")) << "a repeated delivery pays nothing more";
    M().DrawRedPacketAward();  // the celebration's draw after it: the packet is finished, nothing more
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + 9);
    // A failed order lets the packet expire again.
    ASSERT_TRUE(M().OpenRedPacket());
    ASSERT_TRUE(M().BeginPurchase("L9"));
    M().PurchaseFailed("L9");
    ServerTimeManager::pinnedForTests = kNoon + 9000;
    M().CheckGotoNextAward();
    EXPECT_FALSE(P().RedPacketHasOpen());
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + 9);
}

// A timed-out order is still the store's to answer: the packet keeps its lock through the time-out and its
// late success pays it once; a failed order lets it go.
TEST_F(RedPacketTest, ATimedOutOrderKeepsItsPacketForTheLateAnswer) {
    Load();
    P().RedPacketIndex(2);
    PlayerInfo::Instance().Purchases().TotalPay(50);
    ASSERT_TRUE(M().OpenRedPacket());
    ASSERT_TRUE(M().BeginPurchase("L7"));
    PurchaseOrder order;
    order.id = "L7";
    order.state = PurchaseOrder::State::TimedOut;
    InAppManager::OnPurchaseFailed.invoke(order);
    EXPECT_TRUE(M().PurchaseInFlight()) << "the time-out is no answer";
    const int keys = PlayerInfo::Instance().amountOfKeys();
    EXPECT_TRUE(M().PurchaseDelivered("L7")) << "the late success";
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + 9);
    EXPECT_FALSE(M().PurchaseDelivered("L7"));
    ASSERT_TRUE(M().OpenRedPacket());
    ASSERT_TRUE(M().BeginPurchase("L8"));
    order.id = "L8";
    order.state = PurchaseOrder::State::Failed;
    InAppManager::OnPurchaseFailed.invoke(order);
    EXPECT_FALSE(M().PurchaseInFlight()) << "the store's refusal ends it";
}

// A paid packet of a treasure is not sold while the treasure grid has no free cell: paid, the packet is
// finished whatever its grant finds, and the treasure would be lost.
TEST_F(RedPacketTest, APaidTreasurePacketIsNotSoldWhileTheGridIsFull) {
    Load(R"({"code":0,"data":{"list":{"freeOpenNum":0,"payGetNum":1,"exitsTime":600,"freePack":[],)"
         R"("payPack":[{"rewardId":"treasure_12_3#1","productId":"p.red3","weight":1}]}}})");
    ASSERT_TRUE(M().OpenRedPacket());
    auto& treasures = PlayerInfo::Instance().Treasures();
    int last = -1;
    for (int id = 100, cell; (cell = treasures.CollectTreasure(id, 1)) >= 0; ++id) last = cell;
    EXPECT_FALSE(M().PreparePurchase());
    EXPECT_FALSE(M().PurchaseInFlight());
    treasures.FenJieTreasure(last);
    EXPECT_TRUE(M().PreparePurchase()) << "sold again once a cell is free";
}

// The packet is fixed on disk before its order is opened (the platform may charge the order as soon as
// it is asked): the lock names no order until then. Its order is the first red packet order of its
// product the ledger opened after it, heard at its delivery or found at the next start; an older
// order, another product's or another feature's is not it, and a lock whose order never reached the
// ledger is dropped.
TEST_F(RedPacketTest, ALockSavedBeforeItsOrderFindsTheOrderOrIsDropped) {
    Load();
    P().RedPacketIndex(2);
    PlayerInfo::Instance().Purchases().TotalPay(50);
    ASSERT_TRUE(M().OpenRedPacket());
    InAppManager::ResetForTests();
    PurchaseLedger& ledger = InAppManager::Instance().LedgerForChange();
    const auto open = [&](const char* product, const char* origin) {
        return ledger.Open(PurchaseOrder::Kind::Purchase, product, 8.0f, origin).id;
    };
    const std::string older = open("p.red2", RedPacketManager::kOrderOrigin);
    ASSERT_TRUE(M().PreparePurchase());
    EXPECT_FALSE(M().PreparePurchase()) << "one packet purchase at a time";
    const std::string lock = P().RedPacketPurchaseLock();
    EXPECT_NE(lock.find(R"("order":"")"), std::string::npos) << lock;
    // A new process before the order was opened: nothing was asked, the lock goes.
    M().ResetForTests();
    M().RestorePurchase();
    EXPECT_FALSE(M().PurchaseInFlight());
    EXPECT_TRUE(P().RedPacketPurchaseLock().empty());

    // Saved again; then the orders opened after it: others first, then the packet's.
    P().RedPacketPurchaseLock(lock);
    const std::string foreign = open("p.red2", "KeysPopup");
    const std::string otherProduct = open("p.other", RedPacketManager::kOrderOrigin);
    const std::string own = open("p.red2", RedPacketManager::kOrderOrigin);
    M().ResetForTests();
    M().RestorePurchase();
    ASSERT_TRUE(M().PurchaseInFlight());
    EXPECT_NE(P().RedPacketPurchaseLock().find(R"("order":")" + own + R"(")"), std::string::npos)
        << "named at the start: " << P().RedPacketPurchaseLock();
    const int keys = PlayerInfo::Instance().amountOfKeys();
    for (const std::string& id : {older, foreign, otherProduct})
        EXPECT_FALSE(M().PurchaseDelivered(id)) << id;
    EXPECT_TRUE(P().RedPacketHasOpen());
    EXPECT_TRUE(M().PurchaseDelivered(own));
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + 9);

    // Named by its delivery in the same process (the order answered before the buyer named it).
    Load();
    ASSERT_TRUE(M().OpenRedPacket());
    ASSERT_TRUE(M().PreparePurchase());
    const std::string next = open("p.red2", RedPacketManager::kOrderOrigin);
    EXPECT_FALSE(M().BeginPurchase(own)) << "the lock is another order's";
    EXPECT_TRUE(M().PurchaseDelivered(next));
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + 18);
    EXPECT_TRUE(P().RedPacketPurchaseLock().empty());
    InAppManager::ResetForTests();
}

TEST_F(RedPacketTest, ARestartMidPurchaseKnowsItsPacketAndPaysItOnce) {
    Load();
    P().RedPacketIndex(2);
    PlayerInfo::Instance().Purchases().TotalPay(50);
    ASSERT_TRUE(M().OpenRedPacket());
    InAppManager::ResetForTests();
    const std::string order =
        InAppManager::Instance().LedgerForChange().Open(PurchaseOrder::Kind::Purchase, "p.red2", 8.0f).id;
    ASSERT_TRUE(M().BeginPurchase(order));
    const std::string lock = P().RedPacketPurchaseLock();
    ASSERT_FALSE(lock.empty()) << "the lock is kept with the profile at once";
    EXPECT_FALSE(eng::Prefs::hasKey(RedPacketManager::kLockKey));
    const int keys = PlayerInfo::Instance().amountOfKeys();
    // A new process: no pool loaded yet, the lock read back from the profile.
    M().ResetForTests();
    M().RestorePurchase();
    EXPECT_TRUE(M().PurchaseInFlight()) << "its order still waits in the ledger";
    ServerTimeManager::pinnedForTests = kNoon + 5000;
    M().CheckGotoNextAward();
    EXPECT_TRUE(P().RedPacketHasOpen()) << "no expiry while the restored order runs";
    EXPECT_TRUE(M().PurchaseDelivered(order));
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + 9) << "paid from the lock, without the pool";
    EXPECT_TRUE(P().RedPacketPurchaseLock().empty());
    M().ResetForTests();
    M().RestorePurchase();
    EXPECT_FALSE(M().PurchaseDelivered(order)) << "a repeated delivery after another restart pays nothing";
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + 9);
    // An older version's lock in the preferences is taken over once, and goes when the order settles.
    M().ResetForTests();
    eng::Prefs::setString(RedPacketManager::kLockKey, lock);
    M().RestorePurchase();
    EXPECT_TRUE(M().PurchaseInFlight()) << "its order still waits in the ledger";
    EXPECT_EQ(P().RedPacketPurchaseLock(), lock);
    EXPECT_FALSE(M().PurchaseDelivered(order)) << "the packet was paid already";
    EXPECT_TRUE(P().RedPacketPurchaseLock().empty());
    EXPECT_FALSE(eng::Prefs::hasKey(RedPacketManager::kLockKey)) << "the old lock goes once settled";
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + 9);
    // A lock that does not read is dropped, and nothing is paid by it.
    P().RedPacketPurchaseLock("{\"order\":7}");
    M().RestorePurchase();
    EXPECT_FALSE(M().PurchaseInFlight());
    EXPECT_TRUE(P().RedPacketPurchaseLock().empty());
    InAppManager::ResetForTests();
}

}  // namespace

// The configuration request through the game-server client to a loopback stand-in.

namespace {

class RedPacketNetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PlayerInfo::Reset();
        PlayerInfo::Instance().dontSaveData = true;
        PlayerInfo::Instance().corvalaUserId("u5");
        Globals::BaseUrlOverride = stub.url();
        RedPacketManager::instance().ResetForTests();
        done = RedPacketManager::instance().OnLoadDataComplete.subscribeScoped([this] { ++completions; });
    }
    void TearDown() override {
        stub.release();
        RedPacketManager::instance().ResetForTests();
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        PlayerInfo::Reset();
    }
    testkit::ScopedDataPath data;
    eng::Engine engine;
    testkit::HttpStub stub;
    int completions = 0;
    eng::ScopedConnection done;
};

TEST_F(RedPacketNetTest, TheConfigurationIsAskedOncePerProcessAndAFailureStillCompletes) {
    stub.route(std::string(RedPacketManager::kPath), testkit::HttpStub::Reply{500, "down"});
    RedPacketManager& m = RedPacketManager::instance();
    m.Init();
    m.Init();
    Corvala::getUserIdHandler().invoke();
    ASSERT_TRUE(testkit::runFramesUntil(engine, [this] { return completions > 0; }));
    EXPECT_TRUE(m.IsLoadDataComplete);
    EXPECT_EQ(m.TotalAwardCount(), 0);
    // Later user ids (a new login) ask nothing more.
    stub.route(std::string(RedPacketManager::kPath), testkit::HttpStub::Reply{200, kReply});
    Corvala::getUserIdHandler().invoke();
    m.Init();
    Corvala::getUserIdHandler().invoke();
    for (int i = 0; i < 5; ++i) engine.runFrame(1.0 / 60);
    EXPECT_EQ(stub.requestCount(std::string(RedPacketManager::kPath)), 1u);
    EXPECT_EQ(completions, 1);
}

TEST_F(RedPacketNetTest, AGoodReplyLoadsTheDay) {
    stub.route(std::string(RedPacketManager::kPath), testkit::HttpStub::Reply{200, kReply});
    RedPacketManager& m = RedPacketManager::instance();
    m.Init();
    Corvala::getUserIdHandler().invoke();
    ASSERT_TRUE(testkit::runFramesUntil(engine, [this] { return completions > 0; }));
    EXPECT_EQ(m.TotalAwardCount(), 4);
    EXPECT_EQ(m.FreeAwardList.size(), 2u);
    const auto requests = stub.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].has("checksum")) << "signed with the client's common fields";
}

}  // namespace
