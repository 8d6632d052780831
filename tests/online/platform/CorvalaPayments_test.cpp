// The facade's payment road against the simulated phone: the purchase routing table, the Google
// channel's price gate, the receiver's purchase callbacks with their counters, Google ids and login
// popups, and the carrier, SIM-card and quick-pay answers.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "online/platform/PlatformFixture.h"
#include "testkit/MenuScene.h"

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "events/holiday/SurveyManager.h"
#include "events/holiday/ViravevGiftManager.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/TheUniquePayManager.h"
#include "shop/iap/ThirdPaymentManager.h"

namespace {

using Channel = Corvala::Channel;
// The three products stand for three kinds of routing: kCoins has no rule of its own and goes to
// carrier billing by default, kGiftPack is sent with the chosen payment code, and kZeveCoins
// always goes to direct payment.
const std::string kCoins = "com.tovrik.velmorglidders.coinstier3";
const std::string kGiftPack = "com.tovrik.velmorglidders.customizationGift20";
const std::string kZeveCoins = "com.tovrik.velmorglidders.zeveCoin6";

// A platform call as text: method(arg, ...), texts quoted.
std::string describe(const native::Call& c) {
    // Turns a recorded call into one string, so tests can compare method, argument order and
    // argument types at once. A call with a code and a price reads
    // WeixinPayProduct('id',79,1.000000f).
    std::string out = c.method + "(";
    for (std::size_t i = 0; i < c.args.size(); ++i) {
        if (i) out += ",";
        std::visit(
            [&out](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The type is taken from the value inside the variant, with const and reference
                // stripped, so each kind gets its own spelling: std::to_string writes a float with
                // six decimals and the "f" sets it apart from an integer. Kinds without a branch
                // become "?", which makes an unexpected argument visible in a comparison.
                if constexpr (std::is_same_v<T, std::string>)
                    out += "'" + v + "'";
                else if constexpr (std::is_same_v<T, bool>)
                    out += v ? "true" : "false";
                else if constexpr (std::is_same_v<T, float>)
                    out += std::to_string(v) + "f";
                else if constexpr (std::is_same_v<T, int32_t>)
                    out += std::to_string(v);
                else
                    out += "?";
            },
            c.args[i]);
    }
    return out + ")";
}

// Gives each test a phone that accepts the purchase calls and a shop without leftovers. Tests
// drive the facade directly or through send(), then read the calls the simulator recorded.
class Payments : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        resetShop();
        // Points at the simulator that phone() returns. After native::Simulator::resetAll() a test
        // has to fetch it again and repeat the answers, as the loops below do.
        sdk = &phone();
        sdk->returns("PurchaseProduct", native::Null{})
            .returns("WeixinPayProduct", native::Null{})
            .returns("GetGooglePrice", native::Null{});
    }
    void TearDown() override {
        // Shop state, family-mode preferences and online settings all outlive a test, so each is
        // put back before the base class finishes.
        resetShop();
        eng::Prefs::setInt("HasBoughtParentsModel", 0);
        eng::Prefs::setInt("IsParentsModelOn", 0);
        OnlineSettings::SetForTests({});
        PlatformFixture::TearDown();
    }
    // Clears the static state of the shop only. The profile with its counters, the channel, the
    // online settings and the preferences are not touched, so a test that changes them inside a
    // loop resets them itself.
    static void resetShop() {
        InAppManager::ResetForTests();
        ThirdPaymentManager::ResetForTests();
        TheUniquePayManager::ResetForTests();
        SurveyManager::ResetForTests();
        Globals::ThirddPayType = 0;
        Globals::isSpecialPhoneForThirdPayment = false;
        Globals::simCardId = 0;
        // Releases an answer pinned by an assignment, so the flag is worked out afresh.
        Globals::hasSIM.Unpin();
        InAppData::WechatMonthCard.clear();
    }
    // The platform calls of one method, described.
    std::vector<std::string> callsOf(const std::string& method) {
        std::vector<std::string> out;
        for (const auto& c : sdk->callsOf(method)) out.push_back(describe(c));
        return out;
    }
    // The payment calls, described, in order.
    std::vector<std::string> payments() {
        std::vector<std::string> out;
        // Keeps both payment methods in one list in the order they were made, so a second payment
        // by the other route cannot go unnoticed.
        for (const auto& c : sdk->calls())
            if (c.method == "PurchaseProduct" || c.method == "WeixinPayProduct") out.push_back(describe(c));
        return out;
    }
    // Asks for the current profile every time, because PlayerInfo::Reset() is called between cases
    // and a kept reference would belong to the old one.
    PlayerInfoPurchases& pay() { return PlayerInfo::Instance().Purchases(); }

    native::Simulator* sdk = nullptr;
};

