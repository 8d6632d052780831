// The window's store simulator answers every purchase off the phone as its setting says, through the
// platform receiver the phone's store uses: the order is granted once, refused, or cancelled.
#include <string>

#include <gtest/gtest.h>

#include "online/platform/PlatformFixture.h"

#include "app/CommandLine.h"
#include "app/StoreSimulator.h"
#include "meta/profile/PlayerInfo.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"

namespace {

using State = PurchaseOrder::State;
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
        State after;
        int keys;
    };
    for (const Case& c : {Case{"pay", State::Delivered, 6}, Case{"refuse", State::Failed, 0},
                          Case{"cancel", State::Failed, 0}}) {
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
        EXPECT_EQ(order.state, State::Pending) << "the answer comes later, as a store's does";
        for (int i = 0; i < 40; ++i) engine.runFrame(1.0 / 60);
        EXPECT_EQ(InAppManager::Instance().Order(order.id)->state, c.after);
        EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), c.keys);
    }
    // without the setting a purchase off the phone fails at once
    EXPECT_EQ(InAppManager::Instance().BuyInApp(keys, "", 6.0f, false).state, State::Failed);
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
        EXPECT_EQ(InAppManager::Instance().Order(orderId)->state, State::Delivered);
        EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), 6);
    }
}

}  // namespace
