// The window's store simulator answers every purchase off the phone as its setting says, through the
// platform receiver the phone's store uses: the order is granted once, refused, or cancelled. On the
// local services it pays at their store, which confirms the order before the game grants it.
#include <chrono>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "online/platform/PlatformFixture.h"

#include "app/CommandLine.h"
#include "app/StoreSimulator.h"
#include "data/store/Globals.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/PlayerCredential.h"
#include "services/GameApi.h"
#include "services/HttpServer.h"
#include "services/Store.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "testkit/GameCredentials.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"

namespace {

using OrderState = PurchaseOrder::State;
using velmor_app::StoreSimulator;

class StoreSimulatorTest : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        InAppManager::ResetForTests();
        InAppData::ResetForTests();
        receiver();
        engine.runFrame(1.0 / 60);
        InAppManager::Init();
    }
    void TearDown() override {
        InAppManager::ResetForTests();
        InAppData::ResetForTests();
        PlatformFixture::TearDown();
    }
};

TEST_F(StoreSimulatorTest, PaysRefusesOrCancelsEveryPurchaseOffThePhone) {
    const std::string keys = std::string(InAppData::inAppTier42);  // six keys
    struct Case {
        const char* setting;
        OrderState after;
        int keys;
    };
    for (const Case& c : {Case{"pay", OrderState::Delivered, 6}, Case{"refuse", OrderState::Failed, 0},
                          Case{"cancel", OrderState::Failed, 0}}) {
        SCOPED_TRACE(c.setting);
        PlayerInfo::Instance().amountOfKeys(0);
        velmor_app::Options options;
        std::string error;
        ASSERT_TRUE(velmor_app::ParseOptions({"--store", c.setting}, options, error)) << error;
        const auto answer = StoreSimulator::Parse(options.store);
        ASSERT_TRUE(answer.has_value());
        StoreSimulator store(*answer);
        store.Install();
        const PurchaseOrder order = InAppManager::Instance().BuyInApp(keys, "", 6.0f, false);
        EXPECT_EQ(order.state, OrderState::Pending) << "the answer comes later, as a store's does";
        for (int i = 0; i < 40; ++i) engine.runFrame(1.0 / 60);
        EXPECT_EQ(InAppManager::Instance().Order(order.id)->state, c.after);
        EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), c.keys);
    }
    // without the setting a purchase off the phone fails at once
    EXPECT_EQ(InAppManager::Instance().BuyInApp(keys, "", 6.0f, false).state, OrderState::Failed);
}

// Paid at the local services' store: the services confirm the order (its price, in the player's name)
// before the game grants it; an order their store does not confirm fails and grants nothing.
TEST_F(StoreSimulatorTest, OnTheLocalServicesAPurchaseIsPaidAtTheirStore) {
    testkit::TempDir dir;
    testkit::GameCredentials credentials;
    services::Store store{dir.file("state.sqlite")};
    services::HttpServer server;
    services::GameApi::Config config;
    config.storeSimulator = true;
    services::GameApi api{server, store, config};
    Globals::BaseUrlOverride = "http://127.0.0.1:" + std::to_string(server.port());
    PlayerInfo::Instance().corvalaUserId("s1");
    PlayerInfo::Instance().amountOfKeys(0);
    StoreSimulator simulator(StoreSimulator::Answer::Pay);
    simulator.Install();
    simulator.PayAtServices();
    const std::string keys = std::string(InAppData::inAppTier42);  // six keys
    auto settle = [this](const std::string& id) {
        for (int i = 0; i < 4000 && InAppManager::Instance().Order(id)->state == OrderState::Pending; ++i) {
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return InAppManager::Instance().Order(id)->state;
    };
    const PurchaseOrder paid = InAppManager::Instance().BuyInApp(keys, "", 6.0f, false);
    EXPECT_EQ(settle(paid.id), OrderState::Delivered);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), 6);
    EXPECT_EQ(store.confirmedPayments("s1"), 600) << "the services' store confirmed the order's price";
    // Another folder's player (a credential the services never issued to s1): their store refuses.
    PlayerCredential::Keep("s1", std::string(64, 'f'));
    const PurchaseOrder refused = InAppManager::Instance().BuyInApp(keys, "", 6.0f, false);
    EXPECT_EQ(settle(refused.id), OrderState::Failed);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), 6);
    EXPECT_EQ(store.confirmedPayments("s1"), 600);
    Globals::BaseUrlOverride = testkit::kNoGameServer;
}

// A store that takes the payment and never answers: the process ends before it would.
struct SilentStore : Corvala::StoreStandIn {
    void Purchase(const std::string&) override {}
};

TEST_F(StoreSimulatorTest, AnswersTheStartsQuestionAboutAnOrderAnEarlierRunLeftWaiting) {
    const std::string keys = std::string(InAppData::inAppTier42);  // six keys
    for (const bool numbered : {false, true}) {
        SCOPED_TRACE(numbered ? "the store numbered the order" : "the store never numbered it");
        PlayerInfo::Instance().amountOfKeys(0);
        std::string orderId;
        {
            SilentStore silent;
            Corvala::UseStoreStandIn(&silent);
            orderId = InAppManager::Instance().BuyInApp(keys, "", 6.0f, false).id;
            if (numbered) send("onPurchaseProductOrder", keys + ",SIM.earlier." + std::to_string(numbered));
            Corvala::UseStoreStandIn(nullptr);
        }
        // the next start, with the store that took the payment
        StoreSimulator store(StoreSimulator::Answer::Pay);
        store.Install();
        InAppManager::ResetForTests();
        InAppManager::Init();
        for (int i = 0; i < 40; ++i) engine.runFrame(1.0 / 60);
        EXPECT_EQ(InAppManager::Instance().Order(orderId)->state, OrderState::Delivered);
        EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), 6);
    }
}

}  // namespace