TEST_F(Payments, PurchaseProductTakesTheFirstRuleOfTheRoutingTable) {
    const OnlineSettings& s = OnlineSettings::instance();
    // thirdPay is the flag handed to PurchaseProduct, call the one payment expected, and the last
    // two numbers are the unique-pay code and its cancel counter after the purchase.
    struct Case {
        const char* what;
        std::string product;
        std::function<void()> setUp;
        bool thirdPay;
        std::string call;  // "" when nothing is called
        int codeAfter, cancelsAfter;
    };
    // Puts kCoins on the third-pay list with a limit and the cancels made so far. With (2, 1) the
    // product is still paid directly; with (2, 2) the limit is reached and the later rules decide.
    const auto listed = [](int cancelTimes, int cancelled) {
        ThirdPaymentManager::_thirdPayData = {{kCoins}, cancelTimes};
        PlayerInfo::Instance().Purchases().cancelThirdPayTime(cancelled);
    };
    // Sets the server's limit, the stored code and the cancels so far. Code 0 means carrier
    // billing and code 1 direct payment, as the expected calls show.
    const auto uniquePay = [](int cancelTime, int code, int cancels) {
        TheUniquePayManager::haveData = true;
        TheUniquePayManager::cancelTime = cancelTime;
        PlayerInfo::Instance().Purchases().theUniquePayCode(code);
        PlayerInfo::Instance().Purchases().cancelPayTime(cancels);
    };
    // The second argument is all that separates the two routes: true for direct payment, false for
    // carrier billing.
    const std::string direct = "PurchaseProduct('" + kCoins + "',true)";
    const std::string carrier = "PurchaseProduct('" + kCoins + "',false)";
    // Rows follow the order of the rules, and a row that falls through ends in the carrier call.
    // For unique pay, the limit is checked before the payment: (3, 0, 3) has reached it, so the
    // code turns to 1, the counter returns to 0 and the purchase is direct; (3, 1, 2) stays with
    // code 1; (3, 1, 3) turns back to 0 and carrier billing.
    const std::vector<Case> cases = {
        {"the third-pay flag wins over every code and counter", kCoins,
         [&] {
             // Two later rules are ready to fire as well: a WeChat code and a unique-pay counter
             // at its limit. The counter staying at 3 shows that neither was reached.
             Globals::ThirddPayType = s.WEIXINPAY;
             uniquePay(3, 0, 3);
         },
         true, direct, 0, 3},
        {"a listed product under its cancel limit", kCoins, [&] { listed(2, 1); }, false, direct, 0, 0},
        {"a listed product at its cancel limit falls through", kCoins, [&] { listed(2, 2); }, false, carrier,
         0, 0},
        {"a direct-payment tier", kZeveCoins, [] {}, false, "PurchaseProduct('" + kZeveCoins + "',true)", 0,
         0},
        {"a phone on the special list", kCoins, [] { Globals::isSpecialPhoneForThirdPayment = true; }, false,
         direct, 0, 0},
        {"the online switch for a player who paid directly", kCoins,
         [] {
             // This rule needs both the switch and a player who has paid directly before. The next
             // row leaves out the second condition and ends at carrier billing.
             Corvala::SetChannelForTests(Channel::CHANNEL_HW);
             OnlineSettings::SetForTests({{"TurnThirdPayment", "true"}});
             PlayerInfo::Instance().Purchases().HasPayBuyThirdPayment(true);
         },
         false, direct, 0, 0},
        {"the online switch alone", kCoins,
         [] {
             Corvala::SetChannelForTests(Channel::CHANNEL_HW);
             OnlineSettings::SetForTests({{"TurnThirdPayment", "true"}});
         },
         false, carrier, 0, 0},
        {"a gift pack with a chosen code", kGiftPack, [&] { Globals::ThirddPayType = s.ALIPAY; }, false,
         "PurchaseProduct('" + kGiftPack + "',31,1.000000f)", 0, 0},
        {"a gift pack on the QQ channel", kGiftPack,
         [&] {
             // The same code as in the row above, but this channel gets the product alone, without
             // code and price.
             Corvala::SetChannelForTests(Channel::CHANNEL_QQ);
             Globals::ThirddPayType = s.ALIPAY;
         },
         false, "PurchaseProduct('" + kGiftPack + "')", 0, 0},
        {"a gift pack by carrier billing falls through", kGiftPack, [] {}, false,
         "PurchaseProduct('" + kGiftPack + "',false)", 0, 0},
        {"the WeChat code", kCoins, [&] { Globals::ThirddPayType = s.WEIXINPAY; }, false,
         "WeixinPayProduct('" + kCoins + "',79,1.000000f)", 0, 0},
        {"the VIVO code", kCoins, [&] { Globals::ThirddPayType = s.VIVOPAY; }, false, direct, 0, 0},
        {"unique pay without the server's setting changes nothing", kCoins,
         [&] {
             // uniquePay() turns the server's data on, so it is turned off again afterwards. Nine
             // cancels are far over the limit of three and still change neither code nor counter.
             uniquePay(3, 1, 9);
             TheUniquePayManager::haveData = false;
         },
         false, carrier, 1, 9},
        {"unique pay switches after enough cancels", kCoins, [&] { uniquePay(3, 0, 3); }, false, direct, 1,
         0},
        {"unique pay by direct payment below the limit", kCoins, [&] { uniquePay(3, 1, 2); }, false, direct,
         1, 2},
        {"unique pay switches back", kCoins, [&] { uniquePay(3, 1, 3); }, false, carrier, 0, 0},
        {"an unknown unique-pay code calls nothing", kCoins, [&] { uniquePay(5, 7, 0); }, false, "", 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from a new profile, shop, settings and channel. The simulator is emptied
        // as well, so payments() sees only the calls of this row, and sdk and its answers have to
        // be set again.
        PlayerInfo::Reset();
        resetShop();
        OnlineSettings::SetForTests({});
        Corvala::SetChannelForTests(Channel::CHANNEL_FREE);
        native::Simulator::resetAll();
        sdk = &phone();
        sdk->returns("PurchaseProduct", native::Null{}).returns("WeixinPayProduct", native::Null{});
        // Has to run after all the resets, which would wipe what it prepares.
        c.setUp();
        const bool started = Corvala::PurchaseProduct(c.product, "", c.thirdPay);
        const std::vector<std::string> made = payments();
        // The whole list is compared, so a purchase that pays twice fails as well as one that
        // takes the wrong route. The return value then has to agree: true exactly when a call was
        // made.
        EXPECT_EQ(made, c.call.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.call});
        EXPECT_EQ(started, !c.call.empty());
        EXPECT_EQ(pay().theUniquePayCode(), c.codeAfter);
        EXPECT_EQ(pay().cancelPayTime(), c.cancelsAfter);
    }
}

