// The store requests' gatekeeper: each kind is set up once before use, misuse writes one error line and
// changes nothing, and the product id is read out of a store's callback text.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "shop/iap/InAppPurchaseHandler.h"
#include "testkit/LogCapture.h"

namespace {
using H = InAppPurchaseHandler;

// The set-up state is reached through static calls and outlives a single test, so it has to be
// cleared by hand. Clearing a kind that was not set up must be harmless, because the first pass of
// the loop below does just that.
void resetAll() {
    H::resetForPurchase();
    H::resetForProductRequest();
    H::resetForRestore();
}
}  // namespace

TEST(InAppPurchaseHandler, EachKindIsSetUpOnceAndRefusesUseBeforeItsSetUp) {
    // One table row: the calls that drive one kind and the lines expected from it. The line for a
    // repeated set-up is checked as an error in every row, so only the level of the other line can
    // vary.
    struct Kind {
        const char* name;
        std::function<void()> init, reset, use;
        std::function<bool()> initialised;
        std::string already, notInitialised;
        // every delivery marks its callback handled: a normal purchase's line is no error
        eng::LogLevel notInitialisedLevel = eng::LogLevel::Error;
    };
    // Starting a purchase and marking a callback handled share one set-up and one pair of
    // messages. They get separate rows because their level differs when the set-up is absent:
    // Error for the first, Info for the second.
    const std::vector<Kind> kinds = {
        {"purchase", [] { H::initPurchase("InAppManager", "ok", "fail"); }, H::resetForPurchase,
         [] { H::startPurchase("com.x.coins"); }, H::isInitializedForPurchase,
         "PurchaseHandler already initialized for purchase", "PurchaseHandler not initialized for purchase"},
        {"handled callback", [] { H::initPurchase("InAppManager", "ok", "fail"); }, H::resetForPurchase,
         [] { H::callbackHasBeenHandled("T1,com.x.coins"); }, H::isInitializedForPurchase,
         "PurchaseHandler already initialized for purchase", "PurchaseHandler not initialized for purchase",
         eng::LogLevel::Info},
        {"product request", [] { H::initProductRequest("InAppManager", "ok", "fail"); },
         H::resetForProductRequest, [] { H::queryProducts("com.x.coins,com.x.keys"); },
         H::isInitializedForProductRequest, "PurchaseHandler already initialized for product request",
         "PurchaseHandler not initialized for product request"},
        {"restore", [] { H::initRestore("InAppManager", "ok", "fail"); }, H::resetForRestore, H::startRestore,
         H::isInitializedForRestore, "PurchaseHandler already initialized for restore",
         "PurchaseHandler not initialized for restore"},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        resetAll();
        testkit::LogCapture log;
        // The count and the text are checked together, so the expected line must also be the only
        // one.
        k.use();
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.has(k.notInitialisedLevel, k.notInitialised));
        EXPECT_FALSE(k.initialised()) << "using before the set-up sets nothing up";
        log.clear();
        k.init();
        // The log was cleared before the set-up, so the empty check covers both the set-up and the
        // use after it.
        k.use();
        EXPECT_TRUE(log.lines().empty()) << "set up: used silently";
        k.init();
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.has(eng::LogLevel::Error, k.already));
        EXPECT_TRUE(k.initialised()) << "a second set-up leaves the first in place";
        log.clear();
        // The second reset meets a kind that is already cleared. The log is not cleared again
        // before the last check, so both resets and the new set-up must all stay silent.
        k.reset();
        k.reset();
        EXPECT_FALSE(k.initialised());
        k.init();
        EXPECT_TRUE(log.lines().empty()) << "set up again after a reset, silently";
        EXPECT_FALSE(H::canMakePayments());
    }
    // the kinds are independent
    resetAll();
    // The loop ends with its last kind, restore, set up again, hence the reset just before this.
    // The reset after the checks keeps this set-up from reaching later tests.
    H::initRestore("a", "b", "c");
    EXPECT_FALSE(H::isInitializedForPurchase());
    EXPECT_FALSE(H::isInitializedForProductRequest());
    resetAll();
}

TEST(InAppPurchaseHandler, ReadsTheProductIdOutOfACallbackText) {
    struct Case {
        const char* text;
        const char* productId;
    };
    // The id is the text between the first comma and the next one or the end:
    // "GPA.1,com.x.coins,extra" gives "com.x.coins". An empty first field does not matter, while a
    // text without a comma gives an empty id, just like one that ends at its comma.
    for (const Case& c :
         {Case{"GPA.1,com.x.coins", "com.x.coins"}, Case{"GPA.1,com.x.coins,extra", "com.x.coins"},
          Case{",com.x.keys", "com.x.keys"}, Case{"GPA.1,", ""}, Case{"no comma", ""}}) {
        EXPECT_EQ(H::parseProductIdFromCallbackString(c.text), c.productId) << c.text;
    }
}

TEST(InAppPurchaseHandler, LogLinesNameTheirContext) {
    eng::Engine engine;
    const eng::Node& shop = engine.world().create("CoinsUI_shop");
    testkit::LogCapture log;
    H::Log("asked");
    // The node passed as context adds its name in parentheses, so "slow" becomes "slow
    // (CoinsUI_shop)". The call above passes no node and expects the bare text.
    H::LogWarning("slow", &shop);
    H::LogError("refused", &shop);
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.has(eng::LogLevel::Info, "asked"));
    EXPECT_TRUE(log.has(eng::LogLevel::Warning, "slow (CoinsUI_shop)"));
    EXPECT_TRUE(log.has(eng::LogLevel::Error, "refused (CoinsUI_shop)"));
}
