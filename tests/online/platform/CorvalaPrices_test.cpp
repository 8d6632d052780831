// Store prices of the Google channel: the request's id list, the price answer into its four targets
// (large prices read in 64 bits), and answers that do not read changing no price.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "online/platform/PlatformFixture.h"

#include "shop/iap/InAppData.h"
#include "shop/vip/MonthCardManager.h"
#include "shop/vip/VIPManager.h"

namespace {

const std::string kKeys = "com.tovrik.velmorglidders.keystier42";
const std::string kMonthCard(InAppData::inAppTier17_1);
const std::string kGold(InAppData::vipGold);

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Micros go into the JSON without quotes, so a caller chooses the kind of value: 6000000 stays a
// number, 6.5 a fraction, and "6000000" passed with its own quotes a string. The price text is
// always quoted and not escaped, so it must hold no quote or backslash.
std::string entry(const std::string& id, const std::string& micros, const std::string& text) {
    return R"({"productId":")" + id + R"(","price_amount_micros":)" + micros + R"(,"price":")" + text +
           R"("})";
}

class Prices : public PlatformFixture {
  protected:
    // The event is subscribed last, after the receiver has had a frame to run, so priceEvents
    // counts only what a test's own answers raise.
    void SetUp() override {
        PlatformFixture::SetUp();
        resetCatalogue();
        // The phone's direct return carries no price. Prices come in only through the
        // UpdateGooglePrice message that a test sends itself.
        phone().returns("GetGooglePrice", native::Null{});
        Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_GOOGLE);
        receiver();
        engine.runFrame(1.0 / 60);
        raised = Corvala::OnGoogleGetPriceSuccess.subscribeScoped([this] { ++priceEvents; });
    }
    void TearDown() override {
        // The handler captures this, so it is disconnected before the rest of the fixture is taken
        // down.
        raised.reset();
        resetCatalogue();
        PlatformFixture::TearDown();
    }
    // The catalogue maps and both managers are static and outlive a test, so they are reset before
    // and after each one. The values 30 and "catalogue" match no answer sent here, so a row that
    // still shows them was not written.
    static void resetCatalogue() {
        InAppData::inAppData.clear();
        InAppData::inPurchaseData.clear();
        for (const std::string& id : {kKeys, kMonthCard, kGold}) {
            InAppProfile& row = InAppData::inAppData[id];
            row.inAppTierName = "tier";
            row.price = "catalogue";
            row.validInApp = false;
            row.nPrice = 30.0f;
            InAppData::inPurchaseData[id] = PurcharseProfile{"", 30.0f, "", ""};
        }
        VIPManager::ResetForTests();
        MonthCardManager::ResetForTests();
    }

    eng::ScopedConnection raised;
    int priceEvents = 0;
};

TEST_F(Prices, TheRequestNamesTheFifteenProductsInLowerCaseInOrder) {
    const std::string request = Corvala::GooglePriceRequest();
    // Ids are joined by '|', so 14 separators make 15 ids. The two checks on the ends below pin
    // the order.
    EXPECT_EQ(std::count(request.begin(), request.end(), '|'), 14);
    EXPECT_EQ(request, lower(request));
    EXPECT_EQ(request.substr(0, request.find('|')), kKeys);
    EXPECT_EQ(request.substr(request.rfind('|') + 1), "com.tovrek.velmorglidders.reviverelay25");
    // Even an empty list counts as an answer: the first call reaches the phone, "[]" arrives, and
    // the second call sends nothing, which leaves one recorded call.
    Corvala::GetGooglePrice();
    send("UpdateGooglePrice", "[]");
    Corvala::GetGooglePrice();
    EXPECT_EQ(native::Simulator::find(Corvala::SDK_CLASS)->callsOf("GetGooglePrice").size(), 1u)
        << "asked until a list came, then never again";
}