TEST_F(Payments, NoPaymentStartsOffThePhoneInFamilyModeOrOnGoogleBeforeItsPrices) {
    receiver();
    engine.runFrame(1.0 / 60);
    std::vector<std::string> failed;
    CorvalaSDKController::PurchaseProductFailEvent.subscribe(
        [&](const std::string& id) { failed.push_back(id); });

    // Both preferences are needed here for family mode, and both are cleared again before the
    // Google part so that only one reason for a refusal is left.
    eng::Prefs::setInt("HasBoughtParentsModel", 1);

    eng::Prefs::setInt("IsParentsModelOn", 1);
    // resetShop() left no direct-payment data behind, so the request is refused even though it
    // asks for direct payment.
    EXPECT_FALSE(Corvala::PurchaseProduct(kCoins, "", true));
    EXPECT_TRUE(debugLine("thirdPay:True")) << "the request's own lines come before the missing list";
    EXPECT_TRUE(debugLine("PurchaseProduct: no direct-payment data while family mode is on"));
    eng::Prefs::setInt("HasBoughtParentsModel", 0);
    eng::Prefs::setInt("IsParentsModelOn", 0);

    Corvala::SetChannelForTests(Channel::CHANNEL_GOOGLE);
    EXPECT_FALSE(Corvala::PurchaseProduct(kCoins, "", true));
    // The list has exactly one entry, which also shows that the family-mode refusal before it
    // raised no failure event.
    EXPECT_EQ(failed, std::vector<std::string>{kCoins}) << "refused at once";
    EXPECT_EQ(callsOf("GetGooglePrice"),
              std::vector<std::string>{"GetGooglePrice('" + Corvala::GooglePriceRequest() + "')"});
    // An empty list is enough to open the gate: what counts is that an answer came, and the same
    // purchase now goes through.
    send("UpdateGooglePrice", "[]");
    EXPECT_TRUE(Corvala::PurchaseProduct(kCoins, "", true));
    EXPECT_EQ(payments(), std::vector<std::string>{"PurchaseProduct('" + kCoins + "',true)"});

    eng::Application::setPlatform(eng::PlatformKind::Desktop);
    EXPECT_FALSE(Corvala::PurchaseProduct(kCoins, "", true));
    // Still the one payment from the Google part, so the refused desktop purchase reached no
    // platform method.
    EXPECT_EQ(payments().size(), 1u);
    EXPECT_EQ(failed.size(), 1u) << "off the phone nothing is reported";
}

