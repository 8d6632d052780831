// The phone's billing receiver: found by the name the Java side addresses whatever its object was
// called, kept across scene loads, each Java message raising its own event with the text unchanged (to
// every handler, in the order they subscribed; to none when none listens); and the plugin's facade
// asking the plugin's activity to close the application.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/native/Receivers.h"
#include "engine/native/Simulator.h"
#include "shop/iap/RRInappBillingCallback.h"
#include "testkit/LogCapture.h"

namespace {

// The billing events are static members, so they outlive the engine that each test gets afresh.
// Both SetUp and TearDown therefore reset the callback class and the simulator, and no test
// depends on which one ran before it.
class BillingReceiver : public ::testing::Test {
  protected:
    void SetUp() override {
        RRInappBillingCallback::ResetForTests();
        native::Simulator::resetAll();
        // The scene builder creates nothing, so whatever is still there after loading it was
        // carried over from before the load.
        engine.scenes().registerScene("Empty", [](eng::World&) {});
        engine.world().create("InAppBillingAndroidGameObject").add<RRInappBillingCallback>();
        engine.runFrame(1.0 / 60);
    }
    void TearDown() override {
        RRInappBillingCallback::ResetForTests();
        native::Simulator::resetAll();
    }
    // Addresses the receiver by name, as the Java side does, never through a pointer. The frames
    // run before it returns, so a caller can check the results straight away.
    void send(const std::string& method, const std::string& text) {
        native::sendMessage(RRInappBillingCallback::GAME_OBJECT_NAME, method, text);
        engine.runFrame(1.0 / 60);
        engine.runFrame(1.0 / 60);
    }
    eng::Engine engine;
};

}  // namespace

TEST_F(BillingReceiver, EachJavaMessageRaisesItsOwnEventWithTheTextUnchanged) {
    using R = RRInappBillingCallback;
    struct Case {
        const char* method;
        // A reference, because subscribing to a copy would leave the receiver's own event without
        // the handler.
        R::TextEvent& event;
        const char* text;
    };
    // Message and event names do not always match: RequestProductPurchased raises
    // OnRequestSuccessful. The last row sends an empty text, which must still raise its event and
    // be heard as "RestoreFailure:".
    const std::vector<Case> cases = {
        {"PurchaseStatePurchased", R::OnPurchaseStatePurchased, "GPA.1,com.x.coins"},
        {"PurchaseStateCanceled", R::OnPurchaseStateCanceled, "GPA.2,com.x.coins"},
        {"PurchaseStateRefunded", R::OnPurchaseStateRefunded, "GPA.3,com.x.coins"},
        {"RequestProductPurchased", R::OnRequestSuccessful, "com.x.keys"},
        {"RequestProductCancelled", R::OnRequestCancelled, "user cancelled"},
        {"RequestProductFailed", R::OnRequestFailed, "no network"},
        {"ConfirmationFailed", R::OnConfirmationFail, "com.x.keys"},
        {"RestoreFinished", R::OnFinishedRestore, "done"},
        {"RestoreFailure", R::OnFailureRestore, ""},
    };
    ASSERT_NE(engine.world().findNode(R::GAME_OBJECT_NAME), nullptr) << "renamed for the Java side";
    // Declared before the connections, so it is destroyed after them and no live handler can hold
    // a dangling reference to it.
    std::vector<std::string> heard;
    std::vector<eng::ScopedConnection> connections;
    for (const Case& c : cases) {
        const std::string method = c.method;
        // The connection has to be kept: dropping the returned object would end the subscription
        // at once.
        connections.push_back(c.event.subscribeScoped(
            [&heard, method](const std::string& t) { heard.push_back(method + ":" + t); }));
    }
    // a scene load leaves the receiver in place
    ASSERT_TRUE(engine.scenes().load("Empty"));
    engine.runFrame(1.0 / 60);
    // All the handlers listen during every message, so one that raised a second or a wrong event
    // would add or change an entry. PurchaseStateCanceled must leave exactly
    // "PurchaseStateCanceled:GPA.2,com.x.coins".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        heard.clear();
        send(c.method, c.text);
        EXPECT_EQ(heard, std::vector<std::string>{std::string(c.method) + ":" + c.text});
    }
}

TEST_F(BillingReceiver, HandlersRunInTheirOrderAndAMessageNobodyHearsIsDropped) {
    std::vector<int> order;
    {
        // Both connections end with this block, which is what leaves the later message without a
        // listener.
        auto first = RRInappBillingCallback::OnPurchaseStatePurchased.subscribeScoped(
            [&](const std::string&) { order.push_back(1); });
        auto second = RRInappBillingCallback::OnPurchaseStatePurchased.subscribeScoped(
            [&](const std::string&) { order.push_back(2); });
        send("PurchaseStatePurchased", "GPA.1,com.x.coins");
        EXPECT_EQ(order, (std::vector<int>{1, 2}));
    }
    testkit::LogCapture log;
    send("PurchaseStatePurchased", "GPA.2,com.x.coins");
    // Still the two entries from the first message: neither ended handler ran again.
    EXPECT_EQ(order.size(), 2u);
    EXPECT_EQ(log.count(eng::LogLevel::Warning) + log.count(eng::LogLevel::Error), 0)
        << "the receiver takes the message and drops it quietly";
}

TEST(BillingPluginKit, AsksThePluginsActivityToCloseTheApplication) {
    native::Simulator::resetAll();
    const std::string activity = "com.tovrik.velmorglidd.RRAndroidPluginActivity";
    EXPECT_EQ(RRInappBillingPluginKit::PluginActivityClass(), activity);
    RRInappBillingPluginKit::CloseApplication();  // no plugin: nothing to call, nothing thrown
    native::Simulator& sim = native::Simulator::forClass(activity);
    sim.returns("CloseApplication", native::Value{});
    RRInappBillingPluginKit::CloseApplication();
    // CloseApplication was called twice, but only the call made after the return was prepared is
    // recorded.
    ASSERT_EQ(sim.callsOf("CloseApplication").size(), 1u);
    EXPECT_TRUE(sim.callsOf("CloseApplication").front().args.empty());
    // the edition's facade answers yes without asking the phone
    EXPECT_TRUE(RRInappBillingPluginKit::InitInAppBillingSupport());
    EXPECT_TRUE(RRInappBillingPluginKit::RestoreTransactions());
    // Clears the prepared return, which would otherwise stay for later tests.
    native::Simulator::resetAll();
}