TEST_F(Prices, AnAnswerSetsAllFourTargetsAndLargePricesStayRight) {
    // The month card's id is sent in lower case while its row is keyed by the constant's own
    // spelling, so the checks below hold only if ids are matched without regard to case.
    const std::string answer = "[" + entry(kKeys, "6000000", "¥6.00") + "," +
                               entry(lower(kMonthCard), "999999", "¥0.99") + "," +
                               entry(kGold, "4999000000", "Rp 4.999") + "," +
                               entry("com.tovrek.velmorglidders.FirstGift", "1000000", "caps") + "," +
                               entry("not.asked", "1", "x") + "]";
    send("UpdateGooglePrice", answer);
    EXPECT_TRUE(Corvala::HasGetGooglePrice());
    EXPECT_EQ(priceEvents, 1);
    EXPECT_EQ(InAppData::inAppData[kKeys].nPrice, 6.0f);
    EXPECT_EQ(InAppData::inAppData[kKeys].price, "¥6.00");
    EXPECT_EQ(InAppData::inPurchaseData[kKeys].price, 6.0f);
    EXPECT_EQ(InAppData::inPurchaseData[kKeys].currencyPrice, "¥6.00");
    EXPECT_EQ(InAppData::inPurchaseData[kMonthCard].price, 0.999999f);
    // 999999 micros are 0.999999: the purchase row keeps that as a float, while the month card
    // cuts it to 0 and does not round up to 1.
    EXPECT_EQ(MonthCardManager::Instance().currentData().price, 0) << "the month card keeps the whole number";
    EXPECT_EQ(MonthCardManager::Instance().currentData().currencyPrice, "¥0.99");
    EXPECT_EQ(VIPManager::Instance().Gold().currencyPrice, "Rp 4.999");
    // 4999000000 is above 4294967296. Cut to 32 bits it would leave 704032704 micros, a price of
    // about 704 instead of 4999.
    EXPECT_EQ(InAppData::inAppData[kGold].nPrice, 4999.0f) << "micros past 32 bits";
    EXPECT_FALSE(InAppData::inAppData.contains("not.asked"));
    const auto& lines = logs.lines();
    // The line is logged at error level although nothing failed, and the price is printed as "6",
    // not "6.000000".
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const testkit::LogCapture::Line& l) {
        return l.level == eng::LogLevel::Error && l.text == "UpdateGooglePrice " + kKeys + " price = 6";
    })) << "the price as the shortest number";

    send("UpdateGooglePrice", "[" + entry(lower(kMonthCard), "6000000", "¥6") + "]");
    EXPECT_EQ(MonthCardManager::Instance().currentData().price, 6);
    EXPECT_EQ(priceEvents, 2) << "a later answer is applied again";
}

TEST_F(Prices, AnswersThatDoNotReadChangeNoPrice) {
    const std::string good = entry(kKeys, "6000000", "¥6.00");
    struct Case {
        const char* what;
        std::string answer;
        bool received;  // HasGetGooglePrice afterwards
        int events;
    };
    // Being received and being readable are separate: broken JSON still sets the flag but raises
    // no event. A repeated product rejects the whole list, even its first entry, while "[7]" is a
    // valid list whose element is skipped, so the event still rises.
    const std::vector<Case> cases = {
        {"an empty text", "", false, 0},
        {"no JSON", "{oops", true, 0},
        {"an object, not a list", R"({"productId":"x"})", true, 0},
        {"a product twice", "[" + good + "," + good + "]", true, 0},
        {"an element that is no object", "[7]", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag is static and stays set after a case that was received, so each case clears it
        // along with the counter and the log.
        Corvala::m_getGooglePrice = false;
        priceEvents = 0;
        logs.clear();
        send("UpdateGooglePrice", c.answer);
        EXPECT_EQ(logs.count(eng::LogLevel::Error), c.received ? 1 : 0) << "the answer's own line alone";
        EXPECT_EQ(Corvala::HasGetGooglePrice(), c.received);
        EXPECT_EQ(priceEvents, c.events);
        EXPECT_EQ(InAppData::inAppData[kKeys].nPrice, 30.0f);
        EXPECT_EQ(InAppData::inAppData[kKeys].price, "catalogue");
        EXPECT_EQ(InAppData::inPurchaseData[kMonthCard].currencyPrice, "");
    }
    // Other channels do not take the store's list.
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_FREE);
    Corvala::m_getGooglePrice = false;
    send("UpdateGooglePrice", "[" + good + "]");
    EXPECT_FALSE(Corvala::HasGetGooglePrice());
    EXPECT_EQ(InAppData::inAppData[kKeys].price, "catalogue");
}

TEST_F(Prices, MicrosThatAreNoIntegerReadAsZeroAndAMissingTextAsEmpty) {
    struct Case {
        const char* what;
        std::string entry;
        float price;
        const char* text;
    };
    // The cases share one row with no reset between them. Each price text differs from the one
    // before it, so a case that left the row untouched would fail on the text even where the price
    // is 0 twice running. A bad number does not discard its entry: the text is still stored.
    const std::vector<Case> cases = {
        {"micros as a fraction", entry(kKeys, "6.5", "¥6.50"), 0.0f, "¥6.50"},
        {"micros as a text", entry(kKeys, "\"6000000\"", "¥6.00"), 0.0f, "¥6.00"},
        {"micros past 64 bits", entry(kKeys, "99999999999999999999", "¥"), 0.0f, "¥"},
        {"no micros", R"({"productId":")" + kKeys + R"(","price":"¥6.00"})", 0.0f, "¥6.00"},
        {"no price text", R"({"productId":")" + kKeys + R"(","price_amount_micros":6000000})", 6.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        send("UpdateGooglePrice", "[" + c.entry + "]");
        EXPECT_EQ(InAppData::inAppData[kKeys].nPrice, c.price);
        EXPECT_EQ(InAppData::inAppData[kKeys].price, c.text);
    }
}

}  // namespace