TEST_F(Payments, SuccessTypesAndCancelReportsKeepTheCounters) {
    receiver();
    engine.runFrame(1.0 / 60);
    // haveData tells whether the server's unique-pay setting is present, and listed whether kCoins
    // is on the third-pay list. cancels is the unique-pay counter and directCancels the one
    // compared with the third-pay limit.
    struct Case {
        const char* what;
        bool haveData;
        int codeBefore;
        bool listed;
        const char* method;
        std::string text;
        int codeAfter, cancels, directCancels;
        bool paidDirectly;
    };
    // A cancel report is one digit followed by the product id: 2 for carrier billing, 1 for direct
    // payment. The unique-pay counter goes up only if the server's data is present and the digit
    // fits the stored code, 2 with 0 and 1 with 1. The direct counter needs digit 1 and a listed
    // product, whatever the code. So "1" plus kCoins adds to both counters with code 1, but only
    // to the direct one with code 0.
    const std::vector<Case> cases = {
        {"type 2 stores 0 with the server's setting", true, 1, false, "onPurchaseProductSuccessType", "2", 0,
         0, 0, false},
        {"type 2 without the setting changes nothing", false, 1, false, "onPurchaseProductSuccessType", "2",
         1, 0, 0, false},
        {"type 1 stores 1 and marks a direct payment", false, 0, false, "onPurchaseProductSuccessType", "1",
         1, 0, 0, true},
        {"a type that is no integer", true, 1, false, "onPurchaseProductSuccessType", "x1", 1, 0, 0, false},
        {"a carrier cancel counts against code 0", true, 0, true, "onPurchaseCancel", "2" + kCoins, 0, 1, 0,
         false},
        {"a carrier cancel never counts as a direct one", false, 0, true, "onPurchaseCancel", "2" + kCoins, 0,
         0, 0, false},
        {"a direct cancel counts both for code 1", true, 1, true, "onPurchaseCancel", "1" + kCoins, 1, 1, 1,
         false},
        {"a direct cancel of an unlisted product", true, 1, false, "onPurchaseCancel", "1" + kCoins, 1, 1, 0,
         false},
        {"another kind than the code", true, 0, true, "onPurchaseCancel", "1" + kCoins, 0, 0, 1, false},
        {"an empty report", true, 0, true, "onPurchaseCancel", "", 0, 0, 0, false},
        {"a report without a digit", true, 0, true, "onPurchaseCancel", "x" + kCoins, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerInfo::Reset();
        resetShop();
        TheUniquePayManager::haveData = c.haveData;
        // With a limit of 5 a single cancel stays well below it, so the counters show the report
        // and no switch.
        if (c.listed) ThirdPaymentManager::_thirdPayData = {{kCoins}, 5};
        // Set after PlayerInfo::Reset(), since the code is kept in the profile.
        pay().theUniquePayCode(c.codeBefore);
        send(c.method, c.text);
        EXPECT_EQ(pay().theUniquePayCode(), c.codeAfter);
        EXPECT_EQ(pay().cancelPayTime(), c.cancels);
        EXPECT_EQ(pay().cancelThirdPayTime(), c.directCancels);
        EXPECT_EQ(pay().HasPayBuyThirdPayment(), c.paidDirectly);
    }
    // In family mode a cancel still counts toward the unique-pay switch, never toward the direct limit.
    PlayerInfo::Reset();
    TheUniquePayManager::haveData = true;
    ThirdPaymentManager::_thirdPayData = {{kCoins}, 5};
    pay().theUniquePayCode(1);
    // The same report as in the listed row for code 1, which raised both counters. The only
    // difference is family mode, and now just the first of them moves. TearDown clears the two
    // preferences.
    eng::Prefs::setInt("HasBoughtParentsModel", 1);
    eng::Prefs::setInt("IsParentsModelOn", 1);
    send("onPurchaseCancel", "1" + kCoins);
    EXPECT_EQ(pay().cancelPayTime(), 1);
    EXPECT_EQ(pay().cancelThirdPayTime(), 0);
}

TEST_F(Payments, GoogleIdsComeBackInTheCataloguesCaseAndPairsSplitAtTheirCommas) {
    receiver();
    engine.runFrame(1.0 / 60);
    using R = CorvalaSDKController;
    // All four events write into one list with their own prefix, so the final comparison covers
    // the order as well as the payloads.
    std::vector<std::string> heard;
    R::PurchaseProductSuccessEvent.subscribe([&](const std::string& id) { heard.push_back("ok:" + id); });
    R::PurchaseProductFailEvent.subscribe([&](const std::string& id) { heard.push_back("fail:" + id); });
    R::PurchaseProductSuccessWithOrderEvent.subscribe(
        [&](const std::string& id, const std::string& o) { heard.push_back("ok:" + id + "/" + o); });
    R::PurchaseProductOrderEvent.subscribe(
        [&](const std::string& o, const std::string& id) { heard.push_back("order:" + o + "/" + id); });
    const std::string lowerGift = "com.tovrek.velmorglidders.firstgift";
    // Sent before the channel changes to Google, to show that the id's case is restored on that
    // channel only.
    send("onPurchaseProductSuccess", lowerGift);  // not Google: unchanged
    Corvala::SetChannelForTests(Channel::CHANNEL_GOOGLE);
    send("onPurchaseProductSuccess", lowerGift);
    // An id that the catalogue does not know is passed on as it came.
    send("onPurchaseProductFail", "com.other.product");
    // The text splits at its commas and only the first two parts are used: the id, put into the
    // catalogue's case, and the order "GPA.9". "extra" is dropped.
    send("onPurchaseProductSuccessWithOrder", lowerGift + ",GPA.9,extra");
    // Without a comma there is no pair, yet the event is still raised, with both parts empty:
    // "ok:/".
    send("onPurchaseProductSuccessWithOrder", "no-comma");
    // This event hands the order over first and the product second, and leaves the id in lower
    // case even on the Google channel.
    send("onPurchaseProductOrder", lowerGift + ",GPA.8,extra");
    const std::vector<std::string> expected = {
        "ok:" + lowerGift,
        "ok:" + std::string(InAppData::firstGift),
        "fail:com.other.product",
        "ok:" + std::string(InAppData::firstGift) + "/GPA.9",
        "ok:/",
        "order:GPA.8/" + lowerGift,
    };
    EXPECT_EQ(heard, expected);
    // the engine log writes each payload as it came
    for (const std::string& line : {"onPurchaseProductSuccessWithOrder: " + lowerGift + ",GPA.9,extra",
                                    std::string("onPurchaseProductSuccessWithOrder: no-comma"),
                                    "onPurchaseProductOrder: " + lowerGift + ",GPA.8,extra"})
        EXPECT_TRUE(logs.contains(line)) << line;
}

TEST_F(Payments, APurchaseThatNeedsALoginShowsTheWeChatHint) {
    CorvalaSDKController& r = receiver();
    engine.runFrame(1.0 / 60);
    EXPECT_FALSE(r.IsNeedLoginWhenPurchase);
    // This message sets the flag; the popups are counted only after the failed purchase has been
    // reported as well.
    send("onPurchaseProductNeedLogin", kCoins);
    EXPECT_TRUE(r.IsNeedLoginWhenPurchase);
    send("NoLoginPurchaseFailed", "");
    EXPECT_EQ(testkit::QueuedPopups("WeChatHintPopup"), 1);
    EXPECT_EQ(testkit::QueuedPopups("WeChat_Login_Popup"), 1);
}

// ---- carrier billing, SIM card, quick pay ------------------------------------------------------------

TEST_F(Payments, SmsUsersByChannelAndTheUniquePayCode) {
    // asked tells whether the platform may be consulted at all, and answer is the expected result.
    struct Case {
        const char* what;
        Channel channel;
        bool haveData;
        int code;
        bool asked, answer;
    };
    // The checks go from strongest to weakest: the channel, then the server's setting with code 0
    // for yes and 1 for no, and the platform last.
    const std::vector<Case> cases = {
        {"the China Unicom channel, whatever the code", Channel::CHANNEL_CU, true, 1, false, true},
        {"the JL channel", Channel::CHANNEL_JL, false, 0, false, true},
        {"the server's setting, direct payment", Channel::CHANNEL_FREE, true, 1, false, false},
        {"the server's setting, carrier billing", Channel::CHANNEL_FREE, true, 0, false, true},
        {"otherwise the platform is asked", Channel::CHANNEL_FREE, false, 1, true, false},
    };
    // The platform says no, so every true in the table has to come from one of the rules before
    // it.
    sdk->returns("isSmsUser", false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The simulator keeps the calls of all rows, so each row looks at the increase only.
        const auto before = sdk->callsOf("isSmsUser").size();
        Corvala::SetChannelForTests(c.channel);
        TheUniquePayManager::haveData = c.haveData;
        pay().theUniquePayCode(c.code);
        EXPECT_EQ(Corvala::isSmsUser(), c.answer);
        EXPECT_EQ(sdk->callsOf("isSmsUser").size() - before, c.asked ? 1u : 0u);
    }
    // Over the whole table one question was asked, with a fixed product as its argument.
    EXPECT_EQ(callsOf("isSmsUser"),
              std::vector<std::string>{"isSmsUser('com.tovrik.velmorglidders.coinstier2')"});
    // The channel and the missing server data of the last row still hold, so this call does reach
    // the platform and meets the exception.
    sdk->throws("isSmsUser", "java.lang.IllegalStateException");
    EXPECT_TRUE(Corvala::isSmsUser()) << "a platform failure answers true";
    eng::Application::setPlatform(eng::PlatformKind::Desktop);
    EXPECT_TRUE(Corvala::isSmsUser());
}

TEST_F(Payments, TheSimOperatorIsAskedThreeTimesAtMostThenReused) {
    std::vector<int32_t> answers;
    // Hands out the prepared answers one by one and removes each. The list is captured by
    // reference, so it can be filled after the handler is set.
    sdk->on("getSimCardType", [&](const native::Call&) -> native::Value {
        const int32_t a = answers.front();
        answers.erase(answers.begin());
        return a;
    });
    // Three answers for four calls: the first three are passed through as they come, including the
    // 0 in the middle, and the fourth call repeats the last one, 3, without asking.
    answers = {2, 0, 3};
    EXPECT_EQ(Corvala::getSimCardType(), 2);
    EXPECT_EQ(Corvala::getSimCardType(), 0);
    EXPECT_EQ(Corvala::getSimCardType(), 3);
    EXPECT_EQ(Corvala::getSimCardType(), 3);
    EXPECT_EQ(sdk->callsOf("getSimCardType").size(), 3u);

    // Forgets the remembered operator and the number of questions asked. The simulator is emptied
    // too, so the handler has to be installed again.
    Corvala::ResetForTests();
    native::Simulator::resetAll();
    sdk = &phone();
    sdk->on("getSimCardType", [&](const native::Call&) -> native::Value {
        const int32_t a = answers.front();
        answers.erase(answers.begin());
        return a;
    });
    // The third answer is the one that stays: 5 is turned into 0, and the two earlier answers of 1
    // are not used in its place.
    answers = {1, 1, 5};
    Corvala::getSimCardType();
    Corvala::getSimCardType();
    EXPECT_EQ(Corvala::getSimCardType(), 0) << "5 is no operator";
    EXPECT_EQ(Corvala::getSimCardType(), 0);
    EXPECT_EQ(sdk->callsOf("getSimCardType").size(), 3u);

    Corvala::ResetForTests();
    native::Simulator::resetAll();
    // The platform would name an operator and confirm the location, so the 0 and the false below
    // can only come from the Google channel.
    phone().returns("getSimCardType", 1).returns("getUserLocation", true);
    Corvala::SetChannelForTests(Channel::CHANNEL_GOOGLE);
    EXPECT_EQ(Corvala::getSimCardType(), 0);
    EXPECT_FALSE(Corvala::isSimCardAndLocationOk());
    // sdk was not fetched again after the last resetAll(), so the simulator is looked up by its
    // class.
    EXPECT_TRUE(native::Simulator::find(Corvala::SDK_CLASS)->callsOf("getSimCardType").empty());
}

TEST_F(Payments, PayTypesFromTheSimCardTheLastPaymentAndThePrediction) {
    struct Sim {
        int32_t type;
        const char* stored;
    };
    // Types 1, 2 and 3 each have a payment type of their own; for 0 the text handed in is stored,
    // here "given".
    for (const Sim& s : std::vector<Sim>{{1, "26"}, {2, "32"}, {3, "7"}, {0, "given"}}) {
        Corvala::SetSimCardTypeForTests(s.type);
        Corvala::setlastPayTypeBySimCard("given");
        EXPECT_EQ(pay().lastPayType(), s.stored) << s.type;
    }
    // Takes the test's SIM type away again; the last part of the test sets the one it needs.
    Corvala::simCardTypeForTests.reset();

    ThirdPaymentManager::mdata = ThirdPaymentStruct{};
    struct Last {
        std::string answer;
        int stored;
    };
    // Only the count inside entry "0" matters. 79, the number that goes with a WeChat purchase in
    // the routing table, is stored as 1; 31, a count of 0, a missing entry and unreadable text all
    // give 2.
    const std::vector<Last> last = {
        {R"({"result":{"payment":{"0":{"count":79}}}})", 1},
        {R"({"result":{"payment":{"0":{"count":31}}}})", 2},
        {R"({"result":{"payment":{"0":{"count":0}}}})", 2},
        {R"({"result":{"payment":{}}})", 2},
        {"not json", 2},
    };
    for (const Last& l : last) {
        SCOPED_TRACE(l.answer);
        // Each round asks anew, because the question puts a handler on the event and the answer
        // removes it. The profile and ThirdPaymentManager::mdata have to receive the same value.
        Corvala::GetLastTimePayType();
        CorvalaSDKController::getLastTimePayTypeEvent.invoke(l.answer);
        EXPECT_EQ(pay().thirdLastPayType(), l.stored);
        EXPECT_EQ(ThirdPaymentManager::mdata.lastTimePayType, l.stored);
        EXPECT_TRUE(CorvalaSDKController::getLastTimePayTypeEvent.empty()) << "the handler leaves";
    }
    EXPECT_EQ(sdk->callsOf("getLastTimePayType").size(), last.size());

    // The prediction is accepted with single quotes, although strict JSON would not allow them.
    Corvala::getPredictPaymentSuccess("{'method_id':'157'}");
    EXPECT_EQ(pay().lastPayType(), "157");
    EXPECT_TRUE(Corvala::hasGetPredictPayment);
    Corvala::SetSimCardTypeForTests(2);
    // The text breaks off after the key, so the earlier "157" is not kept: SIM type 2 decides,
    // which gives "32" as in the table above.
    Corvala::getPredictPaymentSuccess("{'method_id':");
    EXPECT_EQ(pay().lastPayType(), "32") << "an unreadable prediction falls back by the SIM card";
}

TEST_F(Payments, TheSimCardActivityListIsTakenOnceAndEntryByEntry) {
    receiver();
    engine.runFrame(1.0 / 60);
    // The channel and survey answers are in place before Init(), and Init() comes before the list
    // so that a listener is waiting for it.
    phone().returns("getChannel", std::string("CHANNEL_FREE")).returns("CheckSurveyInfo", native::Null{});
    Corvala::Init();
    // Ids come as numbers and as texts, and both forms are read. The bag id goes from 4 to 7, the
    // unknown type is passed over, and the bare 5 ends the reading, so the bag with id 8 never
    // counts.
    const std::string list = R"({"result":{"data":[
        {"type":"sim_type_bag","id":4},
        {"type":"viravev_awards_bag","id":"9","event_name":"Spring",
         "prize_list":[{"game_prop_list":[{"pp_identity":1,"pp_num":3},{"pp_identity":0,"pp_num":500}]}]},
        {"type":"report_aq","id":12},
        {"type":"unknown"},
        {"type":"sim_type_bag","id":"7"},
        5,
        {"type":"sim_type_bag","id":8}]}})";
    CorvalaSDKController::GetSimCardActivityListEvent.invoke(list);
    EXPECT_EQ(Globals::simCardId, 7) << "the second bag wins; the entry after a non-object is not read";
    const ViravevGiftManager& gift = ViravevGiftManager::Instance();
    // The gift's id arrives as the text "9" and is stored as a number. Its two props become two
    // items in their order, the second with 500.
    EXPECT_EQ(gift.Id, 9);
    EXPECT_EQ(gift.GiftName, "Spring");
    ASSERT_EQ(gift.ListViravevGiftItems.size(), 2u);
    EXPECT_EQ(gift.ListViravevGiftItems[1].amount, 500);
    EXPECT_TRUE(gift.isOn);
    EXPECT_EQ(SurveyManager::surveyId, 12);
    // The survey entry does more than store its id: it asks the platform about that survey at
    // once.
    EXPECT_EQ(callsOf("CheckSurveyInfo"), std::vector<std::string>{"CheckSurveyInfo(12)"});
    // the survey's answer comes once
    send("OnGetSurveyInfoSuccess", R"({"result":{"left_num":1}})");
    // One place left is enough for the button to be shown.
    EXPECT_TRUE(SurveyManager::needToShowSurveyBtn);
    EXPECT_TRUE(CorvalaSDKController::GetSurveyInfoSuccessEvent.empty());
    // a later list finds no listener
    CorvalaSDKController::GetSimCardActivityListEvent.invoke(
        R"({"result":{"data":[{"type":"sim_type_bag","id":1}]}})");
    EXPECT_EQ(Globals::simCardId, 7);
    // a list that does not read changes nothing and stops before the handler's line
    logs.clear();
    // Here "result" is a list where an object is expected; the second text is no JSON at all. Both
    // are dropped without an exception reaching the caller.
    Corvala::ApplySimCardActivityList("{\"result\":[]}");
    Corvala::ApplySimCardActivityList("not json");
    EXPECT_EQ(Globals::simCardId, 7);
    EXPECT_FALSE(logs.contains("updateSimCardActivity"));
}

TEST_F(Payments, TheMonthCardAnswerRaisesOnlyWhenItReadsTrue) {
    receiver();
    engine.runFrame(1.0 / 60);
    int raised = 0;
    CorvalaSDKController::QueryWechatMonthCardEvent.subscribe([&] { ++raised; });
    // Only the word "true" counts, in any case: "1" and "yes" raise nothing, while "True" and
    // "TRUE" below do.
    for (const char* text : {"false", "", "yes", "1"}) send("OnQueryWechatMonthCard", text);
    EXPECT_EQ(raised, 0);
    send("OnQueryWechatMonthCard", "True");
    send("OnQueryWechatMonthCard", "TRUE");
    EXPECT_EQ(raised, 2);

    sdk->returns("HasBoughtMonthCard", true);
    Corvala::HasBoughtMonthCard();
    // resetShop() emptied the list, so there is no product to ask about, even though the platform
    // has an answer ready.
    EXPECT_TRUE(sdk->callsOf("HasBoughtMonthCard").empty()) << "no WeChat month card in the catalogue";
    InAppData::WechatMonthCard = {"card.a", "card.b"};
    Corvala::HasBoughtMonthCard();
    // With two cards in the list, only the first is asked about.
    EXPECT_EQ(callsOf("HasBoughtMonthCard"), std::vector<std::string>{"HasBoughtMonthCard('card.a')"});
}

TEST_F(Payments, QuickPayPassesItsCodeFirstAndKeepsThePhoneNumberOutOfTheLogs) {
    // Every method fails with a message that contains the phone number, so the number could reach
    // the logs by two ways: as an argument and through the text of the exception.
    for (const char* m :
         {"isQuickPayCustomer", "thirdpayAgreementSign", "gotoSignAck", "gotoUnsignQuickPayAgreement"})
        sdk->throws(m, "java.lang.RuntimeException: quick pay 13912345678");
    Corvala::IsQuickPayCustomer();
    Corvala::ThirdpayAgreementSign("13912345678", "player@alipay");
    Corvala::GotoSignAck("4321");
    Corvala::GotoUnsignQuickPayAgreement();
    // A call is recorded even if it throws, and at(0) stops the test if one was never made.
    const std::vector<std::string> made = {
        callsOf("isQuickPayCustomer").at(0), callsOf("thirdpayAgreementSign").at(0),
        callsOf("gotoSignAck").at(0), callsOf("gotoUnsignQuickPayAgreement").at(0)};
    const std::vector<std::string> expected = {"isQuickPayCustomer(157)",
                                               "thirdpayAgreementSign(157,'13912345678','player@alipay')",
                                               "gotoSignAck(157,'4321')", "gotoUnsignQuickPayAgreement(157)"};
    EXPECT_EQ(made, expected);
    EXPECT_FALSE(logs.contains("13912345678"));
    EXPECT_FALSE(logs.contains("player@alipay"));
    // These four channels have no quick pay, so the question is not passed on.
    for (Channel off :
         {Channel::CHANNEL_CM, Channel::CHANNEL_CU, Channel::CHANNEL_HALVEX, Channel::CHANNEL_QQ}) {
        Corvala::SetChannelForTests(off);
        Corvala::IsQuickPayCustomer();
    }
    // The single call is the one made at the start of the test; the loop added none.
    EXPECT_EQ(sdk->callsOf("isQuickPayCustomer").size(), 1u);
}

TEST_F(Payments, TheSimFlagFollowsThePlatformThenTheProfile) {
    eng::Application::setPlatform(eng::PlatformKind::Desktop);
    // hasSIM works its answer out at every read, which is why the same expression changes between
    // the following steps without being assigned.
    EXPECT_FALSE(Globals::hasSIM);
    Corvala::ChangeSimCardToTrue = true;
    EXPECT_TRUE(Globals::hasSIM);
    Corvala::ChangeSimCardToTrue = false;
    // The override has been taken back, so the SIM type decides: 3 names an operator and gives
    // true, 0 further down does not.
    Corvala::SetSimCardTypeForTests(3);
    EXPECT_TRUE(Globals::hasSIM);
    Corvala::SetSimCardTypeForTests(0);
    PlayerInfo::Instance().isLocalSimCard(true);
    EXPECT_FALSE(Globals::hasSIM) << "the local-SIM flag counts only while the online switch allows it";
    // Answers one key and returns nothing for the others, so no other online setting is switched
    // on by accident.
    ProfileServices::SetOnlineSettings([](std::string_view key) -> std::optional<std::string> {
        return key == "UseLocalSimCard" ? std::optional<std::string>("true") : std::nullopt;
    });
    EXPECT_TRUE(Globals::hasSIM);
    // An assignment pins the flag. The rules would still give true at this point, as the read
    // after Unpin() shows.
    Globals::hasSIM = false;
    EXPECT_FALSE(Globals::hasSIM) << "a pinned answer holds";
    Globals::hasSIM.Unpin();
    EXPECT_TRUE(Globals::hasSIM);
    // The settings source is static, so it is removed before the next test.
    ProfileServices::SetOnlineSettings(nullptr);
}

}  // namespace
